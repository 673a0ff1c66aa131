#pragma once

#include <QIcon>

// The program's icon: the one the package installs in the icon theme
// (packaging/zelto.svg), built into the program so that a copy that is not
// installed shows it as well.
QIcon IconoPrograma();

// The desktop entry the program's windows belong to (its file name without
// ".desktop"): the desktop matches the windows to it (the Wayland app id).
inline constexpr const char* kEntradaEscritorio = "org.zelto.Zelto";
