#include "EntornoEmpresa.h"

#include "comun/EstadoEjecucion.h"
#include "data/SqlLiteral.h"
#include "forms/companies/AlertasCuenta.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/App.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TabStrip.h"
#include "support/RealInput.h"
#include "platform/variant/Conversions.h"
#include "support/TestServer.h"

#include <QDateTime>
#include <memory>

namespace {

const QString kCuenta = QStringLiteral("1102000001");

// The alerts tab's controls on a host window: the grid, the editor and the
// code box bound to CODIGO; the logged user is "ANA".
class AlertasCuentaTest : public EntornoCuentas {
protected:
    AlertasCuentaTest()
    {
        usuarioAnterior_ = gUsuarioLogeado;
        gUsuarioLogeado = QStringLiteral("ANA");
        grilla = new ui::FlexGrid(&ventana);
        grilla->setFixedCols(0);
        txtAlert = new ui::TextBox(&ventana, true);
        chkActiva = new ui::CheckBox(&ventana, QStringLiteral("Activa"));
        auto* codigo = new ui::TextBox(&ventana);
        codigo->setDataField(QStringLiteral("CODIGO"));
        txtFields.add(codigo, 0);
        auto* razon = new ui::TextBox(&ventana);
        razon->setDataField(QStringLiteral("Razon_Social"));
        txtFields.add(razon, 1);
        codigo->setText(kCuenta);
        alertas = std::make_unique<AlertasCuenta>(*grilla, *txtAlert, *chkActiva, txtFields);
    }
    ~AlertasCuentaTest() override { gUsuarioLogeado = usuarioAnterior_; }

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

    // Row r of the grid as "fecha|usuario|mensaje|activo|id".
    QString fila(int r) const
    {
        QStringList celdas;
        for (int c = 0; c < 5; ++c)
            celdas << grilla->TextMatrix(r, c);
        return celdas.join(QLatin1Char('|'));
    }

    // Whether every cell of row r has the active alerts' cyan background.
    bool sombreada(int r)
    {
        bool todas = true;
        for (int c = 0; c < 5; ++c) {
            grilla->setRow(r);
            grilla->setCol(c);
            todas = todas && grilla->CellBackColor() == 0xFFFF00;
        }
        return todas;
    }

    // The stored alerts of the account as "mensaje|usuario|activo" in ID order.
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

    void editor(const QString& mensaje, int activa)
    {
        txtAlert->setText(mensaje);
        chkActiva->setValue(activa);
    }

    ui::Form ventana{QStringLiteral("FrmMaClientes2"), 9000, 6000};
    ui::FlexGrid* grilla = nullptr;
    ui::TextBox* txtAlert = nullptr;
    ui::CheckBox* chkActiva = nullptr;
    ui::ControlArray<ui::TextBox> txtFields{QStringLiteral("txtFields")};
    std::unique_ptr<AlertasCuenta> alertas;

private:
    QString usuarioAnterior_;
};

TEST_F(AlertasCuentaTest, AnAccountWithoutAlertsShowsTheHeaderAndOneEmptyRowAndEmptiesTheEditor)
{
    alerta(QStringLiteral("1102000002"), QStringLiteral("20260301 10:00:00"), QStringLiteral("LUIS"),
           QStringLiteral("Otra"), 1);
    editor(QStringLiteral("a medio escribir"), 1);
    alertas->IdAlerta = QStringLiteral("7");

    alertas->CargaAlertas();

    EXPECT_EQ(grilla->Rows(), 2);
    EXPECT_EQ(grilla->Cols(), 5);
    EXPECT_EQ(fila(0), "Fecha|Usuario|Mensaje|ACTIVO|id");
    EXPECT_EQ(fila(1), "||||");
    const int anchos[] = {2000, 1500, 4000, 0, 0};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grilla->ColWidth(c), anchos[c]) << c;
    EXPECT_FALSE(sombreada(1));
    EXPECT_EQ(txtAlert->Text(), "");
    EXPECT_EQ(alertas->IdAlerta, "");
    EXPECT_EQ(chkActiva->Value(), 0);
}

