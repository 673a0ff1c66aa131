/*
 * Sorts ADO data-type codes into date, text, numeric, currency and boolean classes by comparing a
 * code's trimmed text with fixed lists. ComillaDelTipo uses two of these classes to choose the
 * quote a statement builder puts around a value.
 */
#include "data/AdoTipos.h"

#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <initializer_list>

namespace data {

namespace {

bool EnLista(const vb::Variant& codigo, std::initializer_list<int> codigos)
{
    // A Null, or a value CStr cannot turn into text, is in no class instead of raising an error.
    if (codigo.isNull())
        return false;
    QString texto;
    try {
        texto = vb::CStr(codigo).trimmed();
    } catch (const vb::VbError&) {
        return false;
    }
    for (int c : codigos) {
        // The comparison is on text, so " 8 " and 8 both match 8, while the string "08" matches
        // nothing.
        if (texto.compare(QString::number(c), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool EsTipoFecha(const vb::Variant& codigo)
{
    return EnLista(codigo, {7, 133, 137, 134, 135, 64});
}
bool EsTipoTexto(const vb::Variant& codigo)
{
    return EnLista(codigo, {8, 201, 203, 200, 202, 130, 129});
}
bool EsTipoNumerico(const vb::Variant& codigo)
{
    return EnLista(codigo, {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17});
}
bool EsTipoMoneda(const vb::Variant& codigo)
{
    return EnLista(codigo, {6});
}
bool EsTipoBooleano(const vb::Variant& codigo)
{
    return EnLista(codigo, {11});
}

QString ComillaDelTipo(const vb::Variant& codigo)
{
    return (EsTipoFecha(codigo) || EsTipoTexto(codigo)) ? QStringLiteral("'") : QString();
}

} // namespace data
