// The companies window working on suppliers: a supplier's price list is its
// own, and a save writes the supplier's discounts of every purchase
// condition again.

#include "EntornoEmpresa.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "support/CommandBar.h"

namespace {

class ProveedorEmpresa : public EntornoEmpresa {
protected:
    ProveedorEmpresa()
    {
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                 "VALUES ('1102000009', 'Lonas Andinas SA', 0, 'PR', 0)");
        ejecutar("INSERT INTO MA_CUENTASADIC (CODIGO, PROVINCIA, PAIS) VALUES ('1102000009', 'B', 'AR')");
        // Another supplier, under the suppliers' title, with the list L1.
        for (const char* titulo : {"2", "21", "2101"})
            cuenta(QString::fromLatin1(titulo), true);
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Dada_De_Baja) "
                 "VALUES ('2101000008', 'Mallas del Sur SA', 0, 'PR', 0)");
        ejecutar(
            "INSERT INTO MA_CUENTASADIC (CODIGO, PROVINCIA, PAIS, IdLista) VALUES ('2101000008', 'B', 'AR', 'L1')");
        ejecutar(
            "INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L1', 'A1', 'LISTA SUR', 'C')");
        ejecutar(
            "INSERT INTO MA_PRECIOS (IdLista, IdArticulo, Nombre, TIPOLISTA) VALUES ('L2', 'A1', 'LISTA ANDES', 'C')");
        // Two purchase conditions, in the order of their days; a sale one
        // the supplier's grid leaves out.
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                 "VALUES ('C60', 'Compra 60', 60, 'C')");
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                 "VALUES ('C30', 'Compra 30', 30, 'VC')");
        ejecutar("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, Descripcion, CantidadDias, HABILITADOPARA) "
                 "VALUES ('V15', 'Venta 15', 15, 'V')");
        // A stored discount of the supplier, replaced by the save.
        ejecutar("INSERT INTO C_PROVEEDORES_CCOMPRA (IdProveedor, IdCond_Cpra_Vta, PorDto1, PorDto2, PorDto3, PorDto4, "
                 "PorDto5) VALUES ('1102000009', 'C30 ', 1, 1, 1, 1, 1)");
    }

    // The window on suppliers with the supplier 1102000009 shown, on its
    // commercial page. The window loads as the customers' one: its mode is
    // set before anything is typed.
    FrmMaClientes2& proveedor()
    {
        FrmMaClientes2& w = ventana();
        w.pClientes = false;
        w.SSTab3->setTab(1);
        teclear(w.txtFields(0), QStringLiteral("1102000009"));
        EXPECT_TRUE(w.Modifica);
        return w;
    }

    // The five discounts of a condition, as numbers joined by "|" (read as
    // text with the regional decimal comma).
    QString descuentos(const char* condicion)
    {
        QStringList valores;
        for (int k = 1; k <= 5; ++k)
            valores << QString::number(
                valor(QStringLiteral("SELECT PorDto%1 FROM C_PROVEEDORES_CCOMPRA WHERE IdProveedor = '1102000009' "
                                     "AND IdCond_Cpra_Vta = '%2'")
                          .arg(k)
                          .arg(QLatin1String(condicion)))
                    .replace(QLatin1Char(','), QLatin1Char('.'))
                    .toDouble());
        return valores.join(QLatin1Char('|'));
    }
};

// The price list box is one of the supplier-only boxes the window hides as
// it loads: its rule runs with the save's checks of every box.
TEST_F(ProveedorEmpresa, APriceListOfAnotherSupplierIsNamedWithItsOwner)
{
    const struct {
        const char* lista;
        const char* mensaje; // "" when accepted
    } casos[] = {
        {"L1", "La Lista Informada ya fue Asociada al Proveedor (2101000008 - Mallas del Sur SA)"},
        {"L2", ""},
    };
    FrmMaClientes2& w = proveedor();
    for (const auto& caso : casos) {
        caja(w, QStringLiteral("IdLista")).setText(QString::fromLatin1(caso.lista));
        ui::DialogScript s;
        const bool refusado = *caso.mensaje != '\0';
        if (refusado)
            s.answer(ui::vbOK);
        testsupport::command(w, "GRABAR");
        if (refusado)
            esperarAviso(s, QString::fromUtf8(caso.mensaje));
        else
            EXPECT_TRUE(s.shown().empty()) << caso.lista;
    }
}

TEST_F(ProveedorEmpresa, ASaveWritesTheDiscountsOfEveryPurchaseCondition)
{
    FrmMaClientes2& w = proveedor();
    ASSERT_EQ(w.MsFlexGrid1->Rows(), 3) << "the title row and the two purchase conditions";
    ASSERT_EQ(w.MsFlexGrid1->TextMatrix(1, 0), "C30");
    ASSERT_EQ(w.MsFlexGrid1->TextMatrix(2, 0), "C60");
    EXPECT_EQ(w.MsFlexGrid1->TextMatrix(1, 3).toDouble(), 1.0) << "the stored discount is shown";
    // Typed with the regional decimal comma.
    const char* const c30[] = {"5,5", "2", "", "0", "10"};
    for (int k = 0; k < 5; ++k)
        w.MsFlexGrid1->setTextMatrix(1, 3 + k, QString::fromLatin1(c30[k]));
    w.MsFlexGrid1->setTextMatrix(2, 3, QStringLiteral("3"));

    testsupport::command(w, "GRABAR");
    EXPECT_FALSE(w.HayError);

    EXPECT_EQ(contar("C_PROVEEDORES_CCOMPRA WHERE IdProveedor = '1102000009'"), 2);
    EXPECT_EQ(descuentos("C30 "), "5.5|2|0|0|10") << "the stored row replaced";
    EXPECT_EQ(descuentos("C60 "), "3|0|0|0|0");
    EXPECT_EQ(acciones(), QStringList({"M|1102000009 Lonas Andinas SA"}));
}

} // namespace
