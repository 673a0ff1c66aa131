// The texts the data sheet shows for each kind of column: numbers with the
// regional decimal separator, money, bit, dates, fixed and long texts, and
// Null as an empty cell, through the grid's data source and through the
// sheet's own paged statement.

#include "data/DB_Dll.h"
#include "grid/FuenteRecordset.h"
#include "grid/VmDbGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FlexGrid.h"
#include "support/db/TestDatabase.h"
#include "toolkit/RegionalScope.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kEsquemaTextos = QStringLiteral(
    "CREATE TABLE MA_TIPOS (ID int NOT NULL PRIMARY KEY, ENTERO int NULL, CORTO smallint NULL, BYTE tinyint NULL, "
    "GRANDE bigint NULL, LOGICO bit NULL, SIMPLE real NULL, DOBLE float NULL, DINERO money NULL, "
    "DINERO_CHICO smallmoney NULL, FIJO decimal(12,3) NULL, FECHA datetime NULL, FECHA_CHICA smalldatetime NULL, "
    "LETRAS char(6) NULL, TEXTO varchar(40) NULL, UNICODE nvarchar(40) NULL, LARGO ntext NULL)");

const QString kValores = QStringLiteral(
    "INSERT INTO MA_TIPOS VALUES (1, 42, 7, 255, 9007199254740993, 1, 2.5, 1234.5678, 1234.5678, 12.5, 3.25, "
    "'20260315 14:30:05', '20260315 14:30', 'ab', 'Niño ñandú', N'Ünïcödé €', N'largo\ntexto');"
    "INSERT INTO MA_TIPOS VALUES (2, -2147483648, -32768, 0, -9007199254740993, 0, -0.125, -0.1, "
    "-922337203685477.5808, "
    "-214748.3648, -123456789.125, '17530101', '19000101 00:00', 'abcdef', '', N'', N'');"
    "INSERT INTO MA_TIPOS VALUES (3, 0, 0, 1, 0, 1, 100, 1e20, 0, 0.0001, 0, '20261231 23:59:59.997', "
    "'20790606 23:59', ' x', ' a  b', N' y', N'x');"
    "INSERT INTO MA_TIPOS (ID) VALUES (4)");

using Fila = QStringList;

class TextosCeldas : public ::testing::Test {
protected:
    TextosCeldas() : base(kEsquemaTextos)
    {
        base.connection()->Execute(kValores);
        DB_Dll& db = gBaseDatos();
        db.setgCnn(base.connection());
        db.gEsAdmin = true;
        db.gProveedor = QStringLiteral("SQLOLEDB");
    }
    ~TextosCeldas() override { gBaseDatos().setgCnn(nullptr); }

    // Every data row of a grid, from the first data column on.
    static std::vector<Fila> filas(const ui::FlexGrid& g, int desde)
    {
        std::vector<Fila> r;
        for (int f = g.FixedRows(); f < g.Rows(); ++f) {
            Fila fila;
            for (int c = desde; c < g.Cols(); ++c)
                fila << g.TextMatrix(f, c);
            r.push_back(fila);
        }
        return r;
    }

    // The rows as the grid shows them through its data source.
    std::vector<Fila> mostradas()
    {
        auto rs = ado::Recordset::create();
        rs->Open(QStringLiteral("SELECT * FROM MA_TIPOS ORDER BY ID"), base.connection(), ado::adOpenForwardOnly,
                 ado::adLockReadOnly);
        ui::FlexGrid g(nullptr);
        grid::FuenteRecordset fuente(*rs);
        g.setDataSource(fuente);
        rs->Close();
        return filas(g, 0);
    }

    ui::DialogScript sinPersonas;
    testsupport::TestDatabase base;
};

void comparar(const std::vector<Fila>& vistas, const std::vector<Fila>& esperadas)
{
    ASSERT_EQ(vistas.size(), esperadas.size());
    for (std::size_t f = 0; f < vistas.size(); ++f) {
        ASSERT_EQ(vistas[f].size(), esperadas[f].size()) << "fila " << f + 1;
        for (qsizetype c = 0; c < vistas[f].size(); ++c)
            EXPECT_EQ(vistas[f][c], esperadas[f][c]) << "fila " << f + 1 << ", columna " << c;
    }
}

