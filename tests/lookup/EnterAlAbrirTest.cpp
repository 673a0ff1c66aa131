// Enter pressed as soon as a look-up opens, as a person does who sees the row
// they want framed at the top: the framed row is taken.

#include "EntornoConsultas.h"

#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "platform/variant/Conversions.h"
#include "support/RealInput.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

class EnterAlAbrir : public EntornoConsultas {
protected:
    EnterAlAbrir()
    {
        cuenta("11201", "Perez Hnos", "Juan");
        cuenta("11202", "Acme SA", "Ana");
        cuenta("11203", "Abedul SRL", "Luis");
        lookup::CrearMascarasConsultas(rutaMascara());
    }

    static QString texto(const vb::Variant& v) { return v.isEmpty() ? QString() : vb::CStr(v); }
    static QString enfocado(QWidget& w)
    {
        QWidget* foco = testsupport::focusedIn(w);
        return foco ? foco->metaObject()->className() + QStringLiteral(" ") + foco->objectName() : QString();
    }
};

TEST_F(EnterAlAbrir, TheListTakesTheFramedRow)
{
    Lib_ClsCons3 s;
    s.gRutaMascaraConsultas = rutaMascara();
    s.gUsarMascarasConsultas = true;
    s.CampoDevuelto = "CODIGO";
    ui::DialogScript script;
    QString enLaLista;
    QString foco;
    bool cerrada = false;
    script.window([&](QWidget& w) {
        auto& d = dynamic_cast<Lib_FrmCons3&>(w);
        testsupport::activate(w);
        ui::ListView* lista = d.ListView1();
        ASSERT_NE(lista->currentItem(), nullptr) << "a row is framed";
        enLaLista = lista->currentItem()->text(0);
        foco = enfocado(w);
        testsupport::pressKey(w, Qt::Key_Return);
        cerrada = !w.isVisible();
    });
    s.ConsultaSearch("VT_CLIENTES");
    EXPECT_TRUE(cerrada) << "Enter closed the window";
    EXPECT_EQ(enLaLista, "Abedul SRL");
    EXPECT_EQ(texto(s.ValorDevuelto), "11203") << "focus at the start: " << foco.toStdString();
}

// The tree opens with its root framed: Enter takes it (the root stands for
// no code) and closes the window; a node framed by what is typed in the
// search box is taken by Enter there.
TEST_F(EnterAlAbrir, TheTreeTakesTheFramedNode)
{
    for (const char* c : {"1", "11", "2"})
        ejecutar(QStringLiteral("INSERT INTO TA_FAMILIAS (IDFamilia, DESCRIPCION) VALUES ('%1', 'Familia %1')").arg(c));
    const struct {
        const char* tecleado;   // typed into the search box first
        const char* enmarcado;  // the framed node's key
        const char* devuelto;
    } casos[] = {{"", "A", ""}, {"2", "A2", "2"}, {"familia 11", "A11", "11"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        Lib_ClsCons3 s;
        s.CampoDevuelto = "IDFAMILIA";
        ui::DialogScript script;
        QString enElArbol;
        bool cerrada = false;
        script.window([&](QWidget& w) {
            auto& d = dynamic_cast<Lib_FrmCons3Tree&>(w);
            testsupport::activate(w);
            if (*caso.tecleado != '\0')
                testsupport::typeText(w, QString::fromLatin1(caso.tecleado));
            ui::TreeView* arbol = d.TreeV();
            ASSERT_NE(arbol->currentItem(), nullptr) << "a node is framed";
            enElArbol = Lib_FrmCons3Tree::claveNodo(arbol->currentItem());
            testsupport::pressKey(w, Qt::Key_Return);
            cerrada = !w.isVisible();
        });
        QString campo, where;
        s.ConsultaSearch("SELECT IDFamilia, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFamilia", nullptr, "", campo,
                         where, "", true, "");
        EXPECT_EQ(script.shown().size(), 1u) << "no error box";
        EXPECT_EQ(enElArbol, caso.enmarcado);
        EXPECT_TRUE(cerrada) << "Enter closed the window";
        EXPECT_EQ(texto(s.ValorDevuelto), caso.devuelto);
    }
}

} // namespace
