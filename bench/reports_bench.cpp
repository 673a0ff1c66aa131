// The balances report, kind 2 (the account ledger the companies window shows),
// for one account of a ledger of 1,000,000 entries written straight into a
// database made from db/schema.sql: 1,000 customers, each invoice a debit
// with its VAT book values, seven in ten followed by their collection (a
// credit) and the application that settles the invoice.
//
// BM_Mayor* runs GeneraReporteSaldos; BM_Sentencias* runs the statements it
// sends, written by hand for SQLite and run through bare SQLite on the same
// file. After the runs the ratio builder / bare statements is printed.

#include "BareSqlite.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/sqlite/SqlServerFunctions.h"
#include "platform/ui/DialogScript.h"
#include "platform/variant/Conversions.h"
#include "reports/ReporteSaldos.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace bench;

// Entries written to the ledger, generated as kAsientos / 2 pairs, so 500,000 pairs, each pair
// giving two consecutive NroAsiento values.
constexpr int kAsientos = 1000000;
// Customer accounts are numbered printf('112%06d', i) for i = 1..kClientes, so 1 gives 112000001
// and 1000 gives 112001000.
constexpr int kClientes = 1000;
// Both bounds of the report name this one account. Pair p goes to account 1 + p % 1000, so this
// account gets the 500 pairs with p % 1000 = 499, which is 1,000 entries.
const QString kCuenta = QStringLiteral("112000500");

