/*
 * Tests UtilCampos on a VentanaCatalogo form without any database: clearing bound controls by
 * default or by control name, finding a box by its data field, moving the focus on Enter, and
 * filtering keys. Kinds are given to boxes directly through setClase rather than read from a
 * table. This lets FiltrarTecla be checked kind by kind, along with its rules for the decimal
 * separator and the minus sign.
 */
#include "RegionalScope.h"
#include "toolkit/UtilCampos.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using toolkit::ClaseColumna;
using toolkit::UtilCampos;

// An edit window as the catalogue windows are: a column of bound boxes
// (box 0 the key), a description label and a check box.
class VentanaCatalogo : public ui::Form {
public:
    // Tab order runs through boxes 0 to 3, then the label, the check box and the free box.
    // SiguienteCampo follows this order.
    VentanaCatalogo() : ui::Form(QStringLiteral("frmPrueba"), 6000, 4000)
    {
        const char* columnas[] = {"IdActividad", "Descripcion", "Importe", "Fecha"};
        for (int i = 0; i < 4; ++i) {
            auto* caja = new ui::TextBox(this);
            caja->setDataField(QString::fromLatin1(columnas[i]));
            caja->setTabIndex(i);
            txtFields.add(caja, i);
        }
        lblDetalle = new ui::Label(this);
        // The name is lower case on purpose: a test clears the label by "LBLDETALLE", so name
        // matching ignores case.
        lblDetalle->setName(QStringLiteral("lbldetalle"));
        lblDetalle->setCaption(QStringLiteral("algo"));
        lblDetalle->setTabIndex(10);
        chk = new ui::CheckBox(this, QStringLiteral("Activo"));
        // A bound check box. LimpiarCampos unchecks it only when its third argument is true.
        chk->setDataField(QStringLiteral("Activo"));
        chk->setTabIndex(11);
        libre = new ui::TextBox(this); // not bound to any column
        libre->setText(QStringLiteral("libre"));
        libre->setTabIndex(12);
    }
    UtilCampos::Cajas txtFields{QStringLiteral("txtFields")};
    ui::Label* lblDetalle = nullptr;
    ui::CheckBox* chk = nullptr;
    ui::TextBox* libre = nullptr;
};

// Puts "valor i" into box i and checks the check box, so that any clearing shows.
void llenar(VentanaCatalogo& v)
{
    for (int i : v.txtFields.indices())
        v.txtFields(i).setText(QStringLiteral("valor %1").arg(i));
    v.chk->setValue(ui::vbChecked);
}

