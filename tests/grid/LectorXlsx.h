#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Reads back the first sheet of an .xlsx workbook, so a test sees what a
// spreadsheet program would: each cell's value and kind, its number format
// and the widths of the columns. Only what the grid's export writes is read.
namespace lectorxlsx {

enum class Tipo { Texto, Numero };

struct Celda {
    Tipo tipo = Tipo::Texto;
    QString texto; // the text, or the number as written in the file
    double numero = 0;
    QString formato; // number format code of the cell's style ("" = General)
    double tamanoLetra = 0;
    QString colorLetra; // ARGB of the font ("" = automatic)
    bool borde = false;
    QString relleno; // ARGB of the solid fill ("" = none)
};

struct Hoja {
    bool leida = false;
    QString error;
    QMap<QString, Celda> celdas; // by reference, "A1", "B2", ...
    QMap<int, double> anchos;    // 1-based column -> width in characters
    int filas = 0;               // last row with a cell

    const Celda* celda(const QString& ref) const
    {
        auto it = celdas.find(ref);
        return it == celdas.end() ? nullptr : &it.value();
    }
};

// The entry of a zip archive, inflated; empty when missing or unreadable.
QByteArray Entrada(const QString& archivo, const QString& nombre);

Hoja Leer(const QString& archivo);

} // namespace lectorxlsx
