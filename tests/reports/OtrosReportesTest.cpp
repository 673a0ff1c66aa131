// Report kinds other than the ledger: pending documents (1, 3), balance per
// account (4, 41, 42), the detailed statement (5), the VAT book (6) and the
// collections or payments (7).

#include "BaseSaldos.h"

#include "comun/EstadoEjecucion.h"

namespace {

using Reportes = BaseSaldos;

ArgumentosReporteSaldos enero(std::int16_t tipo, const QString& desde, const QString& hasta)
{
    ArgumentosReporteSaldos a;
    a.FechaDesde = QStringLiteral("01/01/2026");
    a.FechaHasta = QStringLiteral("31/01/2026");
    a.CuentaDesde = desde;
    a.CuentaHasta = hasta;
    a.TipoReporte = tipo;
    a.Circuito = QStringLiteral("Quindel");
    return a;
}

const QString kDocumento
    = QStringLiteral("TC, NUMERO, [IMPORTE-DEBE], [IMPORTE-HABER], SALDO_PARCIAL, SALDO_ACTUAL, VENCIMIENTO, DETALLE");

TEST_F(Reportes, PendingDocumentsWithThePaidPartOrZero)
{
    ArgumentosReporteSaldos a = enero(1, QStringLiteral("112010001"), QStringLiteral("112010001"));
    GeneraReporteSaldos(a);
    // Documents of January with an open balance (the one of December and the
    // one of February are out), then the credit not yet applied.
    EXPECT_EQ(mias(kDocumento),
              "FA|00000001|1000|700|300|1030|2026-01-20|Stand feria;"
              "FA|00000002|500|0|500|1030|2026-01-10|Armado;"
              "FP|00000004|80|0|80|1030|2026-01-23|Proforma;"
              "NC|00000003|NULL|50|-50|1030|2026-01-22|Bonificación");
    a = enero(3, QStringLiteral("112010001"), QStringLiteral("112010001"));
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(QStringLiteral("TC, [IMPORTE-HABER], SALDO_PARCIAL")), "FA|0|300;FA|0|500;FP|0|80;NC|50|-50");
}

TEST_F(Reportes, PendingDocumentsByDueDate)
{
    ArgumentosReporteSaldos a = enero(1, QStringLiteral("112010001"), QStringLiteral("112010001"));
    a.FechaDesde = QStringLiteral("15/01/2026");
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(QStringLiteral("TC, NUMERO")), "FP|00000004;NC|00000003");
    a = enero(1, QStringLiteral("112010001"), QStringLiteral("112010001"));
    a.FechaDesde = QStringLiteral("15/01/2026");
    a.PeriodoPorVencimiento = true;
    GeneraReporteSaldos(a);
    // The invoice of 05/01 falls due on 20/01; the one without a due date goes by its date.
    EXPECT_EQ(mias(QStringLiteral("TC, NUMERO")), "FA|00000001;FP|00000004;NC|00000003");
}

TEST_F(Reportes, PendingDocumentsOfASupplierInThePurchasesCircuit)
{
    for (std::int16_t tipo : {1, 3}) {
        ArgumentosReporteSaldos a = enero(tipo, QStringLiteral("211010001"), QStringLiteral("211010001"));
        a.Circuito = QStringLiteral("Compras");
        GeneraReporteSaldos(a);
        // The purchase goes to the credit side; the payment not applied to the
        // debit side, with its partial balance negated (kind 1) or 0 (kind 3).
        EXPECT_EQ(mias(kDocumento),
                  tipo == 1
                      ? "FC|00000011|0|400|400|-340|2026-01-18|Paneles;PG|00000012|60|NULL|-60|-340|2026-01-25|Pago"
                      : "FC|00000011|0|400|400|-340|2026-01-18|Paneles;PG|00000012|60|NULL|0|-340|2026-01-25|Pago");
    }
}

