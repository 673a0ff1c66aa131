// Statements of the companies window, its alerts and price recalculation, its
// look-ups, the balances report and the order notes, written out with
// concrete values as the program concatenates them, run through the
// connection on a database built from db/schema.sql. Each case gives the rows
// the check query (or the statement itself) returns, or SQL Server's error.

#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "support/TestServer.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Statement {
    const char* name;
    const char* batch;    // run first
    const char* check;    // optional query run after it; its rows are compared
    const char* expected; // rows "a|b;c|d", or "#n" for SQL Server error n ("#n text": and its text)
    // On PostgreSQL, where it cannot keep SQL Server's result
    // (docs/postgresql-dialect.md): the rows it gives instead.
    const char* onPostgres = nullptr;
};

void PrintTo(const Statement& s, std::ostream* os)
{
    *os << s.name;
}
std::string statementName(const ::testing::TestParamInfo<Statement>& p)
{
    return p.param.name;
}

// Two customers under the customers' title, one supplier; a January ledger
// with invoices, collections and their applications, a credit note without
// one, a proforma, an invoice from a delivery note of branch 9999, a summary
// entry and a February invoice; cheques, delivery notes, price lists.
const char* kRows = R"(
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '11201')
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloProveedores', '21101')
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('11201', 'DEUDORES POR VENTAS', 1)
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('112010001', 'Metalúrgica del Sur S.A.', 0)
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('112010002', 'Bodegas Andina S.R.L.', 0)
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('21101', 'PROVEEDORES', 1)
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('211010001', 'Carpintería Ferial S.R.L.', 0)
INSERT INTO MA_CUENTASADIC (CODIGO, IdVendedor) VALUES ('112010001', 'V1')
INSERT INTO MA_CUENTASADIC (CODIGO, IdVendedor, CodigoImputacion) VALUES ('112010002', 'V2', '511')
INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, Razon_Social, Dada_De_Baja) VALUES ('112010001', 1, 'Metalúrgica Norte', 0)
INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, Razon_Social, Dada_De_Baja) VALUES ('112010001', 2, 'Metalúrgica Oeste', 1)
INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('VENTAS', '11201')
INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('VENTAS', '112')
INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('GERENCIA', '1120')
INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('COMPRAS', '21101')
INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V1', 'Zapata')
INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V2', 'Acosta')
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('SF', 'Santa Fe')
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('BA', 'Buenos Aires')
INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('UY', 'Uruguay')
INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'Argentina')
INSERT INTO MV_ALERTA (FECHAHORA, USUARIO, MENSAJE, ACTIVO, CUENTA) VALUES ('02/01/2026 09:00:00', 'admin', 'Pide factura A', 0, '112010001')
INSERT INTO MV_ALERTA (FECHAHORA, USUARIO, MENSAJE, ACTIVO, CUENTA) VALUES ('10/01/2026 16:30:00', 'admin', 'Llamar antes de la feria', 1, '112010001')
INSERT INTO MA_ARTICULOS (IdArticulo, DESCRIPCION, CUENTAPROVEEDOR, COSTO, PRECIO1) VALUES ('PANEL-01', 'Panel melamina', '211010001', 100, 150)
INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA, CUENTAPROVEEDOR, COSTO) VALUES ('C1', 'PANEL-01', 'Lista Carpintería', 'C', '211010001', 90)
INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA, CUENTAPROVEEDOR, COSTO) VALUES ('V1', 'PANEL-01', 'Mayorista', 'V', '211010001', 95)
INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA, CUENTAPROVEEDOR, COSTO) VALUES ('V2', 'PANEL-01', 'Expositores', 'V', NULL, 97)
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, VENCIMIENTO, DETALLE, LIVA_TIPO, LIVA_ImpNetoGrav, LIVA_ImpIVA, LIVA_ImpIVAREC, LIVA_TOTAL)
  VALUES ('112010001', '05/01/2026', 'FA', '0001', '00000001', 'A', 1000, 'D', 'V1', '20/01/2026', 'Stand feria', 'Quindel', 826.45, 173.55, 0, 1000)
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, VENCIMIENTO, DETALLE, LIVA_TIPO, LIVA_ImpNetoGrav, LIVA_ImpIVA, LIVA_ImpIVAREC, LIVA_TOTAL)
  VALUES ('112010001', '10/01/2026', 'FA', '0001', '00000002', 'A', 500, 'D', NULL, NULL, 'Armado', 'Quindel', 413.22, 86.78, 0, 500)
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, DETALLE)
  VALUES ('112010001', '15/01/2026', 'CB', '0001', '00000001', 'X', 700, 'H', 'V1', 'Cobranza')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, DETALLE)
  VALUES ('112010001', '20/01/2026', 'CBCT', '0001', '00000002', 'X', 300, 'H', 'V1', 'Cobranza a cuenta')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010001', '22/01/2026', 'NC', '0001', '00000003', 'A', 50, 'H', 'Bonificación')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010001', '23/01/2026', 'FP', '0001', '00000004', 'X', 80, 'D', 'Proforma')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010002', '25/01/2026', 'FA', '9999', '00000005', 'A', 120, 'D', 'Remito facturado')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], ESRESUMEN)
  VALUES ('112010001', '31/01/2026', 'RS', '0001', '00000009', 'X', 5000, 'D', 1)
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010002', '10/02/2026', 'FA', '0001', '00000006', 'A', 200, 'D', 'Febrero')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen)
  VALUES ('112010001', 'CB', '0001', '00000001', 'X', 700, 'FA', '0001', '00000001', 'A', '000100000001A')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen)
  VALUES ('112010001', 'CBCT', '0001', '00000002', 'X', 200, 'FA', '0001', '00000002', 'A', '000100000002A')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen)
  VALUES ('112010002', 'FA', '9999', '00000005', 'A', 120, 'RM', '9999', '00000001', 'R', '999900000001R')
