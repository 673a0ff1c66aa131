// Pages the grid has found before, read again from where they start: the
// rows of every page stay those of the page rule (the rows whose key is not
// among the keys of the earlier pages), on the way forward, back, by jumps,
// after a new order, a filter, and rows another connection adds.

#include "BaseGrid.h"

#include "grid/CotasPagina.h"
#include "grid/VmDbGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "support/RealInput.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kPagina = 5;

class PaginasRecordadas : public BaseGrid {
protected:
    PaginasRecordadas()
    {
        // 58 rows: keys 1..60 but 8 and 33, so keys and ordinals differ.
        filas(60);
        ejecutar(QStringLiteral("DELETE FROM MA_X WHERE ID IN (8, 33)"));
        for (int i = 1; i <= 60; ++i)
            if (i != 8 && i != 33)
                claves.push_back(i);
        cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE FROM MA_X"));
    }

    void cargar(const QString& sql)
    {
        g = std::make_unique<VmDbGrid>(nullptr);
        g->setPrimaryKey(QStringLiteral("ID"));
        g->setPageSize(kPagina);
        g->setSQL(sql);
        g->LoadVmDBGrid();
    }

    // The keys of a page by the page rule over keys in the order shown.
    static QStringList esperada(const std::vector<int>& orden, long pagina)
    {
        QStringList r;
        const std::size_t desde = static_cast<std::size_t>((pagina - 1) * kPagina);
        for (std::size_t i = desde; i < orden.size() && i < desde + kPagina; ++i)
            r << QString::number(orden[i]);
        return r;
    }
    QStringList mostrada() const
    {
        QStringList r;
        for (int f = 1; f < g->MsFlexGrid1->Rows(); ++f)
            r << g->MsFlexGrid1->TextMatrix(f, 1);
        return r;
    }
    void ir(long pagina) { g->cboPagSelect->setListIndex(static_cast<int>(pagina - 1)); }
    void buscar(const QString& campo, const QString& texto)
    {
        g->CboFiltroCampo->setText(campo);
        g->txtBuscar->setText(texto);
        testsupport::activate(*g);
        g->txtBuscar->SetFocus();
        testsupport::pressKey(*g->txtBuscar, Qt::Key_Return);
    }
    // Every page visited in turn shows the rows of the page rule.
    void recorrer(const std::vector<int>& orden, const std::vector<long>& paginas, const char* caso)
    {
        for (long p : paginas) {
            ir(p);
            ASSERT_EQ(g->PaginaActual(), p) << caso;
            EXPECT_EQ(mostrada(), esperada(orden, p)) << caso << ", page " << p;
        }
    }

    std::vector<int> claves;
    std::unique_ptr<VmDbGrid> g;
};

} // namespace

TEST_F(PaginasRecordadas, EveryWayToAPageShowsTheRowsOfThePageRule)
{
    ASSERT_EQ(g->UltimaPagina(), 12);
    EXPECT_EQ(mostrada(), esperada(claves, 1));
    enum class Paso { Siguiente, Anterior, Primero, Ultimo, Combo };
    struct Caso {
        Paso paso;
        long pagina;
    };
    const Caso pasos[] = {
        {Paso::Siguiente, 2},  {Paso::Combo, 10}, {Paso::Ultimo, 12}, {Paso::Combo, 10}, {Paso::Anterior, 9},
        {Paso::Siguiente, 10}, {Paso::Combo, 4},  {Paso::Primero, 1}, {Paso::Combo, 2},  {Paso::Combo, 11},
    };
    for (const Caso& c : pasos) {
        switch (c.paso) {
        case Paso::Siguiente: testsupport::click(*g->cmdSiguiente); break;
        case Paso::Anterior: testsupport::click(*g->cmdAnterior); break;
        case Paso::Primero: testsupport::click(*g->cmdPrimero); break;
        case Paso::Ultimo: testsupport::click(*g->cmdUltimo); break;
        case Paso::Combo: ir(c.pagina); break;
        }
        ASSERT_EQ(g->PaginaActual(), c.pagina);
        EXPECT_EQ(mostrada(), esperada(claves, c.pagina)) << "page " << c.pagina;
    }
    // A page shown before is read from where it starts, skipping nothing.
    ir(10);
    EXPECT_TRUE(g->UltimaSentencia().contains(QStringLiteral("NOT IN (SELECT TOP 0 ID")))
        << g->UltimaSentencia().toStdString();
    EXPECT_EQ(mostrada(), esperada(claves, 10));
}

