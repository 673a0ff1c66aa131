// Look-ups over a customers' table of 100,000 accounts (ZELTO_BENCH_ROWS): the whole look-up
// (mask record, statement, dialog load of the first rows, unload) next to
// the bare query reading the same rows, and the type-ahead on a loaded list.
//
// With ZELTO_TEST_SERVER naming a PostgreSQL server the same accounts are
// made there too, and the customers' look-up is measured against the same
// query written for PostgreSQL and read through bare ODBC calls; the ratios
// (the program against bare ODBC) are printed after the runs.

#include "BareOdbc.h"
#include "BenchRows.h"
#include "RatioReport.h"

#include "data/DB_Dll.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/InicioConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace bench;

// Filled 500 at a time: a size that is not a multiple of 500 is rounded up.
const int kCuentas = (FilasBench(100000) + 499) / 500 * 500;

struct Base {
    QTemporaryDir carpeta;
    ado::ConnectionPtr cn;

    Base()
    {
        const QString ruta = carpeta.filePath(QStringLiteral("bench.db"));
        cn = ado::Connection::create();
        cn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;Create=yes;").arg(ruta));
        QFile esquema(QStringLiteral(ZELTO_SOURCE_DIR "/db/schema.sql"));
        esquema.open(QIODevice::ReadOnly);
        cn->Execute(QString::fromUtf8(esquema.readAll()));
        cn->Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
        cn->BeginTrans();
        for (int desde = 0; desde < kCuentas; desde += 500) {
            QString cuentas
                = QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES ");
            QString adic = QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ");
            for (int i = desde; i < desde + 500; ++i) {
                const QString codigo = QStringLiteral("112%1").arg(i, 7, 10, QLatin1Char('0'));
                const QString sep = i == desde ? QString() : QStringLiteral(",");
                cuentas += sep
                    + QStringLiteral("('%1', 'Empresa %2 S.A.', 0, 0)").arg(codigo).arg(qint64(i) * 7919 % kCuentas);
                adic += sep + QStringLiteral("('%1', 'Contacto %2')").arg(codigo).arg(i % 977);
            }
            cn->Execute(cuentas);
            cn->Execute(adic);
        }
        cn->CommitTrans();
        gBaseDatos().setgCnn(cn);
        gBaseDatos().gEsAdmin = true;
    }
};

// The embedded database, made on first use; the look-ups' connection from then on.
Base& base()
{
    static Base b;
    gBaseDatos().setgCnn(b.cn);
    return b;
}

const QString kConsultaMascara = QStringLiteral(
    "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL");

// The customers' look-up as a window opens it: the service, the mask file,
// the dialog, on the current connection.
void ConsultarClientes(benchmark::State& state, const QString& carpeta)
{
    Lib_ClsCons3 servicio;
    lookup::prepararConsultas(servicio, carpeta, QString());
    int filas = 0;
    for (auto _ : state) {
        ui::DialogScript script;
        script.window([&](QWidget& w) {
            auto& d = dynamic_cast<Lib_FrmCons3&>(w);
            filas = d.ListView1()->topLevelItemCount();
            d.CmdCancelar_Click();
        });
        servicio.CampoDevuelto = QStringLiteral("CODIGO");
        servicio.ConsultaSearch(QStringLiteral("VT_CLIENTES"));
    }
    state.counters["filas"] = filas;
}

void BM_ConsultaClientes(benchmark::State& state)
{
    ConsultarClientes(state, base().carpeta.path());
}
BENCHMARK(BM_ConsultaClientes)->Unit(benchmark::kMillisecond);

