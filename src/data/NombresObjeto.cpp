/*
 * Takes apart and decorates object names and paths with plain text searches. It raises
 * vb::invalidProcedureCall where the text is too short for the cut asked of it. stSTF counts the
 * dots and then uses either StripOwner or a split at the single dot.
 */
#include "data/NombresObjeto.h"

#include "platform/variant/VbError.h"

#include <algorithm>

namespace data {

QString AddBrackets(const QString& nombre)
{
    // For example, "Mi Tabla" becomes "[Mi Tabla]", while "[Mi Tabla" already starts with a
    // bracket and is left alone.
    if (nombre.contains(QLatin1Char(' ')) && !nombre.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + nombre + QLatin1Char(']');
    return nombre;
}

QString StripConnect(const QString& nombre)
{
    const qsizetype pos = nombre.indexOf(QLatin1String("->"));
    if (pos < 0)
        return nombre;
    // The name keeps one character less than what stands before the arrow.
    if (pos < 1)
        throw vb::invalidProcedureCall();
    return nombre.left(pos - 1);
}

QString StripBrackets(const QString& nombre)
{
    if (!nombre.startsWith(QLatin1Char('[')))
        return nombre;
    if (nombre.size() < 2)
        throw vb::invalidProcedureCall();
    return nombre.mid(1, nombre.size() - 2);
}

QString StripOwner(QString& nombre)
{
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    if (punto >= 0)
        nombre = nombre.mid(punto + 1);
    return nombre;
}

QString StripFileName(const QString& ruta)
{
    // Both separators count: in "C:\dir/file.txt" the "/" at position 6 is the later one, giving
    // "C:\dir".
    const qsizetype barra = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    if (barra < 0)
        return {};
    return ruta.left(barra);
}

QString stSTF(QString& nombre, bool rnPart)
{
    // With "db.dbo.tabla", StripOwner cuts at the first dot, giving "dbo.tabla", and rewrites the
    // caller's name.
    if (nombre.count(QLatin1Char('.')) >= 2)
        return StripOwner(nombre);
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    if (rnPart)
        return punto < 0 ? nombre : nombre.mid(punto + 1);
    if (punto < 0)
        throw vb::invalidProcedureCall();
    return nombre.left(punto);
}

} // namespace data
