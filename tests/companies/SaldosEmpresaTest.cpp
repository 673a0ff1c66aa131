#include "EntornoEmpresa.h"

#include "comun/EstadoEjecucion.h"
#include "data/SqlLiteral.h"
#include "forms/companies/SaldosEmpresa.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/Globales.h"
#include "toolkit/Progreso.h"

#include <QDate>
#include <QTabBar>

namespace {

const QString kCuentaSaldos = QStringLiteral("1102000001");

// The companies window with the workstation key "PC|ANA" and a customer
// ledger:
//   1102000001  10/01/2026 FC 0001-123A  1000 D "Stand"
//               15/01/2026 RC 0001-7X     400 H "Cobro"
//               20/01/2026 FC 0001-124  250,5 D "Armado" (no letter)
//   1102000002  18/01/2026 FC 0002-9A      70 D "Otra cuenta"
// Cheques received from 1102000001: 150 due 2099, 99 already due. The
// balances page is read as a person reads it: the account's code typed
// with Enter, then a click on the page's tab.
class SaldosEmpresaTest : public EntornoEmpresa {
protected:
    SaldosEmpresaTest()
    {
        puestoAnterior_ = gPuesto;
        gPuesto = QStringLiteral("PC|ANA");
        cliente(QStringLiteral("1102000002"));
        asiento(kCuentaSaldos, "20260110", "FC", "123", "'A'", "1000", "D", "Stand");
        asiento(kCuentaSaldos, "20260115", "RC", "7", "'X'", "400", "H", "Cobro");
        asiento(kCuentaSaldos, "20260120", "FC", "124", "NULL", "250.5", "D", "Armado");
        asiento(QStringLiteral("1102000002"), "20260118", "FC", "9", "'A'", "70", "D", "Otra cuenta");
        cheque(kCuentaSaldos, 150, "20990101");
        cheque(kCuentaSaldos, 99, "20200101");
    }
    ~SaldosEmpresaTest() override
    {
        gProgreso().CerrarProgreso();
        gPuesto = puestoAnterior_;
    }

    // A customer of the window's title, without movements.
    void cliente(const QString& codigo, const char* tipoVista = "CL")
    {
        ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                                "VALUES (%1, 'Cliente', 0, '%2', 0)")
                     .arg(data::TextoSQL(codigo), QLatin1String(tipoVista)));
    }
    void asiento(const QString& cuenta, const char* fecha, const char* tc, const char* numero, const char* letra,
                 const char* importe, const char* lado, const char* detalle, const char* sucursal = "0001")
    {
        ejecutar(
            QStringLiteral(
                "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE) "
                "VALUES (%1, '%2', '%3', '%4', '%5', %6, %7, '%8', '%9')")
                .arg(data::TextoSQL(cuenta), QLatin1String(fecha), QLatin1String(tc), QLatin1String(sucursal),
                     QLatin1String(numero), QLatin1String(letra), QLatin1String(importe), QLatin1String(lado),
                     QLatin1String(detalle)));
    }
    void cheque(const QString& origen, int importe, const char* vencimiento)
    {
        ejecutar(QStringLiteral(
                     "INSERT INTO MV_CHEQUES (Tipo, CuentaOrigen, Importe, Vencimiento) VALUES ('R', %1, %2, '%3')")
                     .arg(data::TextoSQL(origen))
                     .arg(importe)
                     .arg(QLatin1String(vencimiento)));
    }

    // The window on the account (none: "" leaves the code box empty), then
    // a click on the balances tab. The customers' layout hides that tab:
    // it is shown first, as the suppliers' layout has it.
    FrmMaClientes2& saldos(const QString& codigo)
    {
        FrmMaClientes2& w = ventana();
        if (!codigo.isEmpty())
            teclear(w.txtFields(0), codigo);
        clicSaldos(w);
        return w;
    }
    static void clicSaldos(FrmMaClientes2& w)
    {
        ui::TabStrip& pestanas = *w.SSTab1;
        pestanas.setTabVisible(2, true);
        pestanas.setTabEnabled(2, true);
        // Away from the page first, so that the click changes to it.
        if (pestanas.Tab() == 2)
            clicPestana(pestanas, 0);
        clicPestana(pestanas, 2);
    }
    static void clicPestana(ui::TabStrip& pestanas, int tab)
    {
        QTabBar& barra = *pestanas.tabBar();
        for (int i = 0; i < barra.count(); ++i)
            if (barra.tabText(i) == pestanas.TabCaption(tab)) {
                testsupport::click(barra, Qt::LeftButton, barra.tabRect(i).center());
                ASSERT_EQ(pestanas.Tab(), tab);
                return;
            }
        FAIL() << "no tab " << tab;
    }

    // Row r of the page's grid, its six cells joined by "|".
    static QString fila(const FrmMaClientes2& w, int r)
    {
        QStringList celdas;
        for (int c = 0; c < 6; ++c)
            celdas << w.MSFGDetalle->TextMatrix(r, c);
        return celdas.join(QLatin1Char('|'));
    }

    static QString hoy() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yy")); }

