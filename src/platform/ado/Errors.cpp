#include "platform/ado/Errors.h"

#include "platform/ado/AdoError.h"
#include "platform/engine/AdoEnums.h"

namespace ado {

const Error& Errors::Item(int index) const
{
    if (index < 0 || index >= Count())
        raiseAdo(err::ItemNotFound, QStringLiteral("ADODB.Errors"));
    return items_[static_cast<std::size_t>(index)];
}

} // namespace ado
