#pragma once

#include "forms/companies/GrillasEmpresa.h"
#include "platform/ui/App.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Simulate.h"
#include "platform/ui/TextBox.h"
#include "toolkit/Globales.h"

#include <memory>
#include <utility>

// A small window holding one of the companies window's grids and its
// floating editor, with the grid's and the editor's events handled as the
// companies window handles them: the set-up makes the editor the active
// control with the column's properties, and the editor's text reaches the
// cell when the grid leaves the cell or takes the focus. The window's field
// validation is a counter that refuses the texts listed in `malos`.
class GrillaPrueba {
public:
    // descuentos: MsFlexGrid1 with TxtEdit; otherwise MSFlexGrid5 with
    // txtEdit2 (one fixed column, as designed).
    explicit GrillaPrueba(bool descuentos) : descuentos_(descuentos)
    {
        ventana = std::make_unique<ui::Form>(QStringLiteral("FrmMaClientes2"), 9000, 5000);
        grilla = new ui::FlexGrid(ventana.get());
        grilla->setName(descuentos ? QStringLiteral("MsFlexGrid1") : QStringLiteral("MSFlexGrid5"));
        grilla->Move(120, 240, 8500, 3000);
        editor = new ui::TextBox(ventana.get());
        editor->setName(descuentos ? QStringLiteral("TxtEdit") : QStringLiteral("txtEdit2"));
        editor->setVisible(false);
        if (!descuentos) {
            grilla->setCols(2);
            grilla->setRows(1);
            grilla->setFixedCols(1);
        }
        conectar();
        ventana->Show();
        ui::DoEvents();
    }

    // The current cell.
    std::pair<int, int> celda() const { return {grilla->Row(), grilla->Col()}; }
    // Moves to a cell and gives the grid the focus, as a click does.
    void ir(int fila, int col)
    {
        grilla->setRow(fila);
        grilla->setCol(col);
        grilla->SetFocus();
    }
    // A double click on a cell (the first fixed row and column are the
    // view's headers, outside its cells).
    void dobleClic(int fila, int col) const
    {
        const int filaVista = fila - (grilla->FixedRows() > 0 ? 1 : 0);
        const int colVista = col - (grilla->FixedCols() > 0 ? 1 : 0);
        ui::DoubleClickMouse(*grilla->viewport(), grilla->columnViewportPosition(colVista) + 5,
                             grilla->rowViewportPosition(filaVista) + 5);
    }
    void teclear(const QString& texto) const { ui::TypeText(*grilla, texto); }
    void escribir(const QString& texto) const { ui::TypeText(*editor, texto); }
    void tecla(int KeyCode) const { ui::PressKey(*editor, KeyCode); }

    std::unique_ptr<ui::Form> ventana;
    ui::FlexGrid* grilla = nullptr;
    ui::TextBox* editor = nullptr;
    ui::TextBox* ControlActivo = nullptr;
    bool HayError = false;
    int validaciones = 0;
    QStringList malos;

private:
    void preparar()
    {
        ControlActivo = editor;
        TextPropiedades(*editor, grilla->Col());
    }
    void confirmar()
    {
        if (editor->Visible()) {
            grilla->setText(editor->Text());
            editor->setVisible(false);
        }
    }
    void ValidaCampo(ui::TextBox& caja)
    {
        ++validaciones;
        HayError = malos.contains(caja.Text());
    }

    void conectar()
    {
        grilla->onClick = [this] { preparar(); };
        grilla->onEnterCell = [this] { preparar(); };
        grilla->onKeyDown = [this](int&, int) { preparar(); };
        grilla->onGotFocus = [this] {
            ui::ResumeNext([this] { preparar(); });
            ui::ResumeNext([this] { confirmar(); });
        };
        grilla->onLeaveCell = [this] { confirmar(); };
        grilla->onDblClick = [this] {
            if (descuentos_)
                ControlActivo = editor;
            int espacio = ui::vbKeySpace;
            MsflexGridEdt(*grilla, *editor, espacio);
        };
        grilla->onKeyPress = [this](int& KeyAscii) {
            if (descuentos_)
                ControlActivo = editor;
            MsflexGridEdt(*grilla, *editor, KeyAscii);
        };
        editor->onGotFocus = [this] { preparar(); };
        // Enter is the accepting key (validated first on the discounts);
        // Esc, Up and Down go to the key rules as they are.
        editor->onKeyDown = [this](int& KeyCode, int) {
            if (descuentos_)
                ControlActivo = editor;
            if (gUtilCampos().EsTeclaAceptar(KeyCode)) {
                if (descuentos_)
                    ValidaCampo(*editor);
                if (!HayError)
                    EditKeyCode(*grilla, *editor, KeyCode, 0);
            } else if (KeyCode == ui::vbKeyEscape || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown) {
                EditKeyCode(*grilla, *editor, KeyCode, 0);
            }
        };
        editor->onKeyPress = [this](int& KeyAscii) {
            if (KeyAscii == ui::vbKeyReturn)
                KeyAscii = 0;
            else
                FiltraTeclaEditor(*grilla, *editor, KeyAscii);
        };
    }

    bool descuentos_;
};
