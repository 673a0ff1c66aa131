// The description labels of the companies window, as the codes are typed
// into their boxes with Enter on the account shown: the description found,
// each word capitalised; a blank code; a code the table has not; the price
// list of the window's kind; the supplier account's company name.

#include "EntornoEmpresa.h"

#include "data/SqlLiteral.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"

#include <QTabBar>

namespace {

class DescripcionesEmpresa : public EntornoEmpresa {
protected:
    DescripcionesEmpresa()
    {
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('UY', NULL)");
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('O''H', 'ISLA DE O''HARA')");
        ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('SL', 'SAN LUIS DEL SUR')");
        ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('BA', 'buenos aires')");
        ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (7, 'GRANDES cuentas')");
        ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V1', 'JUAN PEREZ')");
        ejecutar("INSERT INTO TA_VENDEDORES (IdVendedor, NOMBRE) VALUES ('V2', 'ana MARIA lopez')");
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, HABILITADOPARA) "
                 "VALUES ('C30', 'CONTADO 30 DIAS', 'VC')");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L1', 'A1', 'LISTA "
                 "MAYORISTA', 'V')");
        ejecutar("INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L2', 'A1', 'LISTA COMPRAS', "
                 "'C')");
        cuenta(QStringLiteral("2"), true);
        cuenta(QStringLiteral("21"), true);
        cuenta(QStringLiteral("2101"), true);
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                 "VALUES ('2101000001', '  Proveedora del NORTE sa ', 0, 'PR', 0)");
    }

    // The window with the stored customer shown, its detail on.
    FrmMaClientes2& cuentaMostrada()
    {
        FrmMaClientes2& w = ventana();
        teclear(w.txtFields(0), QStringLiteral("1102000001"));
        EXPECT_TRUE(w.Modifica);
        return w;
    }

    // The code typed over the box of the column, with Enter. The inner tab
    // that holds the box is brought forward with a click first (the
    // customers' layout hides some of them: they are shown as the
    // suppliers' layout has them).
    static void mostrar(FrmMaClientes2& w, const char* campo, const QString& codigo)
    {
        ui::TextBox& c = caja(w, QString::fromLatin1(campo));
        ui::TabStrip& pestanas = *w.SSTab3;
        for (int t = 0; t < pestanas.Tabs(); ++t) {
            if (!pestanas.Page(t)->isAncestorOf(&c))
                continue;
            pestanas.setTabVisible(t, true);
            pestanas.setTabEnabled(t, true);
            QTabBar& barra = *pestanas.tabBar();
            for (int i = 0; i < barra.count(); ++i)
                if (barra.tabText(i) == pestanas.TabCaption(t))
                    testsupport::click(barra, Qt::LeftButton, barra.tabRect(i).center());
            ASSERT_EQ(pestanas.Tab(), t) << campo;
        }
        ASSERT_TRUE(c.isVisible()) << campo;
        teclear(c, codigo);
    }

    // The description label beside the column's box.
    static ui::Label& etiqueta(FrmMaClientes2& w, const char* campo)
    {
        for (int i : w.lblDetalle.indices())
            if (w.lblDetalle(i).DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                return w.lblDetalle(i);
        throw std::runtime_error(std::string("no description label for ") + campo);
    }
    static void marcarEtiquetas(FrmMaClientes2& w, const QString& texto)
    {
        for (int i : w.lblDetalle.indices()) {
            w.lblDetalle(i).setCaption(texto);
            w.lblDetalle(i).setToolTipText(texto);
        }
    }

    static void esAvisoDeCodigo(const ui::ShownDialog& d, const QString& tabla)
    {
        EXPECT_EQ(d.prompt, QStringLiteral("CODIGO INCORRECTO Tabla:") + tabla);
        EXPECT_EQ(d.title, QStringLiteral("aviso al operador"));
        EXPECT_EQ(d.buttons, ui::vbInformation | ui::vbOKOnly);
    }
};

