#pragma once

#include "forms/companies/FrmMaClientes2.h"
#include "forms/companies/GrillasEmpresa.h"
#include "platform/ui/App.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/RealInput.h"

#include <utility>

// One of the companies window's own grids with its floating editor, driven
// as a person does: clicks and keys go to the grid or to the open editor,
// and the window's own handlers answer them. The customers' window keeps
// both grids on tabs it hides; the tab is brought forward and opened first.
class GrillaPrueba {
public:
    // descuentos: MsFlexGrid1 with TxtEdit (second outer tab); otherwise
    // MSFlexGrid5 with txtEdit2 (inner tab "Otros Datos").
    GrillaPrueba(FrmMaClientes2& w, bool descuentos)
        : ventana(w), grilla(descuentos ? w.MsFlexGrid1 : w.MSFlexGrid5), editor(descuentos ? w.TxtEdit : w.txtEdit2),
          descuentos_(descuentos)
    {
        mostrar();
    }

    // Brings the grid's tab forward and opens it to the user (the detail
    // being off closes it again).
    void mostrar() const
    {
        ui::TabStrip& pestanas = descuentos_ ? *ventana.SSTab1 : *ventana.SSTab3;
        const int tab = descuentos_ ? 1 : 3;
        if (!descuentos_)
            ventana.SSTab1->setTab(0);
        pestanas.setTabVisible(tab, true);
        pestanas.setTabEnabled(tab, true);
        pestanas.setTab(tab);
        ui::DoEvents();
    }

    // The current cell.
    std::pair<int, int> celda() const { return {grilla->Row(), grilla->Col()}; }
    // Moves to a cell and gives the grid the focus.
    void ir(int fila, int col) const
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
        testsupport::doubleClick(
            *grilla->viewport(),
            {grilla->columnViewportPosition(colVista) + 5, grilla->rowViewportPosition(filaVista) + 5});
    }
    void teclear(const QString& texto) const { testsupport::typeText(*grilla, texto); }
    void escribir(const QString& texto) const { testsupport::typeText(*editor, texto); }
    void tecla(Qt::Key tecla) const { testsupport::pressKey(*editor, tecla); }

    FrmMaClientes2& ventana;
    ui::FlexGrid* grilla;
    ui::TextBox* editor;

private:
    bool descuentos_;
};
