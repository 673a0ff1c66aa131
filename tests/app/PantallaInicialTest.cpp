#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ui/App.h"
#include "platform/ui/DialogScript.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/SmallMetafile.h"
#include "support/TempFolder.h"
#include "support/db/ProgramStart.h"
#include "support/db/TestDatabase.h"
#include "toolkit/Globales.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Runs db/demo.sql on the database, batch by batch ("GO" lines end them).
void CargarDemo(const ado::ConnectionPtr& cnn)
{
    QFile archivo(QStringLiteral(ZELTO_SOURCE_DIR "/db/demo.sql"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream entrada(&archivo);
    QString lote;
    QString linea;
    const auto correr = [&] {
        if (!lote.trimmed().isEmpty())
            cnn->Execute(lote);
        lote.clear();
    };
    while (entrada.readLineInto(&linea)) {
        if (linea.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
            correr();
        else
            lote += linea + QLatin1Char('\n');
    }
    correr();
}

// The main window as a new user first sees it: the program started on the
// demo database through the parameter string, with the program folder's
// background picture. Saved for the README when ZELTO_SCREENSHOTS names a folder.
TEST(PantallaInicialTest, TheMainWindowOpensOnTheDemoDatabase)
{
    testsupport::TestDatabase base;
    ASSERT_NO_FATAL_FAILURE(CargarDemo(base.connection()));
    testsupport::TempFolder programa;
    ASSERT_TRUE(QDir(programa.path()).mkpath(QStringLiteral("imagenes")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_SOURCE_DIR "/demo/imagenes/zurezevire.wmf"),
                            programa.file(QStringLiteral("imagenes/zurezevire.wmf"))));
    qputenv("ZELTO_HOME", programa.path().toUtf8());
    gAplicacion().setCarpetaAplicacion(QString());
    ui::setCommand(testsupport::startupParameters(base, QStringLiteral("admin"))
                   + QStringLiteral("@UsuarioLogeado=admin"));
    DB_Dll& db = gBaseDatos();
    if (db.gCnn()->State() == ado::adStateOpen)
        db.gCnn()->Close();
    db.gOpenFlag = false;
    {
        ui::DialogScript script; // no login dialog, no message
        MDIZelto w(AccionesMenuPrincipal());
        w.Form_Load();
        EXPECT_TRUE(script.shown().empty());
        ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen);
        EXPECT_TRUE(db.gEsAdmin);
        EXPECT_EQ(gUsuarioLogeado, QStringLiteral("admin"));
        EXPECT_EQ(TituloClientes, QStringLiteral("11201"));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w.BotonActivo(), -1);

        w.setWindowState(Qt::WindowNoState);
        w.resize(1100, 650);
        w.show();
        QApplication::processEvents();
        // The picture covers the whole area, whatever its size.
        EXPECT_EQ(w.area()->background().texture().size(), w.area()->viewport()->size());
        testsupport::moveMouse(w.Image1(0));
        QApplication::processEvents();
        const QImage imagen = w.grab().toImage();
        EXPECT_EQ(imagen.width(), 1100);
        const QString carpeta = qEnvironmentVariable("ZELTO_SCREENSHOTS");
        if (!carpeta.isEmpty()) {
            EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(QStringLiteral("main-window.png"))));
        }
    }
    db.gCnn()->Close();
    db.gOpenFlag = false;
    ui::setCommand(QString());
    qunsetenv("ZELTO_HOME");
}

// A program folder and a database, the start-up parameter string naming
// them; the run's connection is closed again afterwards.
class Programa {
public:
    Programa()
    {
        qputenv("ZELTO_HOME", carpeta.path().toUtf8());
        gAplicacion().setCarpetaAplicacion(QString());
        ui::setCommand(testsupport::startupParameters(base, QStringLiteral("ana")));
        cerrar();
    }
    ~Programa()
    {
        cerrar();
        ui::setCommand(QString());
        qunsetenv("ZELTO_HOME");
    }
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    testsupport::TestDatabase base;
    testsupport::TempFolder carpeta;

private:
    static void cerrar()
    {
        DB_Dll& db = gBaseDatos();
        if (db.gCnn()->State() == ado::adStateOpen)
            db.gCnn()->Close();
        db.gOpenFlag = false;
    }
};

// Without the picture in the program folder the window simply has none.
TEST(PantallaInicialTest, AMissingBackgroundPictureLeavesThePlainArea)
{
    Programa programa;
    ui::DialogScript script;
    MDIZelto w(AccionesMenuPrincipal());
    const QBrush antes = w.area()->background();
    w.Form_Load();
    EXPECT_EQ(gBaseDatos().gCnn()->State(), ado::adStateOpen);
    EXPECT_TRUE(w.area()->background().texture().isNull());
    EXPECT_EQ(w.area()->background(), antes);
    EXPECT_TRUE(script.shown().empty());
}

// In an installation the picture is a Windows metafile: it is drawn over
// the whole area, its red middle in the middle of the window.
TEST(PantallaInicialTest, AWindowsMetafileIsDrawnAsTheBackground)
{
    Programa programa;
    ASSERT_TRUE(QDir(programa.carpeta.path()).mkpath(QStringLiteral("imagenes")));
    programa.carpeta.write(QStringLiteral("imagenes/zurezevire.wmf"), testsupport::smallMetafile());
    ui::DialogScript script;
    MDIZelto w(AccionesMenuPrincipal());
    w.Form_Load();
    w.setWindowState(Qt::WindowNoState);
    w.resize(800, 500);
    w.show();
    QApplication::processEvents();
    const QImage fondo = w.area()->background().texture().toImage();
    ASSERT_EQ(fondo.size(), w.area()->viewport()->size());
    EXPECT_EQ(QColor(fondo.pixel(fondo.width() / 2, fondo.height() / 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(fondo.pixel(fondo.width() / 2, 3 * fondo.height() / 100 + 2)), QColor(Qt::blue));
    EXPECT_TRUE(script.shown().empty());
}

} // namespace
