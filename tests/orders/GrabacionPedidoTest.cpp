// Saving a stored order note as a user does (keys into the boxes and the
// file grids' editors, F5): beside another workstation's committed change,
// with a cell editor still open, and with the dates kept as typed.

#include "EntornoPedidos.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"
#include "support/db/LockingNeighbour.h"
#include "toolkit/Globales.h"

#include <functional>

namespace {

class GrabacionPedido : public EntornoPedidos {
protected:
    GrabacionPedido()
    {
        pedido(3, "Tres", "8", "", "");
        archivo(3, "1", "/tmp/a.pdf", "PRE");
    }
    // The stored note 3 shown by its number and Enter.
    FrmPedidos& mostrar()
    {
        FrmPedidos& w = ventana();
        teclear(w.txtFields(C::cIdComprobante), "3");
        EXPECT_TRUE(w.Modifica);
        return w;
    }
    // A box typed over, without Enter, on the tab that holds it.
    static void escribir(FrmPedidos& w, int caja, const QString& texto)
    {
        w.SSTab1->setTab(caja == C::cResponsable || caja == C::cProducto ? 1 : 0);
        vaciar(w.txtFields(caja));
        testsupport::typeText(w.txtFields(caja), texto);
    }
    static QString deOtra(const ado::ConnectionPtr& otra, const QString& consulta)
    {
        const ado::RecordsetPtr rs = otra->Execute(consulta);
        return gUtil().NuloATexto((*rs)[0].Value()).trimmed();
    }
};

// Another workstation commits a change to the shown note after the window
// loaded it: F5 writes only what the user changed, so the other's change
// stays (a box the window shows, the event, the state, a file it attached),
// as both sessions read it afterwards.
TEST_F(GrabacionPedido, AnotherSessionsCommittedChangeStaysBesideTheUsersOne)
{
    struct Caso {
        const char* nombre;
        int caja;             // the box the user types over
        const char* columna;  // its column
        const char* ajeno;    // the other session's change
        const char* consulta; // reads the other's change back
        const char* suyo;     // as the other session left it
    };
    const Caso casos[] = {
        // The event's name the frame shows is no change of the user's: the
        // note's event columns stay as stored, or as the other left them.
        {"evento sin cambio", C::cMedidas, "Medidas_Stand",
         "UPDATE MV_PEDIDOS SET Produccion = 'Otra' WHERE IdComprobante = 3",
         "SELECT EventoLibre FROM MV_PEDIDOS WHERE IdComprobante = 3", ""},
        {"id del evento", C::cMedidas, "Medidas_Stand", "UPDATE MV_PEDIDOS SET IdEvento = 7 WHERE IdComprobante = 3",
         "SELECT IdEvento FROM MV_PEDIDOS WHERE IdComprobante = 3", "7"},
        {"evento libre", C::cMedidas, "Medidas_Stand",
         "UPDATE MV_PEDIDOS SET EventoLibre = 'Libre Otro' WHERE IdComprobante = 3",
         "SELECT EventoLibre FROM MV_PEDIDOS WHERE IdComprobante = 3", "Libre Otro"},
        {"responsable", C::cMedidas, "Medidas_Stand",
         "UPDATE MV_PEDIDOS SET Responsable = 'Luis' WHERE IdComprobante = 3",
         "SELECT Responsable FROM MV_PEDIDOS WHERE IdComprobante = 3", "Luis"},
        {"estado", C::cProducto, "Producto", "UPDATE MV_PEDIDOS SET Estado = 'Concreta' WHERE IdComprobante = 3",
         "SELECT Estado FROM MV_PEDIDOS WHERE IdComprobante = 3", "Concreta"},
        {"archivo", C::cEmpresa, "Empresa",
         "INSERT INTO MV_PEDIDOS_ARCH (IdComprobante, NroArchivo, Fecha, Ruta, TipoArchivo) VALUES (3, '2', "
         "'02/02/2026', '/tmp/b.pdf', 'PRE')",
         "SELECT COUNT(*) FROM MV_PEDIDOS_ARCH WHERE IdComprobante = 3", "2"},
    };
    const ado::ConnectionPtr otra = base.openAnother();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmPedidos& w = mostrar();
        const QString mio = QStringLiteral("Mio ") + c.nombre;
        escribir(w, c.caja, mio);
        otra->Execute(QString::fromLatin1(c.ajeno));
        ui::DialogScript s;
        testsupport::command(w, "GRABAR");
        EXPECT_TRUE(s.shown().empty()) << s.shown().front().prompt.toStdString();
        EXPECT_FALSE(w.HayError);
        const QString consultaMia
            = QStringLiteral("SELECT %1 FROM MV_PEDIDOS WHERE IdComprobante = 3").arg(QLatin1String(c.columna));
        EXPECT_EQ(valor(consultaMia).trimmed(), mio);
        EXPECT_EQ(deOtra(otra, consultaMia), mio);
        EXPECT_EQ(valor(QString::fromLatin1(c.consulta)).trimmed(), c.suyo);
        EXPECT_EQ(deOtra(otra, QString::fromLatin1(c.consulta)), c.suyo);
    }
    EXPECT_EQ(archivos(3), QStringList({"PRE|1|01/02/2026|/tmp/a.pdf", "PRE|2|02/02/2026|/tmp/b.pdf"}));
}

