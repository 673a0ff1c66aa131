#pragma once

#include "platform/ado/Recordset.h"

#include <QString>

// Key searches of the edit windows: the column compared trimmed, as text,
// with the trimmed value. Written as an explicit condition, so that the
// same search holds for text and for numeric key columns (a catalogue code
// typed in a box is text; its column may be an integer).

// Whether the row exists; with rs given, rs is left open on it (read-only,
// or with rs's own cursor and lock types when soloLectura is false).
bool ExisteClave(const QString& tabla, const QString& valor, const QString& campo, ado::RecordsetPtr* rs = nullptr,
                 bool soloLectura = true);

// Column `devuelto` of the row as text; "" when there is no such row or the
// value is Null.
QString DatoDeClave(const QString& tabla, const QString& valor, const QString& devuelto, const QString& campo);
