// Queries of the program on the views of db/schema.sql over a million
// generated customers and ledger rows: an account found in the customers'
// view, its balance, its open documents and the next free customer code.
// The balance is also read through a grouped form of the balance view, the
// way such a view is usually written, to show what the indexed form saves.
//
// Data: the file named by ZELTO_BENCH_DB, or one made here by zelto-gendata
// (next to this program's folder, in ../bin) with ZELTO_BENCH_ROWS rows of
// companies and of ledger entries (default a million).

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <random>

namespace {

ado::ConnectionPtr gConnection;
long gCustomers = 0;

QString customerCode(long n)
{
    return QStringLiteral("11201%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Reads every row of a query, as a window showing it would.
long readAll(const QString& sql)
{
    auto rs = gConnection->Execute(sql);
    long rows = 0;
    while (rs->State() == ado::adStateOpen && !rs->EOF_()) {
        benchmark::DoNotOptimize(rs->fields().Item(0).Value());
        rs->MoveNext();
        ++rows;
    }
    return rows;
}

template <typename Query>
void runQueries(benchmark::State& state, Query query)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<long> pick(1, gCustomers);
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(query(customerCode(pick(random)))));
}

void BM_CustomerByCode(benchmark::State& state)
{
    runQueries(state, [](const QString& code) {
        return QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CODIGO = '%1'").arg(code);
    });
}
BENCHMARK(BM_CustomerByCode)->Unit(benchmark::kMicrosecond);

void BM_BalanceOfOneAccount(benchmark::State& state)
{
    runQueries(state, [](const QString& code) {
        return QStringLiteral("SELECT SALDO FROM VE_SALDOSCTA WHERE CUENTA = '%1'").arg(code);
    });
}
BENCHMARK(BM_BalanceOfOneAccount)->Unit(benchmark::kMicrosecond);

void BM_BalanceOfOneAccountGrouped(benchmark::State& state)
{
    runQueries(state, [](const QString& code) {
        return QStringLiteral("SELECT SALDO FROM BENCH_SALDOS_AGRUPADOS WHERE CUENTA = '%1'").arg(code);
    });
}
BENCHMARK(BM_BalanceOfOneAccountGrouped)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenDocumentsOfOneAccount(benchmark::State& state)
{
    runQueries(state, [](const QString& code) {
        return QStringLiteral("SELECT * FROM VE_CPTES_SALDOS WHERE CUENTA = '%1'").arg(code);
    });
}
BENCHMARK(BM_OpenDocumentsOfOneAccount)->Unit(benchmark::kMicrosecond);

// The next-code proposal of the companies window reads the first row only.
void BM_HighestCustomerCode(benchmark::State& state)
{
    for (auto _ : state) {
        auto rs = gConnection->Execute(QStringLiteral(
            "SELECT CODIGO,RAZON_SOCIAL FROM VT_CLIENTES WHERE CODIGO LIKE '11201%' ORDER BY CODIGO DESC"));
        benchmark::DoNotOptimize(rs->fields().Item(0).Value());
    }
}
BENCHMARK(BM_HighestCustomerCode)->Unit(benchmark::kMicrosecond);

QString generate(const QTemporaryDir& dir)
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zelto-gendata");
    const QString rows = qEnvironmentVariableIsSet("ZELTO_BENCH_ROWS") ? qEnvironmentVariable("ZELTO_BENCH_ROWS")
                                                                       : QStringLiteral("1000000");
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(tool,
            {QStringLiteral("--companies"), rows, QStringLiteral("--ledger"), rows, QStringLiteral("--contacts"),
             QStringLiteral("0"), QStringLiteral("--attendees"), QStringLiteral("0"), QStringLiteral("--schema"),
             QStringLiteral(ZELTO_SOURCE_DIR "/db/schema.sql"), file});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString file = qEnvironmentVariable("ZELTO_BENCH_DB");
    if (file.isEmpty())
        file = generate(dir);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        std::fprintf(stderr, "schema_bench: no data (build zelto-gendata or set ZELTO_BENCH_DB)\n");
        return 1;
    }
    try {
        gConnection = ado::Connection::create();
        gConnection->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database =%1;").arg(file));
        gCustomers = vb::CLng(
            gConnection
                ->Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE Titulo = 0 AND Codigo LIKE '11201%'"))
                ->fields()
                .Item(0)
                .Value());
        const auto views = gConnection->OpenSchema(ado::adSchemaTables);
        bool grouped = false;
        while (!views->EOF_()) {
            grouped = grouped
                || vb::CStr(views->fields().Item(QStringLiteral("TABLE_NAME")).Value())
                        .compare(QStringLiteral("BENCH_SALDOS_AGRUPADOS"), Qt::CaseInsensitive)
                    == 0;
            views->MoveNext();
        }
        if (!grouped)
            gConnection->Execute(
                QStringLiteral("CREATE VIEW BENCH_SALDOS_AGRUPADOS AS SELECT CUENTA, "
                               "SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) AS SALDO "
                               "FROM MV_ASIENTOS WHERE ESRESUMEN = 0 GROUP BY CUENTA"));
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "schema_bench: %s\n", qPrintable(e.Description()));
        return 1;
    }
    if (gCustomers <= 0) {
        std::fprintf(stderr, "schema_bench: the database holds no customers\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gConnection.reset();
    return 0;
}
