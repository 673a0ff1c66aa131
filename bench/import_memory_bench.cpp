// The memory of the import's reading against the size of its file: an
// "Empresa.txt" of companies with long remarks is generated at two sizes
// and read record by record as the import reads it (records ending at CR,
// fields split, NULs looked for). The counters give the file's size, the
// records read and how much the process's peak resident memory grew while
// reading: a stream keeps it flat whatever the size.
//
// ZELTO_BENCH_MB changes the larger size (200 by default).

#include "import/FuenteRegistros.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

long PicoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

QString Generar(const QTemporaryDir& carpeta, qint64 megas)
{
    const QString ruta = carpeta.filePath(QStringLiteral("Empresa.txt"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray observacion(1900, 'x');
    QByteArray linea;
    for (qint64 i = 1; archivo.size() < megas * 1024 * 1024; ++i) {
        linea = "Empresa " + QByteArray::number(i) + ",Calle " + QByteArray::number(i % 3000)
            + ",Localidad,Santa Fe,2000,011-4,011-5,e@correo.com.ar,,,,,,,20-1,,," + observacion + "\nsegunda linea,,"
            + QByteArray::number(i) + "\r\n";
        archivo.write(linea);
    }
    return ruta;
}

void BM_LeerEmpresas(benchmark::State& state)
{
    QTemporaryDir carpeta;
    const QString ruta = Generar(carpeta, state.range(0));
    long registros = 0;
    long crecimiento = 0;
    for (auto _ : state) {
        const long antes = PicoKb();
        auto fuente = importacion::AbrirFuente(importacion::Lectura::LineasHastaCr, ruta);
        importacion::Leido r;
        registros = 0;
        while (fuente->Siguiente(r))
            registros += r.vacio ? 0 : 1;
        crecimiento = PicoKb() - antes;
    }
    state.counters["file_MB"] = double(QFile(ruta).size()) / (1024 * 1024);
    state.counters["records"] = double(registros);
    state.counters["peak_growth_MB"] = double(crecimiento) / 1024;
}

int Grande()
{
    const int n = qEnvironmentVariableIntValue("ZELTO_BENCH_MB");
    return n > 0 ? n : 200;
}

} // namespace

BENCHMARK(BM_LeerEmpresas)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerEmpresas)->Arg(Grande())->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