TEST(LimpiarCampos, ClearsAllBoundBoxesOrAllButTheKey)
{
    VentanaCatalogo v;
    UtilCampos campos;
    llenar(v);
    // Keeps the key and clears boxes 1 to 3. The unbound box, the check box and the label must not
    // change.
    campos.LimpiarCampos(v, 1);
    EXPECT_EQ(v.txtFields(0).Text(), QStringLiteral("valor 0"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(v.txtFields(i).Text(), QString());
    EXPECT_EQ(v.libre->Text(), QStringLiteral("libre"));
    EXPECT_EQ(v.chk->Value(), ui::vbChecked);
    EXPECT_EQ(v.lblDetalle->Caption(), QStringLiteral("algo"));

    llenar(v);
    v.txtFields(2).setEnabled(false); // disabled detail boxes are cleared too
    // With the default arguments no box is kept, so the key box is cleared too.
    campos.LimpiarCampos(v);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.txtFields(i).Text(), QString());
    EXPECT_EQ(v.chk->Value(), ui::vbChecked);

    campos.LimpiarCampos(v, 0, true);
    EXPECT_EQ(v.chk->Value(), ui::vbUnchecked);
}

TEST(LimpiarCampos, ByControlNameClearsLabelsToo)
{
    VentanaCatalogo v;
    UtilCampos campos;
    llenar(v);
    // The fourth argument names one control, matched blind to case. Only that control is cleared,
    // and for a label that means its caption.
    campos.LimpiarCampos(v, 0, false, QStringLiteral("LBLDETALLE"));
    EXPECT_EQ(v.lblDetalle->Caption(), QString());
    EXPECT_EQ(v.txtFields(1).Text(), QStringLiteral("valor 1"));
    // Naming the array clears its boxes, still keeping the key because of the 1.
    campos.LimpiarCampos(v, 1, false, QStringLiteral("txtFields"));
    EXPECT_EQ(v.txtFields(0).Text(), QStringLiteral("valor 0"));
    EXPECT_EQ(v.txtFields(3).Text(), QString());
}

TEST(IndiceDataField, FindsTheBoxBlindToCase)
{
    VentanaCatalogo v;
    UtilCampos campos;
    EXPECT_EQ(campos.IndiceDataField(QStringLiteral("idactividad"), v.txtFields), 0);
    // Blanks around the name are ignored as well as case, and a name no box has gives -1.
    EXPECT_EQ(campos.IndiceDataField(QStringLiteral(" FECHA "), v.txtFields), 3);
    EXPECT_EQ(campos.IndiceDataField(QStringLiteral("Nada"), v.txtFields), -1);
}

TEST(EsTeclaAceptar, OnlyEnter)
{
    UtilCampos campos;
    EXPECT_TRUE(campos.EsTeclaAceptar(ui::vbKeyReturn));
    EXPECT_FALSE(campos.EsTeclaAceptar(ui::vbKeyTab));
    EXPECT_FALSE(campos.EsTeclaAceptar(ui::vbKeyEscape));
}

TEST(SiguienteCampo, MovesToTheNextBoxThatCanTakeTheFocus)
{
    VentanaCatalogo v;
    UtilCampos campos;
    QStringList focos;
    // Hooks each box's onGotFocus to its index, so focos records every box that actually received
    // the focus, in order.
    v.txtFields.connect(
        [&](ui::TextBox& t, int Index) { t.onGotFocus = [&focos, Index] { focos << QString::number(Index); }; });
    v.txtFields(0).SetFocus();
    campos.SiguienteCampo(ui::vbKeyReturn, v);
    EXPECT_TRUE(v.txtFields(1).HasFocus());
    v.txtFields(2).setEnabled(false);
    // Box 2 is disabled and cannot take the focus, so Enter from box 1 skips to box 3.
    campos.SiguienteCampo(ui::vbKeyReturn, v);
    EXPECT_TRUE(v.txtFields(3).HasFocus());
    campos.SiguienteCampo(ui::vbKeyTab, v); // only Enter moves on
    EXPECT_TRUE(v.txtFields(3).HasFocus());
    EXPECT_EQ(focos, QStringList({"0", "1", "3"}));
    // without a window: the one whose box holds the focus
    v.show();
    // The window is shown so that the one holding the focus can be found. Box 3 is the last of the
    // array, and Enter still moves the focus off it.
    campos.SiguienteCampo(ui::vbKeyReturn);
    EXPECT_FALSE(v.txtFields(3).HasFocus());
}

TEST(FiltrarTecla, RefusesWhatTheColumnCannotHold)
{
    RegionalScope regional(QLatin1Char(','), QLatin1Char('.'));
    VentanaCatalogo v;
    UtilCampos campos;
    ui::TextBox& entero = v.txtFields(0);
    ui::TextBox& texto = v.txtFields(1);
    ui::TextBox& importe = v.txtFields(2);
    ui::TextBox& fecha = v.txtFields(3);
    // Gives each box the kind PrepararCampos would read from a table column.
    UtilCampos::setClase(entero, ClaseColumna::Entero);
    UtilCampos::setClase(texto, ClaseColumna::Texto);
    UtilCampos::setClase(importe, ClaseColumna::Decimal);
    UtilCampos::setClase(fecha, ClaseColumna::Fecha);
    // FiltrarTecla takes the key code by reference. It sets the code to 0 to refuse the key or
    // rewrites it, and the lambda returns what is left. The cast keeps bytes above 127 positive.
    auto filtrar = [&](ui::TextBox& caja, char c) {
        int k = static_cast<unsigned char>(c);
        campos.FiltrarTecla(caja, k);
        return k;
    };
    struct Caso {
        ui::TextBox* caja;
        char tecla;
        int esperado;
    };
    // Entero takes digits, '-', backspace and Enter, but not letters or ','. Texto takes anything,
    // including a quote. Decimal turns '.' into the regional ','. Fecha takes digits, '/' and ':'.
    const Caso casos[] = {
        {&entero, '7', '7'},   {&entero, 'a', 0},  {&entero, ',', 0},    {&entero, '-', '-'},  {&entero, '\b', '\b'},
        {&entero, '\r', '\r'}, {&texto, 'a', 'a'}, {&texto, '\'', '\''}, {&importe, '.', ','}, {&importe, ',', ','},
        {&importe, 'x', 0},    {&fecha, '/', '/'}, {&fecha, '1', '1'},   {&fecha, 'a', 0},     {&fecha, ':', ':'},
        {v.libre, 'z', 'z'}, // a box no table prepared takes anything
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(filtrar(*caso.caja, caso.tecla), caso.esperado) << caso.tecla;

    // one decimal separator only; a "-" only in front and once
    importe.setText(QStringLiteral("12,5"));
    // The caret is at the end of "12,5": a second separator is refused, and so is a '-' that is
    // not in front.
    importe.setSelStart(4);
    EXPECT_EQ(filtrar(importe, '.'), 0);
    EXPECT_EQ(filtrar(importe, '-'), 0);
    importe.setSelStart(0);
    EXPECT_EQ(filtrar(importe, '-'), '-');
    // typing over a selection that holds the separator takes a new one
    importe.setSelStart(2);
    // The selection covers the ',' at position 2. Because typing replaces it, a '.' is accepted
    // and comes back as ','.
    importe.setSelLength(1);
    EXPECT_EQ(filtrar(importe, '.'), ',');
    EXPECT_EQ(campos.SeparadorDecimal(), QStringLiteral(","));
}

} // namespace
