// The companies window's save and removal on the paths the other tests leave
// out: the observation mark as stored, the removal of a branch and the chart
// row rewritten before an account is marked as removed.

#include "EntornoEmpresa.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestServer.h"
#include "support/db/LockingNeighbour.h"

namespace {

class AuditoriaB : public EntornoEmpresa {
protected:
    // The stored account shown with one of its branches.
    FrmMaClientes2& sucursalMostrada(const QString& numero)
    {
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), "1102000001");
        w.TxtSucursal->setText(numero);
        w.ValidaCampo(*w.TxtSucursal);
        return w;
    }
};

TEST_F(AuditoriaB, TheObservationMarkIsStoredOnceAndOnlyOnLongerTexts)
{
    struct Caso {
        const char* escritas;
        int enComprobantes;
        const char* guardadas;
    };
    const Caso casos[] = {
        {"Nota", 1, "*Nota"},
        {"*Nota", 1, "*Nota"}, // never a second mark
        {"*Nota", 0, "Nota"},
        {"Nota", 0, "Nota"},
        {"*", 1, "*"}, // a lone "*" whatever the box
        {"*", 0, "*"},
        {"x", 1, "x"}, // one character is stored as it is
        {"  Con blancos ", 1, "*Con blancos"},
    };
    FrmMaClientes2& w = ventana();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escritas);
        teclear(w.txtFields(0), "1102000001");
        caja(w, "OBSERVACIONES").setText(QString::fromLatin1(c.escritas));
        w.ChkVerEnCpte->setValue(c.enComprobantes);
        testsupport::command(w, "GRABAR");
        ASSERT_FALSE(w.HayError);
        EXPECT_EQ(fila("MA_CUENTASADIC", "1102000001", "OBSERVACIONES"), QLatin1String(c.guardadas));
    }
}

TEST_F(AuditoriaB, ARemovedBranchIsMarkedInItsOwnRowOnly)
{
    ejecutar("INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, Razon_Social, PROVINCIA, PAIS, Dada_De_Baja) "
             "VALUES ('1102000001', 3, 'Sucursal Norte', 'B', 'AR', 0)");
    FrmMaClientes2& w = sucursalMostrada("3");
    ASSERT_TRUE(w.Modifica);
    ASSERT_EQ(caja(w, "Razon_Social").Text(), "Sucursal Norte");
    {
        ui::DialogScript pregunta;
        pregunta.answer(ui::vbYes);
        testsupport::clickCommand(w, "BORRAR");
        esperarPreguntaBaja(pregunta);
    }
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(fila("MA_CUENTASSUC", "1102000001", "SUCURSAL, Razon_Social, Dada_De_Baja"), "3|Sucursal Norte|1");
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Descripcion, Dada_De_Baja"), "Montajes del Sur SA|0");
    EXPECT_TRUE(acciones().isEmpty());
    // The window is back on the accounts, ready for the next one.
    EXPECT_EQ(w.TablaActiva, "vt_Clientes");
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_FALSE(w.Baja);
}

TEST_F(AuditoriaB, ARemovalRewritesTheChartRowBeforeMarkingIt)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    caja(w, "Razon_Social").setText("Montajes del Sur (cerrada)");
    {
        ui::DialogScript pregunta;
        pregunta.answer(ui::vbYes);
        testsupport::clickCommand(w, "BORRAR");
    }
    EXPECT_EQ(fila("MA_CUENTAS", "1102000001", "Descripcion, BLOQUEO, Dada_De_Baja"), "Montajes del Sur (cerrada)|1|1");
    // The additional data is not written by a removal.
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000001", "CONTACTO, fechahora_modificacion"), "Marta Gil|");
}

} // namespace

