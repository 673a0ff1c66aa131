/*
 * Sets up the shared fixture for the balance report tests. The constructor points the global data
 * layer at the test database, sets the globals the report reads and loads the ledger in kLibro;
 * the destructor closes the progress window and detaches that connection. filas and celda turn a
 * query's result into one "a|b;c|d" string, so a test compares a whole result as text. mias
 * narrows that to one workstation's AUX_MAYORES rows, and mayorEnero builds the arguments most
 * tests start from.
 */
#include "BaseSaldos.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

#include <QStringList>

namespace {

// One batch of INSERTs run by a single Execute. Doubled quotes inside literals store the code
// 1120'03 and the name O'Brien. Dates are dd/MM/yyyy text. [DEBE-HABER] is bracketed because of
// its hyphen. The MV_APLICACION rows tie the CB receipt to FA 0001-00000001 (700), and the two FA
// invoices to their RM delivery notes.
const char* const kLibro = R"(
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '1120')
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('1120', 'Clientes', 1)
INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('112010001', 'Metalúrgica del Sur')
INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('112010002', 'Ferias del Norte')
INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1120''03', 'O''Brien Hnos.')
INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('211010001', 'Proveedor de paneles')
INSERT INTO MA_CUENTASADIC (CODIGO, IDVendedor) VALUES ('112010001', 'V1')
INSERT INTO MA_CUENTASADIC (CODIGO, IDVendedor) VALUES ('112010002', 'V2')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, DETALLE)
  VALUES ('112010001', '10/12/2025', 'FA', '0001', '00000009', 'A', 200, 'D', 'V1', 'Saldo anterior')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, VENCIMIENTO, DETALLE, LIVA_TIPO, LIVA_ImpNetoGrav, LIVA_ImpIVA, LIVA_ImpIVAREC, LIVA_TOTAL)
  VALUES ('112010001', '05/01/2026', 'FA', '0001', '00000001', 'A', 1000, 'D', 'V1', '20/01/2026', 'Stand feria', 'Quindel', 826.45, 173.55, 0, 1000)
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010001', '10/01/2026', 'FA', '0001', '00000002', 'A', 500, 'D', 'Armado')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], IdVendedor, DETALLE)
  VALUES ('112010001', '15/01/2026', 'CB', '0001', '00000001', 'X', 700, 'H', 'V1', 'Cobranza')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010001', '22/01/2026', 'NC', '0001', '00000003', 'A', 50, 'H', 'Bonificación')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010001', '23/01/2026', 'FP', '0001', '00000004', 'X', 80, 'D', 'Proforma')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], ESRESUMEN)
  VALUES ('112010001', '31/01/2026', 'RS', '0001', '00000099', 'X', 5000, 'D', 1)
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010001', '10/02/2026', 'FA', '0001', '00000010', 'A', 300, 'D', 'Febrero')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('112010002', '20/01/2026', 'FA', '9999', '00000005', 'A', 120, 'D', 'Remito facturado')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('1120''03', '12/01/2026', 'FA', '0001', '00000007', 'A', 80, 'D', 'Con comilla')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('211010001', '18/01/2026', 'FC', '0001', '00000011', 'A', 400, 'H', 'Paneles')
INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, [DEBE-HABER], DETALLE)
  VALUES ('211010001', '25/01/2026', 'PG', '0001', '00000012', 'X', 60, 'D', 'Pago')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen)
  VALUES ('112010001', 'CB', '0001', '00000001', 'X', 700, 'FA', '0001', '00000001', 'A', '000100000001A')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen)
  VALUES ('112010001', 'FA', '0001', '00000002', 'A', 500, 'RM', '0002', '00000004', 'R', '000200000004R')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen)
  VALUES ('112010002', 'FA', '9999', '00000005', 'A', 120, 'RM', '9999', '00000001', 'R', '999900000001R')
INSERT INTO MV_CHEQUES (Tipo, CuentaOrigen, Importe, Vencimiento) VALUES ('R', '112010001', 150, '20/01/2030')
INSERT INTO MV_CHEQUES (Tipo, CuentaOrigen, Importe, Vencimiento) VALUES ('R', '112010001', 99, '01/01/2026')
INSERT INTO MV_REMITOS (Circuito, TC, IdComprobante, CUENTA, Fecha, Importe, NetoGravado, ImporteIVA, IdVendedor)
  VALUES ('V', 'RM', '000100000007R', '112010001', '12/01/2026', 242, 200, 42, 'V1')
