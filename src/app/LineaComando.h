#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// What `zelto --help` prints.
QString AyudaZelto();

// The first argument that looks like an option ("-x", "--xx") and is none
// of the program's or of Qt's own (-style, -platform, ...), or "" when all
// are known. `argumentos` are the arguments after the program's name. The
// unattended import's arguments are read by the import itself.
QString OpcionDesconocida(const QStringList& argumentos);

// The start-up parameter string given outside the command line, where other
// users cannot read it. `argumentos` are the arguments where the string
// would be (after the folder of --importar):
//   ["-"]          one line read from `entrada` (standard input)
//   no "@" in any  the environment's ZELTO_PARAMETROS, when set; it is taken
//                  out of the environment so no program started later inherits it
// Arguments with an "@" carry the string themselves (the form sibling
// programs are started with): nullopt.
std::optional<QString> ParametrosFueraDeLinea(const QStringList& argumentos, QTextStream& entrada);

// The name of the environment variable.
inline constexpr const char* kVariableParametros = "ZELTO_PARAMETROS";