// The other session still holds its change when F5 is pressed: the save
// waits out its timeout, the other commits, and Retry writes the user's
// column alone.
TEST_F(GrabacionPedido, ARetryAfterTheLockWaitKeepsTheOtherSessionsChange)
{
    FrmPedidos& w = mostrar();
    escribir(w, C::cMedidas, "6x4");
    ui::DialogScript s;
    const ado::ConnectionPtr otra = testsupport::changeHeldUntilRetry(
        base, "UPDATE MV_PEDIDOS SET Responsable = 'Luis' WHERE IdComprobante = 3", s);
    testsupport::command(w, "GRABAR");
    ASSERT_GE(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
    EXPECT_EQ(s.shown().size(), 1u) << s.shown().back().prompt.toStdString();
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(3, "Medidas_Stand, Responsable"), QStringList({"6x4", "Luis"}));
    EXPECT_EQ(deOtra(otra, "SELECT Medidas_Stand FROM MV_PEDIDOS WHERE IdComprobante = 3"), "6x4");
    EXPECT_EQ(deOtra(otra, "SELECT Responsable FROM MV_PEDIDOS WHERE IdComprobante = 3"), "Luis");
    EXPECT_EQ(archivos(3), QStringList({"PRE|1|01/02/2026|/tmp/a.pdf"}));
}

// The stand's size changed by the other session as well: F5 says so, writes
// nothing and shows the note as stored; typed again, it is saved.
TEST_F(GrabacionPedido, TheSameColumnChangedElsewhereIsToldAndShownAgain)
{
    FrmPedidos& w = mostrar();
    escribir(w, C::cMedidas, "6x4");
    const ado::ConnectionPtr otra = base.openAnother();
    otra->Execute("UPDATE MV_PEDIDOS SET Medidas_Stand = '3x3' WHERE IdComprobante = 3");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_TRUE(s.shown()[0].prompt.startsWith("El registro fue modificado por otro usuario"))
            << s.shown()[0].prompt.toStdString();
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(C::cMedidas).Text().trimmed(), "3x3") << "shown as stored";
    EXPECT_EQ(nota(3, "Medidas_Stand"), QStringList({"3x3"}));

    escribir(w, C::cMedidas, "6x4");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(nota(3, "Medidas_Stand"), QStringList({"6x4"}));
    EXPECT_EQ(deOtra(otra, "SELECT Medidas_Stand FROM MV_PEDIDOS WHERE IdComprobante = 3"), "6x4");
}

// F5 with the path cell's editor still open stores the typed path as a
// file; the budget dates and a file's date are kept as typed (their
// columns are text), while the note's own date still refuses a bad one.
TEST_F(GrabacionPedido, F5KeepsAnOpenPathCellAndOnlyTheNotesDateIsChecked)
{
    struct Caso {
        const char* nombre;
        std::function<void(FrmPedidos&)> teclear;
        const char* consulta; // the stored value
        const char* guardado; // as expected; "" with the date refused
    };
    const auto caja = [](int indice, const char* texto) {
        return [indice, texto](FrmPedidos& w) {
            w.SSTab1->setTab(indice == C::cFecha ? 0 : 1);
            ui::TextBox& c = w.txtFields(indice);
            vaciar(c);
            testsupport::typeText(c, QString::fromLatin1(texto));
            enter(c);
        };
    };
    const Caso casos[] = {
        {"ruta abierta",
         [](FrmPedidos& w) {
             w.SSTab1->setTab(3);
             ui::FlexGrid& g = *w.MsFlexGrid1;
             g.SetFocus();
             g.setRow(2);
             g.setCol(2);
             testsupport::typeText(g, "/");
             testsupport::typeText(*w.TxtEdit, "tmp/plano.pdf");
             ASSERT_TRUE(w.TxtEdit->Visible());
         },
         "SELECT Ruta FROM MV_PEDIDOS_ARCH WHERE IdComprobante = 3 AND Ruta <> '/tmp/a.pdf'", "/tmp/plano.pdf"},
        {"fecha del presupuesto", caja(C::cPresupuestoFecha, "31/02/2026"),
         "SELECT Presupuesto_Fecha FROM MV_PEDIDOS WHERE IdComprobante = 3", "31/02/2026"},
        {"fecha del presupuesto final", caja(C::cPresupuestoFFecha, "00/13/2026"),
         "SELECT PresupuestoF_Fecha FROM MV_PEDIDOS WHERE IdComprobante = 3", "00/13/2026"},
        {"fecha de archivo",
         [](FrmPedidos& w) {
             w.SSTab1->setTab(3);
             celda(w, *w.MsFlexGrid1, 2, 1, "31/02/2026");
             celda(w, *w.MsFlexGrid1, 2, 2, "/tmp/b.pdf");
         },
         "SELECT Fecha FROM MV_PEDIDOS_ARCH WHERE IdComprobante = 3 AND Ruta = '/tmp/b.pdf'", "31/02/2026"},
        {"fecha de la nota", caja(C::cFecha, "31/02/2026"), "SELECT Fecha FROM MV_PEDIDOS WHERE IdComprobante = 3", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmPedidos& w = mostrar();
        const bool rechazada = QByteArray(c.guardado).isEmpty();
        {
            ui::DialogScript s;
            s.answer(ui::vbOK);
            c.teclear(w);
            if (rechazada) {
                ASSERT_EQ(s.shown().size(), 1u);
                esperarAviso(s, "La fecha informada es incorrecta!!!");
            } else {
                EXPECT_TRUE(s.shown().empty()) << s.shown().front().prompt.toStdString();
            }
        }
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        if (rechazada) {
            ASSERT_EQ(s.shown().size(), 1u) << "F5 stops at the same message";
            esperarAviso(s, "La fecha informada es incorrecta!!!");
            EXPECT_TRUE(w.HayError);
        } else {
            EXPECT_TRUE(s.shown().empty()) << s.shown().front().prompt.toStdString();
            EXPECT_FALSE(w.HayError);
        }
        EXPECT_EQ(valor(QString::fromLatin1(c.consulta)).trimmed(), c.guardado);
    }
}

} // namespace
