/*
 * Passes a field's Value to the value overload of NuloATexto.
 */
#include "toolkit/Util.h"

#include "platform/ado/Field.h"

namespace toolkit {

QString Util::NuloATexto(const ado::Field& campo) const
{
    return NuloATexto(campo.Value());
}

} // namespace toolkit
