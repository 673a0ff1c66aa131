#pragma once

#include "platform/ado/Recordset.h"
#include "toolkit/UtilCampos.h"

#include <QString>

// Key searches of the edit windows. A key is found when the column, trimmed
// and read as text, equals the trimmed value, whatever the column holds. The
// statement is chosen by what the column holds (as PrepararCampos left it on
// the key box), so the search uses the column's index where it can:
//   text     the data layer's own trimmed text search;
//   integer  "column = n" when the value is the plain text of a whole number
//            (the same rows the text comparison finds);
//   other    the trimmed text comparison written out as the condition,
//            which also holds for columns the data layer's text search
//            cannot compare with text.

// Whether the row exists; with rs given, rs is left open on it (read-only,
// or with rs's own cursor and lock types when soloLectura is false).
bool ExisteClave(const QString& tabla, const QString& valor, const QString& campo, ado::RecordsetPtr* rs = nullptr,
                 bool soloLectura = true, toolkit::ClaseColumna clase = toolkit::ClaseColumna::Desconocida);

// Column `devuelto` of the row as text; "" when there is no such row or the
// value is Null.
QString DatoDeClave(const QString& tabla, const QString& valor, const QString& devuelto, const QString& campo);