TEST_F(Reportes, OneSellerRestrictsPendingDocumentsOfTheSalesCircuit)
{
    ArgumentosReporteSaldos a = enero(1, QStringLiteral("112010001"), QStringLiteral("112010001"));
    a.VendedorDesde = QStringLiteral("V1");
    a.VendedorHasta = QStringLiteral("V1");
    GeneraReporteSaldos(a);
    // The seller range also adds the account's zero balance row; with one
    // seller each row's balance sums only the entries of its own seller
    // (200 + 1000 - 700), and the row without a seller sums none.
    EXPECT_EQ(mias(QStringLiteral("TC, NUMERO, IdVendedor, SALDO_ACTUAL")), "FA|00000001|V1|500;NULL|NULL|NULL|0");
}

const QString kCuenta = QStringLiteral("CUENTA, SALDO_ACTUAL, SALDO_ANTERIOR, IdVendedor, Adicional1");

TEST_F(Reportes, BalancePerAccountFromTheStoredBalances)
{
    struct Caso {
        std::int16_t tipo;
        bool remitos;
        const char* esperado;
    } casos[] = {
        {4, false, "1120'03|80|0||NULL;112010001|1330|150||NULL;112010002|120|0||NULL"},
        {41, false, "1120'03|80|0|NULL|NULL;112010001|1330|150|V1|NULL;112010002|120|0|V2|NULL"},
        {42, false, "1120'03|80|0||1;112010001|1330|150||5;112010002|120|0||1"},
        // Pending delivery notes add to the balance whatever their date.
        {4, true, "1120'03|80|0||NULL;112010001|1582|150||NULL;112010002|120|0||NULL"},
    };
    for (const Caso& c : casos) {
        // From the customers' title account, nothing entered after the date to.
        ArgumentosReporteSaldos a = enero(c.tipo, QStringLiteral("1120"), QStringLiteral("1120999999"));
        a.FechaHasta = QStringLiteral("28/02/2026");
        a.RemitosPendientes = c.remitos;
        GeneraReporteSaldos(a);
        EXPECT_EQ(mias(kCuenta, QStringLiteral("CUENTA")), QString::fromUtf8(c.esperado)) << c.tipo;
    }
}

TEST_F(Reportes, BalancePerAccountWithASellerRangeSumsTheLedger)
{
    ArgumentosReporteSaldos a = enero(4, QStringLiteral("1120"), QStringLiteral("1120999999"));
    a.VendedorDesde = QStringLiteral("V1");
    a.VendedorHasta = QStringLiteral("V2");
    GeneraReporteSaldos(a);
    // One row per posting account of the range, balances up to 31/01.
    EXPECT_EQ(mias(kCuenta, QStringLiteral("CUENTA")),
              "1120'03|80|0||NULL;112010001|1030|150||NULL;112010002|120|0||NULL");

    // In the purchases circuit the issued cheques count, and there are none.
    a = enero(4, QStringLiteral("211010001"), QStringLiteral("211010001"));
    a.VendedorDesde = QStringLiteral("V1");
    a.Circuito = QStringLiteral("Compras");
    GeneraReporteSaldos(a);
    EXPECT_EQ(mias(kCuenta), "211010001|-340|0||NULL");
}

TEST_F(Reportes, DetailedStatementOfAnAccount)
{
    ArgumentosReporteSaldos a = enero(5, QStringLiteral("112010001"), QStringLiteral("112010001"));
    GeneraReporteSaldos(a);
    EXPECT_FALSE(a.Fallo);
    EXPECT_TRUE(sinPersonas.shown().empty());
    // Debit entries (the one from a delivery note of branch 0002 included);
    // the collection both as a collection without debit part and as a credit
    // valued by what it applied; the credit note once from the credit step
    // (it applied nothing, so no amount) and once as a credit without
    // application. Every row: the balance at 31/01 and the cheques due later.
    EXPECT_EQ(mias(QStringLiteral(
                  "TC, NUMERO, [IMPORTE-DEBE], [IMPORTE-HABER], SALDO_PARCIAL, SALDO_ACTUAL, SALDO_ANTERIOR")),
              "FA|00000001|1000|NULL|1000|1030|150;FA|00000002|500|NULL|500|1030|150;FP|00000004|80|NULL|80|1030|150;"
              "CB|00000001|NULL|700|-700|1030|150;CB|00000001|NULL|700|-700|1030|150;"
              "NC|00000003|NULL|NULL|NULL|1030|150;NC|00000003|NULL|50|-50|1030|150");
}