// Customers 112000001..112001000, then the ledger in pairs of entries.
void Generar(const QString& ruta)
{
    CrearEsquema(ruta);
    Sqlite db = AbrirArchivo(ruta);
    // The million inserts run with no journal and no syncs, inside one transaction that the COMMIT
    // at the end closes.
    Ejecutar(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    // The configuration key TituloClientes names account 1120, which is inserted next with Titulo
    // = 1, separate from the customer accounts that follow.
    Ejecutar(db.get(), "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '1120')");
    Ejecutar(db.get(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('1120', 'Clientes', 1)");
    Ejecutar(
        db.get(),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kClientes)
            + ") INSERT INTO MA_CUENTAS (Codigo, Descripcion) SELECT printf('112%06d', i), 'Cliente ' || i FROM n");
    // Pair p (ids 2p-1, 2p): an invoice of account p % 1000, its date spread
    // over 2024-2026 by p / 1000, and its collection a month later (or a
    // second invoice, for three pairs in ten).
    const std::string pares = std::to_string(kAsientos / 2);
    // The cross join with k in {0, 1} makes two rows per p, ordered by p then k. Row k = 0 is
    // always FA/A/D. Row k = 1 is CB/X/H unless p % 10 >= 7. Trace for p = 1: account 112000002,
    // amount 1210 * 2 = 2420, invoice dated 2024-01-02 (1 day), collection dated 2024-02-01 (1 +
    // 30 days), NUMERO 00000002 and 00000003. VENCIMIENTO ignores k, and LIVA_TIPO has no ELSE, so
    // collections get NULL there.
    Ejecutar(db.get(),
             "WITH RECURSIVE n(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM n WHERE p < " + pares
                 + ") INSERT INTO MV_ASIENTOS (NroAsiento, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, "
                   "[DEBE-HABER], "
                   "IdVendedor, VENCIMIENTO, DETALLE, ESRESUMEN, ES_SALDO_APERTURA, LIVA_TIPO, LIVA_ImpNetoGrav, "
                   "LIVA_ImpIVA, "
                   "LIVA_TOTAL) "
                   "SELECT p * 2 - 1 + k, printf('112%06d', 1 + p % 1000), "
                   "date('2024-01-01', '+' || (((p / 1000) * 2 + p % 7) % 1000 + k * 30) || ' days') || ' 00:00:00', "
                   "CASE WHEN k = 0 OR p % 10 >= 7 THEN 'FA' ELSE 'CB' END, '0001', printf('%08d', p * 2 + k), "
                   "CASE WHEN k = 0 OR p % 10 >= 7 THEN 'A' ELSE 'X' END, 1210.0 * (1 + p % 30), "
                   "CASE WHEN k = 0 OR p % 10 >= 7 THEN 'D' ELSE 'H' END, 'V' || (1 + p % 5), "
                   "date('2024-02-01', '+' || (((p / 1000) * 2 + p % 7) % 1000) || ' days') || ' 00:00:00', "
                   "CASE WHEN k = 0 OR p % 10 >= 7 THEN 'Alquiler de stand' ELSE 'Cobranza' END, 0, 0, "
                   "CASE WHEN k = 0 OR p % 10 >= 7 THEN 'Quindel' END, 1000.0 * (1 + p % 30), 210.0 * (1 + p % 30), "
                   "1210.0 * (1 + p % 30) "
                   "FROM n, (SELECT 0 AS k UNION ALL SELECT 1) ORDER BY p, k");
    // Makes one application per CB row. The collection of pair p has NroAsiento 2p, and
    // printf('%08d', 2p) is exactly the NUMERO of that pair's invoice. For p = 1, origin 00000002
    // and IdComprobante_origen '0001' || '00000002' || 'A'.
    Ejecutar(
        db.get(),
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
        "NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen) "
        "SELECT C.CUENTA, 'CB', '0001', C.NUMERO, 'X', C.IMPORTE, 'FA', '0001', printf('%08d', C.NroAsiento), 'A', "
        "'0001' || printf('%08d', C.NroAsiento) || 'A' FROM MV_ASIENTOS C WHERE C.TC = 'CB'");
    // ANALYZE after the commit gives the SQLite planner statistics on the filled tables before any
    // query is timed.
    Ejecutar(db.get(), "COMMIT; ANALYZE");
}

// The database and the data layer's connection on it, made once.
QString& Ruta()
{
    // Function-local statics: the folder lives until the program exits, so every benchmark sees
    // the same file.
    static QTemporaryDir carpeta;
    static QString ruta;
    // Only the first caller generates the data and opens the connection. Later benchmarks reuse
    // both, and callers invoke Ruta before their timed loops, so the generation cost is never
    // measured.
    if (ruta.isEmpty()) {
        ruta = carpeta.filePath(QStringLiteral("mayor.db"));
        Generar(ruta);
        DB_Dll& db = gBaseDatos();
        // The data layer is pointed at the generated file. This environment variable and the
        // server name are set before OpenServerADODB is called.
        qputenv("ZELTO_HOME", carpeta.path().toUtf8());
        db.gServidor = QStringLiteral("sqlite");
        db.gDBName = ruta;
        db.OpenServerADODB(false, ado::adUseClient, QString(), false);
        db.gEsAdmin = true;
        // gPuesto is set to the same USUARIO string the hand-written statements use, so both forms
        // fill and count the same AUX_MAYORES rows.
        gPuesto = QStringLiteral("PC|ANA");
    }
    return ruta;
}

// Builds the kind-2 arguments with both account bounds equal to kCuenta. The dates come from the
// callers in dd/mm/yyyy form, unlike the bare form's text timestamps.
ArgumentosReporteSaldos Argumentos(const QString& desde, const QString& hasta)
{
    ArgumentosReporteSaldos a;
    a.FechaDesde = desde;
    a.FechaHasta = hasta;
    a.CuentaDesde = kCuenta;
    a.CuentaHasta = kCuenta;
    a.TipoReporte = 2;
    a.Circuito = QStringLiteral("Quindel");
    a.IncluyeProforma = true;
    return a;
}

// The statements of one run, written for SQLite.
std::string SentenciasSqlite(const std::string& desde, const std::string& hasta)
{
    const std::string c = kCuenta.toStdString();
    // Keeps only ordinary entries: no summaries, no opening balances, and EsCierre either NULL or
    // 0.
    const std::string ordinario
        = " A.ESRESUMEN = 0 AND A.ES_SALDO_APERTURA = 0 AND (A.EsCierre IS NULL OR A.EsCierre = 0) ";
    // Builds the insert for one side of the ledger. Debits put IMPORTE in [IMPORTE-DEBE] with a
    // positive SALDO_PARCIAL; credits put it in [IMPORTE-HABER] with a negated one. FECHA is
    // compared as text, so desde and hasta must be 'YYYY-MM-DD HH:MM:SS' like the generated rows.
    // With every FECHA at 00:00:00, BETWEEN includes the last day.
    const auto lado = [&](const std::string& columnas, const std::string& importes, const std::string& dh) {
        return "INSERT INTO AUX_MAYORES (CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA," + columnas
            + ",IdVendedor,VENCIMIENTO,DETALLE,USUARIO) SELECT A.CUENTA, A.FECHA, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA, "
            + importes
            + ", A.IdVendedor, A.VENCIMIENTO, A.DETALLE, 'PC|ANA' FROM MV_ASIENTOS A JOIN MA_CUENTAS M ON "
              "A.CUENTA = M.Codigo WHERE A.[DEBE-HABER] = '"
            + dh + "' AND" + ordinario + "AND A.FECHA BETWEEN '" + desde + "' AND '" + hasta + "' AND A.CUENTA >= '" + c
            + "' AND A.CUENTA <= '" + c + "';";
    };
    // A correlated total of one side for the row's account, up to hasta with no lower date bound,
    // so SALDO_ACTUAL is the balance to that date and not the balance of the period.
    const auto suma = [&](const std::string& dh) {
        return "(SELECT SUM(IMPORTE) FROM MV_ASIENTOS M WHERE M.ESRESUMEN = 0 AND M.[DEBE-HABER] = '" + dh
            + "' AND M.FECHA <= '" + hasta + "' AND M.CUENTA = AUX_MAYORES.CUENTA)";
    };
    // The order matters. The DELETEs first make every run start empty. The RM update runs while
    // only debit rows exist, and rows with no RM application get NULL there, which the later
    // update refills from the ledger. Credits are inserted between the two updates.
    return "DELETE FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA';"
           "DELETE FROM AUX_TMP WHERE USUARIO = 'PC|ANA';"
           "INSERT INTO AUX_TMP (USUARIO, Cuenta) SELECT 'PC|ANA', Codigo FROM MA_CUENTAS WHERE Codigo >= '"
        + c + "' AND Codigo <= '" + c + "';" + lado("[IMPORTE-DEBE],SALDO_PARCIAL", "A.IMPORTE, A.IMPORTE", "D")
        + "UPDATE AUX_MAYORES SET DETALLE = (SELECT P.TCO_ORIGEN || P.IdComprobante_origen FROM MV_APLICACION P WHERE "
          "P.TCO_ORIGEN = 'RM' AND AUX_MAYORES.TC = P.TC AND AUX_MAYORES.SUCURSAL = P.SUCURSAL AND AUX_MAYORES.NUMERO "
          "= "
          "P.NUMERO AND AUX_MAYORES.LETRA = P.Letra LIMIT 1) WHERE USUARIO = 'PC|ANA';"
        + lado("[IMPORTE-HABER],SALDO_PARCIAL", "A.IMPORTE, -A.IMPORTE", "H")
        + "UPDATE AUX_MAYORES SET DETALLE = (SELECT A.DETALLE FROM MV_ASIENTOS A WHERE AUX_MAYORES.CUENTA = A.CUENTA "
          "AND "
          "AUX_MAYORES.TC = A.TC AND AUX_MAYORES.SUCURSAL = A.SUCURSAL AND AUX_MAYORES.NUMERO = A.NUMERO AND "
          "AUX_MAYORES.LETRA = A.LETRA) WHERE (DETALLE = '' OR DETALLE IS NULL) AND USUARIO = 'PC|ANA';"
          "SELECT * FROM MV_ASIENTOS WHERE FECHA > '"
        + hasta
        + "' LIMIT 1;"
          "UPDATE AUX_MAYORES SET SALDO_ACTUAL = IFNULL("
        + suma("D")
        + ", 0) WHERE USUARIO = 'PC|ANA';"
          "UPDATE AUX_MAYORES SET SALDO_ACTUAL = SALDO_ACTUAL - IFNULL("
        + suma("H")
        + ", 0) WHERE USUARIO = 'PC|ANA';"
          "UPDATE AUX_MAYORES SET USUARIO = 'PC|ANA' WHERE USUARIO IS NULL;";
}

std::map<std::string, double>& Tiempos()
{
    // Survives after RunSpecifiedBenchmarks returns, so Razon can read the times. A rerun under
    // the same name overwrites its entry.
    static std::map<std::string, double> t;
    return t;
}

void Anotar(benchmark::State& state, const std::string& nombre, double segundos)
{
    // Stores mean seconds per iteration, e.g. 3 iterations totalling 0.6 s store 0.2.
    Tiempos()[nombre] = segundos / static_cast<double>(state.iterations());
}

void Mayor(benchmark::State& state, const char* nombre, const QString& desde, const QString& hasta)
{
    // Ruta is called only for its side effect of generating and connecting before the loop.
    Ruta();
    ui::DialogScript sinPersonas; // a message box fails the run instead of waiting
    double total = 0;
    long filas = 0;
    for (auto _ : state) {
        ArgumentosReporteSaldos a = Argumentos(desde, hasta);
        // Only GeneraReporteSaldos is timed; building the arguments stays outside the measurement.
        const auto t0 = std::chrono::steady_clock::now();
        GeneraReporteSaldos(a);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Fallo is checked after each call, so one failed report marks the whole run as an error.
        if (a.Fallo)
            state.SkipWithError("the report failed");
    }
    // Counted after the loop, so the filas counter reports the rows of the last run.
    const ado::RecordsetPtr rs
        = gBaseDatos().gCnn()->Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = 'PC|ANA'"));
    filas = vb::CLng(rs->fields().Item(0).Value());
    state.counters["filas"] = static_cast<double>(filas);
    Anotar(state, nombre, total);
}

void Sentencias(benchmark::State& state, const char* nombre, const std::string& desde, const std::string& hasta)
{
    // Opens a separate bare SQLite handle on the same file. The script is built once, so the loop
    // times execution only.
    Sqlite db = AbrirArchivo(Ruta());
    const std::string sql = SentenciasSqlite(desde, hasta);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Ejecutar(db.get(), sql);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Anotar(state, nombre, total);
    // With REPORTS_BENCH_DETALLE set, the time of each statement once.
    if (qEnvironmentVariableIsSet("REPORTS_BENCH_DETALLE")) {
        // Splitting on ';' works because no statement text holds a ';' inside a literal. Each
        // statement runs once more here, after the timed loop.
        for (const QString& una : QString::fromStdString(sql).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto t0 = std::chrono::steady_clock::now();
            Ejecutar(db.get(), una.toStdString());
            std::printf("%9.2f ms  %s\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3,
                        una.left(90).toUtf8().constData());
        }
    }
}

void BM_MayorUnAnio(benchmark::State& s)
{
    // The builder takes dd/mm/yyyy dates; the bare twin below takes the same range as text
    // timestamps.
    Mayor(s, "anio", QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
}
void BM_SentenciasUnAnio(benchmark::State& s)
{
    Sentencias(s, "anio-sqlite", "2025-01-01 00:00:00", "2025-12-31 00:00:00");
}
void BM_MayorTodo(benchmark::State& s)
{
    Mayor(s, "todo", QStringLiteral("01/01/2024"), QStringLiteral("31/12/2026"));
}
void BM_SentenciasTodo(benchmark::State& s)
{
    Sentencias(s, "todo-sqlite", "2024-01-01 00:00:00", "2026-12-31 00:00:00");
}

// Runs go in registration order, so the first builder run is the one that generates the data.
BENCHMARK(BM_MayorUnAnio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentenciasUnAnio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MayorTodo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentenciasTodo)->Unit(benchmark::kMillisecond);

// Prints only when both names were recorded and the divisor is positive, e.g. 120 ms over 40 ms
// prints 3.00. A run left out by a filter prints nothing.
void Razon(const char* titulo, const std::string& a, const std::string& b)
{
    const auto& t = Tiempos();
    if (t.count(a) && t.count(b) && t.at(b) > 0)
        std::printf("%-44s %8.2f ms / %8.2f ms = %6.2f\n", titulo, t.at(a) * 1e3, t.at(b) * 1e3, t.at(a) / t.at(b));
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Removes the benchmark flags from argv before the runs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nKind 2 for one account, builder / the same statements on bare SQLite:\n");
    Razon("one year (2025)", "anio", "anio-sqlite");
    Razon("whole ledger (2024-2026)", "todo", "todo-sqlite");
    benchmark::Shutdown();
    return 0;
}