INSERT INTO MV_CHEQUES (Tipo, CuentaOrigen, Importe, Vencimiento) VALUES ('R', '112010001', 150, '20/01/2027')
INSERT INTO MV_CHEQUES (Tipo, CuentaOrigen, Importe, Vencimiento) VALUES ('R', '112010001', 99, '01/01/2026')
INSERT INTO MV_REMITOS (Circuito, TC, IdComprobante, CUENTA, Fecha, Importe, NetoGravado, ImporteIVA, IdVendedor)
  VALUES ('V', 'RM', '000100000007R', '112010001', '12/01/2026', 242, 200, 42, 'V1')
INSERT INTO MV_REMITOS (Circuito, TC, IdComprobante, CUENTA, Fecha, Importe, Facturado)
  VALUES ('V', 'RM', '000100000008R', '112010001', '13/01/2026', 10, 1)
INSERT INTO MV_PEDIDOS (IdComprobante, Empresa, IdEmpresa, Fecha, Estado) VALUES (7, 'Metalúrgica del Sur S.A.', '112010001', '12/01/2026', 'Probable')
INSERT INTO MV_PEDIDOS_ARCH (IdComprobante, NroArchivo, Fecha, Ruta, TipoArchivo) VALUES (7, '2', '12/01/2026', '/srv/bocetos/7b.png', 'BOC')
INSERT INTO MV_PEDIDOS_ARCH (IdComprobante, NroArchivo, Fecha, Ruta, TipoArchivo) VALUES (7, '1', '12/01/2026', '/srv/bocetos/7a.png', 'BOC')
INSERT INTO MV_PEDIDOS_ARCH (IdComprobante, NroArchivo, Fecha, Ruta, TipoArchivo) VALUES (7, '1', '12/01/2026', '/srv/presupuestos/7.pdf', 'PRE')
INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [IMPORTE-DEBE], SALDO_PARCIAL)
  VALUES ('PC|LUIS', '112010001', '05/01/2026', 'FA', '0001', '00000001', 'A', 1000, 1000)
)";

QString cell(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Null: return QStringLiteral("NULL");
    case vb::VarType::Date: return vb::fromOleDate(v.doubleValue()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case vb::VarType::Currency: return QString::number(v.currencyValue().toDouble(), 'g', 15);
    case vb::VarType::Single:
    case vb::VarType::Double: return QString::number(v.doubleValue(), 'g', 15);
    case vb::VarType::Boolean: return v.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    default: return vb::CStr(v);
    }
}

QString rowsOf(ado::Recordset& rs)
{
    QStringList rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList values;
        const auto fields = rs.fields();
        for (long i = 0; i < fields.Count(); ++i)
            values << cell(fields.Item(static_cast<int>(i)).Value());
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

class ProgramStatement : public ::testing::TestWithParam<Statement> { };

TEST_P(ProgramStatement, GivesSqlServerResult)
{
    const Statement& s = GetParam();
    testsupport::TestDatabase database;
    ado::Connection& db = *database.connection();
    db.Execute(QString::fromUtf8(kRows));
    const QString expected = QString::fromUtf8(testsupport::onServer() && s.onPostgres ? s.onPostgres : s.expected);
    std::shared_ptr<ado::Recordset> rs;
    try {
        rs = db.Execute(QString::fromUtf8(s.batch));
    } catch (const vb::VbError& e) {
        ASSERT_TRUE(expected.startsWith(QLatin1Char('#'))) << e.Description().toStdString();
        ASSERT_GE(db.errors().Count(), 1);
        EXPECT_EQ(db.errors().Item(0).NativeError, expected.mid(1).section(QLatin1Char(' '), 0, 0).toLong())
            << e.Description().toStdString();
        if (const QString text = expected.section(QLatin1Char(' '), 1); !text.isEmpty()) {
            EXPECT_EQ(e.Description().toStdString(), text.toStdString());
        }
        return;
    }
    ASSERT_FALSE(expected.startsWith(QLatin1Char('#'))) << "the statement ran";
    if (s.check && *s.check)
        rs = db.Execute(QString::fromUtf8(s.check));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rowsOf(*rs).toStdString(), expected.toStdString());
}

