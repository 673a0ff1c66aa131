/*
 * Exercises the ui layer's VB-style controls and forms over Qt widgets: key, mouse and focus
 * events, text and list properties, twips geometry, loading and unloading, shared MDI children,
 * modal shows worked by a DialogScript, control arrays and key code mapping. Most tests build an
 * EditForm, whose handlers append to its trace list. They drive it through the Simulate helpers or
 * property setters, then compare the trace with the exact sequence of events expected. Tests that
 * set an MDI area with setMdiArea reset it to null before ending, so later tests see no area.
 */
#include "platform/ui/Form.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/Simulate.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "Printers.h"

namespace {

// A small edit window: two text boxes, OK (Default) and Cancel buttons, and a
// trace of every event in the order raised.
class EditForm : public ui::Form {
public:
    // The size is in twips: GeometryIsInTwips expects width() to equal toPixelsX(4800). The name
    // given here is what the modal test later finds as the shown window's prompt.
    EditForm() : ui::Form("frmEdit", 4800, 3000)
    {
        txtCodigo = new ui::TextBox(this);
        txtCodigo->setName("txtCodigo");
        txtCodigo->Move(120, 120, 1500, 300);
        txtNombre = new ui::TextBox(this);
        txtNombre->setName("txtNombre");
        txtNombre->Move(120, 600, 3000, 300);
        cmdOk = new ui::CommandButton(this, "&Aceptar");
        cmdOk->setDefault(true);
        cmdCancel = new ui::CommandButton(this, "&Cancelar");
        cmdCancel->setCancel(true);
        // Each box's name is copied into n before its lambdas are made, so every trace entry is
        // prefixed with the box it came from, e.g. "txtNombre.Change".
        for (ui::TextBox* t : {txtCodigo, txtNombre}) {
            const QString n = t->Name();
            t->onGotFocus = [this, n] { trace << n + ".GotFocus"; };
            t->onLostFocus = [this, n] { trace << n + ".LostFocus"; };
            t->onChange = [this, n] { trace << n + ".Change"; };
        }
        cmdOk->onClick = [this] { trace << "cmdOk.Click"; };
        cmdCancel->onClick = [this] { trace << "cmdCancel.Click"; };
    }

    ui::TextBox* txtCodigo;
    ui::TextBox* txtNombre;
    ui::CommandButton* cmdOk;
    ui::CommandButton* cmdCancel;
    // Every handler appends here in the order raised, and the tests compare the list whole, so an
    // extra or reordered event fails them.
    QStringList trace;
    // Copied into Cancel by Form_QueryUnload; a nonzero value makes both Unload() and close()
    // refuse.
    int cancelUnload = 0;
    // Counts Form_Load calls; a Show after an unload loads the form again and raises it a second
    // time.
    int loads = 0;

protected:
    void Form_Load() override { ++loads; }
    // KeyCode is taken by reference. With KeyPreview on, zeroing it stops the key before the
    // focused control's own KeyDown, as KeyPreviewLetsTheFormSeeKeysFirst checks with F12.
    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        trace << QStringLiteral("Form.KeyDown %1 %2").arg(KeyCode).arg(Shift);
        if (KeyCode == ui::vbKeyF12)
            KeyCode = 0; // the form keeps F12 for itself
    }
    // Records the unload mode: the tests expect 1 from Unload(), 0 from the window's close box and
    // 4 from UnloadMdiChildren.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        trace << QStringLiteral("QueryUnload %1").arg(UnloadMode);
        Cancel = cancelUnload;
    }
    void Form_Unload(int&) override { trace << "Unload"; }
};

TEST(Controls, KeyPressHandlerChangesOrCancelsTheCharacter)
{
    EditForm form;
    QStringList codes;
    // KeyDown sees the upper-case key code of each character, with Shift 1 only for the capital C,
    // so "ab1C" gives 65, 66, 49 and 67.
    form.txtCodigo->onKeyDown
        = [&](int& KeyCode, int Shift) { codes << QStringLiteral("%1/%2").arg(KeyCode).arg(Shift); };
    form.txtCodigo->onKeyPress = [](int& KeyAscii) {
        if (KeyAscii >= '0' && KeyAscii <= '9')
            KeyAscii = 0; // digits refused
        else if (KeyAscii >= 'a' && KeyAscii <= 'z')
            KeyAscii = KeyAscii - 'a' + 'A'; // letters upper-cased
    };
    // The digit is refused in KeyPress, so only three characters reach the text and Change fires
    // three times.
    ui::TypeText(*form.txtCodigo, "ab1C");
    EXPECT_EQ(form.txtCodigo->Text(), "ABC");
    EXPECT_EQ(codes, (QStringList{"65/0", "66/0", "49/0", "67/1"}));
    EXPECT_EQ(form.trace.count("txtCodigo.Change"), 3);

    // KeyDown setting KeyCode to 0 swallows the key (no KeyPress, no text).
    form.txtNombre->onKeyDown = [](int& KeyCode, int) {
        if (KeyCode == 88 /* X */)
            KeyCode = 0;
    };
    // The handler matches 88 for a lower-case x too, because key codes are the upper-case letter
    // codes.
    ui::TypeText(*form.txtNombre, "axb");
    EXPECT_EQ(form.txtNombre->Text(), "ab");
}

