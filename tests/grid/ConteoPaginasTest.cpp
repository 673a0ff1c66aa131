// The sheet's count and pages on a real database: the count the server
// makes for each shape of statement, the header of an empty result, and the
// rows of deep pages by a whole key and by a text key.

#include "BaseGrid.h"

#include "grid/VmDbGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "support/RealInput.h"

#include <memory>

namespace {

class ConteoPaginas : public BaseGrid {
protected:
    VmDbGrid& cargar(const QString& sql, const QString& clave = QStringLiteral("ID"))
    {
        g = std::make_unique<VmDbGrid>(nullptr);
        g->setPrimaryKey(clave);
        g->setPageSize(5);
        g->setSQL(sql);
        g->LoadVmDBGrid();
        return *g;
    }
    QStringList columna(int c) const
    {
        QStringList r;
        for (int f = 1; f < g->MsFlexGrid1->Rows(); ++f)
            r << g->MsFlexGrid1->TextMatrix(f, c);
        return r;
    }

    std::unique_ptr<VmDbGrid> g;
};

} // namespace

TEST_F(ConteoPaginas, CountsEveryShapeOfStatementOnTheServer)
{
    filas(12);
    struct Caso {
        const char* sql;
        long filas;
        long paginas;
    };
    const Caso casos[] = {
        {"SELECT * FROM MA_X", 12, 3},
        {"SELECT ID, NOMBRE FROM MA_X WHERE IMPORTE > 6", 8, 2},
        // A FROM inside a text is not the statement's FROM.
        {"SELECT ID, NOMBRE FROM MA_X WHERE NOMBRE <> ' FROM MA_X WHERE 1 = 0'", 12, 3},
        // The list decides the rows: counted as a whole.
        {"SELECT DISTINCT CODIGO, ID FROM MA_X", 12, 3},
        {"SELECT TOP 7 ID, NOMBRE FROM MA_X", 7, 2},
        {"SELECT ID, NOMBRE FROM MA_X ORDER BY NOMBRE DESC", 12, 3},
    };
    for (const Caso& c : casos) {
        cargar(QString::fromUtf8(c.sql));
        EXPECT_EQ(g->TotalRegistros(), c.filas) << c.sql;
        EXPECT_EQ(g->UltimaPagina(), c.paginas) << c.sql;
        EXPECT_EQ(g->cboPagSelect->ListCount(), c.paginas) << c.sql;
        EXPECT_EQ(g->MsFlexGrid1->Rows(), 6) << c.sql << ": the first page on show";
    }
}

TEST_F(ConteoPaginas, AnEmptyResultShowsTheStatementsFieldsOverOneEmptyRow)
{
    filas(3);
    cargar(QStringLiteral("SELECT ID, NOMBRE FROM MA_X WHERE IMPORTE > 100"));
    EXPECT_EQ(g->TotalRegistros(), 0);
    EXPECT_EQ(g->UltimaPagina(), 1);
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        1 de 1");
    ui::FlexGrid& m = *g->MsFlexGrid1;
    ASSERT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.TextMatrix(0, 1), "ID");
    EXPECT_EQ(m.TextMatrix(0, 2), "NOMBRE");
    EXPECT_EQ(m.TextMatrix(1, 1), "");
}

TEST_F(ConteoPaginas, DeepPagesHoldTheRowsAfterTheKeysOfTheEarlierPages)
{
    filas(23);
    ejecutar(QStringLiteral("DELETE FROM MA_X WHERE ID = 8"));
    // A text key never NULL, its rows written out of the key's order.
    ejecutar(QStringLiteral("CREATE TABLE MA_T (CODIGO varchar(10) NOT NULL PRIMARY KEY, NOMBRE varchar(20) NULL)"));
    for (int i = 1; i <= 12; ++i)
        ejecutar(QStringLiteral("INSERT INTO MA_T (CODIGO, NOMBRE) VALUES ('K%1', 'Nombre %2')")
                     .arg(i * 5 % 13, 2, 10, QLatin1Char('0'))
                     .arg(i));
    struct Caso {
        const char* sql;
        const char* clave;
        long paginas;
        QStringList pagina2, ultima;
    };
    const Caso casos[] = {
        {"SELECT ID, CODIGO FROM MA_X", "ID", 5, {"6", "7", "9", "10", "11"}, {"22", "23"}},
        {"SELECT CODIGO, NOMBRE FROM MA_T", "CODIGO", 3, {"K06", "K07", "K08", "K09", "K10"}, {"K11", "K12"}},
    };
    for (const Caso& c : casos) {
        cargar(QString::fromLatin1(c.sql), QString::fromLatin1(c.clave));
        EXPECT_EQ(g->UltimaPagina(), c.paginas) << c.clave;
        testsupport::click(*g->cmdSiguiente);
        EXPECT_EQ(columna(1), c.pagina2) << c.clave;
        testsupport::click(*g->cmdUltimo);
        EXPECT_EQ(g->PaginaActual(), c.paginas) << c.clave;
        EXPECT_EQ(columna(1), c.ultima) << c.clave;
    }
}