INSERT INTO MV_REMITOS (Circuito, TC, IdComprobante, CUENTA, Fecha, Importe, NetoGravado, ImporteIVA)
  VALUES ('V', 'RM', '000100000006R', '112010001', '05/12/2025', 10, 10, 0)
)";

// Makes a cell's text independent of type and locale: Null gives "NULL", a date "2026-01-12", and
// numbers use up to 15 significant digits.
QString celda(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Null: return QStringLiteral("NULL");
    case vb::VarType::Date: return vb::fromOleDate(v.doubleValue()).toString(QStringLiteral("yyyy-MM-dd"));
    // 'g' drops trailing zeros, so a Currency of 700.00 reads "700" and one of 826.45 reads
    // "826.45".
    case vb::VarType::Currency: return QString::number(v.currencyValue().toDouble(), 'g', 15);
    case vb::VarType::Single:
    case vb::VarType::Double: return QString::number(v.doubleValue(), 'g', 15);
    // Every other type, strings and integers included, goes through CStr.
    default: return vb::CStr(v);
    }
}

} // namespace

BaseSaldos::BaseSaldos()
{
    DB_Dll& db = gBaseDatos();
    // The report reaches the database only through this global, so it must be set before kLibro
    // runs or any report is generated.
    db.setgCnn(base.connection());
    db.gEsAdmin = true;
    db.gProveedor = QStringLiteral("SQLOLEDB");
    // The error log goes inside the test database's folder, so each test writes its own.
    db.gLogErr = base.folder().path() + QStringLiteral("/VMERR.LOG");
    // Empties the global configuration table, so no setting left by an earlier test in the same
    // process carries over.
    gTablaConfiguracion.clear();
    // The report writes this key as USUARIO, and mias reads with it by default.
    gPuesto = QStringLiteral("PC|ANA");
    // With this set, the proforma FP entry of 23/01 is among the expected ledger lines.
    UsaFacturaProforma = true;
    ejecutar(QString::fromUtf8(kLibro));
}

BaseSaldos::~BaseSaldos()
{
    // A test may leave the progress window open, as the progress test does on purpose.
    gProgreso().CerrarProgreso();
    // Runs before the member base is destroyed, so the global never points at a closed connection.
    gBaseDatos().setgCnn(nullptr);
}

void BaseSaldos::ejecutar(const QString& sql)
{
    base.connection()->Execute(sql);
}

// Each field of a row goes through celda and is joined by '|', and rows are joined by ';'. An
// empty result gives "". Values are not escaped: USUARIO 'PC|ANA' with account 112010001 reads
// "PC|ANA|112010001".
QString BaseSaldos::filas(const QString& consulta)
{
    const ado::RecordsetPtr rs = base.connection()->Execute(consulta);
    QStringList todas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList valores;
        const auto campos = rs->fields();
        for (long i = 0; i < campos.Count(); ++i)
            valores << celda(campos.Item(static_cast<int>(i)).Value());
        todas << valores.join(QLatin1Char('|'));
    }
    return todas.join(QLatin1Char(';'));
}

// columnas and orden are pasted in as written. usuario goes inside quotes, so a key holding a
// quote must be passed doubled, as in 'PC|O''BRIEN'.
QString BaseSaldos::mias(const QString& columnas, const QString& orden, const QString& usuario)
{
    return filas(
        QStringLiteral("SELECT %1 FROM AUX_MAYORES WHERE USUARIO = '%2' ORDER BY %3").arg(columnas, usuario, orden));
}

// The account goes at both ends of the range, so the run covers that one account. Tests change
// single fields, such as Circuito or CuentaHasta, from here.
ArgumentosReporteSaldos BaseSaldos::mayorEnero(const QString& cuenta)
{
    ArgumentosReporteSaldos a;
    a.FechaDesde = QStringLiteral("01/01/2026");
    a.FechaHasta = QStringLiteral("31/01/2026");
    a.CuentaDesde = cuenta;
    a.CuentaHasta = cuenta;
    a.TipoReporte = 2;
    a.Circuito = QStringLiteral("Quindel");
    return a;
}
