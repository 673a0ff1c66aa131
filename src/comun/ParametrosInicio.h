#pragma once

#include <QString>

// Reading of the start-up parameter string ("@Server=x; @DbName=y; ...") that a
// sibling program of the product line hands on the command line, and the
// string this program hands to the siblings it starts.
namespace app {

// Picks key K (e.g. "@Server") out of the parameter string P: the first
// occurrence of K blind to case (a plain substring search: "@Usuario" also
// matches "@UsuarioLogeado"), everything from the end of the name to the next
// ";" (to the end of the string for the last entry), with every "=" removed and
// blanks trimmed. An absent key gives "".
QString ExtraerParametro(const QString& parametros, const QString& clave);

// Sets a target to the pick of key K, as the start-up does: the previous
// content never stays (an absent key empties the target).
void AsignarParametro(const QString& parametros, const QString& clave, QString& destino);

// The parameter string of the workstation's connection values in the INI
// file "ZI000da.INI" (section of the workstation and user, upper-cased,
// followed by "BaseDeDatos"): server, database, user and password, the last
// two kept enciphered there.
QString ParametrosIni();

// The server name handed to the data layer: the text after the first "/"
// (all of it when none), cut before the first ":" of that remainder; a value
// that names the engine with its address ("pg:HOST:PORT") goes whole.
QString NombreServidor(const QString& servidor);

// Values handed to a sibling program.
struct ValoresLanzamiento {
    QString servidor, baseDatos, usuario, password, parametroAdicional, usuarioLogeado, caja;
};

// The exact parameter string handed to a sibling program; it starts with a blank.
QString ParametrosHermano(const ValoresLanzamiento& v);

// The command line for a "shell:" option key: the program text after the first
// six characters, with the program folder in front unless the key holds a "\"
// or "/" (an explicit path), followed by the parameter string.
QString LineaComandoHermano(const QString& opcion, const QString& carpetaPrograma, const QString& parametros);

} // namespace app

namespace app {

// Why a sibling program did not start, in the user's words: the program that
// is missing and the folder where it was looked for, or the program that is
// there but could not be started.
QString ProgramaNoIniciado(const QString& programa);

} // namespace app
