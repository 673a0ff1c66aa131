#include "app/IniciarSistema.h"
#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"

#include <QApplication>

// The program starts from its main window: the window's load runs the
// start-up, which ends the program when no connection could be opened.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelto"));
    MDIZelto principal(AccionesMenuPrincipal());
    try {
        principal.Form_Load();
    } catch (const FinPrograma&) {
        return 0;
    }
    principal.show();
    return QApplication::exec();
}
