#include "app/IdiomaQt.h"
#include "app/IniciarSistema.h"
#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "import/ImportacionDesatendida.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// The program starts from its main window: the window's load runs the
// start-up, which ends the program when no connection could be opened.
// `zelto --importar FOLDER [PARAMETERS]` imports the folder's files with no
// window at all (and so with no display).
int main(int argc, char* argv[])
{
    if (importacion::PideImportacionDesatendida(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Zelto"));
        QTextStream salida(stdout);
        QTextStream errores(stderr);
        return importacion::ImportacionDesatendida(QCoreApplication::arguments().mid(2), salida, errores);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelto"));
    CargarTraduccionQt(app);
    MDIZelto principal(AccionesMenuPrincipal());
    try {
        principal.Form_Load();
    } catch (const FinPrograma&) {
        return 0;
    }
    principal.show();
    return QApplication::exec();
}
