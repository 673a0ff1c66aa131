// How the program's costs grow with its tables: the data sheet opened
// (grid_bench), the customers' look-up (lookup_bench) and the company import
// (import_bench), each run at 10,000, 100,000 and 1,000,000 rows on the
// embedded file and, when ZELTO_TEST_SERVER names a PostgreSQL server, on
// that server. Each run is the benchmark program itself in a process of its
// own (ZELTO_BENCH_ROWS gives the size), so its peak resident memory is its
// own too. Printed after the runs: the time and memory at each size and how
// the time grows (time at the largest size / time at the smallest). The
// sheet and the look-up should stay flat; the import grows with its rows.
//
// ZELTO_SCALE_SIZES changes the sizes ("10000,100000"); the import at
// 1,000,000 rows takes minutes on a server.

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Medida {
    const char* texto;
    const char* programa;
    const char* embebido; // benchmark filter on the embedded file
    const char* servidor; // the same on the server
};

const Medida kMedidas[] = {
    {"data sheet opened", "grid_bench", "^BM_AbrirPlanilla/", "^BM_AbrirPlanillaServidor/"},
    {"customers' look-up", "lookup_bench", "^BM_ConsultaClientes$", "^BM_ConsultaClientesServidor$"},
    {"company import", "import_bench", "^BM_ImportarEmpresas/", "^BM_ImportarEmpresasServidor/"},
};

struct Resultado {
    double segundos = 0;
    double megas = 0; // peak resident memory of the run
};

std::vector<int> Tamanos()
{
    std::vector<int> tamanos;
    for (const QString& t : qEnvironmentVariable("ZELTO_SCALE_SIZES").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int n = t.trimmed().toInt(); n > 0)
            tamanos.push_back(n);
    return tamanos.empty() ? std::vector<int>{10000, 100000, 1000000} : tamanos;
}

// The environment of a run: the size, and the server only when it is measured.
std::vector<std::string> Entorno(int filas, bool enServidor)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ZELTO_BENCH_ROWS"), QString::number(filas));
    if (!enServidor)
        e.remove(QStringLiteral("ZELTO_TEST_SERVER"));
    if (!e.contains(QStringLiteral("QT_QPA_PLATFORM")))
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<std::string> r;
    for (const QString& v : e.toStringList())
        r.push_back(v.toStdString());
    return r;
}

// The time per iteration of the one benchmark of a JSON report, in seconds.
std::optional<double> Tiempo(const QString& json)
{
    QFile f(json);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonArray corridas
        = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("benchmarks")).toArray();
    for (const QJsonValue& c : corridas) {
        const QJsonObject o = c.toObject();
        if (o.value(QStringLiteral("run_type")).toString() != QLatin1String("iteration")
            || o.contains(QStringLiteral("error_message")))
            continue;
        const QString unidad = o.value(QStringLiteral("time_unit")).toString();
        const double escala = unidad == QLatin1String("ms") ? 1e-3
            : unidad == QLatin1String("us")                 ? 1e-6
            : unidad == QLatin1String("ns")                 ? 1e-9
                                                            : 1.0;
        return o.value(QStringLiteral("real_time")).toDouble() * escala;
    }
    return std::nullopt;
}

// One benchmark program run at one size, its output kept in `carpeta`.
std::optional<Resultado> Correr(const Medida& m, int filas, bool enServidor, const QTemporaryDir& carpeta)
{
    const QString nombre = QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(m.programa)).arg(filas).arg(enServidor);
    const std::string programa
        = (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(m.programa)).toStdString();
    const std::string json = carpeta.filePath(nombre + QStringLiteral(".json")).toStdString();
    const std::string salida = carpeta.filePath(nombre + QStringLiteral(".txt")).toStdString();
    const std::vector<std::string> args{programa,
                                        std::string("--benchmark_filter=") + (enServidor ? m.servidor : m.embebido),
                                        "--benchmark_out=" + json, "--benchmark_out_format=json"};
    const std::vector<std::string> entorno = Entorno(filas, enServidor);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& v : entorno)
        envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acciones, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    if (error != 0) {
        std::fprintf(stderr, "scale_bench: %s did not start (%d)\n", programa.c_str(), error);
        return std::nullopt;
    }
    int estado = 0;
    rusage uso{};
    while (wait4(pid, &estado, 0, &uso) < 0 && errno == EINTR) { }
    const std::optional<double> t = Tiempo(QString::fromStdString(json));
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || !t) {
        std::fprintf(stderr, "scale_bench: %s at %d rows gave no time; see %s\n", m.programa, filas, salida.c_str());
        return std::nullopt;
    }
    return Resultado{*t, static_cast<double>(uso.ru_maxrss) / 1024.0};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    carpeta.setAutoRemove(false); // the runs' outputs stay for a look
    const std::vector<int> tamanos = Tamanos();
    std::vector<bool> motores{false};
    if (qEnvironmentVariable("ZELTO_TEST_SERVER").startsWith(QLatin1String("pg:")))
        motores.push_back(true);
    else
        std::printf("ZELTO_TEST_SERVER names no PostgreSQL server: the embedded file only\n");

    std::printf("%-20s %-10s", "", "engine");
    for (int n : tamanos)
        std::printf(" %17d", n);
    std::printf("   last/first\n");
    for (const Medida& m : kMedidas) {
        for (const bool enServidor : motores) {
            std::vector<std::optional<Resultado>> r;
            for (int n : tamanos) {
                r.push_back(Correr(m, n, enServidor, carpeta));
            }
            std::printf("%-20s %-10s", m.texto, enServidor ? "PostgreSQL" : "SQLite");
            for (const auto& x : r) {
                if (x)
                    std::printf("  %7.3f s %4.0f MB", x->segundos, x->megas);
                else
                    std::printf(" %17s", "-");
            }
            if (r.front() && r.back() && r.front()->segundos > 0)
                std::printf("   %6.2f", r.back()->segundos / r.front()->segundos);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    std::printf("(outputs of the runs in %s)\n", qPrintable(carpeta.path()));
    return 0;
}
