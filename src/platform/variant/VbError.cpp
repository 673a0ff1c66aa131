#include "platform/variant/VbError.h"

#include <utility>

namespace vb {

VbError::VbError(long number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      what_(std::to_string(number) + ": " + description_.toStdString())
{
}

VbError invalidProcedureCall(QString source)
{
    return VbError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"), std::move(source));
}

} // namespace vb