// The companies window: its alerts, the account it shows and saves, the user
// groups that see a new account, the price recalculation of a supplier.
const Statement companyCases[] = {
    {"AlertsNewestFirst", "SELECT * FROM MV_ALERTA WHERE CUENTA = '112010001' ORDER BY FECHAHORA DESC", "",
     "2|2026-01-10 16:30:00|admin|Llamar antes de la feria|1|112010001;"
     "1|2026-01-02 09:00:00|admin|Pide factura A|0|112010001"},
    {"AlertsLoseTheirMark", "UPDATE MV_ALERTA SET ACTIVO = 0 WHERE CUENTA = '112010001'",
     "SELECT COUNT(*) FROM MV_ALERTA WHERE ACTIVO = 1", "0"},
    {"AccountRowOfTheChart", "SELECT * FROM MA_CUENTAS WHERE CODIGO = '112010002'",
     "SELECT Descripcion FROM MA_CUENTAS WHERE CODIGO = '112010002'", "Bodegas Andina S.R.L."},
    {"ImputationAccountKeptUntrimmed", "Update MA_CUENTASADIC SET CodigoImputacion = '611 ' where codigo = '112010001'",
     "SELECT '[' + CodigoImputacion + ']' FROM MA_CUENTASADIC WHERE CODIGO = '112010001'", "[611 ]",
     "[611]"}, // PostgreSQL stores texts without their trailing blanks
    {"GroupsOfTheUsersThatSeeAnAccount",
     "SELECT GRUPOUSER FROM MA_CUENTAS_USUARIOS WHERE  cuenta = '1'  or  cuenta = '11'  or  cuenta = '112'  or  cuenta "
     "= "
     "'1120'  or  cuenta = '11201'  or  cuenta = '112010'  or  cuenta = '1120100'  or  cuenta = '11201000'  GROUP BY "
     "GRUPOUSER",
     "", "GERENCIA;VENTAS"},
    {"NewAccountForAGroup", "INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER,CUENTA) VALUES ('GERENCIA','112010003')",
     "SELECT COUNT(*) FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER = 'gerencia'", "2"},
    {"NewAccountForAGroupTwice", "INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER,CUENTA) VALUES ('VENTAS','11201 ')", "",
     "#2627"},
    {"SupplierPriceListsOfKindC",
     "SELECT IdLista, COSTO FROM V_MA_PRECIOS WHERE CUENTAPROVEEDOR = '211010001' AND TIPOLISTA = 'C'", "", "C1|90"},
    // The look-ups of the companies window's fields.
    {"ProvincesByName", "SELECT CODIGO,DESCRIPCION FROM TA_ESTADOS ORDER BY DESCRIPCION", "",
     "BA|Buenos Aires;SF|Santa Fe"},
    {"CountriesByName", "SELECT CODIGO,DESCRIPCION FROM TA_PAISES ORDER BY DESCRIPCION", "", "AR|Argentina;UY|Uruguay"},
    {"SellersByName", "SELECT IDVENDEDOR,NOMBRE FROM V_TA_VENDEDORES ORDER BY NOMBRE", "", "V2|Acosta;V1|Zapata"},
    {"PriceListsOfAKind", "SELECT DISTINCT IdLista, NOMBRE FROM V_MA_PRECIOS WHERE TIPOLISTA = 'V' ORDER BY NOMBRE", "",
     "V2|Expositores;V1|Mayorista"},
    {"OpenBranchesOfAnAccount",
     "SELECT SUCURSAL,RAZON_SOCIAL FROM MA_CUENTASSUC WHERE CODIGO = '112010001' AND DADA_DE_BAJA = 0", "",
     "1|Metalúrgica Norte"},
    // The order note's sketches, in file number order.
    {"OrderNoteSketches",
     "SELECT Ruta FROM MV_PEDIDOS_ARCH WHERE IDCOMPROBANTE='7' AND TIPOARCHIVO='BOC' ORDER BY NROARCHIVO", "",
     "/srv/bocetos/7a.png;/srv/bocetos/7b.png"},
};
INSTANTIATE_TEST_SUITE_P(Companies, ProgramStatement, ::testing::ValuesIn(companyCases), statementName);

// The balances report on the user key 'PC|ANA' for January 2026: the account
// filter as the builder completes it from two codes (F) and, for the detailed
// statement whose joins also hold a CUENTA column, a caller's own filter.
#define F " >= '112010001' and Cuenta <= '112010002'"
#define ORDINARY                                                                                                       \
    "((MV_ASIENTOS.ESRESUMEN = 0 AND MV_ASIENTOS.ES_SALDO_APERTURA = 0 AND (MV_ASIENTOS.EsCierre IS NULL OR "          \
    "MV_ASIENTOS.EsCierre = 0))) "
#define INTO_CREDIT                                                                                                    \
    "Insert Into Aux_Mayores "                                                                                         \
    "(Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,IdVendedor,Vencimiento,Detalle,usuario) "
#define INTO_BOOK                                                                                                      \
    "Insert Into Aux_Mayores "                                                                                         \
    "(Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],[IMPORTE-DEBE],[SALDO_PARCIAL],[SALDO_ACTUAL], "           \
    "IdVendedor,Vencimiento,Detalle) SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, "                   \
    "MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, "
#define BALANCE_ROWS                                                                                                   \
    "INSERT INTO AUX_MAYORES (CUENTA,SALDO_ACTUAL,USUARIO) SELECT CUENTA,SALDO,'PC|ANA' FROM VE_SALDOSCTA  WHERE "     \
    "CUENTA " F "\r\n"
#define MINE                                                                                                           \
    "SELECT TC, [IMPORTE-DEBE], [IMPORTE-HABER], SALDO_PARCIAL, IdVendedor, DETALLE FROM AUX_MAYORES WHERE USUARIO = " \
    "'PC|ANA' ORDER BY ID"

