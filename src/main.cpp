#include "app/AcercaDe.h"
#include "app/IconoPrograma.h"
#include "app/IdiomaQt.h"
#include "app/IniciarSistema.h"
#include "app/LineaComando.h"
#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "import/CopiaImportacion.h"
#include "import/ImportacionDesatendida.h"
#include "platform/files/InfoOptions.h"
#include "platform/ui/App.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// The program starts from its main window: the window's load runs the
// start-up, which ends the program when no connection could be opened.
// `zelto --importar FOLDER [PARAMETERS]` imports the folder's files with no
// window at all (and so with no display); `--version` and `--help` answer
// before anything else, with no display either, and so does an option the
// program does not know (exit status 2).
int main(int argc, char* argv[])
{
    if (files::answerInfoOption(argc, argv, QStringLiteral("zelto"), AyudaZelto()))
        return 0;
    {
        QStringList argumentos;
        for (int i = 1; i < argc; ++i)
            argumentos << QString::fromLocal8Bit(argv[i]);
        const QString desconocida = OpcionDesconocida(argumentos);
        if (!desconocida.isEmpty()) {
            QTextStream errores(stderr);
            errores << QStringLiteral("zelto: opción desconocida: %1\n\n").arg(desconocida) << AyudaZelto();
            return 2;
        }
    }
    QTextStream entrada(stdin);
    if (importacion::PideImportacionDesatendida(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Zelto"));
        QTextStream salida(stdout);
        QTextStream errores(stderr);
        QStringList argumentos = QCoreApplication::arguments().mid(2);
        importacion::setSinCopiaPrevia(argumentos.removeAll(QStringLiteral("--sin-copia")) > 0);
        if (!argumentos.isEmpty())
            if (const auto parametros = ParametrosFueraDeLinea(argumentos.mid(1), entrada))
                argumentos = QStringList{argumentos.first(), *parametros};
        return importacion::ImportacionDesatendida(argumentos, salida, errores);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelto"));
    QApplication::setDesktopFileName(QLatin1String(kEntradaEscritorio));
    QApplication::setWindowIcon(IconoPrograma());
    CargarTraduccionQt(app);
    AvisarArchivosNoEscritosEnDialogo();
    if (const auto parametros = ParametrosFueraDeLinea(QCoreApplication::arguments().mid(1), entrada))
        ui::setCommand(*parametros);
    MDIZelto principal(AccionesMenuPrincipal());
    try {
        principal.Form_Load();
    } catch (const FinPrograma&) {
        return 0;
    }
    principal.show();
    return QApplication::exec();
}
