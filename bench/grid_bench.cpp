// The data sheet over a table of 1,000,000 rows (ZELTO_BENCH_ROWS), generated
// straight into the database file: opening the sheet (count, page list, first page of 2000
// rows), pages 1, 10 and 100 loaded by the grid (again and again, and the
// first jump to a page of a sheet just opened), and the same pages read
// through bare SQLite with the same page rule (the rows whose key is not
// among the keys of the earlier pages). After the runs the ratios are
// printed: page N against page 1, and the grid against bare SQLite.
//
// With ZELTO_TEST_SERVER naming a PostgreSQL server the same table is made
// there too, and pages 1, 10 and 100 are measured three ways: loaded by the
// grid, the grid's own statement read through the program's recordset, and
// the same page rule written by hand for PostgreSQL and read through bare
// ODBC calls (the keyset form, and the literal NOT IN form). The ratios
// printed are the program against bare ODBC.
//
// A second sheet holds the same rows keyed by a text code (CODIGO
// varchar(10), "C1000001" on): page 1, page 100 loaded again and the first
// jump to page 100, on the embedded file and on the server, printed as page
// 100 against page 1. A third sheet reads a view of the first table joined
// to the second, as the order notes' and the companies' sheets read theirs:
// page 1 and page 100 loaded again, on both engines.

#include "BareOdbc.h"
#include "BareSqlite.h"
#include "BenchRows.h"
#include "RatioReport.h"

#include "data/DB_Dll.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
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
#include <tuple>

namespace {

using namespace bench;

const int kFilas = FilasBench(1000000);
constexpr int kPagina = 2000;
const QString kSentencia = QStringLiteral("SELECT * FROM MA_PLANILLA");
const char* const kTabla = "CREATE TABLE MA_PLANILLA (ID int NOT NULL PRIMARY KEY, CODIGO varchar(10) NULL, "
                           "NOMBRE varchar(50) NULL, ALTA datetime NULL, IMPORTE float NULL, NOTAS ntext NULL)";

const QString kSentenciaTexto = QStringLiteral("SELECT * FROM MA_PLANILLA_C");
const char* const kTablaTexto = "CREATE TABLE MA_PLANILLA_C (CODIGO varchar(10) NOT NULL PRIMARY KEY, ID int NOT NULL, "
                                "NOMBRE varchar(50) NULL, ALTA datetime NULL, IMPORTE float NULL)";
// The text-keyed sheet's rows from the first table's, through the program's
// connection: the key under the engine's own collation.
const QString kSentenciaVista = QStringLiteral("SELECT * FROM VT_PLANILLA");
const char* const kVista = "CREATE VIEW VT_PLANILLA AS SELECT P.ID, P.CODIGO, P.NOMBRE, P.ALTA, P.IMPORTE, "
                           "C.CODIGO AS CODIGO_C FROM MA_PLANILLA P LEFT OUTER JOIN MA_PLANILLA_C C ON C.CODIGO = "
                           "P.CODIGO";
const char* const kLlenarTexto = "INSERT INTO MA_PLANILLA_C (CODIGO, ID, NOMBRE, ALTA, IMPORTE) SELECT 'C' + "
                                 "CAST(ID + 1000000 AS varchar(7)), ID, NOMBRE, ALTA, IMPORTE FROM MA_PLANILLA";

// The table written into the file by SQLite itself, one statement.
void Generar(const QString& ruta)
{
    Sqlite db = AbrirArchivo(ruta);
    Ejecutar(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    Ejecutar(db.get(), kTabla);
    const std::string llenar = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + std::to_string(kFilas)
        + ") INSERT INTO MA_PLANILLA (ID, CODIGO, NOMBRE, ALTA, IMPORTE) SELECT i, printf('C%07d', i), "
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
        cn->Execute(QString::fromLatin1(kTablaTexto));
        cn->Execute(QString::fromLatin1(kLlenarTexto));
        cn->Execute(QString::fromLatin1(kVista));
        desnuda = AbrirArchivo(ruta);
    }
};

// The embedded database, made on first use; the sheet's connection from then on.
Base& base()
{
    static Base b;
    gBaseDatos().setgCnn(b.cn);
    return b;
}

// Opening the sheet as the "PLANILLA" command does: the window, its grid,
// the count, the page list and the first page on screen.
void AbrirPlanilla(benchmark::State& state)
{
    int filas = 0;
    for (auto _ : state) {
        frmPlanillaDatos p;
        p.PrimaryKey = QStringLiteral("ID");
        p.SQL = kSentencia;
        ui::DialogScript script;
        script.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& w) { filas = w.VmDbGrid1->MsFlexGrid1->Rows() - 1; });
        p.Show(ui::vbModal);
    }
    state.counters["filas"] = filas;
}