TEST_F(PaginasRecordadas, ANewOrderOrAFilterGivesThePagesOfThatOrderAndFilter)
{
    ir(10); // pages found in the key's order, which the next cases must not reuse
    std::vector<int> descendente(claves.rbegin(), claves.rend());
    std::vector<int> porNombre = claves;
    std::sort(porNombre.begin(), porNombre.end(),
              [](int a, int b) { return QString::number(a) < QString::number(b); }); // "Nombre 1", "Nombre 10", ...
    std::vector<int> conUno;
    std::copy_if(claves.begin(), claves.end(), std::back_inserter(conUno), [](int k) {
        return QStringLiteral("C%1").arg(k, 3, 10, QLatin1Char('0')).contains(QLatin1Char('1'));
    });
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        const std::vector<int>& orden;
        std::vector<long> paginas;
    };
    const Caso casos[] = {
        {"key descending",
         [&] {
             g->MsFlexGrid1->setCol(1);
             testsupport::click(*g->ImgOrdenDesc);
         },
         descendente,
         {2, 10, 12, 10, 2, 1}},
        {"name ascending",
         [&] {
             g->MsFlexGrid1->setCol(3);
             testsupport::click(*g->ImgOrdenAsc);
         },
         porNombre,
         {2, 10, 12, 10, 1}},
        {"natural, filtered by code",
         [&] {
             testsupport::click(*g->ImgOrdenN);
             buscar(QStringLiteral("CODIGO"), QStringLiteral("1"));
         },
         conUno,
         {2, 3, 1, 3, 2}},
    };
    for (const Caso& c : casos) {
        c.accion();
        recorrer(c.orden, c.paginas, c.nombre);
    }
}

TEST_F(PaginasRecordadas, AStatementsOwnConditionHoldsOnEveryPage)
{
    // IMPORTE = ID * 1.5 > 30: keys 21 and up, 33 missing.
    cargar(QStringLiteral("SELECT ID, CODIGO, NOMBRE FROM MA_X WHERE IMPORTE > 30"));
    std::vector<int> mayores;
    std::copy_if(claves.begin(), claves.end(), std::back_inserter(mayores), [](int k) { return k > 20; });
    ASSERT_EQ(g->UltimaPagina(), 8);
    recorrer(mayores, {2, 7, 8, 7, 3, 2, 1}, "own condition");
    buscar(QStringLiteral("CODIGO"), QStringLiteral("4"));
    std::vector<int> conCuatro;
    std::copy_if(mayores.begin(), mayores.end(), std::back_inserter(conCuatro),
                 [](int k) { return QString::number(k).contains(QLatin1Char('4')); });
    recorrer(conCuatro, {2, 3, 2, 1, 3}, "own condition and a filter");
}

TEST_F(PaginasRecordadas, RowsAnotherConnectionAddsBeforeAPageAreCountedAtTheRefresh)
{
    recorrer(claves, {2, 10, 11}, "before");
    const ado::ConnectionPtr otra = base.openAnother();
    otra->Execute(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (8, 'C008', 'Nombre 8')"));
    otra->Execute(QStringLiteral("INSERT INTO MA_X (ID, CODIGO, NOMBRE) VALUES (33, 'C033', 'Nombre 33')"));
    otra->Close();
    claves.clear();
    for (int i = 1; i <= 60; ++i)
        claves.push_back(i);
    testsupport::clickToolBar(*g->Toolbar1, *g->Toolbar1->Button(QStringLiteral("ACTUALIZAR")).action());
    EXPECT_EQ(g->TotalRegistros(), 60);
    recorrer(claves, {10, 11, 2, 12, 10}, "after the refresh");
}

TEST(LiteralEntero, OnlyWholeNumbersBecomeKeyLiterals)
{
    struct Caso {
        QString texto;
        std::optional<QString> literal;
    };
    const Caso casos[] = {
        {QStringLiteral("42"), QStringLiteral("42")},
        {QStringLiteral(" -7 "), QStringLiteral("-7")},
        {QStringLiteral("123456789012345678"), QStringLiteral("123456789012345678")},
        {QStringLiteral("1234567890123456789"), std::nullopt},
        {QStringLiteral("4.5"), std::nullopt},
        {QStringLiteral("1e3"), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("1 OR 1=1"), std::nullopt},
        {QStringLiteral("7'--"), std::nullopt},
        {QString::fromUtf8("\u0661\u0662"), std::nullopt}, // digits of another script
    };
    for (const Caso& c : casos)
        EXPECT_EQ(grid::LiteralEntero(c.texto), c.literal) << c.texto.toStdString();
}
