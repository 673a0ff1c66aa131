// The data layer on a PostgreSQL server against the same statements through
// bare ODBC calls: 10,000 inserts in one transaction and a read of 100,000
// rows. Runs on the server named by ZELTO_TEST_SERVER ("pg:HOST:PORT", user
// zelto, as scripts/test starts it) in a database of its own; prints the
// ratios. Without a server it says so and measures nothing.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Statement.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace ado::odbc;

// The rows each insert iteration writes, with ids 0..kInserts-1.
constexpr int kInserts = 10000;
// The rows fillForReading writes once. Both read benchmarks fail the run unless they read exactly
// this many.
constexpr int kReadRows = 100000;

// Two tables of the same shape: contactos is emptied and refilled by each insert run, while
// lectura is filled once and only read. Both CREATEs go in one Execute.
const char* kSchema = "CREATE TABLE contactos (id int NOT NULL PRIMARY KEY, nombre varchar(40) NOT NULL, "
                      "empresa varchar(40) NULL, saldo numeric(19,4) NULL)\n"
                      "CREATE TABLE lectura (id int NOT NULL PRIMARY KEY, nombre varchar(40) NOT NULL, "
                      "empresa varchar(40) NULL, saldo numeric(19,4) NULL)";

// Set in main before any benchmark runs.
QString g_server;
// Holds zelto_bench_ followed by the process id, so concurrent runs get separate databases.
QString g_database;

QString layerString()
{
    return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=zelto;PWD=;").arg(g_server, g_database);
}

std::unique_ptr<Session> bareSession(const QString& database)
{
    const ConnectionTarget t = connectionTarget({g_server, database, QStringLiteral("zelto"), QString()}, {});
    return Session::connect(t.odbcString, 10, Dialect::PostgreSql);
}

void bare(Session& s, const QString& sql)
{
    Statement(s).execute(sql);
}

// For i = 3 this gives VALUES (3, 'Contacto 3', 'Empresa 3', 3.75); for i = 100 it gives 'Empresa
// 3' and 125.00.
QString insertText(int i)
{
    const QString n = QString::number(i);
    return QStringLiteral("INSERT INTO contactos (id, nombre, empresa, saldo) VALUES (") + n
        + QStringLiteral(", 'Contacto ") + n + QStringLiteral("', 'Empresa ") + QString::number(i % 97)
        + QStringLiteral("', ") + QString::number(i * 1.25, 'f', 2) + QLatin1Char(')');
}

// Both insert benchmarks empty the table through a bare session while timing is paused, so the
// cleanup counts for neither. Without it, the second iteration would hit duplicate primary keys.
void emptyTable(Session& s)
{
    bare(s, QStringLiteral("DELETE FROM contactos"));
}

void BM_LayerInsertTransaction(benchmark::State& state)
{
    auto c = ado::Connection::create();
    c->Open(layerString());
    auto s = bareSession(g_database);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(*s);
        state.ResumeTiming();
        // The layer sends one Execute per row between BeginTrans and CommitTrans.
        c->BeginTrans();
        for (int i = 0; i < kInserts; ++i)
            c->Execute(insertText(i));
        c->CommitTrans();
    }
}

void BM_BareInsertTransaction(benchmark::State& state)
{
    auto s = bareSession(g_database);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(*s);
        state.ResumeTiming();
        // Turning autocommit off opens the transaction and endTransaction(true) commits it.
        // Autocommit is restored so the next iteration's DELETE commits on its own.
        s->setAutocommit(false);
        Statement st(*s);
        for (int i = 0; i < kInserts; ++i) {
            const QString text = insertText(i);
            // The length passed is in UTF-16 units, matching QString::size.
            if (!succeeded(SQLExecDirectW(st.get(), wide(text), static_cast<SQLINTEGER>(text.size()))))
                state.SkipWithError("insert failed");
            // Closing the cursor lets the same statement handle run the next insert.
            SQLFreeStmt(st.get(), SQL_CLOSE);
        }
        s->endTransaction(true);
        s->setAutocommit(true);
    }
}

// Fills ids 1..kReadRows in one server-side statement using PostgreSQL's generate_series.
void fillForReading()
{
    auto s = bareSession(g_database);
    bare(*s,
         QStringLiteral("INSERT INTO lectura SELECT g, 'Contacto ' || g, 'Empresa ' || (g % 97), g * 1.25 "
                        "FROM generate_series(1, %1) g")
             .arg(kReadRows));
}

void BM_LayerRead(benchmark::State& state)
{
    auto c = ado::Connection::create();
    c->Open(layerString());
    for (auto _ : state) {
        // A new recordset is made each iteration. Fields are taken once, then all four values are
        // read on every row.
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT id, nombre, empresa, saldo FROM lectura"), c);
        long n = 0;
        const ado::Fields f = rs->fields();
        for (; !rs->EOF_(); rs->MoveNext()) {
            benchmark::DoNotOptimize(f[0].Value());
            benchmark::DoNotOptimize(f[1].Value());
            benchmark::DoNotOptimize(f[2].Value());
            benchmark::DoNotOptimize(f[3].Value());
            ++n;
        }
        if (n != kReadRows)
            state.SkipWithError("wrong row count");
    }
}

