/*
 * Decodes file bytes as UTF-8 after dropping a byte-order mark. On any UTF-8 error it falls back
 * to Windows-1252, or to Latin-1 when that codec is unavailable.
 */
#include "toolkit/Codificacion.h"

#include <QStringDecoder>

namespace toolkit {

QString DecodificarTexto(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace toolkit
