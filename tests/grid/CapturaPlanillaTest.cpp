// The data sheet of the attendees on the demo database, drawn off screen.
// The picture goes to ZELTO_SCREENSHOT_DIR when set (docs/data-sheet.png
// comes from here).

#include "data/DB_Dll.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Toolbar.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/db/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(CapturaPlanilla, AttendeesOnTheDemoDatabase)
{
    // sourcePath finds the demo script in the source tree. Without the file the test is skipped,
    // not failed.
    QFile demo(testsupport::sourcePath(QStringLiteral("db/demo.sql")));
    if (!demo.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "db/demo.sql is not there";
    testsupport::TestDatabase base;
    // The whole demo script goes to the server in one Execute call before the connection is handed
    // to the data layer.
    base.connection()->Execute(QString::fromUtf8(demo.readAll()));
    gBaseDatos().setgCnn(base.connection());
    gBaseDatos().gEsAdmin = true;

    frmPlanillaDatos p;
    p.PrimaryKey = QStringLiteral("Nombre_y_Apellido");
    p.SQL = QStringLiteral("SELECT * FROM MA_ASISTENTES");
    QImage imagen;
    int filas = 0;
    ui::DialogScript script;
    // The hook runs while the sheet is shown modally, so the resize, the column fit and the
    // picture all happen before Show returns.
    script.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& w) {
        w.resize(1100, 620);
        QApplication::processEvents();
        VmDbGrid& g = *w.VmDbGrid1;
        testsupport::clickToolBar(*g.Toolbar1, *g.Toolbar1->Button(QStringLiteral("AJUSTACOL")).action());
        // Rows counts the header row too, so 151 grid rows are the 150 attendees expected below.
        filas = g.MsFlexGrid1->Rows() - 1;
        QApplication::processEvents();
        imagen = w.grab().toImage();
    });
    p.Show(ui::vbModal);
    // The global connection is cleared because base, which owns it, goes out of scope at the end
    // of the test.
    gBaseDatos().setgCnn(nullptr);

    EXPECT_EQ(filas, 150);
    ASSERT_FALSE(imagen.isNull());
    const QString carpeta = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    testsupport::TempFolder tmp;
    // Without the variable the picture goes to a temporary folder, so the save is still checked.
    const QString ruta = (carpeta.isEmpty() ? tmp.path() : carpeta) + QStringLiteral("/data-sheet.png");
    EXPECT_TRUE(imagen.save(ruta));
}

} // namespace