private:
    QString puestoAnterior_;
};

TEST_F(SaldosEmpresaTest, ShowsTheAccountsLatestMovementsNewestFirstWithItsBalanceAndPendingCheques)
{
    FrmMaClientes2& w = saldos(kCuentaSaldos);
    const ui::FlexGrid& grilla = *w.MSFGDetalle;

    ASSERT_EQ(grilla.Rows(), 4);
    EXPECT_EQ(grilla.Cols(), 6);
    EXPECT_EQ(fila(w, 0), "|Fecha|Comprobante|Debe|Haber|Detalle");
    // (The builder refills a line's detail by matching its letter too, so a
    // document without a letter comes without one; the page shows what it gets.)
    EXPECT_EQ(fila(w, 1).section(QLatin1Char('|'), 0, 4), "1|20/01/2026|FC 0001-124|250,5|");
    EXPECT_EQ(fila(w, 2), "2|15/01/2026|RC 0001-7X||400|Cobro");
    EXPECT_EQ(fila(w, 3), "3|10/01/2026|FC 0001-123A|1000||Stand");
    // Widths are runs of "X": 3, 11, 18, 12, 12 and 150 letters.
    EXPECT_GT(grilla.ColWidth(0), 0);
    EXPECT_LT(grilla.ColWidth(0), grilla.ColWidth(1));
    EXPECT_LT(grilla.ColWidth(1), grilla.ColWidth(3));
    EXPECT_EQ(grilla.ColWidth(3), grilla.ColWidth(4));
    EXPECT_LT(grilla.ColWidth(4), grilla.ColWidth(2));
    EXPECT_LT(grilla.ColWidth(2), grilla.ColWidth(5));
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO  DEUDOR : 850,5");
    EXPECT_EQ(w.LblValores->Caption(), "Valores Pendientes: 150$ (" + hoy() + ")");
    EXPECT_TRUE(w.LblValores->Visible());
    // The builder ran as the account ledger under the workstation key, with its progress window.
    EXPECT_EQ(contar(QStringLiteral("AUX_MAYORES WHERE USUARIO = 'PC|ANA' AND CUENTA = '1102000001'")), 3);
    EXPECT_EQ(contar(QStringLiteral("AUX_MAYORES WHERE CUENTA <> '1102000001'")), 0);
    EXPECT_EQ(gProgreso().Titulo(), "Generando Reporte de Saldos");
    EXPECT_FALSE(gProgreso().Abierto());

    // Coming back to the page rebuilds it the same way.
    clicSaldos(w);
    EXPECT_EQ(grilla.Rows(), 4);
    EXPECT_EQ(fila(w, 3), "3|10/01/2026|FC 0001-123A|1000||Stand");
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO  DEUDOR : 850,5");
}

TEST_F(SaldosEmpresaTest, OnlyTheNewestThirtyMovementsAreListedButTheBalanceCountsThemAll)
{
    const QString cuentaLarga = QStringLiteral("1102000003");
    cliente(cuentaLarga);
    const QDate primero(2025, 1, 1);
    for (int i = 0; i < 35; ++i)
        asiento(cuentaLarga, primero.addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(), "FC",
                QByteArray::number(i + 1).constData(), "'A'", "10", "D", "Mes");

    FrmMaClientes2& w = saldos(QStringLiteral("  ") + cuentaLarga + QStringLiteral(" "));

    ASSERT_EQ(w.MSFGDetalle->Rows(), 31);
    EXPECT_EQ(fila(w, 1), "1|" + primero.addDays(34).toString(QStringLiteral("dd/MM/yyyy")) + "|FC 0001-35A|10||Mes");
    EXPECT_EQ(fila(w, 30), "30|" + primero.addDays(5).toString(QStringLiteral("dd/MM/yyyy")) + "|FC 0001-6A|10||Mes");
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO  DEUDOR : 350,");
    EXPECT_EQ(w.LblValores->Caption(), "Valores Pendientes: 0.00");
}

TEST_F(SaldosEmpresaTest, ACreditBalanceReadsAcreedor)
{
    asiento(kCuentaSaldos, "20260125", "RC", "8", "'X'", "2084.5", "H", "Anticipo");
    FrmMaClientes2& w = saldos(kCuentaSaldos);
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO  ACREEDOR : 1234,");
    EXPECT_EQ(fila(w, 1), "1|25/01/2026|RC 0001-8X||2084,5|Anticipo");
}