TEST(Controls, KeyPreviewLetsTheFormSeeKeysFirst)
{
    EditForm form;
    QStringList seen;
    form.txtCodigo->onKeyDown
        = [&](int& KeyCode, int Shift) { form.trace << QStringLiteral("txt.KeyDown %1 %2").arg(KeyCode).arg(Shift); };
    // Without KeyPreview only the box's handler runs; Shift reaches it as 1 and F2 as 113.
    ui::PressKey(*form.txtCodigo, ui::vbKeyF2, ui::vbShiftMask);
    EXPECT_EQ(form.trace, QStringList{"txt.KeyDown 113 1"});

    form.trace.clear();
    // With KeyPreview the form's KeyDown runs before the box's. Ctrl arrives as 2, and F12, zeroed
    // by the form, never reaches the box.
    form.setKeyPreview(true);
    ui::PressKey(*form.txtCodigo, ui::vbKeyF2, ui::vbCtrlMask);
    ui::PressKey(*form.txtCodigo, ui::vbKeyF12);
    EXPECT_EQ(form.trace, (QStringList{"Form.KeyDown 113 2", "txt.KeyDown 113 2", "Form.KeyDown 123 0"}));
}

TEST(Controls, EnterPressesDefaultAndEscPressesCancel)
{
    EditForm form;
    // Enter in a box clicks the Default button and Esc clicks the Cancel button, though neither
    // button has the focus.
    ui::PressKey(*form.txtNombre, ui::vbKeyReturn);
    ui::PressKey(*form.txtNombre, ui::vbKeyEscape);
    EXPECT_EQ(form.trace, (QStringList{"cmdOk.Click", "cmdCancel.Click"}));

    // A KeyPress handler that cancels Enter keeps the default button quiet.
    form.trace.clear();
    form.txtNombre->onKeyPress = [](int& KeyAscii) {
        if (KeyAscii == 13)
            KeyAscii = 0;
    };
    ui::PressKey(*form.txtNombre, ui::vbKeyReturn);
    // Enter is first cancelled in KeyPress on txtNombre, then pressed on txtCodigo with cmdOk
    // disabled. Neither press reaches cmdOk, so the trace stays empty.
    form.cmdOk->setEnabled(false);
    ui::PressKey(*form.txtCodigo, ui::vbKeyReturn);
    EXPECT_TRUE(form.trace.isEmpty());
}

