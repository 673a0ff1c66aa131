// How input reaches the controls: a key goes to the control with the focus
// and once to the form, a mouse event to the control under the pointer and
// not to the container behind it, and a form opens with the keyboard focus
// on its active control. Input is given as a person gives it (support/RealInput).

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using testsupport::click;
using testsupport::moveMouse;
using testsupport::pressKey;
using testsupport::typeText;

// A form with key preview: a box straight on the form, one inside a frame
// and one inside a picture box; every key the form previews is counted.
class Nested : public ui::Form {
public:
    Nested() : ui::Form("frmNested", 6000, 4000)
    {
        setKeyPreview(true);
        suelto = new ui::TextBox(this);
        suelto->Move(120, 120, 1500, 300);
        marco = new ui::Frame(this, "Datos");
        marco->Move(120, 600, 2800, 900);
        enMarco = new ui::TextBox(marco);
        enMarco->Move(120, 300, 1500, 300);
        dibujo = new ui::PictureBox(this);
        dibujo->Move(120, 1700, 2800, 1500);
        enDibujo = new ui::TextBox(dibujo);
        enDibujo->Move(120, 120, 1500, 300);
        imagen = new ui::Image(dibujo);
        imagen->Move(120, 600, 900, 600);
    }

    ui::TextBox* suelto;
    ui::Frame* marco;
    ui::TextBox* enMarco;
    ui::PictureBox* dibujo;
    ui::TextBox* enDibujo;
    ui::Image* imagen;
    QStringList teclas;
    ui::TextBox* alAbrir = nullptr;

protected:
    void Form_Load() override
    {
        if (alAbrir)
            alAbrir->SetFocus();
    }
    void Form_KeyDown(int& KeyCode, int) override { teclas << QStringLiteral("down %1").arg(KeyCode); }
    void Form_KeyPress(int& KeyAscii) override { teclas << QStringLiteral("press %1").arg(KeyAscii); }
    void Form_KeyUp(int& KeyCode, int) override { teclas << QStringLiteral("up %1").arg(KeyCode); }
};

TEST(EventRouting, AKeyInABoxReachesTheFormOnceWhateverContainerHoldsTheBox)
{
    Nested f;
    f.Show();
    for (ui::TextBox* caja : {f.suelto, f.enMarco, f.enDibujo}) {
        int propias = 0;
        caja->onKeyDown = [&propias](int&, int) { ++propias; };
        f.teclas.clear();
        caja->SetFocus();
        pressKey(f, Qt::Key_F8);
        typeText(f, "7");
        EXPECT_EQ(f.teclas, QStringList({"down 119", "up 119", "down 55", "press 55", "up 55"}))
            << caja->widget().parentWidget()->metaObject()->className();
        EXPECT_EQ(propias, 2);
        EXPECT_EQ(caja->Text(), "7");
    }
}

TEST(EventRouting, AMoveOverAnImageIsTheImagesNotThePictureBehindIt)
{
    Nested f;
    QStringList movidas;
    f.imagen->onMouseMove = [&movidas](int, int, float, float) { movidas << "imagen"; };
    f.dibujo->onMouseMove = [&movidas](int, int, float, float) { movidas << "dibujo"; };
    f.Show();
    moveMouse(*f.imagen);
    EXPECT_EQ(movidas, QStringList({"imagen"}));
    moveMouse(*f.dibujo, {f.dibujo->width() - 5, f.dibujo->height() - 5});
    EXPECT_EQ(movidas, QStringList({"imagen", "dibujo"}));
}

TEST(EventRouting, ARightClickThatOpensAWindowShowsNoContextMenu)
{
    Nested f;
    f.Show();
    // The right button of the first box opens a window; the second box
    // leaves the button to the standard menu.
    f.suelto->onMouseDown = [](int Button, int, float, float) {
        if (Button == 2)
            ui::MsgBox("Consulta");
    };
    ui::DialogScript s;
    s.answer(ui::vbOK);
    click(*f.suelto->lineEdit(), Qt::RightButton);
    EXPECT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    click(*f.enMarco->lineEdit(), Qt::RightButton);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "a box without its own right button keeps the standard menu";
    EXPECT_NE(qobject_cast<QMenu*>(menu), nullptr);
    menu->close();
}

