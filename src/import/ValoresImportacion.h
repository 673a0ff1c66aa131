#pragma once

#include "import/LecturaImportacion.h"

#include <QString>
#include <QStringList>
#include <functional>

// How a layout column takes its value from a record's fields.
namespace importacion {

using Valor = std::function<QString(const QStringList&)>;

// Field n as it is (error 9 when the record has no such field).
inline Valor Del(int n)
{
    return [n](const QStringList& campos) { return Campo(campos, n); };
}

// Field n passed through a transformation.
inline Valor Del(int n, QString (*transformar)(const QString&))
{
    return [n, transformar](const QStringList& campos) { return transformar(Campo(campos, n)); };
}

// A fixed value.
inline Valor Fijo(const char* valor)
{
    return [texto = QString::fromLatin1(valor)](const QStringList&) { return texto; };
}

// Given name, one space, surname.
inline Valor NombreYApellido(int nombre, int apellido)
{
    return [=](const QStringList& campos) {
        const QString& n = Campo(campos, nombre);
        return n + QLatin1Char(' ') + Campo(campos, apellido);
    };
}

} // namespace importacion
