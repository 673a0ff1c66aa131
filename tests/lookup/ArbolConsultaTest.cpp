/*
 * Drives the tree look-up window through Lib_ClsCons3::ConsultaSearch. Each test queues a callback
 * with DialogScript; the callback acts on the shown Lib_FrmCons3Tree and closes it. The test then
 * checks what the search returned, in ValorDevuelto or, when Checks is set, in Valores. The
 * fixture fills TA_FAMILIAS with codes whose lengths build a small hierarchy. The tests check that
 * a search leaves CampoDevuelto and Checks cleared, so both are set again before later calls.
 */
#include "EntornoConsultas.h"
#include "ImprimirQt.h"

#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TreeView.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class ArbolConsulta : public EntornoConsultas {
protected:
    // Codes 1, 11, 111, 12, 2 and 21 give three levels under 1 and one under 2.
    ArbolConsulta()
    {
        for (const char* c : {"1", "11", "111", "12", "2", "21"})
            ejecutar(
                QStringLiteral("INSERT INTO TA_FAMILIAS (IDFamilia, DESCRIPCION) VALUES ('%1', 'Familia %1')").arg(c));
    }

    static Lib_FrmCons3Tree& arbol(QWidget& w) { return dynamic_cast<Lib_FrmCons3Tree&>(w); }
    // An empty variant becomes an empty string instead of going through CStr.
    static QString texto(const vb::Variant& v) { return v.isEmpty() ? QString() : vb::CStr(v); }

    // "code>parent code" of every node under the root, in tree order.
    static QStringList forma(const Lib_FrmCons3Tree& d)
    {
        QStringList r;
        for (QTreeWidgetItemIterator it(d.TreeV()); *it; ++it) {
            // Top-level items, here only the root, have no parent and are left out.
            if ((*it)->parent())
                r << Lib_FrmCons3Tree::claveNodo(*it).mid(1) + QLatin1Char('>')
                        + Lib_FrmCons3Tree::claveNodo((*it)->parent()).mid(1);
        }
        return r;
    }

    const QString consulta = QStringLiteral("SELECT IDFamilia, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFamilia");
};

} // namespace

TEST_F(ArbolConsulta, TreeByCodeLengthAndSingleChoice)
{
    Lib_ClsCons3 s;
    s.CampoDevuelto = "IDFAMILIA";
    s.Cantidades = lookup::nuevaColeccion();
    ui::DialogScript script;
    // The callback runs on the look-up window once ConsultaSearch shows it, so the checks inside
    // happen before the search returns.
    script.window([&](QWidget& w) {
        Lib_FrmCons3Tree& d = arbol(w);
        EXPECT_EQ(d.TreeV()->topLevelItem(0)->text(0), "Consulta...");
        EXPECT_EQ(forma(d), (QStringList{"1>", "11>1", "111>11", "12>1", "2>", "21>2"}));
        // Typing frames the matching node; the match on the description ignores case.
        d.CmbSearch(0)->setEditText("familia 12"); // description match
        EXPECT_EQ(Lib_FrmCons3Tree::claveNodo(d.TreeV()->currentItem()), "A12");
        d.CmbSearch(0)->setEditText("con"); // the root's own text
        EXPECT_EQ(Lib_FrmCons3Tree::claveNodo(d.TreeV()->currentItem()), "A");
        // 21 matches the code itself, so Aceptar takes node A21.
        d.CmbSearch(0)->setEditText("21");
        d.CmdAceptar()->click();
    });
    QString campo, where;
    s.ConsultaSearch(consulta, nullptr, "", campo, where, "", true, "");
    EXPECT_EQ(texto(s.ValorDevuelto), "21");
    EXPECT_NE(s.Cantidades, nullptr); // a tree look-up leaves the quantities alone
    // The search clears the returned field name.
    EXPECT_EQ(s.CampoDevuelto, "");
}

