#include "toolkit/UtilKor.h"

#include "platform/ui/KeyCodes.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using toolkit::UtilKor;

class UtilKorTest : public ::testing::Test {
protected:
    UtilKorTest() : barra(&ventana)
    {
        barra.onComando = [this](const QString& c) { recibidos << c; };
    }
    QWidget ventana;
    UtilKor barra;
    QStringList recibidos;
};

struct CasoComando {
    UtilKor::Comando comando;
    const char* texto;
    int tecla;
    int mascara;
};

const CasoComando kCasos[] = {
    {UtilKor::Nuevo, "NUEVO", ui::vbKeyF2, 0},
    {UtilKor::Consultar, "CONSULTAR", ui::vbKeyF3, 0},
    {UtilKor::Borrar, "BORRAR", ui::vbKeyF4, 0},
    {UtilKor::Grabar, "GRABAR", ui::vbKeyF5, 0},
    {UtilKor::Reporte, "REPORTE", ui::vbKeyF6, 0},
    {UtilKor::Planilla, "PLANILLA", ui::vbKeyF8, 0},
    {UtilKor::Cancelar, "CANCELAR", ui::vbKeyEscape, 0},
    {UtilKor::Cerrar, "CERRAR", ui::vbKeyF10, 0},
    {UtilKor::Borrar, "BORRAR", ui::vbKeyDelete, ui::vbCtrlMask},
    {UtilKor::Cerrar, "CERRAR", ui::vbKeyF4, ui::vbCtrlMask},
};

TEST_F(UtilKorTest, EachButtonAndHotKeyRaisesItsCommand)
{
    barra.setConsultaHabilitada(true);
    for (const CasoComando& caso : kCasos) {
        recibidos.clear();
        barra.Boton(caso.comando)->click();
        barra.ProcesarTecla(caso.tecla, caso.mascara);
        EXPECT_EQ(recibidos, QStringList({QString::fromLatin1(caso.texto), QString::fromLatin1(caso.texto)}))
            << caso.texto;
    }
    EXPECT_EQ(UtilKor::Comandos(),
              QStringList({"NUEVO", "BORRAR", "GRABAR", "PLANILLA", "CONSULTAR", "REPORTE", "CERRAR", "CANCELAR"}));
}

TEST_F(UtilKorTest, OtherKeysRaiseNothing)
{
    barra.setConsultaHabilitada(true);
    for (int tecla : {int(ui::vbKeyReturn), int(ui::vbKeyA), int(ui::vbKeyF1), int(ui::vbKeyF12), int(ui::vbKeyDelete)})
        barra.ProcesarTecla(tecla, 0);
    barra.ProcesarTecla(ui::vbKeyF5, ui::vbShiftMask);
    EXPECT_TRUE(recibidos.isEmpty()) << recibidos.join(QLatin1Char(',')).toStdString();
}

TEST_F(UtilKorTest, DetailSwitchesTheEditAndIdleGroups)
{
    barra.setConsultaHabilitada(true);
    barra.setDetalle(false); // idle: only new and close of the two groups
    EXPECT_TRUE(barra.Disponible(QStringLiteral("NUEVO")));
    EXPECT_TRUE(barra.Disponible(QStringLiteral("cerrar")));
    for (auto c : {UtilKor::Grabar, UtilKor::Borrar, UtilKor::Cancelar}) {
        EXPECT_FALSE(barra.Disponible(c));
        EXPECT_FALSE(barra.Boton(c)->isEnabled());
    }
    barra.ProcesarTecla(ui::vbKeyF4, 0); // delete is out of reach while idle
    barra.ProcesarTecla(ui::vbKeyF5, 0);
    barra.ProcesarTecla(ui::vbKeyEscape, 0);
    barra.Boton(UtilKor::Borrar)->click();
    EXPECT_TRUE(recibidos.isEmpty());
    // the commands outside the groups stay
    EXPECT_TRUE(barra.Disponible(UtilKor::Planilla));
    EXPECT_TRUE(barra.Disponible(UtilKor::Reporte));

    barra.setDetalle(true);
    for (auto c : {UtilKor::Grabar, UtilKor::Borrar, UtilKor::Cancelar})
        EXPECT_TRUE(barra.Boton(c)->isEnabled());
    for (auto c : {UtilKor::Nuevo, UtilKor::Cerrar})
        EXPECT_FALSE(barra.Boton(c)->isEnabled());
    barra.ProcesarTecla(ui::vbKeyF2, 0);
    barra.ProcesarTecla(ui::vbKeyF5, 0);
    EXPECT_EQ(recibidos, QStringList({"GRABAR"}));
}

