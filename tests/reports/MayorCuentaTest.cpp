// The account ledger (kind 2) and what every kind shares: the user key, the
// account filter, the seller range, the failure exit and the progress window.

#include "BaseSaldos.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ui/Dialogs.h"
#include "toolkit/Globales.h"

namespace {

using Mayor = BaseSaldos;

const QString kLinea
    = QStringLiteral("TC, NUMERO, [IMPORTE-DEBE], [IMPORTE-HABER], SALDO_PARCIAL, SALDO_ACTUAL, IdVendedor, DETALLE");

TEST_F(Mayor, LedgerOfThePeriodWithSignedAmountsAndTheBalanceAtTheDateTo)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
    GeneraReporteSaldos(a);

    EXPECT_FALSE(a.Fallo);
    // Debits then credits; the balance is every debit less every credit up to
    // 31/01 (200 + 1000 + 500 + 80 - 700 - 50), the summary entry left out.
    // The line that comes from a delivery note shows that note.
    EXPECT_EQ(mias(kLinea),
              "FA|00000001|1000|NULL|1000|1030|V1|Stand feria;"
              "FA|00000002|500|NULL|500|1030|NULL|RM000200000004R;"
              "FP|00000004|80|NULL|80|1030|NULL|Proforma;"
              "CB|00000001|NULL|700|-700|1030|V1|Cobranza;"
              "NC|00000003|NULL|50|-50|1030|NULL|Bonificación");
    EXPECT_EQ(filas("SELECT USUARIO, Cuenta FROM AUX_TMP"), "PC|ANA|112010001");
    EXPECT_EQ(a.FiltroCuenta, " >= '112010001' and Cuenta <= '112010001'");
    EXPECT_TRUE(sinPersonas.shown().empty());
}

TEST_F(Mayor, PurchasesCircuitKeepsTheSignsAndShowsNoDeliveryNote)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("211010001"));
    a.Circuito = QStringLiteral("COMPRAS");
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(kLinea), "PG|00000012|60|NULL|60|-340|NULL|Pago;FC|00000011|NULL|400|-400|-340|NULL|Paneles");

    a = mayorEnero(QStringLiteral("112010001"));
    a.Circuito = QStringLiteral("Compras");
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(QStringLiteral("DETALLE"), QStringLiteral("ID")).split(';').at(1), "Armado");
}

TEST_F(Mayor, EachWorkstationKeepsItsOwnRowsAndARunReplacesOnlyItsOwn)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
    GeneraReporteSaldos(a);
    gPuesto = QStringLiteral("PC|LUIS");
    ArgumentosReporteSaldos b = mayorEnero(QStringLiteral("112010002"));
    GeneraReporteSaldos(b);
    EXPECT_EQ(mias(QStringLiteral("CUENTA, TC, SALDO_ACTUAL"), QStringLiteral("ID"), QStringLiteral("PC|LUIS")),
              "112010002|FA|120");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA'"), "5");

    // Ana's next run replaces her rows and leaves Luis's alone; her key with
    // trailing blanks is the same key.
    gPuesto = QStringLiteral("PC|ANA  ");
    a = mayorEnero(QStringLiteral("1120'03"));
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(QStringLiteral("CUENTA, SALDO_ACTUAL, DETALLE")), "1120'03|80|Con comilla");
    EXPECT_EQ(filas("SELECT USUARIO, CUENTA FROM AUX_MAYORES WHERE USUARIO = 'PC|LUIS'"), "PC|LUIS|112010002");
    EXPECT_EQ(filas("SELECT Cuenta FROM AUX_TMP ORDER BY USUARIO"), "1120'03;112010002");
}

TEST_F(Mayor, QuotesInTheUserKeyAndTheCodesStayInsideTheirLiterals)
{
    gPuesto = QStringLiteral("PC|O'BRIEN");
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("1120'03"));
    a.RemitosPendientes = true;
    a.DetalleArticulos = true;
    a.DetalleCobranzas = true;
    GeneraReporteSaldos(a);
    EXPECT_FALSE(a.Fallo);
    EXPECT_EQ(mias(QStringLiteral("CUENTA, TC, SALDO_ACTUAL"), QStringLiteral("ID"), QStringLiteral("PC|O''BRIEN")),
              "1120'03|FA|80");
    EXPECT_EQ(a.FiltroCuenta, " >= '1120''03' and Cuenta <= '1120''03'");
    EXPECT_TRUE(sinPersonas.shown().empty());
}