const Statement reportCases[] = {
    {"LaterEntryFound", "SELECT TOP 1 CUENTA, FECHA, TC FROM MV_ASIENTOS WHERE FECHA > '20260131'", "",
     "112010002|2026-02-10 00:00:00|FA"},
    {"NoLaterEntry", "SELECT TOP 1 * FROM MV_ASIENTOS WHERE FECHA > '20260210'", "", ""},
    {"UnpaidDocumentsCounted",
     BALANCE_ROWS
     "UPDATE AUX_MAYORES SET Adicional1 = (SELECT count(Cuenta) FROM VE_CPTES_IMPAGOS WHERE VE_CPTES_IMPAGOS.CUENTA = "
     "AUX_MAYORES.CUENTA AND AUX_MAYORES.USUARIO ='PC|ANA') WHERE AUX_MAYORES.USUARIO ='PC|ANA'",
     "SELECT CUENTA, SALDO_ACTUAL, Adicional1 FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA' ORDER BY CUENTA",
     "112010001|530|3;112010002|320|2"},
    {"ChequesStillToFallDue",
     BALANCE_ROWS
     "UPDATE AUX_MAYORES SET SALDO_ANTERIOR = (SELECT isnull(sum(Importe),0) as Saldo From V_ChequesRecibidos where "
     "CuentaOrigen = AUX_MAYORES.CUENTA AND AUX_MAYORES.USUARIO = 'PC|ANA' and Vencimiento > '20261212') WHERE "
     "AUX_MAYORES.USUARIO = 'PC|ANA'",
     "SELECT CUENTA, SALDO_ANTERIOR FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA' ORDER BY CUENTA",
     "112010001|150;112010002|0"},
    // The companies window's balances tab: dates of the newest movements, the
    // user's rows newest first, cheques still to fall due after a short date.
    {"NewestMovementDates", "Select top 30 fecha from mv_asientos where cuenta = '112010001' order by fecha desc", "",
     "2026-01-31 00:00:00;2026-01-23 00:00:00;2026-01-22 00:00:00;2026-01-20 00:00:00;2026-01-15 00:00:00;"
     "2026-01-10 00:00:00;2026-01-05 00:00:00"},
    {"UsersRowsNewestFirst", "SELECT top 30 * FROM AUX_MAYORES WHERE USUARIO = 'PC|LUIS' ORDER BY FECHA desc", "",
     "1|PC|LUIS|112010001|2026-01-05 00:00:00|FA|0001|00000001|A|1000|NULL|1000|NULL|NULL|NULL|NULL|NULL|NULL"},
    {"ChequesAfterAShortDate",
     "Select sum(Importe) as Saldo From V_ChequesRecibidos where CuentaOrigen = '112010001' and Vencimiento > "
     "'12/12/2026'",
     "", "150"},
    // Pending documents: the period by date and by due date.
    {"OutsideThePeriodByDate",
     "INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, VENCIMIENTO) VALUES ('PC|LUIS', '112010001', '20251231', "
     "'20260105')\r\n"
     "INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, VENCIMIENTO) VALUES ('PC|LUIS', '112010001', '20260131 18:00', "
     "'20260210')\r\n"
     "Delete Aux_Mayores Where Fecha < '20260101' or Fecha  > '20260131'",
     "SELECT FECHA FROM AUX_MAYORES ORDER BY FECHA", "2026-01-05 00:00:00"},
    {"OutsideThePeriodByDueDate",
     "INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, VENCIMIENTO) VALUES ('PC|LUIS', '112010001', '20251231', "
     "'20260105')\r\n"
     "INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, VENCIMIENTO) VALUES ('PC|LUIS', '112010001', '20260131', "
     "'20260210')\r\n"
     "Delete Aux_Mayores Where VENCIMIENTO < '20260101' or VENCIMIENTO  > '20260131'",
     "SELECT FECHA, VENCIMIENTO FROM AUX_MAYORES ORDER BY FECHA",
     "2025-12-31 00:00:00|2026-01-05 00:00:00;2026-01-05 00:00:00|NULL"}, // no due date: not outside
    // VAT book, proforma documents and collections.
    {"VatBookLinesTakeTheAccountsSeller",
     INTO_BOOK
     "MV_ASIENTOS.LIVA_ImpNetoGrav, MV_ASIENTOS.LIVA_ImpIVA+MV_ASIENTOS.LIVA_ImpIVAREC+MV_ASIENTOS.LIVA_ImpIVA2+"
     "MV_ASIENTOS.LIVA_ImpIVA3+MV_ASIENTOS.LIVA_ImpIVA4, MV_ASIENTOS.LIVA_TOTAL, "
     "MV_ASIENTOS.LIVA_TOTAL,MV_ASIENTOS.IdVendedor, "
     "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE FROM MV_ASIENTOS WHERE LIVA_TIPO ='QUINDEL' and fecha between "
     "'20260101' "
     "and '20260131' and cuenta " F "\r\n"
     "UPDATE AUX_MAYORES SET USUARIO = 'PC|ANA' WHERE USUARIO IS NULL\r\n"
     "UPDATE AUX_MAYORES SET AUX_MAYORES.IdVendedor = MA_CUENTASADIC.IdVendedor FROM MA_CUENTASADIC WHERE "
     "MA_CUENTASADIC.CODIGO = AUX_MAYORES.CUENTA AND USUARIO = 'PC|ANA' AND (AUX_MAYORES.IDVENDEDOR= '' OR "
     "AUX_MAYORES.IDVENDEDOR IS NULL)",
     MINE, "FA|173.55|826.45|1000|V1|Stand feria;FA|86.78|413.22|500|V1|Armado"},
    {"ProformaDocuments",
     INTO_BOOK
     "0, 0, MV_ASIENTOS.Importe, MV_ASIENTOS.Importe,MV_ASIENTOS.IdVendedor, MV_ASIENTOS.VENCIMIENTO, "
     "MV_ASIENTOS.DETALLE FROM MV_ASIENTOS WHERE tc ='FP' and fecha between '20260101' and '20260131' and cuenta " F
     "\r\n"
     "UPDATE AUX_MAYORES SET USUARIO = 'PC|ANA' WHERE USUARIO IS NULL",
     MINE, "FP|0|0|80|NULL|Proforma"},
    {"CollectionsOfThePeriod",
     INTO_BOOK
     "MV_ASIENTOS.IMPORTE,0, MV_ASIENTOS.IMPORTE, 0,MV_ASIENTOS.IdVendedor, MV_ASIENTOS.VENCIMIENTO, "
     "MV_ASIENTOS.DETALLE FROM MV_ASIENTOS WHERE (tc ='CB' or tc = 'CBCT' or tc = 'CBFP') and ([Debe-Haber] = 'H') and "
     "(fecha between '20260101' and '20260131') and cuenta " F "\r\n"
     "UPDATE AUX_MAYORES SET USUARIO = 'PC|ANA' WHERE USUARIO IS NULL",
     MINE, "CB|0|700|700|V1|Cobranza;CBCT|0|300|300|V1|Cobranza a cuenta"},
    // Pending delivery notes, read one by one, then summed before the period.
    {"PendingDeliveryNotesOfThePeriod",
     "SELECT * FROM V_REMITOSPENDIENTES2 WHERE CUENTA " F "  and Fecha >= '20260101' and Fecha <= '20260131'", "",
     "RM|000100000007R|112010001|2026-01-12 00:00:00|242|200|42|0|0|0|0|V1|NULL"},
    {"PendingDeliveryNotesBeforeThePeriod",
     "SELECT SUM(IMPORTE) AS IMPORTE, CUENTA FROM V_REMITOSPENDIENTES2 WHERE CUENTA " F
     "  AND Fecha < '20260113' GROUP BY CUENTA",
     "", "242|112010001"},
    {"BalanceOfTheAccountBeforeANote",
     "SELECT TOP 1 SALDO_ACTUAL FROM AUX_MAYORES where Cuenta = '112010001' and usuario = 'PC|LUIS'", "", "NULL"},
    {"DeliveryNoteRowWithDateTexts",
     "INSERT INTO AUX_MAYORES "
     "(USUARIO,CUENTA,Fecha,TC,SUCURSAL,NUMERO,LETRA,[IMPORTE-DEBE],[SALDO_PARCIAL],[SALDO_ACTUAL],"
     "IdVendedor,Vencimiento) VALUES "
     "('PC|ANA','112010001','12/01/2026','RM','0001','00000007','R',242,242,0,'V1','12/01/2026')",
     "SELECT FECHA, VENCIMIENTO, SALDO_PARCIAL FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA'",
     "2026-01-12 00:00:00|2026-01-12 00:00:00|242"},
    // The database's procedures the builder calls for its optional details.
    {"DeliveryNotesProcedure", "VMInsertaRemitosSF \"'01/01/2026'\",\"'31/01/2026'\",\"'PC|ANA'\",0",
     "SELECT COUNT(*) FROM AUX_MAYORES", "1"},
    {"ArticlesProcedure", "VMInsertaDetalleArticulos 'PC|ANA',1", "SELECT COUNT(*) FROM AUX_MAYORES", "1"},
    {"CollectionsProcedure", "VMInsertaDetalleCobranzas 'PC|LUIS'",
     "SELECT TC, NUMERO, FECHA, SALDO_PARCIAL, DETALLE FROM AUX_MAYORES WHERE USUARIO = 'PC|LUIS' AND [IMPORTE-DEBE] "
     "IS NULL",
     "CB|00000001|2026-01-15 00:00:00|0|Aplicado a FA 0001-00000001 A: 700.00"},
    {"ProcedureWithoutItsUser", "VMInsertaDetalleCobranzas", "",
     "#201 Procedure or function 'VMInsertaDetalleCobranzas' expects parameter '@Usuario', which was not supplied."},
    {"ProcedureWithoutItsPeriodEnd", "VMInsertaRemitosSF \"'01/01/2026'\"", "",
     "#201 Procedure or function 'VMInsertaRemitosSF' expects parameter '@Hasta', which was not supplied."},
    {"ProcedureWithTooManyArguments", "VMInsertaDetalleArticulos 'PC|ANA',0,1", "",
     "#8144 Procedure or function VMInsertaDetalleArticulos has too many arguments specified."},
    {"ProcedureWithNoDate", "VMInsertaRemitosSF \"'01/13/2026'\",\"'31/01/2026'\",\"'PC|ANA'\",0", "",
     "#241 Conversion failed when converting date and/or time from character string."},
    {"ProcedureWithACircuitThatIsNoNumber", "VMInsertaDetalleArticulos 'PC|ANA','x'", "",
     "#245 Conversion failed when converting the varchar value 'x' to data type int."},
    {"UnknownProcedure", "VMInsertaDetalleServicios 'PC|ANA'", "",
     "#2812 Could not find stored procedure 'VMInsertaDetalleServicios'."},
    // The detailed account statement, for one account.
    {"StatementBranch9999Documents",
     "Insert Into Aux_Mayores "
     "(Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-DEBE],[IMPORTE-HABER],SALDO_PARCIAL,IdVendedor,"
     "Usuario) SELECT VE_CPTES_SALDOS.CUENTA, VE_CPTES_SALDOS.FECHA, VE_CPTES_SALDOS.TC, VE_CPTES_SALDOS.SUCURSAL, "
     "VE_CPTES_SALDOS.NUMERO, VE_CPTES_SALDOS.LETRA, VE_CPTES_SALDOS.IMPORTE, VE_CPTES_SALDOS.PAGO, "
     "VE_CPTES_SALDOS.SALDO, "
     "VE_CPTES_SALDOS.IdVendedor,'PC|ANA' FROM VE_CPTES_SALDOS LEFT OUTER JOIN MV_APLICACION ON VE_CPTES_SALDOS.TC = "
     "MV_APLICACION.TC AND  VE_CPTES_SALDOS.SUCURSAL = MV_APLICACION.SUCURSAL AND  VE_CPTES_SALDOS.NUMERO = "
     "MV_APLICACION.NUMERO AND VE_CPTES_SALDOS.Letra = MV_APLICACION.Letra GROUP BY VE_CPTES_SALDOS.CUENTA,  "
     "VE_CPTES_SALDOS.FECHA, VE_CPTES_SALDOS.TC,VE_CPTES_SALDOS.SUCURSAL,VE_CPTES_SALDOS.NUMERO, "
     "VE_CPTES_SALDOS.LETRA, "
     "VE_CPTES_SALDOS.IMPORTE, VE_CPTES_SALDOS.PAGO,VE_CPTES_SALDOS.SALDO, VE_CPTES_SALDOS.IdVendedor, "
     "MV_APLICACION.TCO_ORIGEN,MV_APLICACION.SUCURSAL_ORIGEN HAVING (MV_APLICACION.TCO_ORIGEN = N'RM') AND "
     "(MV_APLICACION.SUCURSAL_ORIGEN = N'9999') and VE_CPTES_SALDOS.fecha Between '20260101' and '20260131' and "
     "VE_CPTES_SALDOS.cuenta  = '112010002'\r\n"
     "UPDATE Aux_Mayores SET DETALLE = MV_ASIENTOS.DETALLE FROM AUX_MAYORES INNER JOIN MV_ASIENTOS ON "
     "AUX_MAYORES.CUENTA = "
     "MV_ASIENTOS.CUENTA AND AUX_MAYORES.TC = MV_ASIENTOS.TC AND AUX_MAYORES.SUCURSAL = MV_ASIENTOS.SUCURSAL AND "
     "AUX_MAYORES.NUMERO = MV_ASIENTOS.NUMERO AND AUX_MAYORES.Letra = MV_ASIENTOS.Letra WHERE MV_ASIENTOS.SUCURSAL = "
     "'9999' "
     "AND AUX_MAYORES.USUARIO = 'PC|ANA'",
     MINE, "FA|120|0|120|NULL|Remito facturado"},
    {"StatementCollectionsWithoutDebitPart",
     "Insert Into Aux_Mayores (Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,IdVendedor,usuario) "
     "SELECT "
     "CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE_HABER,  IMPORTE_HABER * -1, IdVendedor ,'PC|ANA' From "
     "VE_CPTES_SALDOS_HABER WHERE (CUENTA " F
     ") AND (TC = N'CBCT') AND (IMPORTE_DEBE = 0) AND fecha Between '20260101' and "
     "'20260131'\r\n"
     "Insert Into Aux_Mayores (Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,IdVendedor,usuario) "
     "SELECT "
     "CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE_HABER,  IMPORTE_HABER * -1, IdVendedor ,'PC|ANA'From "
     "VE_CPTES_SALDOS_HABER WHERE (CUENTA " F
     ") AND (TC = N'CB') AND (IMPORTE_DEBE = 0) AND fecha Between '20260101' and "
     "'20260131'",
     MINE, "CBCT|NULL|300|-300|V1|NULL;CB|NULL|700|-700|V1|NULL"},
    {"StatementCollectionsOpenAndApplied",
     "Insert Into Aux_Mayores (Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,usuario) SELECT "
     "CUENTA, "
     "FECHA, TC, SUCURSAL, NUMERO, LETRA, SALDO, SALDO * - 1,'PC|ANA' From VE_CPTES_CREDITOS_PENDIENTES WHERE "
     "(CUENTA " F ") AND (TC = N'CBCT') AND (APLICADO <> 0) and cuenta " F "\r\n"
     "Insert Into Aux_Mayores (Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,usuario) SELECT "
     "CUENTA, "
     "FECHA, TC, SUCURSAL, NUMERO, LETRA, SALDO, SALDO * - 1,'PC|ANA'From VE_CPTES_CREDITOS_PENDIENTES WHERE (CUENTA " F
     ") AND (TC = N'CB') AND (APLICADO <> 0) and cuenta " F,
     MINE, "CBCT|NULL|100|-100|NULL|NULL"},
    {"StatementOnAccountCollectionsByApplication",
     INTO_CREDIT
     "SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
     "MV_ASIENTOS.LETRA, SUM(DISTINCT MV_APLICACION.IMPORTE) , MV_APLICACION.IMPORTE * - 1 , MV_ASIENTOS.IdVendedor, "
     "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE ,'PC|ANA' FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON "
     "MV_ASIENTOS.CUENTA = "
     "MA_CUENTAS.CODIGO LEFT OUTER JOIN MV_APLICACION LEFT OUTER JOIN MV_APLICACION MV_APLICACION1 ON "
     "MV_APLICACION.TCO_ORIGEN = MV_APLICACION1.TC AND MV_APLICACION.SUCURSAL_ORIGEN = MV_APLICACION1.Sucursal  AND "
     "MV_APLICACION.NUMERO_ORIGEN = MV_APLICACION1.Numero  AND MV_APLICACION.LETRA_ORIGEN = MV_APLICACION1.LETRA ON  "
     "MV_ASIENTOS.CUENTA = MV_APLICACION.CUENTA AND MV_ASIENTOS.TC = MV_APLICACION.TC AND MV_ASIENTOS.SUCURSAL = "
     "MV_APLICACION.SUCURSAL AND MV_ASIENTOS.NUMERO = MV_APLICACION.NUMERO AND MV_ASIENTOS.Letra = MV_APLICACION.Letra "
     "WHERE " ORDINARY "AND (MV_APLICACION1.TCO_ORIGEN = N'RM' OR MV_APLICACION1.TCO_ORIGEN IS NULL) AND "
     "(MV_APLICACION1.SUCURSAL_ORIGEN <> N'9999' OR MV_APLICACION1.SUCURSAL_ORIGEN IS NULL) AND "
     "(MV_ASIENTOS.[DEBE-HABER] = "
     "N'H') GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
     "MV_ASIENTOS.LETRA, MV_APLICACION.IMPORTE, MV_ASIENTOS.IdVendedor, MV_ASIENTOS.VENCIMIENTO , MV_ASIENTOS.DETALLE "
     "HAVING "
     "(MV_ASIENTOS.FECHA BETWEEN '20260101' AND '20260131') AND (MV_ASIENTOS.CUENTA  = '112010001') AND (NOT "
     "(SUM(DISTINCT MV_APLICACION.IMPORTE) IS NULL)) AND (MV_ASIENTOS.TC = N'CBCT')",
     MINE, "CBCT|NULL|200|-200|V1|Cobranza a cuenta"},
    {"StatementCreditsWithoutApplication",
     INTO_CREDIT
     "SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
     "MV_ASIENTOS.LETRA, SUM(MV_ASIENTOS.IMPORTE), MV_ASIENTOS.IMPORTE * - 1 , MV_ASIENTOS.IdVendedor, "
     "MV_ASIENTOS.VENCIMIENTO, "
     "MV_ASIENTOS.DETALLE,'PC|ANA' FROM MV_ASIENTOS LEFT OUTER JOIN MV_APLICACION ON MV_ASIENTOS.CUENTA = "
     "MV_APLICACION.CUENTA "
     "AND MV_ASIENTOS.TC = MV_APLICACION.TC AND MV_ASIENTOS.SUCURSAL = MV_APLICACION.SUCURSAL AND MV_ASIENTOS.NUMERO = "
     "MV_APLICACION.NUMERO AND MV_ASIENTOS.Letra = MV_APLICACION.Letra WHERE " ORDINARY
     "AND (MV_ASIENTOS.[DEBE-HABER] = N'H') "
     "AND (MV_APLICACION.CUENTA IS NULL) GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, "
     "MV_ASIENTOS.SUCURSAL, "
     "MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, MV_ASIENTOS.VENCIMIENTO, "
     "MV_ASIENTOS.DETALLE, MV_ASIENTOS.IMPORTE * - 1 HAVING (MV_ASIENTOS.FECHA BETWEEN '20260101' AND '20260131') AND "
     "(MV_ASIENTOS.CUENTA  = '112010001') AND (MV_ASIENTOS.TC <> N'CBCT' AND MV_ASIENTOS.TC <> N'CB' AND "
     "MV_ASIENTOS.TC <> "
     "N'CBFP') ",
     MINE, "NC|NULL|50|-50|NULL|Bonificación"},
    // The filter built from two codes names Cuenta bare: beside a second table
    // with that column SQL Server finds it ambiguous.
    {"BuiltFilterBesideApplicationsIsAmbiguous",
     INTO_CREDIT
     "SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
     "MV_ASIENTOS.LETRA, SUM(MV_ASIENTOS.IMPORTE), MV_ASIENTOS.IMPORTE * - 1 , MV_ASIENTOS.IdVendedor, "
     "MV_ASIENTOS.VENCIMIENTO, "
     "MV_ASIENTOS.DETALLE,'PC|ANA' FROM MV_ASIENTOS LEFT OUTER JOIN MV_APLICACION ON MV_ASIENTOS.CUENTA = "
     "MV_APLICACION.CUENTA "
     "WHERE (MV_APLICACION.CUENTA IS NULL) GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, "
     "MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, "
     "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE HAVING (MV_ASIENTOS.CUENTA " F ")",
     "", "#209"},
};
INSTANTIATE_TEST_SUITE_P(BalancesReport, ProgramStatement, ::testing::ValuesIn(reportCases), statementName);

