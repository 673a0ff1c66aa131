#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// What `zelto --help` prints.
QString AyudaZelto();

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
