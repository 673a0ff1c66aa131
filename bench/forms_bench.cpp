// The activities window on a catalogue of a million codes: Enter on a code
// that exists (the row is shown), on a new code, and the reset with its key
// proposal ("CANCELAR"). Compare each with the plain indexed search of the
// same key.

#include "QtBenchMain.h"
#include "data/DB_Dll.h"
#include "forms/catalogs/FrmActividades.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SharedForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kMillion = 1000000;

// Uses the global connection, which the window reads. The table, view and million rows are made
// only while that connection is not yet open.
DB_Dll& base()
{
    static QTemporaryDir carpeta;
    DB_Dll& db = gBaseDatos();
    if (db.gCnn()->State() != ado::adStateOpen) {
        // Set before opening, so the variable names the temporary folder when the connection
        // opens.
        qputenv("ZELTO_HOME", carpeta.path().toUtf8());
        db.gServidor = QStringLiteral("sqlite");
        db.gDBName = carpeta.filePath(QStringLiteral("catalogos.db"));
        db.gExtended = QStringLiteral("Create=yes;");
        db.OpenServerADODB(false, ado::adUseClient, QString(), false);
        db.gEsAdmin = true;
        const ado::ConnectionPtr& c = db.gCnn();
        c->Execute(QStringLiteral("CREATE TABLE TA_CATEGORIA (IdCategoria int NOT NULL PRIMARY KEY, "
                                  "Descripcion varchar(30) NULL)"));
        // The yardstick searches this view, by its lower-case name.
        c->Execute(QStringLiteral("CREATE VIEW V_TA_CATEGORIA AS SELECT IdCategoria, Descripcion FROM TA_CATEGORIA"));
        c->Execute(QStringLiteral("BEGIN TRANSACTION"));
        ado::RecordsetPtr rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM TA_CATEGORIA WHERE 1=0"), c, ado::adOpenDynamic, ado::adLockOptimistic);
        // Ids run from 1 to a million. That makes 765432 an existing code and 1000001 a new one.
        for (int i = 1; i <= kMillion; ++i) {
            rs->AddNew();
            (*rs)["IdCategoria"] = vb::Variant(i);
            (*rs)["Descripcion"] = vb::Variant(QStringLiteral("Actividad %1").arg(i));
            rs->Update();
        }
        rs->Close();
        c->Execute(QStringLiteral("COMMIT TRANSACTION"));
    }
    return db;
}

FrmActividades& ventana()
{
    base();
    // One shared window instance, with base() called first so it opens on the filled catalogue.
    // Show is called on every fetch.
    FrmActividades& w = ui::SharedForm<FrmActividades>::get();
    w.Show();
    return w;
}

void enter(FrmActividades& w, const QString& clave)
{
    // Types the code into field 0 and then sends Return to the field's KeyDown handler, as a user
    // pressing Enter would.
    w.txtFields(0).setText(clave);
    int tecla = ui::vbKeyReturn;
    w.txtFields_KeyDown(0, tecla, 0);
}

void BM_EnterCodigoExistente(benchmark::State& state)
{
    FrmActividades& w = ventana();
    for (auto _ : state) {
        enter(w, QStringLiteral("765432"));
        // Read after each Enter so the flag the handler sets is kept live.
        benchmark::DoNotOptimize(w.Modifica);
    }
}

void BM_EnterCodigoNuevo(benchmark::State& state)
{
    FrmActividades& w = ventana();
    for (auto _ : state) {
        enter(w, QStringLiteral("1000001"));
        benchmark::DoNotOptimize(w.Nuevo);
    }
}

void BM_CancelarYProponer(benchmark::State& state)
{
    FrmActividades& w = ventana();
    // Runs the same command the reset sends, each iteration, including its key proposal.
    for (auto _ : state)
        w.UtilKor1_Comando(QStringLiteral("CANCELAR"));
}

// The yardstick: one indexed search of the same key.
void BM_BusquedaIndexada(benchmark::State& state)
{
    DB_Dll& db = base();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ExisteEnTabla(QStringLiteral("v_ta_categoria"), QString(), QString(), nullptr, {},
                                                  QStringLiteral("IdCategoria = 765432")));
}

// Registered first, so the yardstick's time is reported before the window's.
BENCHMARK(BM_BusquedaIndexada)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterCodigoExistente)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterCodigoNuevo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CancelarYProponer)->Unit(benchmark::kMicrosecond);

} // namespace

ZELTO_QT_BENCHMARK_MAIN()
