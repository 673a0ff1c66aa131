#pragma once

#include <QString>

// The catalogue of description, key and third columns of the product line's
// catalogue tables and views, with the rules by name prefix.
namespace lookup {

struct ColumnasTabla {
    QString descripcion;
    QString clave;
    QString tercera;
    QString tabla; // the name the look-up uses (the voucher-type view is renamed)
};

// Columns of `tabla`, names compared without regard to case; the first row of
// the catalogue that applies wins. False when the catalogue does not know the
// name (the caller's texts then stay as they were).
bool columnasCatalogo(const QString& tabla, ColumnasTabla& columnas);

// "ID" & the name after the first occurrence of `prefijo`, one final "S"
// (either case) dropped.
QString claveDerivada(const QString& tabla, const QString& prefijo, bool quitaS = true);

} // namespace lookup
