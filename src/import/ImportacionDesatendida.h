#pragma once

#include <QStringList>
#include <QTextStream>

// The import run without a window: `zelto --importar FOLDER [PARAMETERS]`.
// It opens the database named by the parameter string (as at start-up, e.g.
// "@Server=sqlite;@DbName=/path/file.db;@Usuario=admin;@Password=") or,
// without one, by the INI file's connection values; imports every file of
// the folder in the window's order; refuses every record the database cannot
// store (the error dialog's Ignore); writes one line per refused line,
// "FILE:LINE: FIELD: REASON", and per stored line whose look-up found
// nothing ("FILE:LINE: FIELD: aviso: ..."), and then per file
// "FILE: N guardados, M rechazados". A file that is there but cannot be read
// is named on the error output and the others are imported. Nothing of it
// needs a display.
namespace importacion {

// The option that asks for it.
inline constexpr const char* kOpcionImportar = "--importar";

// Whether the program's arguments ask for the unattended import.
bool PideImportacionDesatendida(int argc, char** argv);

// Runs it with the arguments after the option (the folder and, optionally,
// the parameter string). Exit code: 0 nothing refused, 1 some line refused,
// 2 the import could not run or a file could not be read (the reason on
// `errores`).
int ImportacionDesatendida(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);

} // namespace importacion
