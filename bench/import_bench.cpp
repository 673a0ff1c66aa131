// The company import on a generated "Empresa.txt" of 100,000 companies: the
// import window reads the file and sends each record as its batch of two
// INSERTs (with the province looked up by name), pausing for window events
// and painting the tick strip between records. The same INSERT texts run
// one record at a time (autocommit, as the import sends them) through bare
// SQLite on the same schema and with the embedded engine's pragmas (WAL,
// synchronous FULL), and the program prints the import's records
// per second as a ratio of the bare rate.
//
// ZELTO_BENCH_ROWS changes the number of companies.

#include "data/DB_Dll.h"
#include "import/frmZeltoInterface.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/sqlite/SqlServerFunctions.h"
#include "platform/sqlite/SqliteHandles.h"
#include "platform/ui/TextBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

namespace {

const char* const kProvincias[] = {"Buenos Aires", "Cordoba", "Santa Fe", "Mendoza", "Salta", "Chubut"};
constexpr int kCantidadProvincias = 6;

int Registros()
{
    const int n = qEnvironmentVariableIntValue("ZELTO_BENCH_ROWS");
    return n > 0 ? n : 100000;
}

QTemporaryDir& Carpeta()
{
    static QTemporaryDir carpeta;
    return carpeta;
}

QString Ruta(const QString& nombre)
{
    return Carpeta().filePath(nombre);
}

// One company line: name, street, town, province, postcode, phone, fax,
// e-mail, six unused, document, two unused, remarks, unused, number.
QString Linea(int i)
{
    const QString n = QString::number(i);
    return QStringLiteral("Empresa %1 S.A.,Calle %2,Localidad %3,%4,%5,011-4%1,011-5%1,e%1@correo.com.ar,,,,,,,"
                          "30-%1-5,,,Cliente importado %1,,%1")
        .arg(n, QString::number(i % 3000), QString::number(i % 700),
             QString::fromLatin1(kProvincias[i % kCantidadProvincias]), QString::number(1000 + i % 8000));
}

// The two statements the import builds for line i (SQLite wants a ";"
// between the statements of a batch).
QString Lote(int i)
{
    const QString n = QString::number(i);
    const QString codigo = QStringLiteral("11201") + n.rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("\r\nINSERT INTO MA_CUENTAS (Codigo,Descripcion,Titulo,TipoVista) VALUES ('%1','Empresa %2 "
                          "S.A.',0,'CL');\r\nINSERT INTO MA_CUENTASADIC "
                          "(Codigo,CALLE,CPOSTAL,LOCALIDAD,PROVINCIA,TELEFONO,FAX,MAIL,OBSERVACIONES,NUMERO_DOCUMENTO) "
                          "VALUES ('%1','Calle %3','%4','Localidad %5','P%6','011-4%2','011-5%2','e%2@correo.com.ar',"
                          "'Cliente importado %2','30-%2-5')\r\n")
        .arg(codigo, n, QString::number(i % 3000), QString::number(1000 + i % 8000), QString::number(i % 700),
             QString::number(i % kCantidadProvincias));
}

// The schema and the provinces, made once; each run works on a copy.
const QString& Plantilla()
{
    static const QString ruta = [] {
        const QString r = Ruta(QStringLiteral("plantilla.db"));
        auto cn = ado::Connection::create();
        cn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;Create=yes;").arg(r));
        QFile esquema(QStringLiteral(ZELTO_SOURCE_DIR "/db/schema.sql"));
        esquema.open(QIODevice::ReadOnly);
        cn->Execute(QString::fromUtf8(esquema.readAll()));
        for (int p = 0; p < kCantidadProvincias; ++p)
            cn->Execute(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('P%1', '%2')")
                            .arg(p)
                            .arg(QString::fromLatin1(kProvincias[p])));
        cn->Close();
        QFile archivo(Ruta(QStringLiteral("Empresa.txt")));
        archivo.open(QIODevice::WriteOnly);
        for (int i = 1; i <= Registros(); ++i)
            archivo.write((Linea(i) + QStringLiteral("\r\n")).toLatin1());
        return r;
    }();
    return ruta;
}

QString CopiaNueva(const char* nombre)
{
    const QString copia = Ruta(QString::fromLatin1(nombre));
    QFile::remove(copia);
    QFile::remove(copia + QStringLiteral("-wal"));
    QFile::remove(copia + QStringLiteral("-shm"));
    QFile::copy(Plantilla(), copia);
    return copia;
}

// Rows of both company tables.
long Filas(sqlite3* db)
{
    sqlite3_stmt* consulta = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT COUNT(*) FROM MA_CUENTAS) + (SELECT COUNT(*) FROM MA_CUENTASADIC)", -1,
                       &consulta, nullptr);
    ado::sqlite::StmtHandle propia(consulta);
    return sqlite3_step(consulta) == SQLITE_ROW ? long(sqlite3_column_int64(consulta, 0)) : -1;
}

