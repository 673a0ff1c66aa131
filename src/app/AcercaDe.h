#pragma once

#include <QString>

// "Acerca de" of the main window's menu: the version, the database engine and
// server in use, and the folders of the user's files.
QString TextoAcercaDe();
void MostrarAcercaDe();

// From here on a file the program cannot write is told through a message box
// (once per file) instead of on standard error.
void AvisarArchivosNoEscritosEnDialogo();