namespace {

class AuditoriaBErrores : public EntornoEmpresa {
protected:
    // A custom field longer than its column (P_Rubro holds 30): the
    // database refuses the additional-data row that carries it.
    static void rubroDemasiadoLargo(FrmMaClientes2& w)
    {
        const int rubro = filaPersonalizada(w, "Rubro");
        ASSERT_GT(rubro, 0);
        w.MSFlexGrid5->setTextMatrix(rubro, 1, QString(40, QLatin1Char('r')));
    }
    FrmMaClientes2& nueva(const QString& codigo)
    {
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), codigo);
        caja(w, "Razon_Social").setText("Carpas del Oeste");
        caja(w, "PROVINCIA").setText("B");
        caja(w, "PAIS").setText("AR");
        return w;
    }
};

// The additional-data row refused by the database: the error dialog asks.
// Ignore does not go on with the next statement of the save: that would
// store the chart row and the action log of an account without its
// additional data. The account is stored whole or not at all, so Ignore
// leaves as Abort does, with none of its rows written and what was typed
// still on screen (Retry: RetryingARefusedRowWritesItWithWhatWasTyped).
TEST_F(AuditoriaBErrores, ARefusedRowLeavesTheAccountUnwrittenOnAbortAndOnIgnore)
{
    FrmMaClientes2& w = nueva("1102000006");
    rubroDemasiadoLargo(w);
    {
        // Abort: nothing is written and the record stays on screen.
        ui::DialogScript s;
        s.answer(ui::vbAbort);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_TRUE(s.shown()[0].prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error")))
            << s.shown()[0].prompt.toStdString();
        EXPECT_TRUE(s.shown()[0].prompt.contains(QStringLiteral("truncated"))) << s.shown()[0].prompt.toStdString();
        EXPECT_TRUE(s.shown()[0].title.contains(QStringLiteral("Actualizar Datos")));
        // The provider of the engine the row is written to reports it.
        EXPECT_TRUE(s.shown()[0].title.startsWith(testsupport::onServer() ? QStringLiteral("Zelto ODBC Provider")
                                                                          : QStringLiteral("Zelto SQLite Provider")))
            << s.shown()[0].title.toStdString();
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(0).Text(), "1102000006");
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000006'"), 0);
    EXPECT_TRUE(acciones().isEmpty());
    {
        // Ignore: nothing either; the chart row, the additional data and the
        // action log that would follow the refused row are not written.
        ui::DialogScript s;
        s.answer(ui::vbIgnore);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
    }
    EXPECT_TRUE(w.HayError);
    EXPECT_EQ(w.txtFields(0).Text(), "1102000006");
    EXPECT_EQ(caja(w, "Razon_Social").Text(), "Carpas del Oeste");
    EXPECT_EQ(contar("MA_CUENTAS WHERE Codigo = '1102000006'"), 0);
    EXPECT_EQ(contar("MA_CUENTASADIC WHERE CODIGO = '1102000006'"), 0);
    EXPECT_TRUE(acciones().isEmpty());
}

TEST_F(AuditoriaBErrores, RetryingARefusedRowWritesItWithWhatWasTyped)
{
    // Another copy of the program holds the database through the first try
    // only: that try waits out the command timeout.
    base.connection()->setCommandTimeout(1);
    FrmMaClientes2& w = nueva("1102000006");
    {
        const ado::ConnectionPtr otra = base.openAnother();
        testsupport::holdWriteLock(otra);
        ui::DialogScript s;
        testsupport::retryOnceReleased(s, otra);
        testsupport::command(w, "GRABAR");
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_TRUE(s.shown()[0].title.contains(QStringLiteral("Actualizar Datos")));
    }
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000006", "PROVINCIA, PAIS, Clase"), "B|AR|2");
    EXPECT_EQ(fila("MA_CUENTAS", "1102000006", "Descripcion"), "Carpas del Oeste");
    EXPECT_EQ(acciones(), QStringList({"A|1102000006 Carpas del Oeste"}));
    // Everything went in: the window is ready for the next account, so the
    // account just saved is not saved a second time as a code already used.
    EXPECT_FALSE(w.HayError);
    EXPECT_EQ(w.txtFields(0).Text(), "1102");
    EXPECT_FALSE(w.Nuevo);
}

} // namespace
