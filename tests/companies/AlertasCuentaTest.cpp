#include "EntornoEmpresa.h"

#include "comun/EstadoEjecucion.h"
#include "data/SqlLiteral.h"
#include "forms/companies/AlertasCuenta.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"
#include "support/TestServer.h"

#include <QDateTime>

namespace {

const QString kCuenta = QStringLiteral("1102000001");

// The alerts tab of the real companies window, driven by clicks: a click on
// an alert's row puts it in the editor; Guardar with "Activa" ticked sets
// the account's other alerts inactive and adds this one as one unit, so an
// insert the database refuses, answered Abort, leaves the others as they were.
class AlertasEnVentana : public EntornoEmpresa {
protected:
    AlertasEnVentana()
    {
        usuarioAnterior_ = gUsuarioLogeado;
        gUsuarioLogeado = QStringLiteral("ANA");
    }
    ~AlertasEnVentana() override { gUsuarioLogeado = usuarioAnterior_; }

    FrmMaClientes2& pestanaAlertas()
    {
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), kCuenta);
        w.SSTab1->setTab(4);
        ui::DoEvents();
        return w;
    }
    static void clicEnFila(FrmMaClientes2& w, int fila)
    {
        ui::FlexGrid& g = *w.MSFlexGrid2;
        testsupport::click(*g.viewport(), Qt::LeftButton,
                           {g.columnViewportPosition(2) + 5, g.rowViewportPosition(fila - 1) + 5});
    }
    // The editor's text typed on after what it holds.
    static void escribirAlFinal(FrmMaClientes2& w, const QString& texto)
    {
        testsupport::click(*w.txtAlert);
        testsupport::pressKey(*w.txtAlert, Qt::Key_End);
        testsupport::typeText(*w.txtAlert, texto);
    }
    QString activos() { return valor("SELECT MENSAJE FROM MV_ALERTA WHERE ACTIVO = 1 AND CUENTA = '1102000001'"); }

    void alerta(const QString& cuenta, const QString& fechaHora, const QString& usuario, const QString& mensaje,
                int activo)
    {
        ejecutar(QStringLiteral(
                     "INSERT INTO MV_ALERTA (FECHAHORA, USUARIO, MENSAJE, ACTIVO, CUENTA) VALUES (%1, %2, %3, %4, %5)")
                     .arg(fechaHora.isEmpty() ? QStringLiteral("NULL") : data::TextoSQL(fechaHora),
                          usuario.isNull() ? QStringLiteral("NULL") : data::TextoSQL(usuario), data::TextoSQL(mensaje))
                     .arg(activo)
                     .arg(data::TextoSQL(cuenta)));
    }
    // Row r of the alerts grid as "fecha|usuario|mensaje|activo|id".
    static QString fila(const FrmMaClientes2& w, int r)
    {
        QStringList celdas;
        for (int c = 0; c < 5; ++c)
            celdas << w.MSFlexGrid2->TextMatrix(r, c);
        return celdas.join(QLatin1Char('|'));
    }
    // Whether every cell of row r has the active alerts' cyan background.
    static bool sombreada(FrmMaClientes2& w, int r)
    {
        ui::FlexGrid& g = *w.MSFlexGrid2;
        const int fila0 = g.Row();
        const int col0 = g.Col();
        bool todas = true;
        for (int c = 0; c < 5; ++c) {
            g.setRow(r);
            g.setCol(c);
            todas = todas && g.CellBackColor() == 0xFFFF00;
        }
        g.setRow(fila0);
        g.setCol(col0);
        return todas;
    }
    // The stored alerts of an account as "mensaje|usuario|activo" in ID order.
    QString guardadas(const QString& cuenta = kCuenta)
    {
        const ado::RecordsetPtr rs = base.connection()->Execute(
            QStringLiteral("SELECT MENSAJE, USUARIO, ACTIVO FROM MV_ALERTA WHERE CUENTA = %1 ORDER BY ID")
                .arg(data::TextoSQL(cuenta)));
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList celdas;
            for (int c = 0; c < 3; ++c) {
                const vb::Variant v = rs->fields().Item(c).Value();
                celdas << (v.isNull() ? QStringLiteral("NULL") : vb::CStr(v));
            }
            filas << celdas.join(QLatin1Char('|'));
        }
        return filas.join(QLatin1Char(';'));
    }
    // The date and time stamp of an alert.
    QDateTime sello(int id)
    {
        const ado::RecordsetPtr rs
            = base.connection()->Execute(QStringLiteral("SELECT FECHAHORA FROM MV_ALERTA WHERE ID = %1").arg(id));
        return rs->EOF_() ? QDateTime() : vb::CDate(rs->fields().Item(0).Value());
    }

private:
    QString usuarioAnterior_;
};

