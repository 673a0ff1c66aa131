// The data sheet over a table of 1,000,000 rows, generated straight into the
// database file: opening the sheet (count, page list, first page of 2000
// rows), pages 1, 10 and 100 loaded by the grid, and the same pages read
// through bare SQLite with the same page rule (the rows whose key is not
// among the keys of the earlier pages). After the runs the ratios are
// printed: page N against page 1, and the grid against bare SQLite.

#include "BareSqlite.h"

#include "data/DB_Dll.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ado/Connection.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace bench;

constexpr int kFilas = 1000000;
constexpr int kPagina = 2000;
const QString kSentencia = QStringLiteral("SELECT * FROM MA_PLANILLA");

// The table written into the file by SQLite itself, one statement.
void Generar(const QString& ruta)
{
    Sqlite db = AbrirArchivo(ruta);
    Ejecutar(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    Ejecutar(db.get(),
             "CREATE TABLE MA_PLANILLA (ID int NOT NULL PRIMARY KEY, CODIGO varchar(10) NULL, "
             "NOMBRE varchar(50) NULL, ALTA datetime NULL, IMPORTE float NULL, NOTAS ntext NULL)");
    const std::string llenar =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kFilas) +
        ") INSERT INTO MA_PLANILLA (ID, CODIGO, NOMBRE, ALTA, IMPORTE) SELECT i, printf('C%07d', i), "
        "'Empresa ' || ((i * 7919) % 1000003) || ' S.A.', "
        "date('2020-01-01', '+' || (i % 2500) || ' days') || ' 00:00:00', i * 1.5 FROM n";
    Ejecutar(db.get(), llenar.c_str());
}

struct Base {
    QTemporaryDir carpeta;
    QString ruta;
    ado::ConnectionPtr cn;
    Sqlite desnuda;

    Base()
    {
        ruta = carpeta.filePath(QStringLiteral("planilla.db"));
        Generar(ruta);
        cn = ado::Connection::create();
        cn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(ruta));
        DB_Dll& db = gBaseDatos();
        db.setgCnn(cn);
        db.gEsAdmin = true;
        db.gProveedor = QStringLiteral("SQLOLEDB");
        desnuda = AbrirArchivo(ruta);
    }
};

Base& base()
{
    static Base b;
    return b;
}

// Opening the sheet as the "PLANILLA" command does: the window, its grid,
// the count, the page list and the first page on screen.
void BM_AbrirPlanilla(benchmark::State& state)
{
    base();
    int filas = 0;
    for (auto _ : state) {
        frmPlanillaDatos p;
        p.PrimaryKey = QStringLiteral("ID");
        p.SQL = kSentencia;
        ui::DialogScript script;
        script.windowOf<frmPlanillaDatos>(
            [&](frmPlanillaDatos& w) { filas = w.VmDbGrid1->MsFlexGrid1->Rows() - 1; });
        p.Show(ui::vbModal);
    }
    state.counters["filas"] = filas;
}
BENCHMARK(BM_AbrirPlanilla)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The grid of an open sheet, made on first use and released before the
// application ends.
std::unique_ptr<VmDbGrid> g;

// One page loaded by the grid of an open sheet, as the page combo does.
void BM_PaginaGrilla(benchmark::State& state)
{
    base();
    if (!g) {
        g = std::make_unique<VmDbGrid>(nullptr);
        g->setPageSize(kPagina);
        g->setSQL(kSentencia);
        g->LoadVmDBGrid();
    }
    const int pagina = static_cast<int>(state.range(0));
    for (auto _ : state) {
        {
            const QSignalBlocker quieto(g->cboPagSelect);
            g->cboPagSelect->setCurrentIndex(pagina - 1);
        }
        g->cboPagSelect_Click();
    }
    state.counters["primera"] = g->MsFlexGrid1->TextMatrix(1, 0).toDouble();
    state.counters["filas"] = g->MsFlexGrid1->Rows() - 1;
}
BENCHMARK(BM_PaginaGrilla)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same page through bare SQLite: the rows whose key is not among the
// keys of the earlier pages, every column read as text.
void BM_PaginaDesnuda(benchmark::State& state)
{
    Base& b = base();
    const int pagina = static_cast<int>(state.range(0));
    const std::string sql = "SELECT ID, CODIGO, NOMBRE, strftime('%d/%m/%Y', ALTA) AS ALTA, IMPORTE, ID "
                            "FROM (SELECT * FROM MA_PLANILLA WHERE ID NOT IN (SELECT ID FROM MA_PLANILLA LIMIT " +
                            std::to_string((pagina - 1) * kPagina) + ") LIMIT " + std::to_string(kPagina) + ")";
    int filas = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(b.desnuda.get(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(b.desnuda.get()));
            return;
        }
        Sentencia sentencia(s);
        filas = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++filas;
        }
    }
    state.counters["filas"] = filas;
}
BENCHMARK(BM_PaginaDesnuda)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor of this engine: the same rows skipped with OFFSET, the cheapest
// way SQLite has to pass over the earlier pages.
void BM_PaginaDesnudaOffset(benchmark::State& state)
{
    Base& b = base();
    const int pagina = static_cast<int>(state.range(0));
    const std::string sql = "SELECT ID, CODIGO, NOMBRE, strftime('%d/%m/%Y', ALTA) AS ALTA, IMPORTE, ID "
                            "FROM MA_PLANILLA LIMIT " + std::to_string(kPagina) + " OFFSET " +
                            std::to_string((pagina - 1) * kPagina);
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(b.desnuda.get(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(b.desnuda.get()));
            return;
        }
        Sentencia sentencia(s);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
    }
}
BENCHMARK(BM_PaginaDesnudaOffset)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each run's time per iteration (ms) by name for the ratios.
class Reporte : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> ms;
};

void Razon(const Reporte& r, const char* texto, const std::string& a, const std::string& b)
{
    const auto x = r.ms.find(a), y = r.ms.find(b);
    if (x != r.ms.end() && y != r.ms.end() && y->second > 0)
        std::printf("  %-44s %6.2f\n", texto, x->second / y->second);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Reporte reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();

    std::printf("\nData sheet over %d rows, pages of %d:\n", kFilas, kPagina);
    const auto abrir = reporte.ms.find("BM_AbrirPlanilla/min_time:3.000");
    if (abrir != reporte.ms.end())
        std::printf("  %-44s %6.3f s\n", "sheet opened, first page shown", abrir->second / 1000.0);
    const std::string grilla = "BM_PaginaGrilla/", desnuda = "BM_PaginaDesnuda/", t = "/min_time:2.000";
    Razon(reporte, "grid page 10 / grid page 1", grilla + "10" + t, grilla + "1" + t);
    Razon(reporte, "grid page 100 / grid page 1", grilla + "100" + t, grilla + "1" + t);
    for (const char* n : {"1", "10", "100"})
        Razon(reporte, (std::string("grid / bare SQLite, page ") + n).c_str(), grilla + n + t, desnuda + n + t);
    Razon(reporte, "bare SQLite page 100 / page 1", desnuda + "100" + t, desnuda + "1" + t);
    Razon(reporte, "bare SQLite with OFFSET, page 100 / page 1", "BM_PaginaDesnudaOffset/100" + t,
          "BM_PaginaDesnudaOffset/1" + t);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("  %-44s %6.0f MB\n", "peak resident memory", static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    g.reset();
    gBaseDatos().setgCnn(nullptr);
    return 0;
}
