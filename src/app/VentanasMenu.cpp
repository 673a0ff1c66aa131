#include "app/VentanasMenu.h"

#include <QApplication>

MDIZelto::Acciones AccionesMenuPrincipal()
{
    MDIZelto::Acciones a;
    // "&Salir" and its button end the program at once.
    a.salir = [] { QApplication::quit(); };
    return a;
}
