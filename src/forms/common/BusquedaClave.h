#pragma once

#include "platform/ado/Recordset.h"
#include "toolkit/UtilCampos.h"

#include <QString>

// Key searches of the edit windows. A key is found when the column, trimmed
// and read as text, equals the trimmed value, whatever the column holds:
// the data layer's trimmed text search. For a whole-number column (as
// PrepararCampos left it on the key box) and a value that is the plain text
// of a whole number, "column = n" finds the same rows through the column's
// index instead of comparing every row's text.

// Whether the row exists; with rs given, rs is left open on it (read-only,
// or with rs's own cursor and lock types when soloLectura is false).
bool ExisteClave(const QString& tabla, const QString& valor, const QString& campo, ado::RecordsetPtr* rs = nullptr,
                 bool soloLectura = true, toolkit::ClaseColumna clase = toolkit::ClaseColumna::Desconocida);

// Column `devuelto` of the row as text; "" when there is no such row or the
// value is Null.
QString DatoDeClave(const QString& tabla, const QString& valor, const QString& devuelto, const QString& campo);