TEST(Controls, SetFocusRaisesLostThenGotBeforeReturning)
{
    EditForm form; // never shown: focus bookkeeping works headless
    // SetFocus raises its events before it returns. A repeat on the control that already has the
    // focus raises nothing.
    form.txtCodigo->SetFocus();
    EXPECT_EQ(form.trace, QStringList{"txtCodigo.GotFocus"});
    form.txtCodigo->SetFocus(); // already there: nothing
    form.txtNombre->SetFocus();
    EXPECT_EQ(form.trace, (QStringList{"txtCodigo.GotFocus", "txtCodigo.LostFocus", "txtNombre.GotFocus"}));
    EXPECT_EQ(form.ActiveControl(), form.txtNombre);
    EXPECT_TRUE(form.txtNombre->HasFocus());

    // A GotFocus handler selecting the text, as the edit forms do.
    form.txtCodigo->setText("1234");
    // Replacing the handler drops this box's trace entry. Setting SelStart 0 and SelLength 4
    // selects all of "1234".
    form.txtCodigo->onGotFocus = [&] {
        form.txtCodigo->setSelStart(0);
        form.txtCodigo->setSelLength(static_cast<int>(form.txtCodigo->Text().size()));
    };
    form.txtCodigo->SetFocus();
    EXPECT_EQ(form.txtCodigo->SelText(), "1234");

    // SetFocus on a disabled control throws a VbError numbered 5 instead of moving the focus.
    form.txtNombre->setEnabled(false);
    try {
        form.txtNombre->SetFocus();
        FAIL() << "a disabled control took the focus";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

TEST(Controls, RealFocusChangesRaiseTheSameEvents)
{
    EditForm form;
    // Real Qt focus needs a shown, active window; the ASSERT stops the test where the platform
    // cannot activate it.
    form.show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    ASSERT_TRUE(form.isActiveWindow());
    form.txtCodigo->lineEdit()->setFocus(Qt::TabFocusReason);
    form.txtNombre->lineEdit()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.trace, (QStringList{"txtCodigo.GotFocus", "txtCodigo.LostFocus", "txtNombre.GotFocus"}));
    // SetFocus also moves Qt's focus when the window is active, without a second event.
    form.txtCodigo->SetFocus();
    EXPECT_TRUE(form.txtCodigo->lineEdit()->hasFocus());
    EXPECT_EQ(form.trace.count("txtCodigo.GotFocus"), 2);
}

TEST(Controls, SettingTextRaisesChangeOnlyWhenItChanges)
{
    EditForm form;
    // Setting "A" twice and then "" gives two Change events, because repeating the same value
    // raises nothing.
    form.txtCodigo->setText("A");
    form.txtCodigo->setText("A");
    form.txtCodigo->setText("");
    EXPECT_EQ(form.trace, (QStringList{"txtCodigo.Change", "txtCodigo.Change"}));

    // A second box is made with true as its second argument. MaxLength 5 cuts the assigned
    // two-line text to "linea", raising a single Change.
    ui::TextBox notes(&form, true);
    int changes = 0;
    notes.onChange = [&] { ++changes; };
    notes.setMaxLength(5);
    notes.setText("linea uno\nlinea dos");
    EXPECT_EQ(notes.Text(), "linea");
    EXPECT_EQ(changes, 1);
    notes.setSelStart(1);
    notes.setSelLength(3);
    EXPECT_EQ(notes.SelText(), "ine");
    // setSelText replaces the selected "ine" of "linea", leaving "l" + "X" + "a".
    notes.setSelText("X");
    EXPECT_EQ(notes.Text(), "lXa");
}

TEST(Controls, TextBoxProperties)
{
    EditForm form;
    ui::TextBox& t = *form.txtCodigo;
    // MaxLength limits typed text too: of "abcdef" only "abc" fits. A Locked box then takes no
    // keys.
    t.setMaxLength(3);
    ui::TypeText(t, "abcdef");
    EXPECT_EQ(t.Text(), "abc");
    t.setLocked(true);
    ui::TypeText(t, "x");
    EXPECT_EQ(t.Text(), "abc");
    // The display is masked with whichever character is set. An empty PasswordChar turns masking
    // off and shows the text again.
    t.setPasswordChar("*");
    EXPECT_EQ(t.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(t.lineEdit()->displayText(), "***"); // masked with the box's own character
    t.setPasswordChar("#");
    EXPECT_EQ(t.lineEdit()->displayText(), "###");
    t.setPasswordChar("");
    EXPECT_EQ(t.lineEdit()->displayText(), "abc");
    t.setBackColor(ui::RGB(255, 255, 0));
    EXPECT_EQ(t.lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
    // BackColor reads back as a VB colour number with red in the low byte, so RGB(255, 255, 0)
    // gives 0x00FFFF.
    EXPECT_EQ(t.BackColor(), 0x00FFFF);
}

TEST(Controls, MouseEventsCarryVbButtonAndTwips)
{
    EditForm form;
    // In a caption a single & marks an access key and && stands for a literal ampersand, so the
    // shown text is "Nombre & apellido".
    ui::Label label(&form, "&Nombre && apellido");
    label.Move(0, 0, 3000, 600);
    EXPECT_EQ(label.text(), "Nombre & apellido");
    QStringList events;
    label.onMouseDown = [&](int Button, int Shift, float X, float Y) {
        events << QStringLiteral("Down %1 %2 %3 %4").arg(Button).arg(Shift).arg(X).arg(Y);
    };
    label.onMouseUp = [&](int Button, int, float, float) { events << QStringLiteral("Up %1").arg(Button); };
    label.onClick = [&] { events << "Click"; };
    label.onDblClick = [&] { events << "DblClick"; };
    // Positions are given in pixels and reported in twips: pixel (10, 4) reaches MouseDown as 10 *
    // tx and 4 * ty, and the right button as 2.
    ui::ClickMouse(label, ui::vbRightButton, 10, 4);
    const double tx = ui::TwipsPerPixelX();
    const double ty = ui::TwipsPerPixelY();
    EXPECT_EQ(events, (QStringList{QStringLiteral("Down 2 0 %1 %2").arg(10 * tx).arg(4 * ty), "Up 2"}));
    events.clear();
    // With no position given, the double click lands on pixel (1, 1). The expected sequence is
    // Down, Up, Click, DblClick and a second Up, with no second Down.
    ui::DoubleClickMouse(label);
    EXPECT_EQ(events,
              (QStringList{"Down 1 0 " + QString::number(tx) + " " + QString::number(ty), "Up 1", "Click", "DblClick",
                           "Up 1"}));
}

TEST(Controls, GeometryIsInTwips)
{
    EditForm form;
    const double tx = ui::TwipsPerPixelX();
    // Properties take and return twips, while Qt's geometry holds the pixels that toPixelsX and
    // toPixelsY give.
    EXPECT_EQ(form.width(), ui::toPixelsX(4800));
    EXPECT_EQ(form.txtNombre->geometry(),
              QRect(ui::toPixelsX(120), ui::toPixelsY(600), ui::toPixelsX(3000), ui::toPixelsY(300)));
    EXPECT_EQ(form.txtNombre->Width(), 3000);
    EXPECT_DOUBLE_EQ(ui::toTwipsX(10), 10 * tx);
    EXPECT_GT(ui::ScreenWidth(), 0);
    // A menu bar pushes the client area down; controls keep their twips.
    form.MenuBar();
    EXPECT_EQ(form.txtNombre->y(), ui::toPixelsY(600) + form.clientTop());
    EXPECT_EQ(form.txtNombre->Top(), 600);
}

TEST(Controls, CheckBoxComboAndListFollowVb)
{
    EditForm form;
    QStringList events;
    ui::CheckBox chk(&form, "Activo");
    chk.onClick = [&] { events << QStringLiteral("chk %1").arg(chk.Value()); };
    // Setting the value the box already has raises no Click. So two setValue(vbChecked) calls give
    // one "chk 1", and vbGrayed then gives "chk 2".
    chk.setValue(ui::vbChecked);
    chk.setValue(ui::vbChecked);
    chk.setValue(ui::vbGrayed);
    // Each user click raises Click with Value already updated.
    chk.click(); // the user: grayed -> checked -> unchecked
    chk.click();
    EXPECT_EQ(events, (QStringList{"chk 1", "chk 2", "chk 1", "chk 0"}));

    events.clear();
    ui::ComboBox cbo(&form, ui::ComboBox::vbComboDropdownList);
    cbo.onClick = [&] { events << QStringLiteral("cbo %1").arg(cbo.ListIndex()); };
    cbo.AddItem("Uno");
    // NewIndex is the position of the item just added, so the data goes to the right entry.
    cbo.setItemData(cbo.NewIndex(), 10);
    cbo.AddItem("Dos");
    cbo.setItemData(cbo.NewIndex(), 20);
    EXPECT_EQ(cbo.ListIndex(), -1); // adding never chooses
    // Both setListIndex and a setText that picks an item raise Click with ListIndex already set:
    // first 1 for "Dos", then 0 for "Uno".
    cbo.setListIndex(1);
    cbo.setText("Uno");
    EXPECT_EQ(cbo.ItemData(cbo.ListIndex()), 10);
    EXPECT_EQ(events, (QStringList{"cbo 1", "cbo 0"}));
    // An index past the last item throws a VbError instead of returning data.
    EXPECT_THROW(cbo.ItemData(5), vb::VbError);
    // Removing the selected item leaves nothing selected and moves "Dos" to index 0.
    cbo.RemoveItem(0);
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_EQ(cbo.List(0), "Dos");

    // An editable combo raises each key once, though Qt hands some keys of
    // its text part on to the combo itself.
    ui::ComboBox editable(&form);
    editable.AddItem("Uno");
    editable.AddItem("Dos");
    QStringList keys;
    editable.onKeyDown = [&](int& KeyCode, int) { keys << QString::number(KeyCode); };
    editable.onChange = [&] { keys << "Change"; };
    // The expected keys are KeyDown 40 for the arrow and 88 for x, followed by the Change that the
    // typed text raises.
    ui::PressKey(editable, ui::vbKeyDown);
    ui::TypeText(editable, "x");
    EXPECT_EQ(keys, (QStringList{"40", "88", "Change"}));

    ui::ComboBox sorted(&form);
    // The sort ignores case, so b, C, a become a, b, C. NewIndex reports 0 because the last item
    // added, "a", went to the front.
    sorted.setSorted(true);
    for (const char* s : {"b", "C", "a"})
        sorted.AddItem(s);
    EXPECT_EQ(sorted.List(0) + sorted.List(1) + sorted.List(2), "abC");
    EXPECT_EQ(sorted.NewIndex(), 0);

    events.clear();
    // setListIndex raises Click once. setSelected raises ItemCheck with the index but no Click, so
    // events holds only "lst 1".
    ui::ListBox lst(&form, 1);
    lst.onClick = [&] { events << QStringLiteral("lst %1").arg(lst.ListIndex()); };
    std::vector<int> checked;
    lst.onItemCheck = [&](int Index) { checked.push_back(Index); };
    lst.AddItem("a");
    lst.AddItem("b");
    lst.setListIndex(1);
    lst.setSelected(0, true);
    EXPECT_EQ(events, QStringList{"lst 1"});
    EXPECT_EQ(checked, std::vector<int>{0});
    EXPECT_TRUE(lst.Selected(0));
    EXPECT_EQ(lst.SelCount(), 1);
}

TEST(Forms, UnloadRaisesQueryUnloadAndUnloadAndCanBeCancelled)
{
    EditForm form;
    // Show loads the form, raising Form_Load, and gives the focus to txtCodigo, the first box in
    // tab order.
    form.Show();
    EXPECT_EQ(form.loads, 1);
    form.cancelUnload = 1;
    // A cancelled Unload returns false and leaves the form shown.
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.close()); // the window's close box asks too
    form.cancelUnload = 0;
    // The accepted close raises QueryUnload and then Unload, hides the form and leaves it not
    // Loaded.
    EXPECT_TRUE(form.close());
    // Shown, the first box in tab order took the focus.
    EXPECT_EQ(form.trace,
              (QStringList{"txtCodigo.GotFocus", "QueryUnload 1", "QueryUnload 0", "QueryUnload 0", "Unload"}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Loaded());
    form.Show(); // loads again
    EXPECT_EQ(form.loads, 2);
    form.Unload();
}

TEST(Forms, SharedInstanceIsAnMdiChildUntilUnloaded)
{
    QMdiArea area;
    ui::setMdiArea(&area);
    // get creates the instance on first use and returns the same object until it is unloaded. With
    // an MDI area set, Show puts it in a single sub-window.
    EditForm& first = ui::SharedForm<EditForm>::get();
    first.Show();
    EXPECT_EQ(&ui::SharedForm<EditForm>::get(), &first);
    ASSERT_NE(first.subWindow(), nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(first.subWindow()->widget(), &first);

    // The QPointer turns null when the form is deleted. Unload only schedules that deletion, so
    // DeferredDelete events are flushed before the checks; the sub-window goes with the form.
    QPointer<EditForm> gone(&first);
    EXPECT_TRUE(first.Unload());
    EXPECT_FALSE(ui::SharedForm<EditForm>::exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // After the unload, get builds a fresh form whose load count starts again at 1.
    EditForm& second = ui::SharedForm<EditForm>::get();
    second.Show();
    EXPECT_EQ(second.loads, 1);
    second.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setMdiArea(nullptr);
}

TEST(Forms, ClosingTheMainWindowAsksEveryChildFirst)
{
    QMdiArea area;
    ui::setMdiArea(&area);
    EditForm a;
    EditForm b;
    a.Show();
    b.Show();
    b.cancelUnload = 1;
    // UnloadMdiChildren asks every child with mode 4 before unloading any of them. b's cancel
    // makes it return false and leaves a loaded.
    EXPECT_FALSE(ui::UnloadMdiChildren());
    EXPECT_EQ(a.trace, (QStringList{"txtCodigo.GotFocus", "QueryUnload 4"})); // asked, not unloaded
    EXPECT_TRUE(a.Loaded());
    b.cancelUnload = 0;
    // With no cancel, a is asked a second time and then unloaded.
    EXPECT_TRUE(ui::UnloadMdiChildren());
    EXPECT_EQ(a.trace, (QStringList{"txtCodigo.GotFocus", "QueryUnload 4", "QueryUnload 4", "Unload"}));
    EXPECT_FALSE(b.Loaded());
    ui::setMdiArea(nullptr);
}

TEST(Forms, ModalShowIsWorkedByTheScript)
{
    EditForm form;
    // Outside the MDI area the form shows as a top-level modal window.
    form.setMDIChild(false);
    form.setCaption("Ingreso");
    ui::DialogScript script;
    // The script runs this function when an EditForm is shown. Hiding the form ends the modal
    // show, so Show returns.
    script.windowOf<EditForm>([](EditForm& f) {
        ui::TypeText(*f.txtNombre, "Ana");
        ui::PressKey(*f.txtNombre, ui::vbKeyReturn);
        f.Hide();
    });
    form.Show(ui::vbModal);
    EXPECT_EQ(form.txtNombre->Text(), "Ana");
    EXPECT_TRUE(form.trace.contains("cmdOk.Click"));
    // The script records each window it worked, with the caption as title and the form's name as
    // prompt.
    EXPECT_EQ(script.shown().at(0).title, "Ingreso");
    EXPECT_EQ(script.shown().at(0).prompt, "frmEdit");
    EXPECT_FALSE(form.isVisible());
}

TEST(Forms, PlaceSizeTextWidthAndControls)
{
    EditForm form;
    // Move and the size setters work in twips; setWidth leaves Height as it was.
    form.Move(1500, 750, 6000, 4500);
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Top(), 750);
    EXPECT_EQ(form.Width(), 6000);
    EXPECT_EQ(form.Height(), 4500);
    form.setWidth(3000);
    EXPECT_EQ(form.Width(), 3000);
    EXPECT_EQ(form.Height(), 4500);
    // TextWidth grows with the text: ten X are wider than five times a single X.
    EXPECT_GT(form.TextWidth("XXXXXXXXXX"), 5 * form.TextWidth("X"));
    // Controls lists the form's controls in creation order: the two boxes, then OK and Cancel.
    const std::vector<ui::Control*> controls = form.Controls();
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[0], form.txtCodigo);
    EXPECT_EQ(controls[3], form.cmdCancel);
}

TEST(Forms, ControlArrayByIndexWithLoad)
{
    EditForm form;
    ui::ControlArray<ui::TextBox> txtFields("txtFields");
    for (int i = 0; i < 3; ++i)
        txtFields.add(new ui::TextBox(&form), i).Move(0, i * 400, 1200, 300);
    QStringList changed;
    // connect is applied to the elements already present and, as the "5" in changed shows, to an
    // element loaded later.
    txtFields.connect(
        [&](ui::TextBox& t, int Index) { t.onChange = [&changed, Index] { changed << QString::number(Index); }; });
    txtFields(1).setText("x");
    txtFields(2).setTag("FECHA");
    // Load makes a hidden copy at a free index, named after the array. The indices are then 0, 1,
    // 2 and 5, so Count is 4 and UBound is 5. Index 4 does not exist, and loading 5 again throws.
    ui::TextBox& added = txtFields.Load(5);
    added.setText("y");
    EXPECT_EQ(changed, (QStringList{"1", "5"}));
    EXPECT_EQ(added.Index(), 5);
    EXPECT_EQ(added.Name(), "txtFields");
    EXPECT_EQ(txtFields.UBound(), 5);
    EXPECT_EQ(txtFields.Count(), 4);
    EXPECT_FALSE(added.Visible());
    EXPECT_THROW(txtFields(4), vb::VbError);
    EXPECT_THROW(txtFields.Load(5), vb::VbError);
}

TEST(KeyCodes, QtKeysMapToVbCodes)
{
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        int vb;
    };
    // Keypad keys carry KeypadModifier and have codes of their own: keypad 5 gives 101, where the
    // main 5 gives 53. Backtab gives 9.
    const Case cases[] = {
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_Insert, {}, 45},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_A, {}, 65},
        {Qt::Key_5, {}, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_PageDown, {}, 34},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Backtab, {}, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::vbKeyCode(c.qt, c.mods), c.vb) << c.qt;
        // Keypad keys, Backtab and Key_Enter are skipped here, because qtKey returns one key per
        // code and Key_Enter shares 13 with Key_Return.
        if (!(c.mods & Qt::KeypadModifier) && c.qt != Qt::Key_Backtab && c.qt != Qt::Key_Enter) {
            EXPECT_EQ(ui::qtKey(c.vb), c.qt);
        }
    }
    // Modifier masks add up: Shift 1 plus Alt 4 gives 5. The right mouse button is 2.
    EXPECT_EQ(ui::shiftMask(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(ui::buttonMask(Qt::RightButton), 2);
}

} // namespace