double gImportacion = 0; // records per second
double gDesnudo = 0;

void BM_ImportarEmpresas(benchmark::State& state)
{
    const int n = Registros();
    for (auto _ : state) {
        state.PauseTiming();
        auto cn = ado::Connection::create();
        cn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(CopiaNueva("importacion.db")));
        gBaseDatos().setgCnn(cn);
        gBaseDatos().gEsAdmin = true;
        frmZeltoInterface ventana;
        ventana.txtRuta->setText(Ruta(QStringLiteral("Empresa.txt")));
        state.ResumeTiming();
        ventana.ImportarEmpresas();
        state.PauseTiming();
        // Every company stored, each with the province found by name.
        const ado::RecordsetPtr rs = cn->Execute(QStringLiteral(
            "SELECT COUNT(*) FROM MA_CUENTAS C INNER JOIN MA_CUENTASADIC A ON A.CODIGO = C.Codigo "
            "WHERE A.PROVINCIA LIKE 'P%'"));
        const bool completas = vb::CLng(rs->fields().Item(0).Value()) == n;
        rs->Close();
        gBaseDatos().setgCnn(nullptr);
        cn->Close();
        state.ResumeTiming();
        if (!completas) {
            state.SkipWithError("the import did not store every company");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["records_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InsertsSqliteDesnudo(benchmark::State& state)
{
    const int n = Registros();
    std::vector<QByteArray> lotes;
    lotes.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        lotes.push_back(Lote(i).toUtf8());
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* crudo = nullptr;
        sqlite3_open(CopiaNueva("desnudo.db").toUtf8().constData(), &crudo);
        ado::sqlite::DbHandle db(crudo);
        ado::sqlite::registerSqlServerFunctions(crudo);
        // The embedded engine's own settings, so the difference is the program's work.
        sqlite3_exec(crudo, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        for (const QByteArray& lote : lotes)
            sqlite3_exec(crudo, lote.constData(), nullptr, nullptr, nullptr);
        state.PauseTiming();
        const bool completas = Filas(crudo) == 2L * n;
        state.ResumeTiming();
        if (!completas) {
            state.SkipWithError("the bare INSERTs did not store every row");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["records_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}

class Tasas : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto it = r.counters.find("records_per_s");
            if (it == r.counters.end())
                continue;
            if (r.benchmark_name().find("ImportarEmpresas") != std::string::npos)
                gImportacion = it->second.value;
            else
                gDesnudo = it->second.value;
        }
    }
};

} // namespace

BENCHMARK(BM_ImportarEmpresas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InsertsSqliteDesnudo)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qputenv("ZELTO_HOME", Carpeta().path().toUtf8());
    benchmark::Initialize(&argc, argv);
    Tasas informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    if (gImportacion > 0 && gDesnudo > 0)
        std::printf("import: %.0f records/s, bare SQLite: %.0f records/s, ratio import/bare = %.3f\n", gImportacion,
                    gDesnudo, gImportacion / gDesnudo);
    return 0;
}
