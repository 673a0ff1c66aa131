// The company import on a generated "Empresa.txt" of 100,000 companies: the
// import window reads the file, checks every value against its column,
// looks the province up by name and stores each company with its
// additional row in its own savepoint, committing in groups, with the tick
// strip painted as it goes. Bare SQLite inserts the same rows with two
// prepared statements in one transaction, on the same schema and with the
// embedded engine's pragmas (WAL, synchronous FULL, foreign keys). The
// program prints the import's companies per second as a ratio of the bare
// rate.
//
// With a PostgreSQL server named by ZELTO_TEST_SERVER ("pg:HOST:PORT", user
// zelto, as scripts/test starts it) the same import runs on a database of
// its own there too, against bare ODBC: the same rows through two prepared
// statements with bound parameters in one transaction.
//
// ZELTO_BENCH_ROWS changes the number of companies.

#include "BareSqlite.h"
#include "BenchRows.h"

#include "data/DB_Dll.h"
#include "import/frmZeltoInterface.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Statement.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

const char* const kProvincias[] = {"Buenos Aires", "Córdoba", "Santa Fe", "Mendoza", "Salta", "Chubut"};
constexpr int kCantidadProvincias = 6;

int Registros()
{
    return bench::FilasBench(100000);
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

// The values of company i, in the order of the file's fields that are used.
struct Empresa {
    QString codigo, nombre, calle, cpostal, localidad, provincia, telefono, fax, mail, observaciones, documento;
};

Empresa Datos(int i)
{
    const QString n = QString::number(i);
    return {QStringLiteral("11201") + n.rightJustified(4, QLatin1Char('0')),
            QStringLiteral("Empresa %1 S.A.").arg(n),
            QStringLiteral("Calle %1").arg(i % 3000),
            QString::number(1000 + i % 8000),
            QStringLiteral("Localidad %1").arg(i % 700),
            QString::fromUtf8(kProvincias[i % kCantidadProvincias]),
            QStringLiteral("011-4%1").arg(n),
            QStringLiteral("011-5%1").arg(n),
            QStringLiteral("e%1@correo.com.ar").arg(n),
            QStringLiteral("Cliente importado %1").arg(n),
            QStringLiteral("30-%1-5").arg(n)};
}

std::vector<Empresa> Empresas(int n)
{
    std::vector<Empresa> empresas;
    empresas.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        empresas.push_back(Datos(i));
    return empresas;
}

// The additional row as the bare inserts write it, the province by its
// code: code, street, postcode, town, province, phone, fax, e-mail,
// remarks, document.
constexpr int kColumnasAdicionales = 10;
using Adicional = std::array<QString, kColumnasAdicionales>;
Adicional Adicionales(const Empresa& e, int i)
{
    return {e.codigo,   e.calle, e.cpostal, e.localidad,     QStringLiteral("P%1").arg(i % kCantidadProvincias),
            e.telefono, e.fax,   e.mail,    e.observaciones, e.documento};
}

void Tasa(benchmark::State& state, int n)
{
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["records_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}

// One company line: name, street, town, province, postcode, phone, fax,
// e-mail, six unused, document, two unused, remarks, unused, number.
QString Linea(int i)
{
    const Empresa e = Datos(i);
    return QStringList{e.nombre,    e.calle,   e.localidad, e.provincia,     e.cpostal, e.telefono,        e.fax,
                       e.mail,      QString(), QString(),   QString(),       QString(), QString(),         QString(),
                       e.documento, QString(), QString(),   e.observaciones, QString(), QString::number(i)}
        .join(QLatin1Char(','));
}

// The customers' account title and the provinces the file names.
void CargarDatosFijos(const ado::ConnectionPtr& cn)
{
    cn->Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
    for (int p = 0; p < kCantidadProvincias; ++p)
        cn->Execute(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('P%1', '%2')")
                        .arg(p)
                        .arg(QString::fromUtf8(kProvincias[p])));
}

// The schema, the provinces and the file, made once; each run works on a
// copy of the database.
const QString& Plantilla()
{
    static const QString ruta = [] {
        const QString r = Ruta(QStringLiteral("plantilla.db"));
        bench::CrearEsquema(r);
        auto cn = ado::Connection::create();
        cn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(r));
        CargarDatosFijos(cn);
        cn->Close();
        QFile archivo(Ruta(QStringLiteral("Empresa.txt")));
        archivo.open(QIODevice::WriteOnly);
        for (int i = 1; i <= Registros(); ++i)
            archivo.write((Linea(i) + QStringLiteral("\r\n")).toUtf8());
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

long Contar(sqlite3* db, const char* sql)
{
    bench::Sentencia s = bench::Preparar(db, sql);
    return sqlite3_step(s.get()) == SQLITE_ROW ? long(sqlite3_column_int64(s.get(), 0)) : -1;
}

double gImportacion = 0; // companies per second
double gDesnudo = 0;

// The window's import of the file on the fresh database the connection
// string `base` gives; every company stored whole, each with the province
// found by name.
void Importar(benchmark::State& state, const std::function<QString()>& base)
{
    const int n = Registros();
    Plantilla(); // the file
    for (auto _ : state) {
        state.PauseTiming();
        auto cn = ado::Connection::create();
        cn->Open(base());
        gBaseDatos().setgCnn(cn);
        gBaseDatos().gEsAdmin = true;
        auto ventana = std::make_unique<frmZeltoInterface>();
        ventana->Show();
        ventana->txtRuta->setText(Ruta(QStringLiteral("Empresa.txt")));
        state.ResumeTiming();
        ventana->ImportarEmpresas();
        state.PauseTiming();
        const ado::RecordsetPtr rs = cn->Execute(
            QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS C INNER JOIN MA_CUENTASADIC A ON A.CODIGO = C.Codigo "
                           "WHERE A.PROVINCIA LIKE 'P%'"));
        const bool completas = vb::CLng(rs->fields().Item(0).Value()) == n;
        rs->Close();
        ventana.reset();
        gBaseDatos().setgCnn(nullptr);
        cn->Close();
        state.ResumeTiming();
        if (!completas) {
            state.SkipWithError("the import did not store every company");
            break;
        }
    }
    Tasa(state, n);
}

void BM_ImportarEmpresas(benchmark::State& state)
{
    Importar(state, [] {
        return QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(CopiaNueva("importacion.db"));
    });
}

void Ligar(sqlite3_stmt* s, int i, const QByteArray& texto)
{
    sqlite3_bind_text(s, i, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

void BM_InsertsSqliteDesnudo(benchmark::State& state)
{
    const int n = Registros();
    const std::vector<Empresa> empresas = Empresas(n);
    for (auto _ : state) {
        state.PauseTiming();
        bench::Sqlite db = bench::AbrirArchivo(CopiaNueva("desnudo.db"));
        // The embedded engine's own settings, so the difference is the program's work.
        bench::Ejecutar(db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        state.ResumeTiming();
        bench::Sentencia cuenta = bench::Preparar(
            db.get(), "INSERT INTO MA_CUENTAS (Codigo,Descripcion,Titulo,TipoVista) VALUES (?1,?2,0,'CL')");
        bench::Sentencia adic
            = bench::Preparar(db.get(),
                              "INSERT INTO MA_CUENTASADIC (CODIGO,CALLE,CPOSTAL,LOCALIDAD,PROVINCIA,TELEFONO,FAX,MAIL,"
                              "OBSERVACIONES,NUMERO_DOCUMENTO) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)");
        bench::Ejecutar(db.get(), "BEGIN");
        int i = 0;
        for (const Empresa& e : empresas) {
            const QByteArray codigo = e.codigo.toUtf8();
            Ligar(cuenta.get(), 1, codigo);
            Ligar(cuenta.get(), 2, e.nombre.toUtf8());
            sqlite3_step(cuenta.get());
            sqlite3_reset(cuenta.get());
            const Adicional valores = Adicionales(e, ++i);
            for (int k = 0; k < kColumnasAdicionales; ++k)
                Ligar(adic.get(), k + 1, valores[std::size_t(k)].toUtf8());
            sqlite3_step(adic.get());
            sqlite3_reset(adic.get());
        }
        bench::Ejecutar(db.get(), "COMMIT");
        state.PauseTiming();
        const bool completas
            = Contar(db.get(), "SELECT (SELECT COUNT(*) FROM MA_CUENTAS) + (SELECT COUNT(*) FROM MA_CUENTASADIC)")
            == 2L * n;
        state.ResumeTiming();
        if (!completas) {
            state.SkipWithError("the bare INSERTs did not store every row");
            break;
        }
    }
    Tasa(state, n);
}

// ---- The same on a PostgreSQL server ----------------------------------------------------

QString gServidor; // "pg:HOST:PORT", empty without a server
QString gBaseServidor;
double gImportacionServidor = 0;
double gOdbcDesnudo = 0;

QString CadenaServidor()
{
    return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=zelto;PWD=;").arg(gServidor, gBaseServidor);
}

std::unique_ptr<ado::odbc::Session> SesionDesnuda(const QString& base)
{
    const ado::odbc::ConnectionTarget t
        = ado::odbc::connectionTarget({gServidor, base, QStringLiteral("zelto"), QString()}, {});
    return ado::odbc::Session::connect(t.odbcString, 10, ado::odbc::Dialect::PostgreSql);
}

void Desnuda(ado::odbc::Session& s, const QString& sql)
{
    ado::odbc::Statement(s).execute(sql);
}

// The database with the schema and the provinces, through the program's own connection.
void CrearBaseServidor()
{
    auto cn = ado::Connection::create();
    cn->Open(CadenaServidor() + QStringLiteral("Create=yes;"));
    QFile f(QStringLiteral(ZELTO_SOURCE_DIR "/db/schema.sql"));
    f.open(QIODevice::ReadOnly);
    cn->Execute(QString::fromUtf8(f.readAll())); // the server engine runs it batch by batch, at its GO lines
    CargarDatosFijos(cn);
    cn->Close();
}

void VaciarServidor()
{
    auto s = SesionDesnuda(gBaseServidor);
    Desnuda(*s, QStringLiteral("DELETE FROM \"MA_CUENTASADIC\""));
    Desnuda(*s, QStringLiteral("DELETE FROM \"MA_CUENTAS\""));
    Desnuda(*s, QStringLiteral("VACUUM ANALYZE"));
}

long ContarServidor(const char* sql)
{
    auto s = SesionDesnuda(gBaseServidor);
    ado::odbc::Statement st(*s);
    st.execute(QString::fromLatin1(sql));
    const std::vector<ado::Row> filas = st.rows(st.columns());
    return filas.empty() ? -1 : long(filas.front().front().intValue());
}

void BM_ImportarEmpresasServidor(benchmark::State& state)
{
    Importar(state, [] {
        VaciarServidor();
        return CadenaServidor();
    });
}

// A prepared statement whose parameters are texts bound from buffers.
class Preparada {
public:
    Preparada(ado::odbc::Session& s, const QString& sql, int parametros)
        : sesion_(s), st_(s.newStatement()), valores_(std::size_t(parametros)), largos_(std::size_t(parametros))
    {
        std::u16string texto = sql.toStdU16String();
        sesion_.check(SQLPrepareW(st_.get(), reinterpret_cast<SQLWCHAR*>(texto.data()), SQLINTEGER(texto.size())),
                      SQL_HANDLE_STMT, st_.get());
        for (int i = 0; i < parametros; ++i) {
            valores_[std::size_t(i)].resize(256);
            sesion_.check(SQLBindParameter(st_.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                           255, 0, valores_[std::size_t(i)].data(), SQLLEN(256 * sizeof(char16_t)),
                                           &largos_[std::size_t(i)]),
                          SQL_HANDLE_STMT, st_.get());
        }
    }
    void Poner(int i, const QString& v)
    {
        std::u16string& b = valores_[std::size_t(i)];
        const qsizetype k = std::min<qsizetype>(v.size(), 255);
        std::copy(v.utf16(), v.utf16() + k, b.begin());
        largos_[std::size_t(i)] = SQLLEN(k * qsizetype(sizeof(char16_t)));
    }
    void Ejecutar() { sesion_.check(SQLExecute(st_.get()), SQL_HANDLE_STMT, st_.get()); }

private:
    ado::odbc::Session& sesion_;
    ado::odbc::Handle st_;
    std::vector<std::u16string> valores_;
    std::vector<SQLLEN> largos_;
};

void BM_InsertsOdbcDesnudo(benchmark::State& state)
{
    const int n = Registros();
    const std::vector<Empresa> empresas = Empresas(n);
    for (auto _ : state) {
        state.PauseTiming();
        VaciarServidor();
        auto s = SesionDesnuda(gBaseServidor);
        state.ResumeTiming();
        s->setAutocommit(false);
        Preparada cuenta(*s,
                         QStringLiteral("INSERT INTO \"MA_CUENTAS\" (\"Codigo\",\"Descripcion\",\"Titulo\","
                                        "\"TipoVista\") VALUES (?,?,0,'CL')"),
                         2);
        Preparada adic(*s,
                       QStringLiteral("INSERT INTO \"MA_CUENTASADIC\" (\"CODIGO\",\"CALLE\",\"CPOSTAL\","
                                      "\"LOCALIDAD\",\"PROVINCIA\",\"TELEFONO\",\"FAX\",\"MAIL\","
                                      "\"OBSERVACIONES\",\"NUMERO_DOCUMENTO\") VALUES (?,?,?,?,?,?,?,?,?,?)"),
                       10);
        int i = 0;
        for (const Empresa& e : empresas) {
            cuenta.Poner(0, e.codigo);
            cuenta.Poner(1, e.nombre);
            cuenta.Ejecutar();
            const Adicional valores = Adicionales(e, ++i);
            for (int k = 0; k < kColumnasAdicionales; ++k)
                adic.Poner(k, valores[std::size_t(k)]);
            adic.Ejecutar();
        }
        s->endTransaction(true);
        state.PauseTiming();
        const bool completas
            = ContarServidor("SELECT (SELECT COUNT(*) FROM \"MA_CUENTAS\") + (SELECT COUNT(*) FROM \"MA_CUENTASADIC\")")
            == 2L * n;
        state.ResumeTiming();
        if (!completas) {
            state.SkipWithError("the bare ODBC INSERTs did not store every row");
            break;
        }
    }
    Tasa(state, n);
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
            const std::string nombre = r.benchmark_name();
            if (nombre.find("ImportarEmpresasServidor") != std::string::npos)
                gImportacionServidor = it->second.value;
            else if (nombre.find("ImportarEmpresas") != std::string::npos)
                gImportacion = it->second.value;
            else if (nombre.find("OdbcDesnudo") != std::string::npos)
                gOdbcDesnudo = it->second.value;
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
    gServidor = qEnvironmentVariable("ZELTO_TEST_SERVER");
    if (gServidor.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive)) {
        gBaseServidor = QStringLiteral("zelto_ibench_%1").arg(QCoreApplication::applicationPid());
        CrearBaseServidor();
        BENCHMARK(BM_ImportarEmpresasServidor)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
        BENCHMARK(BM_InsertsOdbcDesnudo)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    } else {
        std::printf("import_bench: ZELTO_TEST_SERVER is not set; the server part is left out\n");
    }
    benchmark::Initialize(&argc, argv);
    Tasas informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    if (!gBaseServidor.isEmpty()) {
        auto admin = SesionDesnuda(QStringLiteral("postgres"));
        Desnuda(*admin, QStringLiteral("DROP DATABASE IF EXISTS ") + gBaseServidor + QStringLiteral(" WITH (FORCE)"));
    }
    if (gImportacionServidor > 0 && gOdbcDesnudo > 0)
        std::printf("import on PostgreSQL: %.0f companies/s, bare ODBC (prepared, one transaction): %.0f companies/s, "
                    "ratio import/bare = %.3f\n",
                    gImportacionServidor, gOdbcDesnudo, gImportacionServidor / gOdbcDesnudo);
    if (gImportacion > 0 && gDesnudo > 0)
        std::printf("import: %.0f companies/s, bare SQLite (prepared, one transaction): %.0f companies/s, "
                    "ratio import/bare = %.3f (goal 0.3)\n",
                    gImportacion, gDesnudo, gImportacion / gDesnudo);
    return 0;
}