// The look-up's statement through the program's recordset, every field of
// every row read.
void LeerConsulta(benchmark::State& state, const ado::ConnectionPtr& cn)
{
    int filas = 0;
    for (auto _ : state) {
        auto rs = ado::Recordset::create();
        rs->Open(kConsultaMascara, cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        filas = 0;
        const ado::Fields campos = rs->fields();
        while (!rs->EOF_()) {
            for (int i = 0; i < campos.Count(); ++i)
                benchmark::DoNotOptimize(campos.Item(i).Value());
            ++filas;
            rs->MoveNext();
        }
        rs->Close();
    }
    state.counters["filas"] = filas;
}

void BM_ConsultaDesnuda(benchmark::State& state)
{
    LeerConsulta(state, base().cn);
}
BENCHMARK(BM_ConsultaDesnuda)->Unit(benchmark::kMillisecond);

// Type-ahead on the loaded list: a text that only the last rows match.
void BM_BusquedaAlTipear(benchmark::State& state)
{
    base();
    Lib_FrmCons3 d;
    d.SQL = kConsultaMascara;
    d.Form_Load();
    const QString ultimo = d.ListView1()->topLevelItem(d.ListView1()->topLevelItemCount() - 1)->text(0);
    bool alterna = false;
    for (auto _ : state) {
        d.CmbSearch(0)->setEditText(alterna ? ultimo : ultimo.left(ultimo.size() - 1));
        alterna = !alterna;
    }
}
BENCHMARK(BM_BusquedaAlTipear)->Unit(benchmark::kMicrosecond);

// ---- The same look-up on a PostgreSQL server -------------------------------------------

// The schema and the setting through the program's connection; the accounts
// and their additional rows by two bare statements (loading is set-up).
struct BaseServidorConsultas {
    QTemporaryDir carpeta;
    BaseServidor base{*ServidorPrueba(), QStringLiteral("zelto_lookup")};

    BaseServidorConsultas()
    {
        QFile esquema(QStringLiteral(ZELTO_SOURCE_DIR "/db/schema.sql"));
        esquema.open(QIODevice::ReadOnly);
        base.cn->Execute(QString::fromUtf8(esquema.readAll()));
        base.cn->Execute(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '112')"));
        const QString codigo = QStringLiteral("'112' || lpad(i::text, 7, '0')");
        EjecutarDesnudo(
            *base.desnuda,
            QStringLiteral("INSERT INTO \"MA_CUENTAS\" (\"Codigo\", \"Descripcion\", \"Titulo\", \"Dada_De_Baja\") "
                           "SELECT %1, 'Empresa ' || (i::bigint * 7919) % %2 || ' S.A.', 0, 0 "
                           "FROM generate_series(0, %2 - 1) AS i")
                .arg(codigo)
                .arg(kCuentas));
        EjecutarDesnudo(*base.desnuda,
                        QStringLiteral("INSERT INTO \"MA_CUENTASADIC\" (\"CODIGO\", \"CONTACTO\") "
                                       "SELECT %1, 'Contacto ' || i % 977 FROM generate_series(0, %2 - 1) AS i")
                            .arg(codigo)
                            .arg(kCuentas));
        EjecutarDesnudo(*base.desnuda, QStringLiteral("VACUUM ANALYZE"));
    }
};

std::unique_ptr<BaseServidorConsultas> servidor;

// The server's database, made on first use; the look-ups' connection from then on.
BaseServidorConsultas& baseServidor()
{
    if (!servidor)
        servidor = std::make_unique<BaseServidorConsultas>();
    gBaseDatos().setgCnn(servidor->base.cn);
    return *servidor;
}

void BM_ConsultaClientesServidor(benchmark::State& state)
{
    ConsultarClientes(state, baseServidor().carpeta.path());
}

void BM_ConsultaRecordsetServidor(benchmark::State& state)
{
    LeerConsulta(state, baseServidor().base.cn);
}

// The look-up's statement written for PostgreSQL, read through bare ODBC.
void BM_ConsultaOdbc(benchmark::State& state)
{
    BaseServidorConsultas& b = baseServidor();
    const QString sql = QStringLiteral("SELECT \"RAZON_SOCIAL\", \"CODIGO\", \"CONTACTO\" FROM \"VT_CLIENTES\" "
                                       "WHERE \"Dada_De_Baja\" = 0 ORDER BY \"RAZON_SOCIAL\" LIMIT 1000");
    int filas = 0;
    for (auto _ : state)
        filas = LeerDesnudo(*b.base.desnuda, sql);
    state.counters["filas"] = filas;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lookup::setLectorCfg([](const QString& clave) {
        return clave.compare(QStringLiteral("TopConsArt"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1000")
                                                                                     : QStringLiteral(" ");
    });
    benchmark::Initialize(&argc, argv);
    const bool conServidor = ServidorPrueba().has_value();
    if (conServidor) {
        benchmark::RegisterBenchmark("BM_ConsultaClientesServidor", BM_ConsultaClientesServidor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ConsultaRecordsetServidor", BM_ConsultaRecordsetServidor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ConsultaOdbc", BM_ConsultaOdbc)->Unit(benchmark::kMillisecond);
    }
    Reporte reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    if (conServidor) {
        std::printf("\nCustomers' look-up on the PostgreSQL server, against bare ODBC (same query, same rows):\n");
        Razon(reporte, "look-up / bare ODBC", "BM_ConsultaClientesServidor", "BM_ConsultaOdbc");
        Razon(reporte, "recordset / bare ODBC", "BM_ConsultaRecordsetServidor", "BM_ConsultaOdbc");
        std::printf("\nThe same look-up on the PostgreSQL server against the embedded file:\n");
        Razon(reporte, "PostgreSQL / embedded file", "BM_ConsultaClientesServidor", "BM_ConsultaClientes");
    } else {
        std::printf("\nZELTO_TEST_SERVER names no PostgreSQL server: nothing measured there\n");
    }
    gBaseDatos().setgCnn(nullptr);
    servidor.reset();
    return 0;
}