TEST_F(ArbolConsulta, TicksCopyDownSixGenerationsAndReturnTheCodes)
{
    ejecutar("CREATE TABLE T_NIVELES (CODIGO varchar(10), DESCRIPCION varchar(20))");
    // A single chain of eight levels, each code extending the one before.
    for (const char* c : {"1", "12", "123", "1234", "12345", "123456", "1234567", "12345678"})
        ejecutar(QStringLiteral("INSERT INTO T_NIVELES VALUES ('%1', 'N%1')").arg(c));
    Lib_ClsCons3 s;
    s.CampoDevuelto = "CODIGO";
    s.Checks = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3Tree& d = arbol(w);
        d.nodo("A1")->setCheckState(0, Qt::Checked);
        EXPECT_EQ(d.nodo("A1234567")->checkState(0), Qt::Checked);    // sixth generation below
        EXPECT_EQ(d.nodo("A12345678")->checkState(0), Qt::Unchecked); // seventh keeps its state
        // Unticking A1234 clears it and the ticked nodes below it, so only 1, 12 and 123 remain in
        // the result.
        d.nodo("A1234")->setCheckState(0, Qt::Unchecked);
        d.TreeV()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        d.CmdAceptar()->click();
    });
    QString campo, where;
    s.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM T_NIVELES ORDER BY CODIGO", nullptr, "", campo, where, "", true,
                     "");
    ASSERT_NE(s.Valores, nullptr);
    EXPECT_EQ(*s.Valores, (QStringList{"1", "12", "123"}));
    // The search turns Checks off after returning the ticked values.
    EXPECT_FALSE(s.Checks);
}

TEST_F(ArbolConsulta, F5FilterCancelAndRepeatedCodes)
{
    Lib_ClsCons3 s;
    s.CampoDevuelto = "IDFAMILIA";
    s.Checks = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        Lib_FrmCons3Tree& d = arbol(w);
        d.CmbSearch(0)->setEditText("a 1");
        // F5 reruns the query filtered on the description, with the where clause inserted ahead of
        // ORDER BY.
        EntornoConsultas::teclear(d.CmbSearch(0), Qt::Key_F5);
        EXPECT_EQ(
            d.SQL,
            "SELECT IDFamilia, DESCRIPCION FROM V_TA_FAMILIAS  where Descripcion like '%a 1%' ORDER BY IDFamilia");
        // Only Familia 1, 11, 111 and 12 contain the text a 1.
        EXPECT_EQ(forma(d), (QStringList{"1>", "11>1", "111>11", "12>1"}));
        d.nodo("A11")->setCheckState(0, Qt::Checked);
        // Cancel discards the tick on A11: neither a value nor a list comes back.
        d.CmdCancelar()->click();
    });
    QString campo, where;
    s.ConsultaSearch(consulta, nullptr, "", campo, where, "", true, "");
    EXPECT_EQ(texto(s.ValorDevuelto), "");
    EXPECT_EQ(s.Valores, nullptr);

    // A code that repeats collides with its node's key: the error dialog, answer 5 skips it.
    script.answer(ui::vbIgnore);
    script.window([&](QWidget& w) {
        // Ignore skips the second 1 and goes on to add 2.
        EXPECT_EQ(forma(arbol(w)), (QStringList{"1>", "2>"}));
        arbol(w).CmdCancelar()->click();
    });
    s.ConsultaSearch("SELECT '1' AS C, 'x' AS D UNION ALL SELECT '1', 'y' UNION ALL SELECT '2', 'z'", nullptr, "",
                     campo, where, "", true, "");
    // The first search's window, then the error box, then this search's window.
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].kind, ui::DialogKind::MsgBox);

    // Any other answer keeps only the rows before the repeated one.
    script.answer(ui::vbAbort);
    script.window([&](QWidget& w) {
        // Abort stops at the repeated row, so the 2 after it is never added.
        EXPECT_EQ(forma(arbol(w)), (QStringList{"1>"}));
        arbol(w).CmdCancelar()->click();
    });
    s.ConsultaSearch("SELECT '1' AS C, 'x' AS D UNION ALL SELECT '1', 'y' UNION ALL SELECT '2', 'z'", nullptr, "",
                     campo, where, "", true, "");
}

TEST_F(ArbolConsulta, PositionsAndCostCentresAreLookedUpInTheirTables)
{
    ejecutar("INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('1', 'Planta')");
    ejecutar("INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('11', 'Piso 1')");
    ejecutar("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('7', 'Ventas')");
    Lib_ClsCons3 s;
    s.CampoDevuelto = "IDPOSICION";
    s.Checks = true;
    ui::DialogScript script;
    script.window([&](QWidget& w) {
        // Ticking 1 also ticks 11 below it, so both codes come back.
        arbol(w).nodo("A1")->setCheckState(0, Qt::Checked);
        arbol(w).CmdAceptar()->click();
    });
    QString campo, where;
    s.ConsultaSearch("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION", nullptr, "", campo, where,
                     "", true, "");
    ASSERT_NE(s.Valores, nullptr);
    EXPECT_EQ(*s.Valores, (QStringList{"1", "11"}));

    // Set again because the previous search cleared it.
    s.CampoDevuelto = "CODIGO";
    script.window([&](QWidget& w) {
        arbol(w).TreeV()->setCurrentItem(arbol(w).nodo("A7"));
        arbol(w).CmdAceptar()->click();
    });
    s.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO", nullptr, "", campo, where, "", true,
                     "");
    EXPECT_EQ(texto(s.ValorDevuelto), "7");

    s.CampoDevuelto = "CODIGO";
    script.window([&](QWidget& w) {
        arbol(w).TreeV()->setCurrentItem(arbol(w).TreeV()->topLevelItem(0)); // the root: no code
        arbol(w).CmdAceptar()->click();
    });
    s.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO", nullptr, "", campo, where, "", true,
                     "");
    // The root gives a string value that is empty, not an empty variant.
    EXPECT_EQ(s.ValorDevuelto.type(), vb::VarType::String);
    EXPECT_EQ(texto(s.ValorDevuelto), "");
}

