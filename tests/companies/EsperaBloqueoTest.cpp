#include "EntornoEmpresa.h"

#include "forms/companies/RecalculoPrecios.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Simulate.h"
#include "support/db/LockingNeighbour.h"
#include "toolkit/Globales.h"

// Another copy of the program holds the write lock on the database while the
// window writes: the work waits out the command timeout, the operator is
// told once, in the error dialog, answers Retry, and the rows are stored.
namespace {

const QString kTiempoAgotado = QStringLiteral("Query timeout expired");

class EsperaBloqueo : public EntornoEmpresa {
protected:
    EsperaBloqueo() { base.connection()->setCommandTimeout(1); }

    // The error dialog, the one dialog of the failure, answered Retry.
    static void reintento(ui::DialogScript& s) { s.answer(ui::vbRetry); }
    static void esperarReintento(const ui::DialogScript& s, const QString& rutina = {})
    {
        ASSERT_EQ(s.shown().size(), 1u) << (s.shown().empty() ? QString() : s.shown().back().prompt).toStdString();
        EXPECT_EQ(s.shown()[0].prompt,
                  QStringLiteral("Ha ocurrido el Siguiente Error (-2147217871) ") + kTiempoAgotado + rutina);
        EXPECT_EQ(s.shown()[0].buttons, ui::vbAbortRetryIgnore | ui::vbCritical);
    }
};

} // namespace

// The account's rows are written as one unit: the database held from before
// the save, the first write waits, and Retry once it is free stores them all.
TEST_F(EsperaBloqueo, LaGrabacionEsperaYSeReintentaEntera)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000011");
    teclear(caja(w, "Razon_Social"), "Stands 1");
    teclear(caja(w, "PROVINCIA"), "B");
    teclear(caja(w, "PAIS"), "AR");
    w.txtImputacion->setText("4101");
    const ado::ConnectionPtr otra = base.openAnother();
    testsupport::holdWriteLock(otra);
    ui::DialogScript s;
    testsupport::retryOnceReleased(s, otra);
    testsupport::command(w, "GRABAR");
    esperarReintento(s, QStringLiteral("\nRutina: Actualizar Datos"));
    EXPECT_FALSE(w.HayError) << "every error went through on a retry";
    EXPECT_EQ(fila("MA_CUENTASADIC", "1102000011", "CodigoImputacion"), "4101");
    EXPECT_EQ(grupos("1102000011"), QStringList({"G1", "G2", "G5"}));
    EXPECT_EQ(acciones(), QStringList({"A|1102000011 Stands 1"}));
}

TEST_F(EsperaBloqueo, UnaAlertaSeGuardaTrasReintentar)
{
    FrmMaClientes2& w = ventana();
    teclear(w.txtFields(0), "1102000001");
    w.txtAlert->setText("Cobrar antes de la feria");
    w.chkActiva->setValue(ui::vbChecked);
    // The alert is written in a transaction of its own, which takes the
    // embedded file's lock as it starts: the other copy holds it from before.
    const ado::ConnectionPtr otra = base.openAnother();
    testsupport::holdWriteLock(otra);
    ui::DialogScript s;
    testsupport::retryOnceReleased(s, otra);
    ui::ClickMouse(*w.cmdGuardar);
    esperarReintento(s);
    EXPECT_EQ(valor("SELECT MENSAJE FROM MV_ALERTA WHERE CUENTA = '1102000001'"), "Cobrar antes de la feria");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 2), "Cobrar antes de la feria");

    // Abandoned: the editor keeps what was typed, to be saved again.
    // Abandoned with "Activa" ticked: the other alerts stay as they were.
    const QString activa = valor("SELECT ACTIVO FROM MV_ALERTA WHERE CUENTA = '1102000001'");
    testsupport::holdWriteLock(otra);
    ui::DialogScript abandono;
    abandono.answerEveryMessage([otra](const ui::ShownDialog&) {
        ui::ResumeNext([&otra] { otra->RollbackTrans(); });
        return int(ui::vbAbort);
    });
    w.txtAlert->setText("Segunda");
    w.chkActiva->setValue(ui::vbChecked);
    ui::ClickMouse(*w.cmdGuardar);
    EXPECT_EQ(abandono.shown().size(), 1u);
    EXPECT_EQ(contar("MV_ALERTA"), 1);
    EXPECT_EQ(valor("SELECT ACTIVO FROM MV_ALERTA WHERE CUENTA = '1102000001'"), activa)
        << "the other alert is still active";
    EXPECT_EQ(w.txtAlert->Text(), "Segunda");
}

TEST_F(EsperaBloqueo, ElRecalculoDePreciosEscribeCadaArticuloTrasReintentar)
{
    config(QStringLiteral("ClasePrecioListaProv"), QStringLiteral("1"));
    config(QStringLiteral("CantidadDecimalesArticulos"), QStringLiteral("2"));
    ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, PRECIO1) VALUES ('A1', 'UN', "
             "'2101000001', 100)");
    ejecutar("INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, PRECIO1) VALUES ('A2', 'UN', "
             "'2101000001', 50)");
    DescuentosProveedor datos;
    datos.Codigo = QStringLiteral("2101000001");
    datos.Dto1 = QStringLiteral("10");
    datos.Dto2 = datos.Dto3 = QStringLiteral("0");
    testsupport::LockingNeighbour vecino(base, base.connection(), QStringLiteral("V_MA_ARTICULOS"));
    ui::DialogScript s;
    reintento(s);
    ActualizaCostosProveedor(datos);
    esperarReintento(s);
    EXPECT_EQ(contar("MA_ARTICULOS WHERE Dto1 = 10"), 2);
    EXPECT_EQ(contar("MV_PRECIOSHIS"), 2);
}
