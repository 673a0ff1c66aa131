// The event save as one unit, and the event's date boxes, driven as a user
// does: keys into the focused boxes and the grid's editor, Enter and F5.

#include "forms/EntornoFormularios.h"

#include "events/CajasEvento.h"
#include "forms/events/FrmEventos.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"
#include "support/TestServer.h"
#include "support/db/LockingNeighbour.h"
#include "toolkit/Globales.h"

#include <memory>

namespace {

class GrabacionEvento : public EntornoFormularios {
protected:
    GrabacionEvento()
    {
        cliente("11201", "Stands del Plata SA", "Corrientes", "1", "Capital", "1043", "B", "", "");
        cliente("11202", "Luces O'Brien SRL", "Mitre", "55", "Rosario", "2000", "S", "", "");
        // A stored event with one participating company.
        ejecutar("INSERT INTO MV_EVENTOS (ID, Nombre, Lugar) VALUES (4, 'Expo', 'Rural')");
        ejecutar("INSERT INTO MV_EVENTOSEP (IdEvento, IdEmpresa, Contacto) VALUES (4, '11202', 'Luis')");
    }
    ~GrabacionEvento() override { cerrar<FrmEventos>(); }

    // The stored event "Expo" shown, its place typed anew and a second
    // company added in the grid.
    FrmEventos& cambiada()
    {
        FrmEventos& w = abrir<FrmEventos>();
        ui::DoEvents();
        teclear(w.txtFields(Nombre), "Expo");
        EXPECT_TRUE(w.Modifica);
        teclear(w.txtFields(Lugar), "Costa Salguero");
        w.SSTab1->setTab(1);
        ui::FlexGrid& g = *w.MsFlexGrid1;
        g.setRow(2);
        g.setCol(0);
        // A key on the cell opens the editor; Enter commits and moves on.
        for (const QString& texto : {QStringLiteral("11201"), QStringLiteral("Ana")}) {
            testsupport::typeText(g, texto.left(1));
            testsupport::typeText(*w.TxtEdit, texto.mid(1));
            testsupport::pressKey(*w.TxtEdit, Qt::Key_Return);
        }
        EXPECT_EQ(g.TextMatrix(2, 2), "Ana");
        return w;
    }
    // The event as stored: its place and its companies "code/contact".
    QString guardado()
    {
        QString texto = valor("SELECT Lugar FROM MV_EVENTOS WHERE ID = 4");
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT IdEmpresa, Contacto FROM MV_EVENTOSEP WHERE IdEvento = 4 ORDER BY IdEmpresa"),
                 base.connection());
        for (; !rs->EOF_(); rs->MoveNext())
            texto += " " + gUtil().NuloATexto((*rs)["IdEmpresa"].Value()).trimmed() + "/"
                + gUtil().NuloATexto((*rs)["Contacto"].Value()).trimmed();
        return texto;
    }
};

