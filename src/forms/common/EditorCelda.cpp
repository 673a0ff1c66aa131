/*
 * Implements the floating in-cell editor. conectar installs lambdas on the grid's and the text
 * box's event slots, and every key then goes through MsflexEditar (opening), Editor_KeyPress
 * (character filter) and MSFlex_EditKeyCode (moving the cell, adding or removing rows). The text
 * goes back to the cell through Grilla_LeaveCell or TerminarEdicion. Per-column settings come from
 * reglas_, and each optional host callback in anfitrion_ is checked before it is called. Most
 * actions run as ui::ErrorSteps, so one failing grid call does not stop the rest. enTecla_ links
 * MSFlex_EditKeyCode and Grilla_Scroll.
 */
#include "forms/common/EditorCelda.h"

#include "comun/Ayudantes.h"
#include "forms/common/GeometriaCelda.h"
#include "platform/ui/App.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"

namespace {

constexpr int kInsertar = 45;
constexpr int kSuprimir = 46;
constexpr int kErrorArgumento = 5;
// A caret position past any cell's text, used to put the caret at the end.
constexpr int kCaretAlFinal = 1000;
constexpr int kMargenIzquierdoGuia = 50;

} // namespace

EditorCelda::EditorCelda(ui::FlexGrid& grilla, ui::TextBox& editor, ui::PictureBox& guia, Reglas reglas,
                         Anfitrion anfitrion)
    : grilla_(grilla), editor_(editor), guia_(guia), reglas_(std::move(reglas)), anfitrion_(std::move(anfitrion))
{
}

EditorCelda::~EditorCelda()
{
    // A QPointer turns null once its widget is destroyed, so handlers are cleared only on controls
    // still alive. Before conectar both pointers are null and nothing is touched.
    if (vigilaGrilla_) {
        grilla_.onDblClick = nullptr;
        grilla_.onKeyPress = nullptr;
        grilla_.onKeyDown = nullptr;
        grilla_.onEnterCell = nullptr;
        grilla_.onGotFocus = nullptr;
        grilla_.onLeaveCell = nullptr;
        grilla_.onRowColChange = nullptr;
        grilla_.onScroll = nullptr;
    }
    if (vigilaEditor_) {
        editor_.onClick = nullptr;
        editor_.onGotFocus = nullptr;
        editor_.onKeyDown = nullptr;
        editor_.onKeyPress = nullptr;
    }
}

void EditorCelda::conectar()
{
    vigilaGrilla_ = &grilla_;
    vigilaEditor_ = &editor_;
    grilla_.onDblClick = [this] { Grilla_DblClick(); };
    grilla_.onKeyPress = [this](int& KeyAscii) { Grilla_KeyPress(KeyAscii); };
    grilla_.onKeyDown = [this](int& KeyCode, int Shift) { Grilla_KeyDown(KeyCode, Shift); };
    grilla_.onEnterCell = [this] { Grilla_EnterCell(); };
    grilla_.onGotFocus = [this] { Grilla_GotFocus(); };
    grilla_.onLeaveCell = [this] { Grilla_LeaveCell(); };
    grilla_.onRowColChange = [this] { ColocarGuia(); };
    grilla_.onScroll = [this] { Grilla_Scroll(); };
    editor_.onClick = [this] { Editor_Click(); };
    editor_.onGotFocus = [this] { Editor_GotFocus(); };
    editor_.onKeyDown = [this](int& KeyCode, int Shift) { Editor_KeyDown(KeyCode, Shift); };
    editor_.onKeyPress = [this](int& KeyAscii) { Editor_KeyPress(KeyAscii); };
}

void EditorCelda::consulta(bool on) const
{
    if (anfitrion_.ConsultaHabilitada)
        anfitrion_.ConsultaHabilitada(on);
}

// ---- Column set-up ---------------------------------------------------------------

void EditorCelda::EditorPropiedades(double Columna)
{
    // Negative or fractional columns such as -1 or 1.5 are ignored; 2.0 selects entry 2.
    if (Columna < 0 || Columna != static_cast<double>(static_cast<int>(Columna)))
        return;
    const auto c = static_cast<std::size_t>(Columna);
    if (c >= reglas_.columnas.size())
        return;
    const ColumnaEditor& columna = reglas_.columnas[c];
    editor_.setDataField(columna.DataField);
    editor_.setTag(columna.Tag);
    editor_.setMaxLength(columna.MaxLength);
}

