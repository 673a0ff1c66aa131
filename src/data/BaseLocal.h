#pragma once

#include <QString>

// The database file on this machine (the embedded engine, server "sqlite"):
// the file the login dialog proposes at a first start, the making of a new
// file from the installed schema (and demonstration data), and the values
// of the last login, proposed at the next start.
namespace data {

// The server value that names the database file on this machine.
inline constexpr const char* kServidorLocal = "sqlite";
bool EsServidorLocal(const QString& servidor);

// The file proposed when nothing was chosen before: "zelto.db" in the
// user's data folder.
QString BaseLocalPropuesta();

// The full path of a database file named in the login dialog: a relative
// name is read against the user's data folder, as the connection reads it.
QString RutaBaseLocal(const QString& nombre);

// Makes the database file `archivo` (which must not exist) from the
// installed schema; with the demonstration data when `demostracion`, else
// empty but for its administrator "admin". The file appears whole or not
// at all. Returns "" when made, else what went wrong, to show the user.
QString CrearBaseLocal(const QString& archivo, bool demostracion);

// The values of the last login that opened a database (never the password):
// kept in "UltimoAcceso.ini" in the user's configuration folder.
struct UltimoAcceso {
    QString servidor;
    QString base;
    QString usuario;
    int plataforma = 0; // the index of the login dialog's platform list
};
// False when no login was kept.
bool LeerUltimoAcceso(UltimoAcceso& acceso);
// A file that cannot be written is reported once; the run goes on.
void GuardarUltimoAcceso(const UltimoAcceso& acceso);

} // namespace data