// Another copy of the program holds the database for longer than the command
// timeout (on the server from the removal of the companies on, after the
// event's own row is written): one dialog, with Retry; Abort leaves the event
// and its companies as they were and the window as typed; Retry, once the
// database is free, stores it.
TEST_F(GrabacionEvento, ABusyDatabaseLeavesNothingHalfDoneAndRetryStoresTheEvent)
{
    FrmEventos& w = cambiada();
    base.connection()->setCommandTimeout(1);
    ado::ConnectionPtr otra;
    std::unique_ptr<testsupport::LockingNeighbour> vecino;
    if (testsupport::onServer()) {
        vecino = std::make_unique<testsupport::LockingNeighbour>(base, base.connection(),
                                                                 QStringLiteral("DELETE FROM MV_EVENTOSEP"));
    } else {
        // The embedded file is locked for the whole of a transaction.
        otra = base.openAnother();
        testsupport::holdWriteLock(otra);
    }
    {
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u) << "one failure, one dialog";
        EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
        EXPECT_EQ(s.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(guardado(), "Rural 11202/Luis");
    EXPECT_EQ(w.txtFields(Lugar).Text(), "Costa Salguero");
    EXPECT_EQ(w.MsFlexGrid1->TextMatrix(2, 0), "11201");

    ui::DialogScript s;
    if (otra)
        testsupport::retryOnceReleased(s, otra);
    else
        s.answer(ui::vbRetry);
    testsupport::command(w, "GRABAR");
    EXPECT_LE(s.shown().size(), 1u);
    if (vecino) {
        EXPECT_TRUE(vecino->released());
    }
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(guardado(), "Costa Salguero 11201/Ana 11202/Luis");
    EXPECT_EQ(w.txtFields(Nombre).Text(), "") << "saved: the window is empty again";
}

// Dates typed with their slashes are the dates typed without them, and are
// stored; a date box holding no date says so when it is left, before any
// save can hand it to the database.
TEST_F(GrabacionEvento, DatesTypedWithTheirSlashesAreStoredAndOthersRefused)
{
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    teclear(w.txtFields(Nombre), "Feria");
    ui::TextBox& desde = w.txtFields(Fecha);
    ui::TextBox& hasta = w.txtFields(Hasta);
    teclear(desde, "15/03/2026");
    EXPECT_EQ(desde.Text(), "15/03/2026");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        teclear(hasta, "99/99/9999");
        ASSERT_EQ(s.shown().size(), 1u);
        esperarAviso(s, "La fecha informada es incorrecta!!!");
        EXPECT_TRUE(hasta.HasFocus());
    }
    {
        // F5 with it still there stops at the same message, nothing stored.
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        esperarAviso(s, "La fecha informada es incorrecta!!!");
        EXPECT_EQ(contar("MV_EVENTOS WHERE Nombre = 'Feria'"), 0);
    }
    teclear(hasta, "18/03/2026");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    teclear(w.txtFields(Nombre), "Feria");
    EXPECT_EQ(desde.Text(), "15/03/2026");
    EXPECT_EQ(hasta.Text(), "18/03/2026");
}

// Another workstation commits a change to the shown event after the window
// loaded it: F5 writes only what the user changed, so the other's change
// stays (a column the window shows, a check box, a company it added), as
// both sessions read it afterwards.
TEST_F(GrabacionEvento, AnotherSessionsCommittedChangeStaysBesideTheUsersOne)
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
        {"convocante", Lugar, "Lugar", "UPDATE MV_EVENTOS SET Convocante = 'Camara' WHERE ID = 4",
         "SELECT Convocante FROM MV_EVENTOS WHERE ID = 4", "Camara"},
        {"confirmada", Convocante, "Convocante", "UPDATE MV_EVENTOS SET Confirmado = 1 WHERE ID = 4",
         "SELECT CASE WHEN Confirmado = 1 THEN 'si' ELSE 'no' END FROM MV_EVENTOS WHERE ID = 4", "si"},
        {"empresa", Organizador, "Organizador",
         "INSERT INTO MV_EVENTOSEP (IdEvento, IdEmpresa, Contacto) VALUES (4, '11201', 'Ana')",
         "SELECT COUNT(*) FROM MV_EVENTOSEP WHERE IdEvento = 4", "2"},
    };
    const ado::ConnectionPtr otra = base.openAnother();
    const auto deOtra = [&otra](const QString& consulta) {
        const ado::RecordsetPtr rs = otra->Execute(consulta);
        return gUtil().NuloATexto((*rs)[0].Value()).trimmed();
    };
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        teclear(w.txtFields(Nombre), "Expo");
        ASSERT_TRUE(w.Modifica);
        vaciar(w.txtFields(c.caja));
        testsupport::typeText(w.txtFields(c.caja), QStringLiteral("Mio ") + c.nombre);
        otra->Execute(QString::fromLatin1(c.ajeno));
        ui::DialogScript s;
        testsupport::command(w, "GRABAR");
        EXPECT_TRUE(s.shown().empty()) << s.shown().front().prompt.toStdString();
        EXPECT_FALSE(w.HayError);
        const QString mio = QStringLiteral("SELECT %1 FROM MV_EVENTOS WHERE ID = 4").arg(QLatin1String(c.columna));
        EXPECT_EQ(valor(mio).trimmed(), QStringLiteral("Mio ") + c.nombre);
        EXPECT_EQ(deOtra(mio), QStringLiteral("Mio ") + c.nombre);
        EXPECT_EQ(valor(QString::fromLatin1(c.consulta)).trimmed(), c.suyo);
        EXPECT_EQ(deOtra(QString::fromLatin1(c.consulta)), c.suyo);
    }
    EXPECT_EQ(guardado(), "Mio convocante 11201/Ana 11202/Luis") << "the companies as the other left them";
}