TEST_F(AlertasEnVentana, AnAccountWithoutAlertsShowsTheHeaderAndOneEmptyRow)
{
    alerta(QStringLiteral("1102000002"), QStringLiteral("20260301 10:00:00"), QStringLiteral("LUIS"),
           QStringLiteral("Otra"), 1);
    FrmMaClientes2& w = pestanaAlertas();
    const ui::FlexGrid& g = *w.MSFlexGrid2;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(fila(w, 0), "Fecha|Usuario|Mensaje|ACTIVO|id");
    EXPECT_EQ(fila(w, 1), "||||");
    const int anchos[] = {2000, 1500, 4000, 0, 0};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.ColWidth(c), anchos[c]) << c;
    EXPECT_FALSE(sombreada(w, 1));
    EXPECT_EQ(w.txtAlert->Text(), "");
    EXPECT_EQ(w.chkActiva->Value(), 0);
}

TEST_F(AlertasEnVentana, ListsTheAccountsAlertsNewestFirstWithTheActiveOnesShaded)
{
    alerta(kCuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Primera"), 0);
    alerta(kCuenta, QStringLiteral("20260310 17:45:30"), QStringLiteral("ANA"),
           QStringLiteral("Cobrar antes de la feria"), 1);
    alerta(kCuenta, QStringLiteral("20260220 08:00:05"), QString(), QStringLiteral("Sin autor"), 0);
    alerta(kCuenta, QString(), QStringLiteral("EVA"), QStringLiteral("Sin fecha"), 0);
    alerta(QStringLiteral("1102000002"), QStringLiteral("20260401 10:00:00"), QStringLiteral("LUIS"),
           QStringLiteral("Otra cuenta"), 1);
    FrmMaClientes2& w = pestanaAlertas();
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 5);
    EXPECT_EQ(fila(w, 1), "10/03/2026 17:45:30|ANA|Cobrar antes de la feria|1|2");
    EXPECT_EQ(fila(w, 2), "20/02/2026 08:00:05||Sin autor|0|3");
    EXPECT_EQ(fila(w, 3), "05/01/2026 09:15:00|LUIS|Primera|0|1");
    EXPECT_EQ(fila(w, 4), "|EVA|Sin fecha|0|4");
    EXPECT_TRUE(sombreada(w, 1));
    for (int r : {2, 3, 4})
        EXPECT_FALSE(sombreada(w, r)) << r;
}

// A click on an alert's row puts it in the editor; Guardar rewrites it under
// the current user keeping its stamp, ticked it becomes the account's only
// active alert (other accounts' alerts untouched); "Nuevo" drops the chosen
// alert, so the next Guardar adds one, stamped now, with its text as typed.
TEST_F(AlertasEnVentana, ChosenAlertsAreRewrittenAndNewOnesAddedByClicks)
{
    alerta(kCuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Revisar stand"), 0);
    alerta(kCuenta, QStringLiteral("20260310 17:45:30"), QStringLiteral("EVA"), QStringLiteral("Activa de otra"), 1);
    alerta(QStringLiteral("1102000002"), QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"),
           QStringLiteral("Ajena"), 1);
    FrmMaClientes2& w = pestanaAlertas();
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);

    clicEnFila(w, 2);
    EXPECT_EQ(w.txtAlert->Text(), "Revisar stand");
    EXPECT_EQ(w.chkActiva->Value(), 0);
    clicEnFila(w, 1);
    EXPECT_EQ(w.txtAlert->Text(), "Activa de otra");
    EXPECT_EQ(w.chkActiva->Value(), 1);

    // Inactive, the rewrite leaves the other alerts' marks alone.
    clicEnFila(w, 2);
    escribirAlFinal(w, " d'Angelo");
    testsupport::click(*w.cmdGuardar);
    EXPECT_EQ(guardadas(), "Revisar stand d'Angelo|ANA|0;Activa de otra|EVA|1");
    EXPECT_EQ(sello(1), QDateTime(QDate(2026, 1, 5), QTime(9, 15)));
    EXPECT_EQ(w.txtAlert->Text(), "") << "the editor starts again";

    // Ticked, the rewritten alert becomes the only active one.
    clicEnFila(w, 2);
    testsupport::click(*w.chkActiva);
    testsupport::click(*w.cmdGuardar);
    EXPECT_EQ(guardadas(), "Revisar stand d'Angelo|ANA|1;Activa de otra|EVA|0");

    // "Nuevo" drops the chosen alert: the next Guardar adds one.
    clicEnFila(w, 1);
    testsupport::click(*w.cmdNuevo);
    EXPECT_EQ(w.txtAlert->Text(), "");
    EXPECT_EQ(w.chkActiva->Value(), 0);
    testsupport::click(*w.txtAlert);
    testsupport::typeText(*w.txtAlert, "Llamar a O'Brien; no -- cortar");
    testsupport::click(*w.chkActiva);
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    testsupport::click(*w.cmdGuardar);
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(guardadas(), "Revisar stand d'Angelo|ANA|0;Activa de otra|EVA|0;Llamar a O'Brien; no -- cortar|ANA|1");
    EXPECT_EQ(guardadas(QStringLiteral("1102000002")), "Ajena|LUIS|1");
    const QDateTime nueva = sello(4);
    EXPECT_TRUE(nueva.isValid());
    EXPECT_LE(antes, nueva);
    EXPECT_GE(despues, nueva);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 4);
    EXPECT_EQ(fila(w, 1).section(QLatin1Char('|'), 1), "ANA|Llamar a O'Brien; no -- cortar|1|4");
    EXPECT_TRUE(sombreada(w, 1));
    EXPECT_FALSE(sombreada(w, 2));
    EXPECT_EQ(w.txtAlert->Text(), "");
    EXPECT_EQ(w.chkActiva->Value(), 0);

    // The message takes no more than its column holds.
    testsupport::click(*w.txtAlert);
    testsupport::typeText(*w.txtAlert, QString(256, QLatin1Char('m')));
    EXPECT_EQ(w.txtAlert->Text().size(), 255);
    testsupport::click(*w.cmdGuardar);
    EXPECT_EQ(valor(QStringLiteral("SELECT MENSAJE FROM MV_ALERTA WHERE ID = 5")), QString(255, QLatin1Char('m')));
}

