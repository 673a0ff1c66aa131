/*
 * Checks a date box's trimmed text with vb::IsDate. A box whose trimmed Tag is not FECHA (any
 * letter case), and a blank text, both return "".
 */
#include "forms/common/FechaCaja.h"

#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"

QString FechaIncorrecta(const ui::TextBox& caja)
{
    if (caja.Tag().trimmed().compare(QLatin1String("FECHA"), Qt::CaseInsensitive) != 0)
        return {};
    const QString texto = caja.Text().trimmed();
    if (texto.isEmpty() || vb::IsDate(vb::Variant(texto)))
        return {};
    return QStringLiteral("La fecha informada es incorrecta!!!");
}
