/*
 * Tests how a flat list of codes becomes a tree, each code hanging under the nearest earlier code
 * that begins it, and how a node's text splits into code and description.
 */
#include "lookup/ArbolCodigos.h"

#include "ImprimirQt.h"
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// "code>parent code" for every node but the root ("" is the root).
QStringList forma(const std::vector<lookup::NodoArbol>& nodos)
{
    QStringList r;
    // Index 0 is the root and is skipped; mid(1) drops the first character of each key, which
    // turns the root's key A into an empty parent.
    for (std::size_t i = 1; i < nodos.size(); ++i)
        r << nodos[i].clave.mid(1) + QLatin1Char('>') + nodos[nodos[i].padre].clave.mid(1);
    return r;
}

std::vector<lookup::FilaArbol> filas(std::initializer_list<const char*> codigos)
{
    std::vector<lookup::FilaArbol> f;
    for (const char* c : codigos)
        f.push_back({QString::fromLatin1(c), QStringLiteral("d")});
    return f;
}

} // namespace

TEST(ArbolCodigos, HierarchyFollowsCodeLengths)
{
    EXPECT_EQ(forma(lookup::armarArbol(filas({"1", "11", "111", "12", "2", "21"}))),
              (QStringList{"1>", "11>1", "111>11", "12>1", "2>", "21>2"}));
    EXPECT_EQ(forma(lookup::armarArbol(filas({"1", "11", "3"}))), (QStringList{"1>", "11>1", "3>"}));
    // Neither 12 nor 123 exists, so 1234 hangs straight under 1.
    EXPECT_EQ(forma(lookup::armarArbol(filas({"1", "1234", "12345", "2"}))),
              (QStringList{"1>", "1234>1", "12345>1234", "2>"}));

    const auto raiz = lookup::armarArbol({});
    ASSERT_EQ(raiz.size(), 1u);
    EXPECT_EQ(raiz[0].texto, "Consulta...");
    EXPECT_EQ(raiz[0].clave, "A");
}

TEST(ArbolCodigos, RepeatedAndEmptyCodesAreReported)
{
    std::vector<int> repetidas;
    const auto nodos = lookup::armarArbol(filas({"1", "", "1", "2"}), &repetidas);
    // Indices of the rows left out: 1 for the empty code and 2 for the repeated 1.
    EXPECT_EQ(repetidas, (std::vector<int>{1, 2}));
    EXPECT_EQ(forma(nodos), (QStringList{"1>", "2>"}));
    EXPECT_EQ(nodos[1].texto, "1 - d");
}

TEST(ArbolCodigos, NodeTextSplitsAtTheFirstDash)
{
    QString codigo, descripcion;
    // Only the first dash splits, so the description keeps its own dash.
    lookup::partirTextoNodo("12 - Caños - PVC", codigo, descripcion);
    EXPECT_EQ(codigo, "12");
    EXPECT_EQ(descripcion, "Caños - PVC");
    lookup::partirTextoNodo("Consulta...", codigo, descripcion);
    EXPECT_EQ(codigo, "");
    EXPECT_EQ(descripcion, "Consulta...");
}
