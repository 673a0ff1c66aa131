// The utility library on the paths that run once per row or per typed
// value: reading amounts with TextoANumero (compare with VB's CCur of the
// same text) and filling a window's bound boxes from each row of a large
// table with LlenarCampos (compare with walking the rows and reading the
// same fields by hand).

#include "QtBenchMain.h"
#include "toolkit/Util.h"
#include "toolkit/UtilCampos.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Form.h"
#include "platform/variant/Conversions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kFilas = 200000;
const char* const kColumnas[] = {"Codigo", "Nombre", "Domicilio", "Importe", "Fecha", "Cantidad"};

const QStringList& textos()
{
    static const QStringList lista{QStringLiteral("1.234.567,89"), QStringLiteral("15"), QStringLiteral("-0,125"),
                                   QStringLiteral("  2500,5 "), QStringLiteral("99999,9999")};
    return lista;
}

void BM_TextoANumero(benchmark::State& state)
{
    toolkit::Util util;
    std::int64_t suma = 0;
    for (auto _ : state)
        for (const QString& t : textos())
            suma += util.TextoANumero(t).scaled;
    benchmark::DoNotOptimize(suma);
    state.SetItemsProcessed(state.iterations() * textos().size());
}
BENCHMARK(BM_TextoANumero);

void BM_CCurDeTexto(benchmark::State& state)
{
    std::int64_t suma = 0;
    for (auto _ : state)
        for (const QString& t : textos())
            suma += vb::CCur(vb::Variant(t)).scaled;
    benchmark::DoNotOptimize(suma);
    state.SetItemsProcessed(state.iterations() * textos().size());
}
BENCHMARK(BM_CCurDeTexto);

ado::ConnectionPtr base()
{
    static QTemporaryDir carpeta;
    static ado::ConnectionPtr cn;
    if (!cn) {
        cn = ado::Connection::create();
        cn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;Create=yes;")
                     .arg(carpeta.filePath(QStringLiteral("campos.db"))));
        cn->Execute(QStringLiteral("CREATE TABLE MA_FILAS (Codigo int NOT NULL PRIMARY KEY, Nombre varchar(60) NULL, "
                                   "Domicilio varchar(80) NULL, Importe money NULL, Fecha datetime NULL, "
                                   "Cantidad int NULL)"));
        cn->Execute(QStringLiteral("BEGIN TRANSACTION"));
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM MA_FILAS WHERE 1=0"), cn, ado::adOpenDynamic, ado::adLockOptimistic);
        for (int i = 0; i < kFilas; ++i) {
            rs->AddNew();
            (*rs)["Codigo"] = vb::Variant(i);
            (*rs)["Nombre"] = vb::Variant(QStringLiteral("Expositor %1").arg(i));
            (*rs)["Domicilio"] = vb::Variant(QStringLiteral("Calle %1").arg(i % 977));
            (*rs)["Importe"] = vb::Variant(vb::Currency{static_cast<std::int64_t>(i) * 125});
            (*rs)["Fecha"] = vb::Variant(QDate(2026, 1, 1).addDays(i % 365));
            (*rs)["Cantidad"] = vb::Variant(i % 50);
            rs->Update();
        }
        rs->Close();
        cn->Execute(QStringLiteral("COMMIT TRANSACTION"));
    }
    return cn;
}

struct Ventana {
    ui::Form form{QStringLiteral("frmBench"), 6000, 4000};
    toolkit::UtilCampos::Cajas cajas{QStringLiteral("txtFields")};
    Ventana()
    {
        int i = 0;
        for (const char* c : kColumnas) {
            auto* caja = new ui::TextBox(&form);
            caja->setDataField(QString::fromLatin1(c));
            cajas.add(caja, i++);
        }
    }
};

void BM_LlenarCamposPorFila(benchmark::State& state)
{
    const ado::ConnectionPtr cn = base();
    Ventana v;
    toolkit::UtilCampos campos;
    for (auto _ : state) {
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM MA_FILAS"), cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        while (!rs->EOF_()) {
            campos.LlenarCampos(v.cajas, *rs);
            rs->MoveNext();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}
BENCHMARK(BM_LlenarCamposPorFila)->Unit(benchmark::kMillisecond);

// The same walk, each field read and set into its box by hand.
void BM_RecorrerYCopiarAMano(benchmark::State& state)
{
    const ado::ConnectionPtr cn = base();
    Ventana v;
    toolkit::Util util;
    for (auto _ : state) {
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM MA_FILAS"), cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        while (!rs->EOF_()) {
            for (int i = 0; i < 6; ++i)
                v.cajas(i).setText(util.NuloATexto((*rs)[i].Value()));
            rs->MoveNext();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}
BENCHMARK(BM_RecorrerYCopiarAMano)->Unit(benchmark::kMillisecond);

} // namespace

ZELTO_QT_BENCHMARK_MAIN()
