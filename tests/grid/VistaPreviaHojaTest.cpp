// The printed sheet never cuts a value: each column is as wide as its texts,
// the page turns landscape and the sheet is drawn smaller when that makes it
// fit, and columns that still do not fit go to further pages with the
// leading columns repeated.

#include "grid/VistaPreviaHoja.h"
#include "platform/ui/DialogScript.h"

#include <QFontMetricsF>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <gtest/gtest.h>
#include <set>

namespace {

// Eighteen columns, narrow on screen, with values as a sheet of orders has
// them (the numbers that used to lose their last digit among them).
grid::HojaImpresa HojaDeDieciocho(int filas)
{
    grid::HojaImpresa hoja;
    const QStringList valores
        = {QStringLiteral("4644"),       QStringLiteral("2000"),
           QStringLiteral("112010004"),  QStringLiteral("Exposición Internacional de Maquinaria Agrícola"),
           QStringLiteral("31/12/2026"), QStringLiteral("1.234.567,89")};
    for (int c = 0; c < 18; ++c) {
        hoja.encabezados << (c == 0 ? QStringLiteral("1") : QStringLiteral("COLUMNA_%1").arg(c));
        hoja.anchos.push_back(c == 0 ? 400 : 300);
    }
    for (int r = 0; r < filas; ++r) {
        QStringList fila;
        for (int c = 0; c < 18; ++c)
            fila << (c == 0 ? QString::number(r + 1) : valores[(r + c) % valores.size()]);
        hoja.filas.push_back(fila);
    }
    return hoja;
}

struct Pagina {
    const char* nombre;
    QSizeF tamano; // points
};

TEST(DisposicionHoja, EveryCellHoldsItsWholeTextOnEveryPageSize)
{
    const grid::HojaImpresa hoja = HojaDeDieciocho(120);
    const QFontMetricsF medida(grid::LetraHoja());
    for (const Pagina& p :
         {Pagina{"portrait", {523, 770}}, Pagina{"landscape", {770, 523}}, Pagina{"narrow", {180, 300}}}) {
        SCOPED_TRACE(p.nombre);
        const grid::DisposicionHoja d = grid::DisponerHoja(hoja, p.tamano, grid::LetraHoja());
        ASSERT_EQ(d.anchos.size(), 18u);
        EXPECT_GT(d.escala, 0.0);
        EXPECT_LE(d.escala, 1.0);
        // Every text fits inside its cell, past the room kept on both sides.
        for (std::size_t k = 0; k < 18; ++k) {
            const double dentro = d.anchos[k] - 2 * d.relleno;
            const auto c = static_cast<qsizetype>(k);
            EXPECT_LE(medida.horizontalAdvance(hoja.encabezados[c]), dentro) << "header of column " << k;
            for (const QStringList& fila : hoja.filas)
                EXPECT_LE(medida.horizontalAdvance(fila[c]), dentro) << fila[c].toStdString() << " in column " << k;
            EXPECT_GE(d.anchos[k], hoja.anchos[k] / 20.0) << "never narrower than on screen";
        }
        // Every page across fits the page's width once drawn to scale, and
        // every column is on exactly one of them besides the repeated ones.
        std::set<int> vistas;
        for (const std::vector<int>& tramo : d.tramos) {
            double ancho = 0;
            for (const int k : tramo)
                ancho += d.anchos[static_cast<std::size_t>(k)];
            EXPECT_LE(ancho * d.escala, p.tamano.width() + 1e-6);
            vistas.insert(tramo.begin(), tramo.end());
        }
        EXPECT_EQ(vistas.size(), 18u) << "a column left off the pages";
        // All the rows, each block of them on every page across.
        EXPECT_GE(d.bloques * d.filasPorPagina, 120);
        EXPECT_LT((d.bloques - 1) * d.filasPorPagina, 120);
        EXPECT_LE((d.filasPorPagina + 1) * 11.25 * d.escala, p.tamano.height() + 1e-6);
    }
}

TEST(DisposicionHoja, ColumnsCarriedOverRepeatTheRowNumberAndKeepTheirOrder)
{
    const grid::HojaImpresa hoja = HojaDeDieciocho(5);
    const grid::DisposicionHoja d = grid::DisponerHoja(hoja, {180, 300}, grid::LetraHoja());
    ASSERT_GT(d.tramos.size(), 1u) << "the sheet does not fit a narrow page";
    int siguiente = 0;
    for (const std::vector<int>& tramo : d.tramos) {
        ASSERT_FALSE(tramo.empty());
        EXPECT_EQ(tramo.front(), 0) << "every page starts with the row number";
        for (const int k : tramo)
            if (k >= siguiente) {
                EXPECT_EQ(k, siguiente) << "columns in the sheet's order";
                siguiente = k + 1;
            }
    }
    EXPECT_EQ(siguiente, 18);
    EXPECT_EQ(d.paginas(), static_cast<int>(d.tramos.size()));
    EXPECT_EQ(d.columnasDe(1), d.tramos[1]);
}

TEST(DisposicionHoja, ASheetThatFitsKeepsOnePageAcrossAtFullSize)
{
    grid::HojaImpresa hoja;
    hoja.encabezados = {QStringLiteral("Código"), QStringLiteral("Nombre")};
    hoja.anchos = {1200, 3000};
    hoja.filas = {{QStringLiteral("C1"), QStringLiteral("Ana")}};
    const grid::DisposicionHoja d = grid::DisponerHoja(hoja, {523, 770}, grid::LetraHoja());
    EXPECT_EQ(d.escala, 1.0);
    ASSERT_EQ(d.tramos.size(), 1u);
    EXPECT_EQ(d.tramos[0], (std::vector<int>{0, 1}));
    EXPECT_DOUBLE_EQ(d.anchos[1], 150.0) << "the screen's width when the text is narrower";
}

// The preview itself: a sheet too wide for a portrait page is shown
// landscape, with the pages the layout gives.
TEST(VistaPrevia, AWideSheetIsShownLandscapeWithAllItsPages)
{
    const grid::HojaImpresa hoja = HojaDeDieciocho(60);
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    int paginas = 0;
    int esperadas = -1;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        auto* vista = dynamic_cast<QPrintPreviewDialog*>(&w);
        ASSERT_NE(vista, nullptr);
        orientacion = vista->printer()->pageLayout().orientation();
        auto* hojas = vista->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(hojas, nullptr);
        hojas->updatePreview();
        paginas = hojas->pageCount();
        const QRectF pagina = vista->printer()->pageRect(QPrinter::Point);
        esperadas = grid::DisponerHoja(hoja, pagina.size(), grid::LetraHoja()).paginas();
    });
    grid::VistaPreviaHoja(hoja);
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(orientacion, QPageLayout::Landscape);
    EXPECT_EQ(paginas, esperadas);
    EXPECT_GT(paginas, 1);
}

} // namespace
