// Several workstations saving at once: 1, 2, 4 and 8 processes of the
// program's windows (zelto_puesto) save order notes with their files,
// customers and attendees in turn for a few seconds on one database, the
// embedded file and, when ZELTO_TEST_SERVER names one, a PostgreSQL server.
// Prints the saves stored per second and the ratio of each count of
// workstations against one.
//
//   ZELTO_TEST_SERVER=pg:127.0.0.1:PORT bench/workstations_bench
//
// (scripts/test starts such a server and prints its value; any PostgreSQL 15
// with a superuser "zelto" that needs no password serves.)

#include "oficina/Oficina.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/ServerDatabase.h"
#include "support/db/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr double kSegundos = 3.0;

// Saves stored per second, by engine and count of workstations.
std::map<std::string, std::map<int, double>> g_porSegundo;

void medir(benchmark::State& state, const std::string& motor, const QString& conexion, const ado::ConnectionPtr& cnn)
{
    const int puestos = static_cast<int>(state.range(0));
    oficina::prepararBase(cnn);
    testsupport::TempFolder carpeta;
    oficina::Informe r;
    for (auto _ : state)
        r = oficina::trabajar(conexion, puestos, carpeta.path(), {.rondas = 1, .espera = false, .segundos = kSegundos});
    if (!r.fallas.isEmpty() || !r.silenciosos.isEmpty()) {
        state.SkipWithError((r.fallas + r.silenciosos).join(QStringLiteral("; ")).toStdString().c_str());
        return;
    }
    const double porSegundo = r.totalGuardados() / r.segundos;
    int rechazados = 0;
    for (const auto& [tipo, n] : r.rechazados)
        rechazados += n;
    state.counters["saves/s"] = porSegundo;
    state.counters["refused/s"] = rechazados / r.segundos;
    g_porSegundo[motor][puestos] = porSegundo;
}

void BM_EmbeddedFile(benchmark::State& state)
{
    testsupport::TestDatabase base;
    medir(state, "embedded file", base.connectionString(), base.connection());
}

void BM_PostgreSql(benchmark::State& state)
{
    const auto base = testsupport::ServerDatabase::create(testsupport::TestDatabase::projectSchema());
    medir(state, "PostgreSQL", base->connectionString(), base->open());
}

class ResumenPuestos : public benchmark::ConsoleReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nsaves stored per second (order notes with files, customers, attendees):\n");
        std::printf("%-14s %12s %12s %12s %12s\n", "engine", "1", "2", "4", "8");
        for (const auto& [motor, medidas] : g_porSegundo) {
            std::printf("%-14s", motor.c_str());
            for (int n : {1, 2, 4, 8})
                std::printf(" %12.1f", medidas.count(n) ? medidas.at(n) : 0.0);
            std::printf("\n%-14s", "  ratio to 1");
            const double uno = medidas.count(1) ? medidas.at(1) : 0.0;
            for (int n : {1, 2, 4, 8})
                std::printf(" %12.2f", uno > 0 && medidas.count(n) ? medidas.at(n) / uno : 0.0);
            std::printf("\n");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The embedded file is made here whatever the test runs ask for.
    qunsetenv("ZELTO_TEST_ENGINE");
    QCoreApplication app(argc, argv);
    for (int n : {1, 2, 4, 8})
        benchmark::RegisterBenchmark("BM_EmbeddedFile", BM_EmbeddedFile)
            ->Arg(n)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    if (testsupport::testServer()) {
        for (int n : {1, 2, 4, 8})
            benchmark::RegisterBenchmark("BM_PostgreSql", BM_PostgreSql)
                ->Arg(n)
                ->Iterations(1)
                ->Unit(benchmark::kSecond)
                ->UseRealTime();
    } else {
        std::printf("workstations_bench: ZELTO_TEST_SERVER is not set, so only the embedded file is measured; "
                    "set it to pg:HOST:PORT (user zelto, as scripts/test starts it) to measure PostgreSQL too\n");
    }
    benchmark::Initialize(&argc, argv);
    ResumenPuestos resumen;
    benchmark::RunSpecifiedBenchmarks(&resumen);
    benchmark::Shutdown();
    return 0;
}