// ---- Opening --------------------------------------------------------------------

void EditorCelda::MsflexEditar(int KeyAscii)
{
    // A cell the rule refuses leaves the editor hidden and the key unused.
    if (reglas_.editable && !reglas_.editable(grilla_, grilla_.Row(), grilla_.Col()))
        return;
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([&] {
        // Codes 0 to 32 (control keys, the space bar, and the double click, which passes 32) open
        // the editor with the cell's text. Any other key replaces the text with that character.
        if (KeyAscii >= 0 && KeyAscii <= ui::vbKeySpace) {
            editor_.setText(grilla_.Text());
            editor_.setSelStart(kCaretAlFinal);
        } else {
            editor_.setText(QString(QChar(KeyAscii)));
            editor_.setSelStart(1);
        }
    });
    proc.step([&] { ColocarEditorEnCelda(grilla_, editor_); });
    proc.step([&] {
        // The opening key goes through the editor's own key rule; its
        // character is already in the text, so the key itself is spent.
        int tecla = KeyAscii;
        Editor_KeyPress(tecla);
    });
    proc.step([&] { EditorPropiedades(grilla_.Col()); });
    proc.step([&] { editor_.setVisible(true); });
    proc.step([&] { editor_.SetFocus(); });
    proc.run();
}

// ---- Key rules ------------------------------------------------------------------------

void EditorCelda::MSFlex_EditKeyCode(int KeyCode, int /*Shift*/)
{
    // A row added or a cell moved here may scroll the grid; that scroll is
    // this key's own and must not start the key again.
    const bool antes = enTecla_;
    // Restaurar puts back the earlier value however the method ends, so a nested call leaves an
    // outer key's flag set.
    enTecla_ = true;
    struct Restaurar {
        bool& bandera;
        bool valor;
        ~Restaurar() { bandera = valor; }
    } restaurar{enTecla_, antes};
    // Error 5 goes on with the next step; any other error ends the key
    // quietly, leaving the grid as far as it got.
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        // ErrNext carries on with the following step; ErrLeave ends the run.
        return e.Number() == kErrorArgumento ? int(ui::ErrNext) : int(ui::ErrLeave);
    });
    proc.step([&] {
        switch (KeyCode) {
        // Row()+1 inserts the new row directly under the current one.
        case kInsertar: grilla_.AddItem(QString(), grilla_.Row() + 1); break;
        case kSuprimir: grilla_.RemoveItem(grilla_.Row()); break;
        case ui::vbKeyReturn:
            // Example with columnaFinal 2 and 5 columns: Enter in column 2 or 4 goes to the next
            // row, column 0 goes to desdeColumna0 (1), and column 3 goes to 4.
            if (grilla_.Col() == reglas_.columnaFinal || grilla_.Col() == grilla_.Cols() - 1)
                filaSiguiente();
            else if (grilla_.Col() == 0)
                grilla_.setCol(reglas_.desdeColumna0);
            else
                grilla_.setCol(grilla_.Col() + 1);
            break;
        default: break;
        }
    });
    // This runs even after an error 5 in the move, so the current cell is scrolled into view.
    proc.step([&] { MostrarCeldaActual(grilla_); });
    proc.run();
}

void EditorCelda::filaSiguiente()
{
    ui::DoEvents();
    // Example: Rows 5 and Row 3 move to row 4. From Row 4 there is no row below, so an empty row
    // is appended and becomes row 5.
    if (grilla_.Row() <= grilla_.Rows() - 2) {
        grilla_.setRow(grilla_.Row() + 1);
    } else {
        grilla_.AddItem(QString());
        grilla_.setRow(grilla_.Rows() - 1);
    }
    grilla_.setCol(reglas_.columnaDeFila ? reglas_.columnaDeFila(grilla_, grilla_.Row()) : 0);
}

void EditorCelda::ColocarGuia()
{
    // Example: a 6000-twip grid with the default margin of 400 gives a 5600-twip guide.
    guia_.setWidth(grilla_.Width() - reglas_.margenGuia);
    // CellTop is relative to the grid, so the grid's Top is added; the guide sits on the current
    // cell's bottom edge, 50 twips in from the grid's left.
    guia_.Move(grilla_.Left() + kMargenIzquierdoGuia, grilla_.Top() + grilla_.CellTop() + grilla_.CellHeight());
    guia_.setVisible(true);
    if (anfitrion_.FilaCambiada)
        anfitrion_.FilaCambiada();
}