TEST_F(AlertasEnVentana, AnAlertTableThatCannotBeReadLeavesTheGridEmptyAfterOneDialog)
{
    ejecutar(QStringLiteral("DROP TABLE MV_ALERTA"));
    ui::DialogScript guion;
    guion.answer(ui::vbAbort);
    FrmMaClientes2& w = pestanaAlertas();
    ASSERT_EQ(guion.shown().size(), 1u);
    // The title names the provider of the engine that runs.
    const QString proveedor
        = testsupport::onServer() ? QStringLiteral("Zelto ODBC Provider") : QStringLiteral("Zelto SQLite Provider");
    EXPECT_EQ(guion.shown()[0].title, proveedor + QStringLiteral(" - AbrirRecordset Aviso al operador!!! "));
    EXPECT_EQ(guion.shown()[0].prompt,
              "Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'MV_ALERTA'.\nRutina: AbrirRecordset");
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(fila(w, 1), "||||");
}

TEST_F(AlertasEnVentana, ARefusedInsertAbandonedLeavesTheOtherAlertsAsTheyWere)
{
    ejecutar("INSERT INTO MV_ALERTA (FECHAHORA, USUARIO, MENSAJE, ACTIVO, CUENTA) VALUES ('20260105 09:15:00', "
             "'LUIS', 'Vieja activa', 1, '1102000001')");
    // The database refuses a second alert with the same message.
    ejecutar("CREATE UNIQUE INDEX UX_MV_ALERTA_MENSAJE ON MV_ALERTA (MENSAJE)");
    FrmMaClientes2& w = pestanaAlertas();
    ASSERT_TRUE(w.MSFlexGrid2->isVisible());
    ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, 2), "Vieja activa");

    clicEnFila(w, 1);
    EXPECT_EQ(w.txtAlert->Text(), "Vieja activa");
    EXPECT_EQ(w.chkActiva->Value(), ui::vbChecked);
    testsupport::click(*w.cmdNuevo);
    EXPECT_EQ(w.txtAlert->Text(), "");

    testsupport::click(*w.txtAlert);
    testsupport::typeText(*w.txtAlert, "Vieja activa");
    testsupport::click(*w.chkActiva);
    ASSERT_EQ(w.chkActiva->Value(), ui::vbChecked);
    ui::DialogScript s;
    s.answer(ui::vbAbort);
    testsupport::click(*w.cmdGuardar);
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(s.shown()[0].prompt.startsWith("Ha ocurrido el Siguiente Error ("))
        << s.shown()[0].prompt.toStdString();
    EXPECT_EQ(contar("MV_ALERTA"), 1);
    EXPECT_EQ(activos(), "Vieja activa") << "the other alert is still active";
    EXPECT_EQ(w.txtAlert->Text(), "Vieja activa") << "the editor keeps what was typed";

    // Another message goes through, and is then the only active alert.
    testsupport::click(*w.txtAlert);
    testsupport::typeText(*w.txtAlert, " 2");
    testsupport::click(*w.cmdGuardar);
    EXPECT_EQ(contar("MV_ALERTA"), 2);
    EXPECT_EQ(activos(), "Vieja activa 2");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 2), "Vieja activa 2");
}

} // namespace