// Bound columns fetched 256 rows at a time: what a careful program does by hand.
void BM_BareRead(benchmark::State& state)
{
    auto s = bareSession(g_database);
    // Each SQLFetch fills up to 256 rows and stores the count in fetched. 100,000 rows are 390
    // full blocks plus one of 160.
    constexpr SQLULEN kBlock = 256;
    for (auto _ : state) {
        Statement st(*s);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(st.get(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
        SQLSetStmtAttr(st.get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        std::vector<SQLINTEGER> id(kBlock);
        // Text buffers hold 41 characters per row for the varchar(40) columns and 48 for saldo,
        // which is fetched as text. The indicators form four blocks of kBlock, so column c, row r
        // sits at ind[(c - 1) * kBlock + r].
        std::vector<SQLWCHAR> nombre(kBlock * 41), empresa(kBlock * 41), saldo(kBlock * 48);
        std::vector<SQLLEN> ind(kBlock * 4);
        st.execute(QStringLiteral("SELECT id, nombre, empresa, saldo FROM lectura"));
        SQLBindCol(st.get(), 1, SQL_C_SLONG, id.data(), 0, &ind[0]);
        SQLBindCol(st.get(), 2, SQL_C_WCHAR, nombre.data(), 41 * sizeof(SQLWCHAR), &ind[kBlock]);
        SQLBindCol(st.get(), 3, SQL_C_WCHAR, empresa.data(), 41 * sizeof(SQLWCHAR), &ind[2 * kBlock]);
        SQLBindCol(st.get(), 4, SQL_C_WCHAR, saldo.data(), 48 * sizeof(SQLWCHAR), &ind[3 * kBlock]);
        long n = 0;
        while (succeeded(SQLFetch(st.get()))) {
            for (SQLULEN r = 0; r < fetched; ++r) {
                benchmark::DoNotOptimize(id[r]);
                // The indicator holds a byte length; halving it gives the count of SQLWCHAR units.
                benchmark::DoNotOptimize(fromWide(&nombre[r * 41], ind[kBlock + r] / 2));
                benchmark::DoNotOptimize(fromWide(&empresa[r * 41], ind[2 * kBlock + r] / 2));
                benchmark::DoNotOptimize(fromWide(&saldo[r * 48], ind[3 * kBlock + r] / 2).toDouble());
            }
            n += static_cast<long>(fetched);
        }
        if (n != kReadRows)
            state.SkipWithError("wrong row count");
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the normal console output and records each run's adjusted real time by function name.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            seconds_[r.run_name.function_name] = r.GetAdjustedRealTime() / 1e9;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Both runs of a pair use milliseconds, so the quotient is a plain time ratio. A name that
        // never ran reads back 0 from the map, which prints 0.00.
        auto ratio = [&](const char* layer, const char* raw) {
            const double a = seconds_[layer], b = seconds_[raw];
            return b > 0 ? a / b : 0.0;
        };
        std::printf("\nlayer on PostgreSQL / bare ODBC (time):\n");
        std::printf("insert %d rows in a transaction   %6.2f\n", kInserts,
                    ratio("BM_LayerInsertTransaction", "BM_BareInsertTransaction"));
        std::printf("read %d rows                     %6.2f\n", kReadRows, ratio("BM_LayerRead", "BM_BareRead"));
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

// Inserts run once each and reads three times, since each iteration is a full 10,000- or
// 100,000-row pass.
BENCHMARK(BM_BareInsertTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LayerInsertTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayerRead)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_server = qEnvironmentVariable("ZELTO_TEST_SERVER");
    // Without a pg: server, the program exits with success so a run with no server does not count
    // as failing.
    if (!g_server.startsWith(QLatin1String("pg:"))) {
        std::printf("server_bench: ZELTO_TEST_SERVER is not set; nothing measured\n");
        return 0;
    }
    g_database = QStringLiteral("zelto_bench_%1").arg(QCoreApplication::applicationPid());
    {
        auto c = ado::Connection::create();
        // The schema connection asks for the database to be created and is closed when the block
        // ends, before anything is measured.
        c->Open(layerString() + QStringLiteral("Create=yes;"));
        c->Execute(QString::fromLatin1(kSchema));
    }
    fillForReading();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The database is dropped from the postgres database; WITH (FORCE) also ends any sessions
    // still attached to it.
    auto admin = bareSession(QStringLiteral("postgres"));
    bare(*admin, QStringLiteral("DROP DATABASE IF EXISTS ") + g_database + QStringLiteral(" WITH (FORCE)"));
    return 0;
}
