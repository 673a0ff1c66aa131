#pragma once

#include "platform/ado/Recordset.h"
#include "platform/variant/VbError.h"

#include <QString>
#include <cstdint>

class DB_Dll;

// Record-save helpers of the edit forms that save through a recordset.

// Writes the text of a box into column Campo of the recordset's current row,
// by the column's type: text fitted to a column of 29 characters or less,
// trimmed for wider ones, Null when blank; numbers and currency read from
// the text; Booleans by TextoBooleano; dates when the text is one, else
// Null; other types the text as it is. "[" and "]" are removed from Campo
// (the caller's variable too). A value the column cannot take raises.
void AsignarCampo(ado::Recordset& Rs, QString& Campo, const QString& Valor);
void AsignarCampo(ado::Recordset& Rs, const QString& Campo, const QString& Valor);

// False for "FALSE", "FALSO", "0", "NO" and "N" in any case; true otherwise.
bool TextoBooleano(const QString& Texto);

// Turns a failed save into an operator message (wrong type, 1010, a Null
// into a NOT NULL column, a duplicate key: result 0) or the error dialog
// labelled "Actualizar Datos" (result 3, 4 or 5; any other answer 0).
// The provider errors are read from db's connection (the run's by default).
std::int16_t ErrorGrabacion(const vb::VbError& Error, const QString& Campo);
std::int16_t ErrorGrabacion(const vb::VbError& Error, const QString& Campo, DB_Dll& db);

// Whether the file can be opened for reading; never raises.
bool ExisteArchivo(const QString& Archivo);