TEST_F(ArbolConsulta, TickedRootGivesAnEmptyCodeAndOtherColumnsReturnNothing)
{
    Lib_ClsCons3 s;
    QString campo, where;
    ui::DialogScript script;
    auto tildarRaiz = [](QWidget& w) {
        arbol(w).TreeV()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        arbol(w).CmdAceptar()->click();
    };
    // The lower-case name still matches the IDFamilia column.
    s.CampoDevuelto = "idfamilia";
    s.Checks = true;
    script.window(tildarRaiz);
    s.ConsultaSearch(consulta, nullptr, "", campo, where, "", true, "");
    ASSERT_NE(s.Valores, nullptr);
    // The ticked root contributes an empty code first, followed by every node in tree order.
    EXPECT_EQ(*s.Valores, (QStringList{"", "1", "11", "111", "12", "2", "21"}));

    s.CampoDevuelto = "DESCRIPCION";
    // Set again because the previous search turned it off.
    s.Checks = true;
    script.window(tildarRaiz);
    s.ConsultaSearch(consulta, nullptr, "", campo, where, "", true, "");
    ASSERT_NE(s.Valores, nullptr);
    // With DESCRIPCION as the field, the list exists but is empty.
    EXPECT_TRUE(s.Valores->isEmpty());

    s.CampoDevuelto = "DESCRIPCION";
    script.window([&](QWidget& w) {
        arbol(w).TreeV()->setCurrentItem(arbol(w).nodo("A11"));
        arbol(w).CmdAceptar()->click();
    });
    s.ConsultaSearch(consulta, nullptr, "", campo, where, "", true, "");
    EXPECT_EQ(texto(s.ValorDevuelto), "");
    // Three windows and no error box.
    EXPECT_EQ(script.shown().size(), 3u);
}

// The tree opens with its root framed: Enter takes it (the root stands for
// no code) and closes the window; a node framed by what is typed in the
// search box is taken by Enter there.
TEST_F(ArbolConsulta, EnterTakesTheFramedNode)
{
    const struct {
        const char* tecleado;  // typed into the search box first
        const char* enmarcado; // the framed node's key
        const char* devuelto;
    } casos[] = {{"", "A", ""}, {"2", "A2", "2"}, {"familia 11", "A11", "11"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        Lib_ClsCons3 s;
        s.CampoDevuelto = "IDFAMILIA";
        // A new script for each case keeps the count of shown dialogs at one per case.
        ui::DialogScript script;
        QString enElArbol;
        bool cerrada = false;
        script.window([&](QWidget& w) {
            Lib_FrmCons3Tree& d = arbol(w);
            testsupport::activate(w);
            // The first case types nothing, which leaves the root framed.
            if (*caso.tecleado != '\0')
                testsupport::typeText(w, QString::fromLatin1(caso.tecleado));
            ui::TreeView* nodos = d.TreeV();
            // A failing ASSERT here returns only from the callback, not from the test.
            ASSERT_NE(nodos->currentItem(), nullptr) << "a node is framed";
            enElArbol = Lib_FrmCons3Tree::claveNodo(nodos->currentItem());
            testsupport::pressKey(w, Qt::Key_Return);
            // Read right after the key press, while still inside the callback.
            cerrada = !w.isVisible();
        });
        QString campo, where;
        s.ConsultaSearch(consulta, nullptr, "", campo, where, "", true, "");
        EXPECT_EQ(script.shown().size(), 1u) << "no error box";
        EXPECT_EQ(enElArbol, caso.enmarcado);
        EXPECT_TRUE(cerrada) << "Enter closed the window";
        EXPECT_EQ(texto(s.ValorDevuelto), caso.devuelto);
    }
}
