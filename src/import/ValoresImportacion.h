#pragma once

#include "import/Importacion.h"
#include "import/LecturaImportacion.h"

#include <QString>
#include <QStringList>

// How a layout column takes its value from a record's fields.
namespace importacion {

// "campo n".
inline QString NombreCampo(int n)
{
    return QStringLiteral("campo %1").arg(n);
}

// Field n as it is.
inline Columna Del(const char* columna, int n)
{
    return {QString::fromLatin1(columna), NombreCampo(n),
            [n](const QStringList& campos, Busquedas&) { return Campo(campos, n); }};
}

// Field n passed through a transformation.
inline Columna Del(const char* columna, int n, QString (*transformar)(const QString&))
{
    return {QString::fromLatin1(columna), NombreCampo(n),
            [n, transformar](const QStringList& campos, Busquedas&) { return transformar(Campo(campos, n)); }};
}

// Field n passed through a look-up.
inline Columna Buscado(const char* columna, int n, QString (Busquedas::*buscar)(const QString&))
{
    return {QString::fromLatin1(columna), NombreCampo(n),
            [n, buscar](const QStringList& campos, Busquedas& b) { return (b.*buscar)(Campo(campos, n)); }};
}

// A fixed value.
inline Columna Fijo(const char* columna, const char* valor)
{
    return {QString::fromLatin1(columna), QString(),
            [texto = QString::fromLatin1(valor)](const QStringList&, Busquedas&) { return texto; }};
}

// Given name, one space, surname.
inline Columna NombreYApellido(const char* columna, int nombre, int apellido)
{
    return {QString::fromLatin1(columna), QStringLiteral("campos %1 y %2").arg(nombre).arg(apellido),
            [=](const QStringList& campos, Busquedas&) {
                return Campo(campos, nombre) + QLatin1Char(' ') + Campo(campos, apellido);
            }};
}

} // namespace importacion