// What public scripts use, through the connection: a recursive common table
// beyond its limit and a date of no parts fail with SQL Server's numbers and
// words on either engine, and a common table feeds an INSERT in a batch the
// batch flow runs (a variable declared before it).
const Statement scriptConstructCases[] = {
    {"RecursionBeyondItsLimit",
     "WITH c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 10) SELECT COUNT(*) FROM c OPTION (MAXRECURSION "
     "2)",
     "", "#530 The statement terminated. The maximum recursion 2 has been exhausted before statement completion."},
    {"FeedsAnInsertAfterADeclare",
     "DECLARE @last int = 3;\r\nWITH c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < @last) INSERT INTO "
     "AUX_TMP (USUARIO, Cuenta) SELECT 'CTE', CAST(n AS varchar(10)) FROM c",
     "SELECT Cuenta FROM AUX_TMP WHERE USUARIO = 'CTE' ORDER BY Cuenta", "1;2;3"},
    // A view made again with other columns is read with its new ones, by a
    // query of the same text as one run before.
    {"ViewAlteredAfterItWasRead",
     "INSERT INTO AUX_TMP (USUARIO, Cuenta) VALUES ('V', '7')\r\nGO\r\nCREATE VIEW V_T AS SELECT USUARIO, Cuenta "
     "FROM AUX_TMP\r\nGO\r\nSELECT * FROM V_T\r\nGO\r\nCREATE OR ALTER VIEW V_T AS SELECT Cuenta FROM AUX_TMP",
     "SELECT * FROM V_T", "7"},
    // The views that read a view made again keep their columns' types.
    {"ViewsReadingAnAlteredViewKeepTheirTypes",
     "CREATE TABLE T_VM (p money, q int, d decimal(9,3))\r\nGO\r\nINSERT INTO T_VM VALUES (2.5, 3, 1.5)\r\nGO\r\n"
     "CREATE VIEW V_M AS SELECT p, q, d FROM T_VM\r\nGO\r\nCREATE VIEW V_MM AS SELECT p * q AS total, d * 2 AS dd "
     "FROM V_M\r\nGO\r\nCREATE OR ALTER VIEW V_M AS SELECT q, d, p, 1 AS extra FROM T_VM",
     "SELECT CAST(total AS varchar(20)), CAST(dd AS varchar(20)) FROM V_MM", "7.50|3.000"},
    {"DateOfNoParts", "SELECT DATEFROMPARTS(2026, 2, 30)", "",
     "#289 Cannot construct data type date, some of the arguments have values which are not valid."},
};
INSTANTIATE_TEST_SUITE_P(ScriptConstructs, ProgramStatement, ::testing::ValuesIn(scriptConstructCases), statementName);