TEST_F(Mayor, AccountFilterBuiltOrTakenFromTheCaller)
{
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* filtro;   // the caller's
        const char* esperado; // the filter after the run
        const char* cuentas;  // accounts listed in AUX_TMP
    } casos[] = {
        {"112010001", "", "", " >= '112010001' and Cuenta <= '999999999999999'", "112010001;112010002;211010001"},
        {"", "112010002", "", " >= '' and Cuenta <= '112010002'", "1120;1120'03;112010001;112010002"},
        {"1", "9", " = '112010002'", " = '112010002'", "112010002"},
    };
    for (const Caso& c : casos) {
        ArgumentosReporteSaldos a = mayorEnero(QString::fromUtf8(c.desde));
        a.CuentaHasta = QString::fromUtf8(c.hasta);
        a.FiltroCuenta = QString::fromUtf8(c.filtro);
        GeneraReporteSaldos(a);
        EXPECT_EQ(a.FiltroCuenta, QString::fromUtf8(c.esperado)) << c.desde;
        EXPECT_EQ(filas("SELECT Cuenta FROM AUX_TMP ORDER BY Cuenta"), QString::fromUtf8(c.cuentas)) << c.desde;
    }
    // The caller's filter chose the rows too.
    EXPECT_EQ(mias(QStringLiteral("DISTINCT CUENTA"), QStringLiteral("CUENTA")), "112010002");
}

TEST_F(Mayor, SellerRangeIsFittedAndRestrictsTheLinesToTheAccountsSellers)
{
    struct Caso {
        const char* desde;
        const char* hasta;
        QString desdeAjustado;
        QString hastaAjustado;
    } casos[] = {
        {"", "V1", QStringLiteral("    "), QStringLiteral("V1  ")},
        {"V2", "", QStringLiteral("V2  "), QString(4, QChar(0xFF))},
        {"  ", " ", QStringLiteral("  "), QStringLiteral(" ")},
    };
    for (const Caso& c : casos) {
        ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
        a.CuentaHasta = QStringLiteral("112010002");
        a.VendedorDesde = QString::fromUtf8(c.desde);
        a.VendedorHasta = QString::fromUtf8(c.hasta);
        GeneraReporteSaldos(a);
        EXPECT_EQ(a.VendedorDesde, c.desdeAjustado);
        EXPECT_EQ(a.VendedorHasta, c.hastaAjustado);
    }
    // Up to V1: only the lines of 112010001 (its seller), each with the
    // account's seller; plus one balance row per posting account of the range.
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
    a.CuentaHasta = QStringLiteral("112010002");
    a.VendedorHasta = QStringLiteral("V1");
    GeneraReporteSaldos(a);
    EXPECT_EQ(
        mias(QStringLiteral("CUENTA, TC, IdVendedor, SALDO_ACTUAL"), QStringLiteral("ID")),
        "112010001|FA|V1|1030;112010001|FA|V1|1030;112010001|FP|V1|1030;112010001|CB|V1|1030;112010001|NC|V1|1030;"
        "112010001|NULL|NULL|1030;112010002|NULL|NULL|120");
}

TEST_F(Mayor, TitleAccountWithNothingLaterTakesTheStoredBalances)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("1120"));
    a.CuentaHasta = QStringLiteral("112010002");
    a.FechaHasta = QStringLiteral("28/02/2026");
    GeneraReporteSaldos(a);
    // Every ledger line of the range, then one stored-balance row per account
    // with entries; every row carries the account's stored balance. (The
    // lines of one side are written by one INSERT ... SELECT, whose row order
    // no engine promises: they are read by date.)
    EXPECT_EQ(mias(QStringLiteral("CUENTA, TC, SALDO_ACTUAL"),
                   QStringLiteral("CUENTA, CASE WHEN TC IS NULL THEN 1 ELSE 0 END, FECHA")),
              "1120'03|FA|80;1120'03|NULL|80;"
              "112010001|FA|1330;112010001|FA|1330;112010001|CB|1330;112010001|NC|1330;112010001|FP|1330;"
              "112010001|FA|1330;112010001|NULL|1330;112010002|FA|120;112010002|NULL|120");
}

TEST_F(Mayor, AccountWithoutEntriesAndEmptyDatesWritesNoRow)
{
    ejecutar(QStringLiteral("INSERT INTO AUX_MAYORES (USUARIO, CUENTA) VALUES ('PC|ANA', 'viejo')"));
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010003"));
    a.FechaDesde.clear();
    a.FechaHasta.clear();
    GeneraReporteSaldos(a);
    EXPECT_FALSE(a.Fallo);
    EXPECT_EQ(mias(QStringLiteral("CUENTA")), "");
}

TEST_F(Mayor, PendingDeliveryNotesAndCollectionDetail)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
    a.RemitosPendientes = true;
    a.DetalleCobranzas = true;
    GeneraReporteSaldos(a);
    // The note of the period becomes a line; it and the one before the period
    // (10) add to every balance of the account: 1030 + 242 + 10.
    EXPECT_EQ(
        mias(QStringLiteral("TC, SUCURSAL, NUMERO, LETRA, [IMPORTE-DEBE], SALDO_PARCIAL, SALDO_ACTUAL, IdVendedor, "
                            "VENCIMIENTO"),
             QStringLiteral("ID"))
            .split(';')
            .at(5),
        "RM|0001|00000007|R|242|242|1282|V1|2026-01-12");
    EXPECT_EQ(
        filas("SELECT DISTINCT SALDO_ACTUAL FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA' AND [IMPORTE-DEBE] IS NOT NULL"
              " OR [IMPORTE-HABER] IS NOT NULL"),
        "1282");
    // The collection detail lands under the invoice it settled.
    EXPECT_EQ(filas("SELECT DETALLE FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA' AND DETALLE LIKE 'Aplicado a%'"),
              "Aplicado a FA 0001-00000001 A: 700.00");
}