TEST_F(UtilKorTest, NumberedSwitchesDriveTheGroupedButtons)
{
    // As the event window writes them: 1, 3, 7 := on; 2, 8 := not on.
    for (int n : {1, 3, 7})
        barra.setInterruptor(n, true);
    for (int n : {2, 8})
        barra.setInterruptor(n, false);
    EXPECT_TRUE(barra.Disponible(UtilKor::Grabar));
    EXPECT_TRUE(barra.Disponible(UtilKor::Borrar));
    EXPECT_TRUE(barra.Disponible(UtilKor::Cancelar));
    EXPECT_FALSE(barra.Disponible(UtilKor::Nuevo));
    EXPECT_FALSE(barra.Disponible(UtilKor::Cerrar));
    barra.setInterruptor(4, false); // not a switch: nothing changes
    EXPECT_TRUE(barra.Disponible(UtilKor::Planilla));
    EXPECT_FALSE(barra.Interruptor(4));
    EXPECT_TRUE(barra.Interruptor(1));

    // The company window also keeps switch 6 off: the report alone goes,
    // and the detail switch leaves it as it is.
    barra.setInterruptor(6, false);
    barra.setDetalle(false);
    EXPECT_FALSE(barra.Disponible(UtilKor::Reporte));
    EXPECT_FALSE(barra.Interruptor(6));
    barra.ProcesarTecla(ui::vbKeyF6, 0);
    EXPECT_TRUE(recibidos.isEmpty());
    for (auto c : {UtilKor::Nuevo, UtilKor::Cerrar, UtilKor::Planilla})
        EXPECT_TRUE(barra.Disponible(c));
}

TEST_F(UtilKorTest, DesignFlagsWinOverTheState)
{
    barra.setborrarenabled(false);
    barra.setreporteenabled(false);
    barra.setDetalle(true);
    EXPECT_FALSE(barra.Disponible(UtilKor::Borrar));
    EXPECT_FALSE(barra.Boton(UtilKor::Reporte)->isEnabled());
    barra.ProcesarTecla(ui::vbKeyF4, 0);
    barra.ProcesarTecla(ui::vbKeyF6, 0);
    EXPECT_TRUE(recibidos.isEmpty());
    EXPECT_FALSE(barra.borrarenabled());
    EXPECT_TRUE(barra.grabarenabled());
}

TEST_F(UtilKorTest, LookUpIsOfferedOnlyForABoxWithALookUp)
{
    barra.setConsultaHabilitada(false);
    barra.ProcesarTecla(ui::vbKeyF3, 0);
    EXPECT_FALSE(barra.Boton(UtilKor::Consultar)->isEnabled());
    EXPECT_TRUE(recibidos.isEmpty());
    barra.setProperty("ConsultaHabilitada", true);
    barra.ProcesarTecla(ui::vbKeyF3, 0);
    EXPECT_EQ(recibidos, QStringList({"CONSULTAR"}));
}

TEST_F(UtilKorTest, ADisabledBarRaisesNothing)
{
    barra.setEnabled(false);
    barra.ProcesarTecla(ui::vbKeyF2, 0);
    EXPECT_TRUE(recibidos.isEmpty());
    barra.setEnabled(true);
    barra.ProcesarTecla(ui::vbKeyF2, 0);
    EXPECT_EQ(recibidos, QStringList({"NUEVO"}));
}

TEST_F(UtilKorTest, StyleBarAndTooltips)
{
    EXPECT_EQ(barra.Name(), QStringLiteral("UtilKor1"));
    EXPECT_TRUE(barra.Boton(UtilKor::Grabar)->autoRaise());
    ASSERT_TRUE(barra.setProperty("StyleBar", 0) || barra.StyleBar() == 0);
    EXPECT_EQ(barra.StyleBar(), 0);
    EXPECT_FALSE(barra.Boton(UtilKor::Grabar)->autoRaise());
    EXPECT_EQ(barra.Boton(UtilKor::Grabar)->toolTip(), QStringLiteral("Grabar (F5)"));
    EXPECT_EQ(barra.Boton(UtilKor::Cancelar)->toolTip(), QStringLiteral("Cancelar (Esc)"));
    EXPECT_EQ(barra.Boton(UtilKor::Borrar)->toolTip(), QStringLiteral("Borrar (F4, Ctrl+Supr)"));
    // the buttons never take the focus from the window's boxes
    EXPECT_EQ(barra.Boton(UtilKor::Nuevo)->focusPolicy(), Qt::NoFocus);
}

} // namespace

#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"
#include "toolkit/Util.h"

namespace {

// An edit window as the catalogue windows wire it: the form hands every key
// to the bar, which raises its command on the window.
class VentanaEdicion : public ui::Form {
public:
    VentanaEdicion() : ui::Form(QStringLiteral("frmEdicion"), 6000, 3000)
    {
        caja = new ui::TextBox(this);
        UtilKor1 = new UtilKor(this);
        UtilKor1->onComando = [this](const QString& c) { comandos << c; };
        toolkit::Util().PrepararFormulario(*this);
    }
    QStringList comandos;
    ui::TextBox* caja = nullptr;
    UtilKor* UtilKor1 = nullptr;

protected:
    void Form_KeyDown(int& KeyCode, int Shift) override { UtilKor1->ProcesarTecla(KeyCode, Shift); }
};

TEST(UtilKorEnVentana, KeysTypedInABoxReachTheBar)
{
    VentanaEdicion v;
    v.caja->SetFocus();
    v.UtilKor1->setDetalle(true);
    testsupport::pressKey(*v.caja, Qt::Key_F5);
    testsupport::pressKey(*v.caja, Qt::Key_Escape);
    testsupport::pressKey(*v.caja, Qt::Key_F2);     // idle group: off while editing
    testsupport::pressKey(*v.caja, Qt::Key_Delete); // deletes text in the box, never the record
    EXPECT_EQ(v.comandos, QStringList({"GRABAR", "CANCELAR"}));
    EXPECT_EQ(v.findChild<UtilKor*>(QStringLiteral("UtilKor1")), v.UtilKor1);
}

} // namespace