TEST_F(SaldosEmpresaTest, ABlankCodeClearsTheGridRunsNoReportAndStillShowsTheChequesOfAnEmptyOrigin)
{
    FrmMaClientes2& w = saldos(kCuentaSaldos);
    ASSERT_EQ(w.MSFGDetalle->Rows(), 4);
    const QString saldo = w.LblSaldoActual->Caption();
    const long lineas = contar(QStringLiteral("AUX_MAYORES WHERE USUARIO = 'PC|ANA'"));
    clicPestana(*w.SSTab1, 0);
    vaciar(w.txtFields(0));

    clicSaldos(w);

    EXPECT_EQ(w.MSFGDetalle->Rows(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(fila(w, r), "|||||") << r;
    EXPECT_EQ(w.LblSaldoActual->Caption(), saldo);
    EXPECT_EQ(contar(QStringLiteral("AUX_MAYORES WHERE USUARIO = 'PC|ANA'")), lineas) << "no report was run";
    EXPECT_EQ(w.LblValores->Caption(), "Valores Pendientes: 0.00");

    cheque(QString(), 75, "20990101");
    clicSaldos(w);
    EXPECT_EQ(w.LblValores->Caption(), "Valores Pendientes: 75$ (" + hoy() + ")");
}

TEST_F(SaldosEmpresaTest, AnAccountWithoutMovementsShowsOneEmptyLineAndAZeroBalance)
{
    // The work table still holds the lines of the account shown before.
    FrmMaClientes2& w = saldos(kCuentaSaldos);
    ASSERT_EQ(w.MSFGDetalle->Rows(), 4);
    clicPestana(*w.SSTab1, 0);
    cliente(QStringLiteral("1102000007"));
    teclear(w.txtFields(0), QStringLiteral("1102000007"));
    clicSaldos(w);

    ASSERT_EQ(w.MSFGDetalle->Rows(), 2);
    EXPECT_EQ(fila(w, 0), "|Fecha|Comprobante|Debe|Haber|Detalle");
    EXPECT_EQ(fila(w, 1), "|||||");
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO ACTUAL 0.00");
    EXPECT_EQ(w.LblValores->Caption(), "Valores Pendientes: 0.00");
    EXPECT_EQ(contar(QStringLiteral("AUX_MAYORES WHERE USUARIO = 'PC|ANA'")), 0);
}

// The builder stamps rows written without a user with the running one, so
// these rows reach the page with the balances given here.
TEST_F(SaldosEmpresaTest, TheBalanceIsTheLastNonZeroOneAndLinesWithoutANumberLeaveNoGap)
{
    cliente(QStringLiteral("1102000004"));
    const char* const filas[] = {
        "('20270104', 'FC', '0001', '1', 'A', 10, 500)", // newest
        "('20270103', 'FC', '0001', NULL, 'A', 20, 0)",  // no number, between two lines
        "('20270102', 'NC', '0001', '2', NULL, 30, NULL)",
        "('20270101', 'FC', '0001', NULL, 'A', 40, 300)", // oldest, no number
    };
    for (const char* f : filas)
        ejecutar(
            QStringLiteral(
                "INSERT INTO AUX_MAYORES (FECHA, TC, SUCURSAL, NUMERO, LETRA, [IMPORTE-DEBE], SALDO_ACTUAL) VALUES ")
            + QLatin1String(f));

    FrmMaClientes2& w = saldos(QStringLiteral("1102000004"));

    ASSERT_EQ(w.MSFGDetalle->Rows(), 4);
    EXPECT_EQ(fila(w, 1), "1|04/01/2027|FC 0001-1A|10||");
    EXPECT_EQ(fila(w, 2), "2|02/01/2027|NC 0001-2|30||");
    EXPECT_EQ(fila(w, 3), "|||||");
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO  DEUDOR : 300,");
}

TEST_F(SaldosEmpresaTest, ForASupplierThePendingChequesLabelIsHidden)
{
    const QString proveedor = QStringLiteral("1102000009");
    cliente(proveedor, "PR");
    asiento(proveedor, "20260110", "FC", "5", "'A'", "80", "H", "Compra");
    FrmMaClientes2& w = ventana();
    const QString antes = w.LblValores->Caption();
    // The window loads as the customers' one: it is set to suppliers before
    // the code is typed.
    w.pClientes = false;
    teclear(w.txtFields(0), proveedor);
    ASSERT_TRUE(w.Modifica);
    clicSaldos(w);
    EXPECT_FALSE(w.LblValores->Visible());
    EXPECT_EQ(w.LblValores->Caption(), antes);
    EXPECT_EQ(w.MSFGDetalle->Rows(), 2);
    EXPECT_EQ(w.LblSaldoActual->Caption(), "SALDO  ACREEDOR : 80,");
}

TEST(TextoSaldoActual, TheAmountHasTwoRoundedDecimalsWithoutTrailingZerosAndTheSideOfTheBalance)
{
    const struct {
        double saldo;
        const char* texto;
    } casos[] = {
        {-1234.5, "SALDO  ACREEDOR : 1234,5"}, {250, "SALDO  DEUDOR : 250,"},
        {0.5, "SALDO  DEUDOR : ,5"},           {0.07, "SALDO  DEUDOR : ,07"},
        {2.345, "SALDO  DEUDOR : 2,35"},       {-2.345, "SALDO  ACREEDOR : 2,35"},
        {99.999, "SALDO  DEUDOR : 100,"},      {1000000.1, "SALDO  DEUDOR : 1000000,1"},
        {0.004, "SALDO  DEUDOR : ,"},          {0, "SALDO ACTUAL 0.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoSaldoActual(vb::Currency::fromDouble(c.saldo)), QString::fromLatin1(c.texto)) << c.saldo;
}

} // namespace