// The cells of rows 1 to 4, column by column: ENTERO to LARGO; the grid's
// first column (the row's ordinal) and the key are left out.
std::vector<Fila> esperadas(QChar d)
{
    auto n = [d](const char* texto) { return QString::fromUtf8(texto).replace(QLatin1Char('.'), d); };
    return {
        {"42", "7", "255", "9007199254740993", "Verdadero", n("2.5"), n("1234.5678"), n("1234.5678"), n("12.5"),
         n("3.25"), "15/03/2026 14:30:05", "15/03/2026 14:30:00", "ab    ", "Niño ñandú", "Ünïcödé €", "largo\ntexto"},
        {"-2147483648", "-32768", "0", "-9007199254740993", "Falso", n("-0.125"), n("-0.1"), n("-922337203685477.5808"),
         n("-214748.3648"), n("-123456789.125"), "01/01/1753", "01/01/1900", "abcdef", "", "", ""},
        {"0", "0", "1", "0", "Verdadero", "100", "1E+20", "0", n("0.0001"), "0", "31/12/2026 23:59:59",
         "06/06/2079 23:59:00", " x    ", " a  b", " y", "x"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    };
}

// Drops the first `antes` columns of every row, and the last `despues`.
std::vector<Fila> recortar(std::vector<Fila> filas, int antes, int despues)
{
    for (Fila& f : filas)
        f = f.mid(antes, f.size() - antes - despues);
    return filas;
}

TEST_F(TextosCeldas, CadaTipoComoLoMuestraLaGrilla)
{
    comparar(recortar(mostradas(), 2, 0), esperadas(QLatin1Char(',')));
    {
        const RegionalScope punto(QLatin1Char('.'), QLatin1Char(','));
        comparar(recortar(mostradas(), 2, 0), esperadas(QLatin1Char('.')));
    }
}

// The sheet writes its date columns as day/month/year and leaves long texts
// out; the rest reads as above.
TEST_F(TextosCeldas, CadaTipoEnLaHojaDeDatos)
{
    VmDbGrid hoja(nullptr);
    hoja.setPrimaryKey(QStringLiteral("ID"));
    hoja.setPageSize(10);
    hoja.setSQL(QStringLiteral("SELECT * FROM MA_TIPOS"));
    hoja.LoadVmDBGrid();
    const std::vector<Fila> vistas = filas(*hoja.MsFlexGrid1, 0);
    std::vector<Fila> esperada = esperadas(QLatin1Char(','));
    for (Fila& f : esperada) {
        f.removeLast(); // LARGO
        for (int c : {10, 11})
            f[c] = f[c].left(10);
    }
    comparar(recortar(vistas, 2, 1), esperada);
    for (std::size_t f = 0; f < vistas.size(); ++f) {
        EXPECT_EQ(vistas[f].front(), QString::number(f + 1)) << "ordinal";
        EXPECT_EQ(vistas[f].back(), QString::number(f + 1)) << "clave";
    }
}

// A page longer than the recordset keeps in memory, shown and then replaced
// by pages of other columns and fewer rows: every cell shows its own row's
// value, Null ones empty, and nothing of the page before is left.
TEST_F(TextosCeldas, UnaPaginaLargaYLasQueLaReemplazan)
{
    constexpr int kFilas = 1500;
    auto entero = [](int i) { return i % 7 == 0 ? QString() : QString::number(i * 1000); };
    auto texto = [](int i) { return i % 5 == 0 ? QString() : QStringLiteral("T%1").arg(i); };
    auto doble = [](int i) { return QString::number(i / 4.0).replace(QLatin1Char('.'), QLatin1Char(',')); };
    QString alta;
    for (int i = 10; i < 10 + kFilas; ++i) {
        alta += QStringLiteral("%1(%2, %3, %4, %5)")
                    .arg(i % 500 == 10 ? QStringLiteral(";INSERT INTO MA_TIPOS (ID, ENTERO, TEXTO, DOBLE) VALUES ")
                                       : QStringLiteral(","))
                    .arg(i)
                    .arg(entero(i).isEmpty() ? QStringLiteral("NULL") : entero(i))
                    .arg(texto(i).isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + texto(i) + QLatin1Char('\''))
                    .arg(i / 4.0);
    }
    base.connection()->Execute(alta.mid(1));

    ui::FlexGrid g(nullptr);
    auto mostrar = [&](const QString& sql) {
        auto rs = ado::Recordset::create();
        rs->Open(sql, base.connection(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        grid::FuenteRecordset fuente(*rs);
        g.setDataSource(fuente);
        rs->Close();
    };
    mostrar(QStringLiteral("SELECT ID, ENTERO, TEXTO, DOBLE FROM MA_TIPOS WHERE ID >= 10 ORDER BY ID"));
    std::vector<Fila> esperada;
    for (int i = 10; i < 10 + kFilas; ++i)
        esperada.push_back({QString(), QString::number(i), entero(i), texto(i), doble(i)});
    comparar(filas(g, 0), esperada);

    mostrar(QStringLiteral("SELECT TEXTO, ID FROM MA_TIPOS WHERE ID >= 10 ORDER BY ID DESC"));
    esperada.clear();
    for (int i = 10 + kFilas - 1; i >= 10; --i)
        esperada.push_back({QString(), texto(i), QString::number(i)});
    comparar(filas(g, 0), esperada);

    mostrar(QStringLiteral("SELECT LETRAS, FECHA FROM MA_TIPOS WHERE ID < 3 ORDER BY ID"));
    comparar(filas(g, 0), {{QString(), "ab    ", "15/03/2026 14:30:05"}, {QString(), "abcdef", "01/01/1753"}});
}

} // namespace