TEST_F(Reportes, DetailedStatementTakesOpenDocumentsFromDeliveryNotesOfBranch9999)
{
    // A collection on account of December that applied 40 of its 100 to the invoice.
    ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER]) "
        "VALUES ('112010002', '10/12/2025', 'CBCT', '0001', '00000020', 'X', 100, 'H')\r\n"
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
        "NUMERO_ORIGEN, "
        "LETRA_ORIGEN) VALUES ('112010002', 'CBCT', '0001', '00000020', 'X', 40, 'FA', '9999', '00000005', 'A')"));
    ArgumentosReporteSaldos a = enero(5, QStringLiteral("112010002"), QStringLiteral("112010002"));
    a.Circuito = QStringLiteral("Compras");
    GeneraReporteSaldos(a);
    // The invoice comes only from a delivery note of branch 9999: not a debit
    // entry, but an open document (paid 40) with its entry's description. The
    // collection still open and applied appears though it is of December.
    EXPECT_EQ(
        mias(QStringLiteral("TC, SUCURSAL, [IMPORTE-DEBE], [IMPORTE-HABER], SALDO_PARCIAL, SALDO_ACTUAL, DETALLE")),
        "FA|9999|120|40|80|20|Remito facturado;CBCT|0001|NULL|60|-60|20|NULL");
}

TEST_F(Reportes, VatBookWithProformaAndPendingDeliveryNotes)
{
    ArgumentosReporteSaldos a = enero(6, QStringLiteral("112010001"), QStringLiteral("112010002"));
    a.IncluyeProforma = true;
    a.RemitosPendientes = true;
    GeneraReporteSaldos(a);
    // The note's amount is added to every row of its account, its own included.
    EXPECT_EQ(mias(QStringLiteral(
                  "TC, SUCURSAL, NUMERO, LETRA, [IMPORTE-HABER], [IMPORTE-DEBE], SALDO_PARCIAL, SALDO_ACTUAL, "
                  "IdVendedor, DETALLE")),
              "FA|0001|00000001|A|826.45|173.55|1000|1242|V1|Stand feria;"
              "FP|0001|00000004|X|0|0|80|322|V1|Proforma;"
              "RM|0001|00000007|R|200|42|242|484|V1|NULL");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO IS NULL OR USUARIO <> 'PC|ANA'"), "0");

    // Without the proforma setting no proforma document is listed.
    UsaFacturaProforma = false;
    a = enero(6, QStringLiteral("112010001"), QStringLiteral("112010002"));
    a.IncluyeProforma = true;
    GeneraReporteSaldos(a);
    EXPECT_FALSE(a.IncluyeProforma);
    EXPECT_EQ(mias(QStringLiteral("TC")), "FA");
}

TEST_F(Reportes, CollectionsOrPaymentsByTheCircuitWord)
{
    struct Caso {
        const char* circuito;
        const char* esperado;
    } casos[] = {
        {"QUINDEL", "112010001|CB|700|0|700|0"},
        {"Compras", "211010001|PG|60|0|60|0"},
        {"Otro", "211010001|PG|60|0|60|0"},
    };
    for (const Caso& c : casos) {
        ArgumentosReporteSaldos a = enero(7, QStringLiteral("1"), QStringLiteral("3"));
        a.Circuito = QString::fromUtf8(c.circuito);
        GeneraReporteSaldos(a);
        EXPECT_EQ(mias(QStringLiteral("CUENTA, TC, [IMPORTE-HABER], [IMPORTE-DEBE], SALDO_PARCIAL, SALDO_ACTUAL")),
                  QString::fromUtf8(c.esperado))
            << c.circuito;
    }
}

} // namespace