void BM_AbrirPlanilla(benchmark::State& state)
{
    base();
    AbrirPlanilla(state);
}
BENCHMARK(BM_AbrirPlanilla)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The grid of an open sheet, made on first use and released before the
// application ends.
std::unique_ptr<VmDbGrid> g;

// The grid of an open sheet on the current connection, made on first use:
// the whole-key sheet, the text-keyed one, or the one over the view.
VmDbGrid& Grilla(std::unique_ptr<VmDbGrid>& grilla, bool porTexto = false, bool vista = false)
{
    if (!grilla) {
        grilla = std::make_unique<VmDbGrid>(nullptr);
        grilla->setPageSize(kPagina);
        if (porTexto)
            grilla->setPrimaryKey(QStringLiteral("CODIGO"));
        grilla->setSQL(vista ? kSentenciaVista : porTexto ? kSentenciaTexto : kSentencia);
        grilla->LoadVmDBGrid();
    }
    return *grilla;
}

// The page chosen in the combo, loaded as the combo's click does.
void ElegirPagina(VmDbGrid& grilla, int pagina)
{
    {
        const QSignalBlocker quieto(grilla.cboPagSelect);
        grilla.cboPagSelect->setCurrentIndex(pagina - 1);
    }
    grilla.cboPagSelect_Click();
}

void CargarPaginas(benchmark::State& state, VmDbGrid& grilla)
{
    const int pagina = static_cast<int>(state.range(0));
    for (auto _ : state)
        ElegirPagina(grilla, pagina);
    state.counters["primera"] = grilla.MsFlexGrid1->TextMatrix(1, 0).toDouble();
    state.counters["filas"] = grilla.MsFlexGrid1->Rows() - 1;
}

// One page loaded by the grid of an open sheet, as the page combo does. From
// the second load on the grid knows where the page starts.
void BM_PaginaGrilla(benchmark::State& state)
{
    base();
    CargarPaginas(state, Grilla(g));
}
BENCHMARK(BM_PaginaGrilla)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first jump to a page of a sheet just opened, where the grid knows
// only the first page: each run opens a new grid (not timed) and times the
// jump alone.
void PrimeraVisita(benchmark::State& state, bool porTexto = false)
{
    const int pagina = static_cast<int>(state.range(0));
    int filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VmDbGrid> nueva;
        Grilla(nueva, porTexto);
        state.ResumeTiming();
        ElegirPagina(*nueva, pagina);
        state.PauseTiming();
        filas = nueva->MsFlexGrid1->Rows() - 1;
        nueva.reset();
        state.ResumeTiming();
    }
    state.counters["filas"] = filas;
}

void BM_PrimeraVisitaGrilla(benchmark::State& state)
{
    base();
    PrimeraVisita(state);
}
BENCHMARK(BM_PrimeraVisitaGrilla)->Arg(2)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The text-keyed sheet: a page loaded again and again, and the first jump.
std::unique_ptr<VmDbGrid> gTexto;

void BM_PaginaGrillaTexto(benchmark::State& state)
{
    base();
    CargarPaginas(state, Grilla(gTexto, true));
}
BENCHMARK(BM_PaginaGrillaTexto)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PrimeraVisitaGrillaTexto(benchmark::State& state)
{
    base();
    PrimeraVisita(state, true);
}
BENCHMARK(BM_PrimeraVisitaGrillaTexto)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The sheet over the view: a page loaded again and again.
std::unique_ptr<VmDbGrid> gVista;