TEST_F(AlertasCuentaTest, ListsTheAccountsAlertsNewestFirstWithTheActiveOnesShaded)
{
    alerta(kCuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Primera"), 0);
    alerta(kCuenta, QStringLiteral("20260310 17:45:30"), QStringLiteral("ANA"),
           QStringLiteral("Cobrar antes de la feria"), 1);
    alerta(kCuenta, QStringLiteral("20260220 08:00:05"), QString(), QStringLiteral("Sin autor"), 0);
    alerta(kCuenta, QString(), QStringLiteral("EVA"), QStringLiteral("Sin fecha"), 0);
    alerta(QStringLiteral("1102000002"), QStringLiteral("20260401 10:00:00"), QStringLiteral("LUIS"),
           QStringLiteral("Otra cuenta"), 1);
    // The grid may hold a longer list of the account shown before.
    grilla->setCols(5);
    grilla->setRows(9);
    grilla->setTextMatrix(8, 2, QStringLiteral("resto"));

    alertas->CargaAlertas();

    ASSERT_EQ(grilla->Rows(), 5);
    EXPECT_EQ(fila(1), "10/03/2026 17:45:30|ANA|Cobrar antes de la feria|1|2");
    EXPECT_EQ(fila(2), "20/02/2026 08:00:05||Sin autor|0|3");
    EXPECT_EQ(fila(3), "05/01/2026 09:15:00|LUIS|Primera|0|1");
    EXPECT_EQ(fila(4), "|EVA|Sin fecha|0|4");
    EXPECT_TRUE(sombreada(1));
    for (int r : {2, 3, 4})
        EXPECT_FALSE(sombreada(r)) << r;
}

TEST_F(AlertasCuentaTest, AnActiveAlertSavedClearsTheMarkOfTheOthersAndTheEditorStartsAgain)
{
    alerta(kCuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Vieja activa"), 1);
    alerta(QStringLiteral("1102000002"), QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"),
           QStringLiteral("Ajena"), 1);
    alertas->CargaAlertas();

    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    editor(QStringLiteral("Llamar a O'Brien; no -- cortar"), 1);
    alertas->cmdGuardar_Click();
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);

    EXPECT_EQ(guardadas(), "Vieja activa|LUIS|0;Llamar a O'Brien; no -- cortar|ANA|1");
    EXPECT_EQ(guardadas(QStringLiteral("1102000002")), "Ajena|LUIS|1");
    const QDateTime nueva = sello(3);
    EXPECT_TRUE(nueva.isValid());
    EXPECT_LE(antes, nueva);
    EXPECT_GE(despues, nueva);
    // The grid shows the new state and the editor is empty again.
    ASSERT_EQ(grilla->Rows(), 3);
    EXPECT_EQ(fila(1).section(QLatin1Char('|'), 1), "ANA|Llamar a O'Brien; no -- cortar|1|3");
    EXPECT_TRUE(sombreada(1));
    EXPECT_FALSE(sombreada(2));
    EXPECT_EQ(txtAlert->Text(), "");
    EXPECT_EQ(alertas->IdAlerta, "");
    EXPECT_EQ(chkActiva->Value(), 0);

    // A second active alert leaves only itself active.
    editor(QStringLiteral("La segunda"), 1);
    alertas->cmdGuardar_Click();
    EXPECT_EQ(guardadas(), "Vieja activa|LUIS|0;Llamar a O'Brien; no -- cortar|ANA|0;La segunda|ANA|1");
}

TEST_F(AlertasCuentaTest, AChosenAlertIsRewrittenKeepingItsStampUnderTheCurrentUser)
{
    alerta(kCuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Revisar stand"), 0);
    alerta(kCuenta, QStringLiteral("20260310 17:45:30"), QStringLiteral("EVA"), QStringLiteral("Activa de otra"), 1);
    alertas->CargaAlertas();

    grilla->setRow(2);
    alertas->MSFlexGrid2_Click();
    EXPECT_EQ(txtAlert->Text(), "Revisar stand");
    EXPECT_EQ(alertas->IdAlerta, "1");
    EXPECT_EQ(chkActiva->Value(), 0);
    grilla->setRow(1);
    alertas->MSFlexGrid2_Click();
    EXPECT_EQ(alertas->IdAlerta, "2");
    EXPECT_EQ(chkActiva->Value(), 1);

    // An inactive save leaves the other alerts' marks alone.
    grilla->setRow(2);
    alertas->MSFlexGrid2_Click();
    txtAlert->setText(QStringLiteral("Revisar stand d'Angelo"));
    alertas->cmdGuardar_Click();
    EXPECT_EQ(guardadas(), "Revisar stand d'Angelo|ANA|0;Activa de otra|EVA|1");
    EXPECT_EQ(sello(1), QDateTime(QDate(2026, 1, 5), QTime(9, 15)));
    EXPECT_EQ(contar(QStringLiteral("MV_ALERTA")), 2);
    EXPECT_EQ(alertas->IdAlerta, "");

    // Ticked, the rewritten alert becomes the only active one.
    grilla->setRow(2);
    alertas->MSFlexGrid2_Click();
    chkActiva->setValue(1);
    alertas->cmdGuardar_Click();
    EXPECT_EQ(guardadas(), "Revisar stand d'Angelo|ANA|1;Activa de otra|EVA|0");

    // "Nuevo" drops the chosen alert: the next save adds one.
    grilla->setRow(1);
    alertas->MSFlexGrid2_Click();
    alertas->cmdNuevo_Click();
    EXPECT_EQ(txtAlert->Text(), "");
    EXPECT_EQ(alertas->IdAlerta, "");
    EXPECT_EQ(chkActiva->Value(), 0);
    alertas->cmdGuardar_Click();
    EXPECT_EQ(contar(QStringLiteral("MV_ALERTA")), 3);
    EXPECT_EQ(guardadas(), "Revisar stand d'Angelo|ANA|1;Activa de otra|EVA|0;|ANA|0");
}

TEST_F(AlertasCuentaTest, WithoutAnAccountCodeTheAlertIsSavedUnderAnEmptyAccount)
{
    txtFields(0).setText(QString());
    alertas->cmdGuardar_Click();
    EXPECT_EQ(guardadas(QString()), "|ANA|0");
    ASSERT_EQ(grilla->Rows(), 2);
    EXPECT_EQ(fila(1).section(QLatin1Char('|'), 1), "ANA||0|1");
}

TEST_F(AlertasCuentaTest, TheMessageTakesNoMoreThanTheColumnHolds)
{
    const QString largo(300, QLatin1Char('m'));
    txtAlert->setText(largo);
    EXPECT_EQ(txtAlert->Text().size(), 255);
    alertas->cmdGuardar_Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT MENSAJE FROM MV_ALERTA")), largo.left(255));
}

TEST_F(AlertasCuentaTest, AnAccountCodeWithAQuoteStaysInsideItsLiteral)
{
    const QString cuenta = QStringLiteral("1102'0001");
    alerta(cuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Con comilla"), 1);
    alerta(kCuenta, QStringLiteral("20260105 09:15:00"), QStringLiteral("LUIS"), QStringLiteral("Sin comilla"), 1);
    txtFields(0).setText(cuenta);
    alertas->CargaAlertas();
    ASSERT_EQ(grilla->Rows(), 2);
    EXPECT_EQ(fila(1).section(QLatin1Char('|'), 2, 2), "Con comilla");

    editor(QStringLiteral("Nueva"), 1);
    alertas->cmdGuardar_Click();
    EXPECT_EQ(guardadas(cuenta), "Con comilla|LUIS|0;Nueva|ANA|1");
    EXPECT_EQ(guardadas(), "Sin comilla|LUIS|1");
}

TEST_F(AlertasCuentaTest, AnAlertTableThatCannotBeReadLeavesTheGridEmptyAfterOneDialog)
{
    ejecutar(QStringLiteral("DROP TABLE MV_ALERTA"));
    ui::DialogScript guion;
    guion.answer(ui::vbAbort);
    alertas->CargaAlertas();
    ASSERT_EQ(guion.shown().size(), 1u);
    // The title names the provider of the engine that runs.
    const QString proveedor
        = testsupport::onServer() ? QStringLiteral("Zelto ODBC Provider") : QStringLiteral("Zelto SQLite Provider");
    EXPECT_EQ(guion.shown()[0].title, proveedor + QStringLiteral(" - AbrirRecordset Aviso al operador!!! "));
    EXPECT_EQ(guion.shown()[0].prompt,
              "Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'MV_ALERTA'.\nRutina: AbrirRecordset");
    EXPECT_EQ(grilla->Rows(), 2);
    EXPECT_EQ(fila(1), "||||");
}

// The alerts tab of the real companies window, driven by clicks: a click on
// an alert's row puts it in the editor; Guardar with "Activa" ticked sets
// the account's other alerts inactive and adds this one as one unit, so an
// insert the database refuses, answered Abort, leaves the others as they were.
class AlertasEnVentana : public EntornoEmpresa {
protected:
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
        testsupport::click(*g.viewport(), Qt::LeftButton, {g.columnViewportPosition(2) + 5, g.rowViewportPosition(fila - 1) + 5});
    }
    QString activos() { return valor("SELECT MENSAJE FROM MV_ALERTA WHERE ACTIVO = 1 AND CUENTA = '1102000001'"); }
};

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
    EXPECT_TRUE(s.shown()[0].prompt.startsWith("Ha ocurrido el Siguiente Error (")) << s.shown()[0].prompt.toStdString();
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
