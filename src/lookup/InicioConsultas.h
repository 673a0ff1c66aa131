#pragma once

#include <QString>

class Lib_ClsCons3;

namespace lookup {

// What the start-up does for the look-ups once the connection is open: the
// service learns the connection string and the mask file of the program
// folder, and the seven default mask records are written when that file is
// missing. Returns the mask file's path.
QString prepararConsultas(Lib_ClsCons3& servicio, const QString& carpetaPrograma, const QString& connString);

} // namespace lookup
