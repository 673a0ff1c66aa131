#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {
class FlexGrid;
class PictureBox;
class TextBox;
} // namespace ui

// What the floating editor takes on while it stands over one column.
struct ColumnaEditor {
    QString DataField;
    QString Tag;       // look-up kind: "" none, "FECHA" a date
    int MaxLength = 0; // 0: no limit
};

// The in-cell editor of the edit windows' grids: one text box (TxtEdit)
// floats over the current cell of its grid while the user types, and a thin
// picture (PicGuia) marks the current row.
//
// A double click or a typed key opens the editor over the cell (a printable
// key starts it with that character alone; a control key, the space bar or
// the double click with the cell's text, caret at the end). Enter in the
// editor asks the host's validator; when it passes, the key rules move the
// current cell. Any move of the cell while the editor is visible writes its
// text into the cell being left and hides it; the grid taking the focus
// while the editor is visible discards the typed text. A scroll of the grid
// while editing commits the text as Enter does, without validation. Insert
// on the grid adds an empty row below the current one, Delete removes the
// current row (the grid keeps its last data row).
//
// The host builds the grid, the editor (a hidden text box with the grid's
// parent) and the guide, then makes one EditorCelda per grid and calls
// conectar(), which takes over the grid's and the editor's event handlers.
class EditorCelda {
public:
    // How a grid is edited.
    struct Reglas {
        // The editor's DataField, Tag and MaxLength for each grid column; a
        // column beyond the list leaves the editor as it was.
        std::vector<ColumnaEditor> columnas;
        // Whether the cell (row, column) opens the editor; all do when unset.
        std::function<bool(const ui::FlexGrid&, int fila, int col)> editable;
        // Enter in this column (or in the grid's last one) goes to the next row.
        int columnaFinal = 2;
        // The column Enter goes to from column 0 (the next one unless set).
        int desdeColumna0 = 1;
        // The column a row is entered at when Enter goes to it; column 0
        // when unset.
        std::function<int(const ui::FlexGrid&, int fila)> columnaDeFila;
        // The guide is this many twips narrower than the grid.
        int margenGuia = 400;
        // The grid's GotFocus first places the guide and sets the editor up
        // for the current cell, as a cell entry does.
        bool focoComoEntrada = false;
    };

    // What the host window provides.
    struct Anfitrion {
        // Validates the editor by its DataField; shows its own message.
        std::function<void(ui::TextBox&)> CampoValida;
        // The host's failure flag after CampoValida.
        std::function<bool()> HayError;
        // The editor becomes the control the look-up command acts on.
        std::function<void()> Activar;
        // The command bar's look-up switch.
        std::function<void(bool)> ConsultaHabilitada;
        // After the guide moved to the current row.
        std::function<void()> FilaCambiada;
    };

    EditorCelda(ui::FlexGrid& grilla, ui::TextBox& editor, ui::PictureBox& guia, Reglas reglas, Anfitrion anfitrion);
    // Takes its handlers off the grid and the editor when they outlive it.
    ~EditorCelda();
    EditorCelda(const EditorCelda&) = delete;
    EditorCelda& operator=(const EditorCelda&) = delete;

    // Sets the grid's and the editor's event handlers.
    void conectar();

    ui::FlexGrid& Grilla() const { return grilla_; }
    ui::TextBox& Editor() const { return editor_; }

    // The editor's DataField, Tag and MaxLength for the column.
    void EditorPropiedades(double Columna);
    // Opens the editor over the current cell.
    void MsflexEditar(int KeyAscii);
    // One key on the grid and the editor: Enter (13), Insert (45), Delete (46).
    void MSFlex_EditKeyCode(int KeyCode, int Shift);
    // The row guide under the current row.
    void ColocarGuia();
    // Before a save: the text of an open editor goes into its cell as leaving
    // the cell would put it, once the host's validator (as on Enter) passes
    // it. False when it does not: the validator has said why and the editor
    // stays open with its text and the focus. True when no editor is open.
    bool TerminarEdicion();

    // Event handlers, public so a host can raise them as the platform does.
    void Grilla_DblClick();
    void Grilla_KeyPress(int& KeyAscii);
    void Grilla_KeyDown(int& KeyCode, int Shift);
    void Grilla_EnterCell();
    void Grilla_GotFocus();
    void Grilla_LeaveCell();
    void Grilla_Scroll();
    void Editor_Click();
    void Editor_GotFocus();
    void Editor_KeyDown(int& KeyCode, int Shift);
    void Editor_KeyPress(int& KeyAscii);

private:
    void filaSiguiente();
    void consulta(bool on) const;

    ui::FlexGrid& grilla_;
    ui::TextBox& editor_;
    QPointer<QWidget> vigilaGrilla_;
    QPointer<QWidget> vigilaEditor_;
    ui::PictureBox& guia_;
    Reglas reglas_;
    Anfitrion anfitrion_;
    bool enTecla_ = false;
};
