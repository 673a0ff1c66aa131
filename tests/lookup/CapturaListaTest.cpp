#include "ImprimirQt.h"

#include "data/DB_Dll.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/InicioConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/ListView.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/db/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString leerDelArbol(const QString& relativa)
{
    QFile f(testsupport::sourcePath(relativa));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The customers' look-up on the demo database, drawn off screen. The picture
// goes to ZELTO_SCREENSHOT_DIR when set (docs/lookup-list.png comes from here,
// drawn with QT_QPA_PLATFORM=offscreen:configfile=<file> naming a 1366x768 screen,
// so that the window is as wide as its columns).
TEST(CapturaLista, CustomersLookUpOnTheDemoDatabase)
{
    const QString demo = leerDelArbol("db/demo.sql");
    if (demo.isEmpty())
        GTEST_SKIP() << "db/demo.sql is not there";
    testsupport::TestDatabase base;
    base.connection()->Execute(demo);
    gBaseDatos().setgCnn(base.connection());
    gBaseDatos().gEsAdmin = true;
    lookup::setLectorCfg(nullptr); // the demo's own settings table

    Lib_ClsCons3 s;
    lookup::prepararConsultas(s, base.folder().path(), base.connectionString());
    s.CampoDevuelto = "CODIGO";
    QImage imagen;
    int filas = 0;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        auto& d = dynamic_cast<Lib_FrmCons3&>(w);
        filas = d.ListView1()->topLevelItemCount();
        testsupport::click(*d.CmbSearch(0));
        d.resize(d.width(), 7200 / 15); // taller, as a user would drag it, to show more rows
        d.CmbSearch(0)->setEditText("Con");
        imagen = d.grab().toImage();
        testsupport::click(*d.CmdAceptar());
    });
    s.ConsultaSearch("VT_CLIENTES");
    gBaseDatos().setgCnn(nullptr);

    EXPECT_GT(filas, 10);
    ASSERT_FALSE(imagen.isNull());
    EXPECT_FALSE(s.ValorDevuelto.isEmpty());
    const QString carpeta = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    testsupport::TempFolder tmp;
    const QString ruta = (carpeta.isEmpty() ? tmp.path() : carpeta) + QStringLiteral("/lookup-list.png");
    EXPECT_TRUE(imagen.save(ruta));
}
