// The recalculation of a supplier's article costs and purchase prices after
// its discounts change, over 10,000 generated articles of that supplier and
// as many purchase price-list rows, in a database made from db/schema.sql.
//
// BM_Recalculo runs ActualizaCostosProveedor (each run with other discounts,
// so every run writes). BM_SentenciasDesnudas runs, on bare SQLite on the
// same file, what the recalculation sends: the two reads and, per row, the
// article's update and history insert and the price-list row's update, each
// statement committing by itself as the recalculation's do. After the runs
// the ratio recalculation / bare statements is printed.

#include "BareSqlite.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "forms/companies/RecalculoPrecios.h"
#include "platform/sqlite/SqlServerFunctions.h"
#include "platform/ui/DialogScript.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace bench;

// The generator makes twice this many articles, alternating between the two suppliers, so each
// supplier gets exactly kArticulos articles. The closing report uses the same number for the
// price-list rows.
constexpr int kArticulos = 10000;

// The supplier 2101000001 with its articles and purchase price-list rows, and
// 10,000 articles of another supplier that the run must not touch.
void Generar(const QString& ruta)
{
    CrearEsquema(ruta);
    Sqlite db = AbrirArchivo(ruta);
    Ejecutar(db.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    Ejecutar(db.get(), "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('ClasePrecioListaProv', '1')");
    Ejecutar(db.get(), "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CantidadDecimalesArticulos', '2')");
    const std::string n = std::to_string(2 * kArticulos);
    // The recursive CTE counts i from 1 to 20,000. Even i go to 2101000001 and odd i to
    // 2101000002. For i = 4 the row is 'ART0000004' of 2101000001, with COSTO 1, PRECIO1 104,
    // PRECIO2 4, Dto4 4, Dto7 1, Rec1 0, PorcSeguro 0 and Impuestos 1.
    Ejecutar(db.get(),
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n
                 + ") INSERT INTO MA_ARTICULOS (IdArticulo, IdUnidad, CUENTAPROVEEDOR, COSTO, PRECIO1, PRECIO2, "
                   "Dto4, Dto7, Rec1, PorcSeguro, Impuestos) SELECT printf('ART%07d', i), 'UN', "
                   "CASE WHEN i % 2 = 0 THEN '2101000001' ELSE '2101000002' END, 1, 100 + i % 997, i % 7, "
                   "i % 5, i % 3, i % 4, i % 2, 1 FROM n");
    // Only 2101000001's articles get a row in list 'C1', so there are 10,000 rows. Each row's
    // PRECIO1 is 10 above its article's and its Dto4 is copied. The other supplier's articles have
    // no list rows at all.
    Ejecutar(db.get(),
             "INSERT INTO MA_PRECIOS (IdLista, IdArticulo, TIPOLISTA, CUENTAPROVEEDOR, PRECIO1, Dto4) "
             "SELECT 'C1', IdArticulo, 'C', CUENTAPROVEEDOR, PRECIO1 + 10, Dto4 FROM MA_ARTICULOS "
             "WHERE CUENTAPROVEEDOR = '2101000001'");
    Ejecutar(db.get(), "COMMIT");
}

// Builds the file once and points the global connection at it. The temporary folder lives as long
// as this object does.
struct Entorno {
    QTemporaryDir carpeta;
    QString ruta;
    Entorno()
    {
        ruta = carpeta.filePath(QStringLiteral("articulos.db"));
        // Set before the connection is opened, so the variable already names the temporary folder
        // when the open runs.
        qputenv("ZELTO_HOME", carpeta.path().toUtf8());
        Generar(ruta);
        DB_Dll& db = gBaseDatos();
        db.gServidor = QStringLiteral("sqlite");
        db.gDBName = ruta;
        // Opened only after Generar has committed, so the connection sees the finished file with
        // its configuration rows.
        db.OpenServerADODB(false, ado::adUseClient, QString(), false);
        db.gEsAdmin = true;
        db.gUsuario = QStringLiteral("bench");
        // Names the table where Generar wrote the two configuration rows.
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    }
};

Entorno& entorno()
{
    // Built on the first call, whichever benchmark makes it. The file is shared, so the bare
    // statements run on data already changed by the recalculation runs registered before them.
    static Entorno e;
    return e;
}

// Mean seconds per run, keyed "recalculo" and "desnudas", filled by Medir and read by main after
// all runs.
std::map<std::string, double>& Tiempos()
{
    static std::map<std::string, double> t;
    return t;
}

// Times each run with its own steady clock and passes a 1-based run number. The mean is total /
// iterations: runs of 1.2 s and 1.0 s store 1.1 s.
template <typename Trabajo>
void Medir(benchmark::State& state, const char* nombre, Trabajo trabajo)
{
    double total = 0;
    int corrida = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        trabajo(++corrida);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Tiempos()[nombre] = total / static_cast<double>(state.iterations());
}

void BM_Recalculo(benchmark::State& state)
{
    entorno();
    ui::DialogScript sinDialogos; // any dialog would fail the run
    Medir(state, "recalculo", [](int corrida) {
        DescuentosProveedor d;
        d.Codigo = QStringLiteral("2101000001");
        // Run 1 sends "11" and run 2 sends "12". The bare benchmark derives its dto1 the same way,
        // so both write the same discount per run.
        d.Dto1 = QString::number(10 + corrida);
        d.Dto2 = QStringLiteral("5");
        d.Dto3 = QStringLiteral("0");
        ActualizaCostosProveedor(d);
    });
}

void BM_SentenciasDesnudas(benchmark::State& state)
{
    // A raw connection to the same file, opened outside the timed work.
    Sqlite db = AbrirArchivo(entorno().ruta);
    Medir(state, "desnudas", [&db](int corrida) {
        const std::string dto1 = std::to_string(10 + corrida);
        // Prepared inside each timed run, so preparation counts in the time. With no BEGIN, every
        // step that writes commits by itself.
        Sentencia leer = Preparar(db.get(), "SELECT * FROM MA_ARTICULOS WHERE CUENTAPROVEEDOR = '2101000001'");
        Sentencia actualizar = Preparar(db.get(),
                                        "UPDATE MA_ARTICULOS SET COSTO = ?1, PRECIO1 = ?2, Dto1 = ?3, "
                                        "Dto2 = 5, Dto3 = 0 WHERE IdArticulo = ?4");
        Sentencia historia = Preparar(db.get(),
                                      "INSERT INTO MV_PRECIOSHIS (FECHAHORA, IDARTICULO, IDUNIDAD, COSTO, "
                                      "USUARIO, OBSERVACIONES) VALUES (datetime('now'), ?1, 'UN', ?2, "
                                      "'bench', 'Modificacion Dto.proveedor')");
        while (sqlite3_step(leer.get()) == SQLITE_ROW) {
            const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(leer.get(), 0));
            // Columns are read by position in SELECT *, so they depend on the schema's column
            // order. The cost written is a fixed 0.9 of the value read: 104 gives 93.6.
            const double precio = sqlite3_column_double(leer.get(), 8);
            sqlite3_bind_double(actualizar.get(), 1, precio * 0.9);
            sqlite3_bind_double(actualizar.get(), 2, precio);
            // SQLITE_TRANSIENT makes SQLite copy the text, because id is destroyed at the end of
            // each loop pass.
            sqlite3_bind_text(actualizar.get(), 3, dto1.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(actualizar.get(), 4, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(actualizar.get());
            // Reset before the next row so the statement can be stepped again. The next row's
            // bindings overwrite the old ones.
            sqlite3_reset(actualizar.get());
            sqlite3_bind_text(historia.get(), 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(historia.get(), 2, precio * 0.9);
            sqlite3_step(historia.get());
            sqlite3_reset(historia.get());
        }
        Sentencia listas = Preparar(db.get(),
                                    "SELECT * FROM MA_PRECIOS WHERE CUENTAPROVEEDOR = '2101000001' "
                                    "AND TIPOLISTA = 'C'");
        // Stepped once per list row and its result is discarded. It stands for the article read
        // the recalculation sends per row.
        Sentencia articulo = Preparar(db.get(), "SELECT * FROM MA_ARTICULOS WHERE IdArticulo = ?1 LIMIT 1");
        Sentencia lista = Preparar(db.get(),
                                   "UPDATE MA_PRECIOS SET COSTO = ?1, PRECIO1 = ?2, Dto1 = ?3, Dto2 = 5, "
                                   "Dto3 = 0 WHERE IdArticulo = ?4 AND CUENTAPROVEEDOR = '2101000001' "
                                   "AND TIPOLISTA = 'C'");
        while (sqlite3_step(listas.get()) == SQLITE_ROW) {
            const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(listas.get(), 1));
            const double precio = sqlite3_column_double(listas.get(), 7);
            sqlite3_bind_text(articulo.get(), 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(articulo.get());
            sqlite3_reset(articulo.get());
            sqlite3_bind_double(lista.get(), 1, precio * 0.9);
            sqlite3_bind_double(lista.get(), 2, precio);
            sqlite3_bind_text(lista.get(), 3, dto1.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(lista.get(), 4, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(lista.get());
            sqlite3_reset(lista.get());
        }
    });
}

// Exactly two runs each, so Dto1 is 11 and then 12. The registration order puts the recalculation
// first.
BENCHMARK(BM_Recalculo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SentenciasDesnudas)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The recalculation uses the ui layer, so a QApplication must exist before any benchmark. The
    // offscreen platform is chosen only when the caller set none, which lets it run without a
    // display.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& t = Tiempos();
    // Printed only when both benchmarks ran, which a filter may prevent. For example, 1500 ms /
    // 500 ms prints 3.00.
    if (t.count("recalculo") && t.count("desnudas"))
        std::printf("\nRecalculation of %d articles and %d price-list rows, recalculation / bare statements: "
                    "%.1f ms / %.1f ms = %.2f\n",
                    kArticulos, kArticulos, t.at("recalculo") * 1e3, t.at("desnudas") * 1e3,
                    t.at("recalculo") / t.at("desnudas"));
    return 0;
}
