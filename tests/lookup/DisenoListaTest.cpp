/*
 * Checks the layout arithmetic of the look-up list: calcularAnchos turns column widths and an
 * available width into the scroll bar's maximum, the list and window widths and the search boxes'
 * places, and disponerLista places the list and its buttons in a window size, with or without the
 * new-search button.
 */
#include "lookup/DisenoLista.h"

#include "ImprimirQt.h"

#include <gtest/gtest.h>

TEST(DisenoLista, ScrollBarMaximumAndWindowWidth)
{
    const auto ancho = lookup::calcularAnchos({20000, 20000}, 19200);
    EXPECT_EQ(ancho.maximoBarra, 32700);
    EXPECT_DOUBLE_EQ(ancho.anchoVentana, 19200 - 480);

    // Narrow columns: 4000 + 6000 = 10000 give a list of 10360 and a window of 10640, and each box
    // starts at its column's left and is 50 narrower than the column.
    const auto angosto = lookup::calcularAnchos({4000, 6000}, 19200);
    EXPECT_EQ(angosto.maximoBarra, 6504); // (10000 + 360 + 480) * 0.6
    EXPECT_DOUBLE_EQ(angosto.anchoLista, 10360);
    EXPECT_DOUBLE_EQ(angosto.anchoVentana, 10640); // 280 wider than the list
    EXPECT_EQ(angosto.izquierdaCaja, (std::vector<int>{0, 4000}));
    EXPECT_EQ(angosto.anchoCaja, (std::vector<int>{3950, 5950}));
}

TEST(DisenoLista, ButtonsWithAndWithoutNewSearch)
{
    const auto d = lookup::disponerLista(7260, 4530, 600, 255, 1200, 1200, true);
    EXPECT_DOUBLE_EQ(d.altoFranja, 4530 - 600 - 480);
    EXPECT_DOUBLE_EQ(d.altoLista, d.altoFranja - 600 - 600);
    EXPECT_DOUBLE_EQ(d.arribaMarco, 4530 - 600 - 420);
    EXPECT_DOUBLE_EQ(d.izquierdaAceptar, 100);
    EXPECT_DOUBLE_EQ(d.izquierdaCancelar, (7260 - 1200) / 2.0);
    EXPECT_DOUBLE_EQ(d.izquierdaNueva, 7260 - 1350);

    const auto sinNueva = lookup::disponerLista(7260, 4530, 600, 255, 1200, 1200, false);
    EXPECT_DOUBLE_EQ(sinNueva.izquierdaCancelar, 7260 - 1350);

    // At 2000 wide both buttons shrink from 1200 to 600, and Cancelar sits at 2000 - 750 = 1250.
    const auto estrecha = lookup::disponerLista(2000, 4530, 600, 255, 1200, 1200, false);
    EXPECT_DOUBLE_EQ(estrecha.anchoAceptar, 600);
    EXPECT_DOUBLE_EQ(estrecha.anchoCancelar, 600);
    EXPECT_DOUBLE_EQ(estrecha.izquierdaCancelar, 2000 - 750);
}