TEST(EventRouting, AFormOpensWithTheKeyboardOnTheBoxItsLoadChose)
{
    Nested f;
    f.alAbrir = f.enMarco;
    f.Show();
    testsupport::activate(f);
    EXPECT_EQ(testsupport::focusedIn(f), f.enMarco->lineEdit());
    typeText(f, "42");
    EXPECT_EQ(f.enMarco->Text(), "42");
    EXPECT_TRUE(f.enMarco->HasFocus());
}

} // namespace

namespace {

class WithCombo : public ui::Form {
public:
    WithCombo() : ui::Form("frmCombo", 4000, 2000)
    {
        combo = new ui::ComboBox(this, ui::ComboBox::vbComboDropdown);
        combo->Move(120, 120, 2000, 300);
        lista = new ui::ComboBox(this, ui::ComboBox::vbComboDropdownList);
        lista->Move(120, 600, 2000, 300);
        lista->AddItem("uno");
    }
    ui::ComboBox* combo;
    ui::ComboBox* lista;
};

// An editable combo passes its keys and its focus on to its text part
// itself: the combo's events still come, once.
TEST(EventRouting, AComboBoxRaisesItsKeyAndFocusEventsOnce)
{
    WithCombo f;
    QStringList eventos;
    for (ui::ComboBox* c : {f.combo, f.lista}) {
        c->onGotFocus = [&eventos] { eventos << "got"; };
        c->onKeyDown = [&eventos](int& KeyCode, int) { eventos << QStringLiteral("down %1").arg(KeyCode); };
        c->onKeyPress = [&eventos](int& KeyAscii) { eventos << QStringLiteral("press %1").arg(KeyAscii); };
    }
    f.Show(); // the first combo takes the focus
    for (ui::ComboBox* c : {f.combo, f.lista}) {
        testsupport::click(*c, Qt::LeftButton, {5, 5});
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        pressKey(*c, Qt::Key_Return);
        EXPECT_EQ(eventos, QStringList({"got", "down 13", "press 13"})) << c->Style();
        eventos.clear();
    }
}

// A handler that moves the focus out of the box's container (a save that
// stops at a box elsewhere) does not make the key, which the box leaves
// unused, a key of that container: the form and the containers see it no
// second time, on the way down nor on the way up.
TEST(EventRouting, AKeyWhoseHandlerMovesTheFocusOutOfTheContainerIsRaisedOnce)
{
    Nested f;
    f.Show();
    int marco = 0;
    int dibujo = 0;
    f.marco->onKeyDown = [&marco](int&, int) { ++marco; };
    f.dibujo->onKeyDown = [&dibujo](int&, int) { ++dibujo; };
    for (ui::TextBox* caja : {f.enMarco, f.enDibujo}) {
        SCOPED_TRACE(caja->widget().parentWidget()->metaObject()->className());
        caja->onKeyDown = [&f](int& KeyCode, int) {
            if (KeyCode == 116)
                f.suelto->SetFocus(); // F5: the focus goes to the box outside
        };
        f.teclas.clear();
        caja->SetFocus();
        pressKey(f, Qt::Key_F5);
        EXPECT_EQ(f.teclas, QStringList({"down 116", "up 116"})) << f.teclas.join(',').toStdString();
        EXPECT_TRUE(f.suelto->HasFocus());
        EXPECT_EQ(marco, 0);
        EXPECT_EQ(dibujo, 0);
        // The key comes up in the box that has the focus now; the next key
        // is that box's as usual.
        f.teclas.clear();
        pressKey(f, Qt::Key_F8);
        EXPECT_EQ(f.teclas, QStringList({"down 119", "up 119"}));
    }
}

} // namespace