TEST_F(DescripcionesEmpresa, AKnownCodeShowsItsDescriptionEachWordCapitalised)
{
    FrmMaClientes2& w = cuentaMostrada();
    struct Caso {
        const char* campo;
        const char* codigo;
        const char* descripcion;
    } const casos[] = {
        {"PAIS", "SL", "San Luis Del Sur"},
        {"PAIS", "  sl ", "San Luis Del Sur"}, // blanks around the code, another letter case
        {"PAIS", "UY", ""},                    // a Null description
        {"PAIS", "O'H", "Isla De O'hara"},     // a quote inside the code stays in its literal
        {"PROVINCIA", "BA", "Buenos Aires"},
        {"idcategoria", "7", "Grandes Cuentas"}, // a V_TA_ view keyed by the box's column
        {"PAIS_FIS", "SL", "San Luis Del Sur"},  // FIS_: the table after the prefix, by CODIGO
        {"IDCOND_Cpra_Vta", "C30", "Contado 30 Dias"},
        {"IDCOND_Cpra_Vta_Vdor2", "C30", "Contado 30 Dias"}, // a numbered condition keyed as IDCOND_Cpra_Vta
        {"IDVendedor", "V1", "Juan Perez"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.codigo);
        marcarEtiquetas(w, QStringLiteral("..."));
        mostrar(w, c.campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(etiqueta(w, c.campo).Caption(), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(etiqueta(w, c.campo).ToolTipText(), QString::fromUtf8(c.descripcion));
        EXPECT_FALSE(w.HayError);
    }
    // Only the labels of the edited box's table were written.
    EXPECT_EQ(etiqueta(w, "PROVINCIA").Caption(), QStringLiteral("..."));
    EXPECT_EQ(etiqueta(w, "IDVendedor1").Caption(), QStringLiteral("..."));
}

TEST_F(DescripcionesEmpresa, ASellerOrAConditionWritesOnlyItsOwnLabel)
{
    FrmMaClientes2& w = cuentaMostrada();
    marcarEtiquetas(w, QStringLiteral("antes"));
    mostrar(w, "IDVendedor2", QStringLiteral("V2"));
    EXPECT_EQ(etiqueta(w, "IDVendedor2").Caption(), QStringLiteral("Ana Maria Lopez"));
    EXPECT_EQ(etiqueta(w, "IDVendedor2").ToolTipText(), QStringLiteral("Ana Maria Lopez"));
    for (const char* otro : {"IDVendedor", "IDVendedor1", "IDVendedor3", "IDVendedor4", "IDVendedor5"}) {
        SCOPED_TRACE(otro);
        EXPECT_EQ(etiqueta(w, otro).Caption(), QStringLiteral("antes"));
        EXPECT_EQ(etiqueta(w, otro).ToolTipText(), QStringLiteral("antes"));
    }

    // A cleared seller box resets its own label only.
    mostrar(w, "IDVendedor3", QStringLiteral("   "));
    EXPECT_EQ(etiqueta(w, "IDVendedor3").Caption(), QStringLiteral("..."));
    EXPECT_EQ(etiqueta(w, "IDVendedor3").ToolTipText(), QString());
    EXPECT_EQ(etiqueta(w, "IDVendedor2").Caption(), QStringLiteral("Ana Maria Lopez"));
    EXPECT_EQ(etiqueta(w, "IDVendedor4").Caption(), QStringLiteral("antes"));

    mostrar(w, "IDCOND_Cpra_Vta_Vdor1", QStringLiteral("C30"));
    EXPECT_EQ(etiqueta(w, "IDCOND_Cpra_Vta_Vdor1").Caption(), QStringLiteral("Contado 30 Dias"));
    EXPECT_EQ(etiqueta(w, "IDCOND_Cpra_Vta").Caption(), QStringLiteral("antes"));
    EXPECT_EQ(etiqueta(w, "IDCOND_Cpra_Vta_Vdor2").Caption(), QStringLiteral("antes"));
    EXPECT_FALSE(w.HayError);
}

TEST_F(DescripcionesEmpresa, ABlankCodeGoesBackToThreeDots)
{
    FrmMaClientes2& w = cuentaMostrada();
    mostrar(w, "idcategoria", QStringLiteral("7"));
    ASSERT_EQ(etiqueta(w, "idcategoria").Caption(), QStringLiteral("Grandes Cuentas"));
    mostrar(w, "idcategoria", QString());
    EXPECT_EQ(etiqueta(w, "idcategoria").Caption(), QStringLiteral("..."));
    EXPECT_EQ(etiqueta(w, "idcategoria").ToolTipText(), QString());
    EXPECT_FALSE(w.HayError);
}

TEST_F(DescripcionesEmpresa, ACodeItsTableHasNotIsRefusedWithOneNotice)
{
    FrmMaClientes2& w = cuentaMostrada();
    struct Caso {
        const char* campo;
        const char* codigo;
        const char* tabla;
    } const casos[] = {
        {"IDVendedor4", "ZZ", "V_TA_Vendedores"}, // six labels share the table: one message, with
                                                  // the table of the first of them (IDVendedor's)
        {"PAIS", "A'B", "TA_PAISES"},             // a quote is a wrong code, not a broken statement
        {"PAIS_FIS", "XX", "TA_PAISES"},          // FIS_ names the table it reads
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        marcarEtiquetas(w, QStringLiteral("antes"));
        ui::DialogScript script;
        script.answerEveryMessage([](const ui::ShownDialog&) { return int(ui::vbOK); });
        mostrar(w, c.campo, QString::fromLatin1(c.codigo));
        EXPECT_TRUE(w.HayError);
        ASSERT_GE(script.shown().size(), 1u);
        esAvisoDeCodigo(script.shown()[0], QString::fromLatin1(c.tabla));
        for (int i : w.lblDetalle.indices())
            EXPECT_EQ(w.lblDetalle(i).Caption(), QStringLiteral("antes")) << w.lblDetalle(i).DataField().toStdString();
    }
}

// The price list's box is hidden in this window: the code stored with the
// account neither writes its label nor is refused when the account is shown.
TEST_F(DescripcionesEmpresa, AHiddenBoxLeavesItsLabelAlone)
{
    for (const char* lista : {"L1", "ZZ"}) {
        SCOPED_TRACE(lista);
        ejecutar(QStringLiteral("UPDATE MA_CUENTASADIC SET IdLista = '%1' WHERE CODIGO = '1102000001'")
                     .arg(QLatin1String(lista)));
        const QString antes = etiqueta(ventana(), "IdLista").Caption();
        FrmMaClientes2& w = cuentaMostrada();
        ASSERT_FALSE(caja(w, QStringLiteral("IdLista")).isVisible());
        EXPECT_EQ(etiqueta(w, "IdLista").Caption(), antes);
        EXPECT_FALSE(w.HayError);
        cerrarCancelando(w);
    }
}

TEST_F(DescripcionesEmpresa, TheSupplierAccountShowsTheSuppliersCompanyName)
{
    FrmMaClientes2& w = cuentaMostrada();
    mostrar(w, "CuentaPrincipal", QStringLiteral(" 2101000001 "));
    EXPECT_EQ(etiqueta(w, "CuentaPrincipal").Caption(), QStringLiteral("Proveedora del NORTE sa"));
    EXPECT_EQ(etiqueta(w, "CuentaPrincipal").ToolTipText(), QStringLiteral("Proveedora del NORTE sa"));

    // An unknown supplier (a customer code, a quote) leaves the label empty
    // without refusing the code.
    for (const char* codigo : {"2101999999", "1102000001", "21'01"}) {
        SCOPED_TRACE(codigo);
        mostrar(w, "CuentaPrincipal", QString::fromLatin1(codigo));
        EXPECT_EQ(etiqueta(w, "CuentaPrincipal").Caption(), QString());
        EXPECT_EQ(etiqueta(w, "CuentaPrincipal").ToolTipText(), QString());
        EXPECT_FALSE(w.HayError);
    }
}

TEST_F(DescripcionesEmpresa, AnErrorReadingTheDescriptionIsToldAndMarksTheField)
{
    FrmMaClientes2& w = cuentaMostrada();
    // The table holds the code but has no DESCRIPCION column.
    ejecutar("DROP TABLE TA_PAISES");
    ejecutar("CREATE TABLE TA_PAISES (CODIGO varchar(4) NOT NULL, NOMBRE varchar(30) NULL)");
    ejecutar("INSERT INTO TA_PAISES (CODIGO, NOMBRE) VALUES ('SL', 'SAN LUIS DEL SUR')");
    ui::DialogScript script;
    script.answerEveryMessage([](const ui::ShownDialog&) { return int(ui::vbOK); });
    mostrar(w, "PAIS", QStringLiteral("SL"));
    EXPECT_TRUE(w.HayError);
    EXPECT_NE(etiqueta(w, "PAIS").Caption(), QStringLiteral("San Luis Del Sur"));
    ASSERT_GE(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbOKOnly);
    EXPECT_TRUE(script.shown()[1].prompt.endsWith(QStringLiteral(" Tabla:TA_PAISES")))
        << script.shown()[1].prompt.toStdString();
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("aviso al operador"));
}

} // namespace