// ---- Grid events -----------------------------------------------------------------------

void EditorCelda::Grilla_DblClick()
{
    // The double click passes the space code, so the editor opens with the cell's text.
    MsflexEditar(ui::vbKeySpace);
}

void EditorCelda::Grilla_KeyPress(int& KeyAscii)
{
    MsflexEditar(KeyAscii);
}

void EditorCelda::Grilla_KeyDown(int& KeyCode, int Shift)
{
    // Only Insert and Delete act here; Enter on the grid reaches Grilla_KeyPress and opens the
    // editor with the cell's text.
    if (KeyCode == kInsertar || KeyCode == kSuprimir)
        MSFlex_EditKeyCode(KeyCode, Shift);
}

void EditorCelda::Grilla_EnterCell()
{
    if (anfitrion_.Activar)
        anfitrion_.Activar();
    EditorPropiedades(grilla_.Col());
    // The look-up switch is on only when the column's Tag names a look-up.
    consulta(!editor_.Tag().isEmpty());
}

void EditorCelda::Grilla_GotFocus()
{
    if (reglas_.focoComoEntrada) {
        ColocarGuia();
        Grilla_EnterCell();
    }
    if (anfitrion_.Activar)
        anfitrion_.Activar();
    if (editor_.Visible()) {
        editor_.setVisible(false);
        editor_.setText(QString());
    }
}

void EditorCelda::Grilla_LeaveCell()
{
    // With the editor hidden the cell is left untouched.
    if (!editor_.Visible())
        return;
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([&] { grilla_.setText(editor_.Text()); });
    proc.step([&] { editor_.setText(QString()); });
    proc.step([&] { editor_.setVisible(false); });
    // The focus goes back to the grid so the next keys reach it.
    proc.step([&] { grilla_.SetFocus(); });
    proc.run();
}

bool EditorCelda::TerminarEdicion()
{
    if (!editor_.Visible())
        return true;
    if (anfitrion_.CampoValida)
        anfitrion_.CampoValida(editor_);
    if (anfitrion_.HayError && anfitrion_.HayError()) {
        // A failed SetFocus is ignored; the editor stays open with its text.
        ui::ResumeNext([&] {
            if (editor_.Visible())
                editor_.SetFocus();
        });
        return false;
    }
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([&] { grilla_.setText(editor_.Text()); });
    proc.step([&] { editor_.setText(QString()); });
    proc.step([&] { editor_.setVisible(false); });
    proc.run();
    return true;
}

void EditorCelda::Grilla_Scroll()
{
    // While enTecla_ is set, a scroll caused by the key's own AddItem or row change is ignored. A
    // scroll by the user commits the text as Enter does, without calling CampoValida.
    if (editor_.Visible() && !enTecla_)
        MSFlex_EditKeyCode(ui::vbKeyReturn, 0);
}

// ---- Editor events ------------------------------------------------------------------------

void EditorCelda::Editor_Click()
{
    EditorPropiedades(grilla_.Col());
    if (anfitrion_.Activar)
        anfitrion_.Activar();
}

void EditorCelda::Editor_GotFocus()
{
    EditorPropiedades(grilla_.Col());
    consulta(!editor_.Tag().trimmed().isEmpty());
}

void EditorCelda::Editor_KeyDown(int& KeyCode, int /*Shift*/)
{
    ui::ErrorSteps proc = ui::ErrorSteps::resumeNext();
    proc.step([&] {
        // A key reaching a hidden editor makes it visible first.
        if (!editor_.Visible())
            editor_.setVisible(true);
    });
    proc.step([&] {
        if (KeyCode != ui::vbKeyReturn)
            return;
        if (anfitrion_.CampoValida)
            anfitrion_.CampoValida(editor_);
        // Without a HayError callback the validation counts as passed.
        if (!(anfitrion_.HayError && anfitrion_.HayError()))
            MSFlex_EditKeyCode(ui::vbKeyReturn, 0);
    });
    proc.run();
}

void EditorCelda::Editor_KeyPress(int& KeyAscii)
{
    // Enter is set to 0 so it adds nothing to the text; the move was already done in
    // Editor_KeyDown.
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
    if (editor_.Tag().compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0)
        MascaraFecha(KeyAscii, editor_);
    else
        gUtilCampos().FiltrarTecla(editor_, KeyAscii);
}