TEST_F(Mayor, ADatabaseErrorStopsTheRunAndLeavesNoRowsOfTheUser)
{
    gPuesto = QStringLiteral("PC|LUIS");
    ArgumentosReporteSaldos b = mayorEnero(QStringLiteral("112010002"));
    GeneraReporteSaldos(b);
    gPuesto = QStringLiteral("PC|ANA");
    // A column the run reads that no view of the schema uses, so every
    // engine lets it go.
    ejecutar(QStringLiteral("ALTER TABLE MV_APLICACION DROP COLUMN IdComprobante_origen"));
    sinPersonas.answer(ui::vbOK);

    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
    a.MostrarProgreso = true;
    GeneraReporteSaldos(a);

    EXPECT_TRUE(a.Fallo);
    ASSERT_EQ(sinPersonas.shown().size(), 1u);
    const ui::ShownDialog& aviso = sinPersonas.shown().front();
    EXPECT_EQ(aviso.title, "Aviso al operador");
    EXPECT_EQ(aviso.buttons, ui::vbCritical);
    EXPECT_EQ(aviso.prompt,
              "Se ha detectado un error durante la generacion del reporte...\r\n"
              "Invalid column name 'IdComprobante_origen'.\r\n\r\nPor favor, vuelva a intentarlo");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA'"), "0");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_TMP WHERE USUARIO = 'PC|ANA'"), "0");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = 'PC|LUIS'"), "1");
    // The progress window does not stay up after the failure.
    EXPECT_FALSE(gProgreso().Abierto());
}

TEST_F(Mayor, AnErrorLeftOnTheConnectionByEarlierWorkIsNoFailure)
{
    gBaseDatos().EjecutaConsultaSQL(QStringLiteral("SELECT * FROM NoExiste"));
    ASSERT_GT(gBaseDatos().gCnn()->errors().Count(), 0);
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010002"));
    GeneraReporteSaldos(a);
    EXPECT_FALSE(a.Fallo);
    EXPECT_EQ(mias(QStringLiteral("TC, SALDO_ACTUAL")), "FA|120");
    EXPECT_TRUE(sinPersonas.shown().empty());
}

TEST_F(Mayor, ARunTimeErrorAnsweredAbortLeavesTheRowsAsTheyAre)
{
    ejecutar(QStringLiteral("DROP VIEW V_REMITOSPENDIENTES2"));
    // The failed read of the notes, then the error of reading a closed recordset.
    sinPersonas.answer(ui::vbIgnore).answer(ui::vbAbort);
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010002"));
    a.RemitosPendientes = true;
    a.MostrarProgreso = true;
    GeneraReporteSaldos(a);
    EXPECT_FALSE(a.Fallo);
    ASSERT_EQ(sinPersonas.shown().size(), 2u);
    EXPECT_TRUE(sinPersonas.shown().at(1).prompt.startsWith("Ha ocurrido el Siguiente Error (3704)"))
        << sinPersonas.shown().at(1).prompt.toStdString();
    EXPECT_EQ(mias(QStringLiteral("TC, SALDO_ACTUAL")), "FA|120");
    EXPECT_FALSE(gProgreso().Abierto());
}

TEST_F(Mayor, ProgressWindowShowsTheStepsAndIsClosedAfterTheRun)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010002"));
    a.MostrarProgreso = true;
    GeneraReporteSaldos(a);
    EXPECT_FALSE(gProgreso().Abierto());
    EXPECT_EQ(gProgreso().Titulo(), "Generando Reporte de Saldos");
    EXPECT_EQ(gProgreso().Leyenda(), "Generando Reporte");
    EXPECT_EQ(gProgreso().Detalle(), "100 % Completado");

    // Without progress only the optional steps report, and the window they
    // bring up is closed again.
    gProgreso().ActualizarProgreso(vb::Variant(), QStringLiteral("antes"), QStringLiteral("antes"));
    gProgreso().CerrarProgreso();
    a = mayorEnero(QStringLiteral("112010002"));
    GeneraReporteSaldos(a);
    EXPECT_EQ(gProgreso().Detalle(), "antes");
    a.DetalleArticulos = true;
    GeneraReporteSaldos(a);
    EXPECT_EQ(gProgreso().Leyenda(), "Agregando Detalle de Articulos");
    EXPECT_EQ(gProgreso().Espera(), "Por Favor sea Paciente");
    EXPECT_FALSE(gProgreso().Abierto());
}

TEST_F(Mayor, UnknownKindOnlyClearsAndListsTheAccounts)
{
    ArgumentosReporteSaldos a = mayorEnero(QStringLiteral("112010001"));
    GeneraReporteSaldos(a);
    a = mayorEnero(QStringLiteral("112010002"));
    a.TipoReporte = 8;
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(QStringLiteral("CUENTA")), "");
    EXPECT_EQ(filas("SELECT Cuenta FROM AUX_TMP WHERE USUARIO = 'PC|ANA'"), "112010002");
}

} // namespace
