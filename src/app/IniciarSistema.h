#pragma once

#include <QString>
#include <exception>

// Start-up of the run: program folder, focus colours, the start-up parameter
// string, the workstation key, the one database connection (through the
// login dialog when no server was given), the look-up service with its mask
// file, and the configuration.

// Raised when the run must end at once (no connection could be opened).
struct FinPrograma : std::exception {
    const char* what() const noexcept override { return "end of the program"; }
};

// usarIni allows the INI branch; parametros empty takes the command line;
// conexionOracle is used as is when given and filled in for an Oracle server
// when empty; lCursor is the cursor location of the connection.
// Throws FinPrograma when no connection is open afterwards.
void IniciarSistema(bool UsarIni, const QString& Parametros, QString& ConexionOracle, long lCursor);
