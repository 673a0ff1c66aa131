// What the user puts into an order note reaches the database as it was put:
// attached-file paths longer than the editor's typing limit, and dates typed
// with or without their slashes. Driven as a user does.

#include "EntornoPedidos.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Launch.h"
#include "platform/ui/TabStrip.h"
#include "support/TempFolder.h"

#include <QFile>

namespace {

using TextosPedido = EntornoPedidos;

// A file of the folder whose full path has exactly `largo` characters.
QString archivoDeLargo(const testsupport::TempFolder& carpeta, int largo)
{
    const QString base = carpeta.file(QString());
    const QString ruta = base + QString(largo - static_cast<int>(base.size()) - 4, QLatin1Char('p')) + ".pdf";
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write("%PDF");
    return ruta;
}

// A path chosen in the file dialog and a stored one opened in its cell and
// entered again: both are stored whole, and "Ver" opens them.
TEST_F(TextosPedido, LongAttachedFilePathsAreNeverCut)
{
    testsupport::TempFolder carpeta;
    const QString elegida = archivoDeLargo(carpeta, 179);
    const QString guardada = archivoDeLargo(carpeta, 142);
    pedido(3, "Tres", "8", "", "Concreta");
    archivo(3, "1", guardada, "PRE");
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "3");
    w.SSTab1->setTab(3);
    ui::FlexGrid& g = *w.MsFlexGrid1;
    ASSERT_EQ(g.TextMatrix(1, 2), guardada);

    // The stored path: Enter on its cell opens it in the editor, Enter again
    // puts it back.
    testsupport::activate(w);
    g.SetFocus();
    g.setRow(1);
    g.setCol(2);
    testsupport::pressKey(g, Qt::Key_Return);
    ASSERT_TRUE(w.TxtEdit->Visible());
    EXPECT_EQ(w.TxtEdit->Text(), guardada);
    testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 2), guardada);

    // The chosen path, through the path cell's look-up.
    ui::DialogScript s;
    g.setRow(2);
    g.setCol(2);
    s.path(elegida);
    testsupport::command(w, "CONSULTAR");
    EXPECT_EQ(g.TextMatrix(2, 2), elegida);

    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(archivos(3), QStringList({"PRE|||" + elegida, "PRE|1|01/02/2026|" + guardada}));

    teclear(w.txtFields(C::cIdComprobante), "3");
    w.SSTab1->setTab(3);
    ui::LaunchRecorder lanzador;
    for (int fila : {1, 2}) {
        g.setRow(fila);
        testsupport::click(w.cmdVer(0));
    }
    EXPECT_EQ(lanzador.opened, QStringList({g.TextMatrix(1, 2), g.TextMatrix(2, 2)}));
    QStringList abiertas = lanzador.opened;
    abiertas.sort();
    QStringList esperadas{guardada, elegida};
    esperadas.sort();
    EXPECT_EQ(abiertas, esperadas);
}

// A date typed with its slashes reads as the same date typed without them;
// a date box that holds no date says so when it is left.
TEST_F(TextosPedido, DatesTypedWithOrWithoutSlashesAreStoredAndOthersRefused)
{
    FrmPedidos& w = ventana();
    teclear(w.txtFields(C::cIdComprobante), "4");
    ui::TextBox& fecha = w.txtFields(C::cFecha);
    ASSERT_TRUE(fecha.HasFocus());
    for (const char* tecleada : {"15/03/2026", "15032026"}) {
        fecha.setText(QString());
        testsupport::typeText(fecha, QString::fromLatin1(tecleada));
        EXPECT_EQ(fecha.Text(), "15/03/2026") << tecleada;
    }
    {
        fecha.setText(QString());
        testsupport::typeText(fecha, "1a/0b/2026");
        ui::DialogScript s;
        s.answer(ui::vbOK);
        enter(fecha);
        ASSERT_EQ(s.shown().size(), 1u);
        esperarAviso(s, "La fecha informada es incorrecta!!!");
        EXPECT_TRUE(fecha.HasFocus()) << "the box is kept for the user to correct";
    }
    teclear(fecha, "15/03/2026");
    teclear(w.txtFields(C::cIdEmpresa), "11201");
    teclear(w.txtFields(C::cEmpresa), "Fechada");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    teclear(w.txtFields(C::cIdComprobante), "4");
    EXPECT_EQ(w.txtFields(C::cFecha).Text(), "15/03/2026");
}

} // namespace
