/*
 * Keeps a floating text-box editor over a grid's current cell, scrolling the grid when needed.
 */
#include "forms/common/GeometriaCelda.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

void ColocarEditorEnCelda(const ui::FlexGrid& grilla, ui::TextBox& editor)
{
    editor.Move(grilla.Left() + grilla.CellLeft(), grilla.Top() + grilla.CellTop(), grilla.CellWidth(),
                grilla.CellHeight());
}

void MostrarCeldaActual(ui::FlexGrid& grilla)
{
    // Scrolls only one row, even when the cell lies further below the grid's bottom.
    if (grilla.Height() < grilla.CellTop() + grilla.CellHeight())
        grilla.setTopRow(grilla.TopRow() + 1);
}