// The other session still holds its change when F5 is pressed: the save
// waits out its timeout, the other commits, and Retry writes the user's
// column alone.
TEST_F(GrabacionEvento, ARetryAfterTheLockWaitKeepsTheOtherSessionsChange)
{
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    teclear(w.txtFields(Nombre), "Expo");
    vaciar(w.txtFields(Lugar));
    testsupport::typeText(w.txtFields(Lugar), "Costa Salguero");
    ui::DialogScript s;
    const ado::ConnectionPtr otra
        = testsupport::changeHeldUntilRetry(base, "UPDATE MV_EVENTOS SET Convocante = 'Camara' WHERE ID = 4", s);
    testsupport::command(w, "GRABAR");
    ASSERT_GE(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.contains("Query timeout expired")) << s.shown()[0].prompt.toStdString();
    EXPECT_EQ(s.shown().size(), 1u) << s.shown().back().prompt.toStdString();
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(valor("SELECT Lugar FROM MV_EVENTOS WHERE ID = 4").trimmed(), "Costa Salguero");
    EXPECT_EQ(valor("SELECT Convocante FROM MV_EVENTOS WHERE ID = 4").trimmed(), "Camara");
    const ado::RecordsetPtr rs = otra->Execute("SELECT Lugar, Convocante FROM MV_EVENTOS WHERE ID = 4");
    EXPECT_EQ(gUtil().NuloATexto((*rs)[0].Value()).trimmed(), "Costa Salguero");
    EXPECT_EQ(gUtil().NuloATexto((*rs)[1].Value()).trimmed(), "Camara");
}

// The place changed by the other session as well: F5 says so, writes
// nothing and shows the event as stored; typed again, it is saved.
TEST_F(GrabacionEvento, TheSameColumnChangedElsewhereIsToldAndShownAgain)
{
    FrmEventos& w = abrir<FrmEventos>();
    ui::DoEvents();
    teclear(w.txtFields(Nombre), "Expo");
    vaciar(w.txtFields(Lugar));
    testsupport::typeText(w.txtFields(Lugar), "Costa Salguero");
    const ado::ConnectionPtr otra = base.openAnother();
    otra->Execute("UPDATE MV_EVENTOS SET Lugar = 'Suyo' WHERE ID = 4");
    {
        ui::DialogScript s;
        s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_TRUE(s.shown()[0].prompt.startsWith("El registro fue modificado por otro usuario"))
            << s.shown()[0].prompt.toStdString();
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(Lugar).Text().trimmed(), "Suyo") << "shown as stored";
    EXPECT_EQ(guardado(), "Suyo 11202/Luis");

    vaciar(w.txtFields(Lugar));
    testsupport::typeText(w.txtFields(Lugar), "Costa Salguero");
    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(guardado(), "Costa Salguero 11202/Luis");
    const ado::RecordsetPtr rs = otra->Execute("SELECT Lugar FROM MV_EVENTOS WHERE ID = 4");
    EXPECT_EQ(gUtil().NuloATexto((*rs)[0].Value()).trimmed(), "Costa Salguero");
}

} // namespace
