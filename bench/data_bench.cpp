// Key look-ups of the data-access class on a table of a million rows: the
// trimmed text key of ExisteEnTabla and DatosTabla (found and missing), the
// same key as a plain condition, and the statement rewrites every query
// passes through. Compare each look-up with the plain condition.

#include "QtBenchMain.h"
#include "data/DB_Dll.h"
#include "data/DialectoOracle.h"
#include "data/Sinonimos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kMillion = 1000000;

// A local DB_Dll, not the global one. The table is created and filled only while its connection is
// not yet open, so the first benchmark pays for the million inserts.
DB_Dll& base()
{
    static QTemporaryDir carpeta;
    static DB_Dll db;
    if (db.gCnn()->State() != ado::adStateOpen) {
        db.gServidor = QStringLiteral("sqlite");
        db.gDBName = carpeta.filePath(QStringLiteral("clientes.db"));
        db.gExtended = QStringLiteral("Create=yes;");
        db.OpenServerADODB(false, ado::adUseClient, QString(), false);
        db.gEsAdmin = false;
        const ado::ConnectionPtr& c = db.gCnn();
        c->Execute(QStringLiteral("CREATE TABLE VT_CLIENTES (CODIGO varchar(10) NOT NULL PRIMARY KEY, "
                                  "razon_social varchar(60) NULL, saldo money NULL)"));
        // One transaction around the million AddNew/Update calls, instead of one commit per row.
        c->Execute(QStringLiteral("BEGIN TRANSACTION"));
        ado::RecordsetPtr rs = ado::Recordset::create();
        // The 1=0 condition opens an empty recordset only to obtain its columns for AddNew.
        rs->Open(QStringLiteral("SELECT * FROM VT_CLIENTES WHERE 1=0"), c, ado::adOpenDynamic, ado::adLockOptimistic);
        for (int i = 0; i < kMillion; ++i) {
            rs->AddNew();
            (*rs)["CODIGO"] = vb::Variant(QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')));
            (*rs)["razon_social"] = vb::Variant(QStringLiteral("Empresa %1 S.A.").arg(i));
            rs->Update();
        }
        rs->Close();
        c->Execute(QStringLiteral("COMMIT TRANSACTION"));
    }
    return db;
}

// A rate counter inverted gives seconds per look-up. For example, 100,000 iterations in 2 s shows
// 20 µs. The name argument is not used.
void Registrar(benchmark::State& state, const char* /*nombre*/)
{
    state.counters["s/lookup"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ExisteEnTablaClaveTexto(benchmark::State& state)
{
    DB_Dll& db = base();
    // The last argument, 8, equals the length of every generated code.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("C0999998"),
                                                  QStringLiteral("CODIGO"), nullptr, 8));
    Registrar(state, "ExisteEnTabla texto");
}

void BM_ExisteEnTablaClaveAusente(benchmark::State& state)
{
    DB_Dll& db = base();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("X1"),
                                                  QStringLiteral("CODIGO"), nullptr, 8));
    Registrar(state, "ExisteEnTabla ausente");
}

void BM_ExisteEnTablaCondicion(benchmark::State& state)
{
    DB_Dll& db = base();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QString(), QString(), nullptr, {},
                                                  QStringLiteral("CODIGO = 'C0999998'")));
    Registrar(state, "ExisteEnTabla condicion");
}

void BM_DatosTabla(benchmark::State& state)
{
    DB_Dll& db = base();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.DatosTabla(QStringLiteral("vt_clientes"), QStringLiteral("C0999998"),
                                               QStringLiteral("razon_social"), QStringLiteral("CODIGO"), 8, QString(),
                                               true));
    Registrar(state, "DatosTabla");
}

void BM_Reescrituras(benchmark::State& state)
{
    // SQL Server style text using TOP, LEN, ISNULL and CONVERT. It is only rewritten, never run,
    // so its tables need not exist.
    const QString sql = QStringLiteral(
        "SELECT TOP 30 a.fecha, LEN(a.detalle), ISNULL(c.nombre,'') FROM MV_ASIENTOS a INNER JOIN MA_CUENTAS c ON "
        "c.cuenta = a.cuenta WHERE a.fecha >= '01/01/2026' AND CONVERT(NVARCHAR,a.fecha,103) <> '' ORDER BY a.fecha");
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::AplicarSinonimos(sql, false));
        benchmark::DoNotOptimize(data::ReescribirParaOracle(sql));
    }
}

BENCHMARK(BM_ExisteEnTablaCondicion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExisteEnTablaClaveTexto)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExisteEnTablaClaveAusente)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DatosTabla)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reescrituras)->Unit(benchmark::kMicrosecond);

} // namespace

ZELTO_QT_BENCHMARK_MAIN()