void BM_PaginaGrillaVista(benchmark::State& state)
{
    base();
    CargarPaginas(state, Grilla(gVista, false, true));
}
BENCHMARK(BM_PaginaGrillaVista)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same page through bare SQLite: the rows whose key is not among the
// keys of the earlier pages, every column read as text.
void BM_PaginaDesnuda(benchmark::State& state)
{
    Base& b = base();
    const int pagina = static_cast<int>(state.range(0));
    const std::string sql = "SELECT ID, CODIGO, NOMBRE, strftime('%d/%m/%Y', ALTA) AS ALTA, IMPORTE, ID "
                            "FROM (SELECT * FROM MA_PLANILLA WHERE ID NOT IN (SELECT ID FROM MA_PLANILLA LIMIT "
        + std::to_string((pagina - 1) * kPagina) + ") LIMIT " + std::to_string(kPagina) + ")";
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
                            "FROM MA_PLANILLA LIMIT "
        + std::to_string(kPagina) + " OFFSET " + std::to_string((pagina - 1) * kPagina);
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

// ---- The same sheet on a PostgreSQL server -------------------------------------------

std::unique_ptr<BaseServidor> servidor;
std::unique_ptr<VmDbGrid> gServidor;
std::unique_ptr<VmDbGrid> gTextoServidor;
std::unique_ptr<VmDbGrid> gVistaServidor;

// The table made through the program's connection (the server form of its
// types and collations), filled by one bare statement: loading is set-up.
void GenerarEnServidor(BaseServidor& b)
{
    b.cn->Execute(QString::fromLatin1(kTabla));
    EjecutarDesnudo(
        *b.desnuda,
        QStringLiteral("INSERT INTO \"MA_PLANILLA\" (\"ID\", \"CODIGO\", \"NOMBRE\", \"ALTA\", \"IMPORTE\") "
                       "SELECT i, 'C' || lpad(i::text, 7, '0'), 'Empresa ' || ((i::bigint * 7919) % 1000003) "
                       "|| ' S.A.', date '2020-01-01' + i % 2500, i * 1.5 FROM generate_series(1, %1) AS i")
            .arg(kFilas));
    EjecutarDesnudo(*b.desnuda, QStringLiteral("VACUUM ANALYZE \"MA_PLANILLA\""));
    b.cn->Execute(QString::fromLatin1(kTablaTexto));
    b.cn->Execute(QString::fromLatin1(kLlenarTexto));
    EjecutarDesnudo(*b.desnuda, QStringLiteral("VACUUM ANALYZE \"MA_PLANILLA_C\""));
    b.cn->Execute(QString::fromLatin1(kVista));
}

// The server's database, made and filled on first use; the sheet's connection from then on.
BaseServidor& baseServidor()
{
    if (!servidor) {
        servidor = std::make_unique<BaseServidor>(*ServidorPrueba(), QStringLiteral("zelto_grid"));
        GenerarEnServidor(*servidor);
    }
    gBaseDatos().setgCnn(servidor->cn);
    return *servidor;
}

void BM_AbrirPlanillaServidor(benchmark::State& state)
{
    baseServidor();
    AbrirPlanilla(state);
}

void BM_PaginaGrillaServidor(benchmark::State& state)
{
    baseServidor();
    CargarPaginas(state, Grilla(gServidor));
}

void BM_PrimeraVisitaGrillaServidor(benchmark::State& state)
{
    baseServidor();
    PrimeraVisita(state);
}

void BM_PaginaGrillaTextoServidor(benchmark::State& state)
{
    baseServidor();
    CargarPaginas(state, Grilla(gTextoServidor, true));
}

void BM_PaginaGrillaVistaServidor(benchmark::State& state)
{
    baseServidor();
    CargarPaginas(state, Grilla(gVistaServidor, false, true));
}

void BM_PrimeraVisitaGrillaTextoServidor(benchmark::State& state)
{
    baseServidor();
    PrimeraVisita(state, true);
}

// The grid's own statement for the page through the program's recordset,
// every field's value read: the data layer without the grid.
void LeerCapa(benchmark::State& state, const ado::ConnectionPtr& cn, VmDbGrid& grilla)
{
    ElegirPagina(grilla, static_cast<int>(state.range(0)));
    const QString sentencia = grilla.UltimaSentencia();
    int filas = 0;
    for (auto _ : state) {
        auto rs = ado::Recordset::create();
        rs->Open(sentencia, cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        const ado::Fields campos = rs->fields();
        for (filas = 0; !rs->EOF_(); rs->MoveNext(), ++filas)
            for (int i = 0; i < campos.Count(); ++i)
                benchmark::DoNotOptimize(campos.Item(i).Value());
        rs->Close();
    }
    state.counters["filas"] = filas;
}

void BM_PaginaCapa(benchmark::State& state)
{
    const ado::ConnectionPtr cn = base().cn; // the sheet's connection before its grid is made
    LeerCapa(state, cn, Grilla(g));
}
BENCHMARK(BM_PaginaCapa)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaginaCapaServidor(benchmark::State& state)
{
    BaseServidor& b = baseServidor();
    LeerCapa(state, b.cn, Grilla(gServidor));
}

// The page rule written by hand for PostgreSQL: the keys beyond the last
// key of the earlier pages (the first page has none), or the literal
// NOT IN of those keys; the date as the grid shows it.
QString PaginaPostgres(int pagina, bool notIn)
{
    const QString lista
        = QStringLiteral("SELECT \"ID\", \"CODIGO\", \"NOMBRE\", to_char(\"ALTA\", 'DD/MM/YYYY') AS \"ALTA\", "
                         "\"IMPORTE\", \"ID\" FROM \"MA_PLANILLA\" ");
    const QString anteriores
        = QStringLiteral("SELECT \"ID\" FROM \"MA_PLANILLA\" ORDER BY \"ID\" LIMIT %1").arg((pagina - 1) * kPagina);
    const QString resto = QStringLiteral(" ORDER BY \"ID\" LIMIT %1").arg(kPagina);
    if (notIn)
        return lista + QStringLiteral("WHERE \"ID\" NOT IN (") + anteriores + QLatin1Char(')') + resto;
    if (pagina == 1)
        return lista + resto;
    return lista + QStringLiteral("WHERE \"ID\" > (SELECT max(\"ID\") FROM (") + anteriores + QStringLiteral(") AS k)")
        + resto;
}

void LeerPaginaDesnuda(benchmark::State& state, bool notIn)
{
    BaseServidor& b = baseServidor();
    const QString sql = PaginaPostgres(static_cast<int>(state.range(0)), notIn);
    int filas = 0;
    for (auto _ : state)
        filas = LeerDesnudo(*b.desnuda, sql);
    state.counters["filas"] = filas;
}

void BM_PaginaOdbc(benchmark::State& state)
{
    LeerPaginaDesnuda(state, false);
}
void BM_PaginaOdbcNotIn(benchmark::State& state)
{
    LeerPaginaDesnuda(state, true);
}

void RegistrarServidor()
{
    benchmark::RegisterBenchmark("BM_AbrirPlanillaServidor", BM_AbrirPlanillaServidor)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
    using Funcion = void (*)(benchmark::State&);
    const std::pair<const char*, Funcion> paginas[] = {{"BM_PaginaGrillaServidor", BM_PaginaGrillaServidor},
                                                       {"BM_PaginaCapaServidor", BM_PaginaCapaServidor},
                                                       {"BM_PaginaOdbc", BM_PaginaOdbc},
                                                       {"BM_PaginaOdbcNotIn", BM_PaginaOdbcNotIn}};
    for (const auto& [nombre, funcion, pagina] :
         {std::tuple<const char*, Funcion, int>{"BM_PaginaGrillaTextoServidor", BM_PaginaGrillaTextoServidor, 1},
          {"BM_PaginaGrillaTextoServidor", BM_PaginaGrillaTextoServidor, 100},
          {"BM_PaginaGrillaVistaServidor", BM_PaginaGrillaVistaServidor, 1},
          {"BM_PaginaGrillaVistaServidor", BM_PaginaGrillaVistaServidor, 100},
          {"BM_PrimeraVisitaGrillaTextoServidor", BM_PrimeraVisitaGrillaTextoServidor, 100}})
        benchmark::RegisterBenchmark(nombre, funcion)
            ->Arg(pagina)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_PrimeraVisitaGrillaServidor", BM_PrimeraVisitaGrillaServidor)
        ->Arg(2)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    for (const auto& [nombre, funcion] : paginas)
        benchmark::RegisterBenchmark(nombre, funcion)
            ->Arg(1)
            ->Arg(10)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool conServidor = ServidorPrueba().has_value();
    if (conServidor)
        RegistrarServidor();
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
    // The first jump walks over the earlier keys, as bare SQLite does.
    const std::string primera = "BM_PrimeraVisitaGrilla/", t1 = "/min_time:1.000";
    Razon(reporte, "first jump to page 100 / grid page 1", primera + "100" + t1, grilla + "1" + t);
    Razon(reporte, "first jump to page 100 / first jump to page 2", primera + "100" + t1, primera + "2" + t1);
    Razon(reporte, "first jump to page 100 / bare SQLite page 100", primera + "100" + t1, desnuda + "100" + t);
    for (const char* n : {"1", "10", "100"})
        Razon(reporte, (std::string("grid / bare SQLite, page ") + n).c_str(), grilla + n + t, desnuda + n + t);
    Razon(reporte, "recordset / bare SQLite, page 1", "BM_PaginaCapa/1" + t, desnuda + "1" + t);
    Razon(reporte, "grid / recordset, page 1", grilla + "1" + t, "BM_PaginaCapa/1" + t);
    Razon(reporte, "bare SQLite page 100 / page 1", desnuda + "100" + t, desnuda + "1" + t);
    Razon(reporte, "bare SQLite with OFFSET, page 100 / page 1", "BM_PaginaDesnudaOffset/100" + t,
          "BM_PaginaDesnudaOffset/1" + t);
    std::printf("\nThe same rows keyed by a text code (CODIGO varchar(10)):\n");
    Razon(reporte, "text key: grid page 100 / grid page 1", "BM_PaginaGrillaTexto/100" + t,
          "BM_PaginaGrillaTexto/1" + t);
    Razon(reporte, "text key: first jump to page 100 / page 1", "BM_PrimeraVisitaGrillaTexto/100" + t1,
          "BM_PaginaGrillaTexto/1" + t);
    std::printf("\nThe same rows read through a view joined to the text-keyed table:\n");
    Razon(reporte, "view: grid page 100 / grid page 1", "BM_PaginaGrillaVista/100" + t, "BM_PaginaGrillaVista/1" + t);
    if (conServidor) {
        std::printf("\nOn the PostgreSQL server, against bare ODBC (same page rule, same rows):\n");
        const auto abrirPg = reporte.ms.find("BM_AbrirPlanillaServidor/min_time:3.000");
        if (abrirPg != reporte.ms.end())
            std::printf("  %-44s %6.3f s\n", "sheet opened, first page shown", abrirPg->second / 1000.0);
        // Each page is run three times on the server: the ratios are of the medians.
        const std::string r = "/min_time:1.000/repeats:3";
        for (const char* n : {"1", "10", "100"}) {
            const std::string odbc = "BM_PaginaOdbc/" + std::string(n) + r;
            Razon(reporte, (std::string("grid / bare ODBC, page ") + n).c_str(),
                  "BM_PaginaGrillaServidor/" + std::string(n) + r, odbc);
            Razon(reporte, (std::string("recordset / bare ODBC, page ") + n).c_str(),
                  "BM_PaginaCapaServidor/" + std::string(n) + r, odbc);
            Razon(reporte, (std::string("bare NOT IN / bare keyset, page ") + n).c_str(),
                  "BM_PaginaOdbcNotIn/" + std::string(n) + r, odbc);
        }
        Razon(reporte, "grid page 100 / grid page 1", "BM_PaginaGrillaServidor/100" + r,
              "BM_PaginaGrillaServidor/1" + r);
        Razon(reporte, "first jump to page 100 / grid page 1", "BM_PrimeraVisitaGrillaServidor/100" + r,
              "BM_PaginaGrillaServidor/1" + r);
        Razon(reporte, "first jump to page 100 / first jump to page 2", "BM_PrimeraVisitaGrillaServidor/100" + r,
              "BM_PrimeraVisitaGrillaServidor/2" + r);
        Razon(reporte, "first jump to page 100 / bare ODBC page 100", "BM_PrimeraVisitaGrillaServidor/100" + r,
              "BM_PaginaOdbc/100" + r);
        Razon(reporte, "text key: grid page 100 / grid page 1", "BM_PaginaGrillaTextoServidor/100" + r,
              "BM_PaginaGrillaTextoServidor/1" + r);
        Razon(reporte, "text key: first jump to page 100 / page 1", "BM_PrimeraVisitaGrillaTextoServidor/100" + r,
              "BM_PaginaGrillaTextoServidor/1" + r);
        Razon(reporte, "view: grid page 100 / grid page 1", "BM_PaginaGrillaVistaServidor/100" + r,
              "BM_PaginaGrillaVistaServidor/1" + r);
    } else {
        std::printf("\nZELTO_TEST_SERVER names no PostgreSQL server: nothing measured there\n");
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("  %-44s %6.0f MB\n", "peak resident memory", static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    g.reset();
    gTexto.reset();
    gServidor.reset();
    gTextoServidor.reset();
    gVista.reset();
    gVistaServidor.reset();
    gBaseDatos().setgCnn(nullptr);
    servidor.reset();
    return 0;
}