// IIF and OFFSET ... FETCH over a batch's variables, with SQL Server's documented results.
const Statement variableCases[] = {
    {"IifOfVariables", "DECLARE @a int = 45, @b int = 40\r\nSELECT IIF(@a > @b, 'TRUE', 'FALSE')", "", "TRUE"},
    {"IifOfNullVariablesIsNull", "DECLARE @P int = NULL, @S int = NULL\r\nSELECT IIF(45 > 30, @P, @S)", "", "NULL"},
    {"OffsetFetchByVariables",
     "DECLARE @skip int = 1, @take int = 1\r\nSELECT Ruta FROM MV_PEDIDOS_ARCH ORDER BY Ruta OFFSET @skip ROWS FETCH "
     "NEXT @take ROWS ONLY",
     "", "/srv/bocetos/7b.png"},
    {"OffsetByAnExpressionOfAVariable",
     "DECLARE @skip int = 1\r\nSELECT Ruta FROM MV_PEDIDOS_ARCH ORDER BY Ruta DESC OFFSET @skip + 1 ROWS", "",
     "/srv/bocetos/7a.png"},
};
INSTANTIATE_TEST_SUITE_P(Variables, ProgramStatement, ::testing::ValuesIn(variableCases), statementName);

// The VAT book adds each pending delivery note through a recordset opened on
// one row of the account: the new row lands beside it, with the note's values.
TEST(ProgramRecordset, DeliveryNoteAddedThroughTheAccountsRow)
{
    testsupport::TestDatabase database;
    database.connection()->Execute(QString::fromUtf8(kRows));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT TOP 1 * FROM AUX_MAYORES where Cuenta = '112010001' and usuario = 'PC|LUIS'"),
             database.connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_FALSE(rs->EOF_());
    rs->AddNew();
    rs->fields().Item(QStringLiteral("Usuario")).setValue(vb::Variant(QStringLiteral("PC|LUIS")));
    rs->fields().Item(QStringLiteral("Cuenta")).setValue(vb::Variant(QStringLiteral("112010001")));
    rs->fields().Item(QStringLiteral("Fecha")).setValue(vb::Variant(QStringLiteral("12/01/2026")));
    rs->fields().Item(QStringLiteral("Sucursal")).setValue(vb::Variant(QStringLiteral("0001")));
    rs->fields().Item(QStringLiteral("IdVendedor")).setValue(vb::Variant(QString()));
    rs->fields().Item(QStringLiteral("IMPORTE-DEBE")).setValue(vb::Variant(242.0));
    rs->Update();
    auto check = database.connection()->Execute(QStringLiteral(
        "SELECT FECHA, SUCURSAL, [IMPORTE-DEBE], IdVendedor FROM AUX_MAYORES WHERE USUARIO = 'PC|LUIS' ORDER BY ID"));
    EXPECT_EQ(rowsOf(*check).toStdString(), "2026-01-05 00:00:00|0001|1000|NULL;2026-01-12 00:00:00|0001|242|");
}

} // namespace

namespace {

// The companies window opens a branch and a supplier's price lists whole and
// reads the columns it needs by name.
TEST(ProgramRecordset, WholeRowsOfABranchAndOfASuppliersLists)
{
    testsupport::TestDatabase database;
    database.connection()->Execute(QString::fromUtf8(kRows));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM MA_CUENTASSUC WHERE CODIGO = '112010001' AND SUCURSAL = 2"),
             database.connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr(rs->fields().Item(QStringLiteral("Razon_Social")).Value()), QStringLiteral("Metalúrgica Oeste"));
    EXPECT_TRUE(vb::CBool(rs->fields().Item(QStringLiteral("Dada_De_Baja")).Value()));

    rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE CUENTAPROVEEDOR = '211010001' AND TIPOLISTA = 'C'"),
             database.connection(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr(rs->fields().Item(QStringLiteral("IdLista")).Value()), QStringLiteral("C1"));
    EXPECT_EQ(vb::CStr(rs->fields().Item(QStringLiteral("IdArticulo")).Value()), QStringLiteral("PANEL-01"));
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
}

} // namespace
