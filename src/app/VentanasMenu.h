#pragma once

#include "app/MDIZelto.h"

// What each menu item and image button of the main window opens: the shared
// instance of each window, shown modeless inside the main window.
MDIZelto::Acciones AccionesMenuPrincipal();
