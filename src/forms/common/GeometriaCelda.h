#pragma once

namespace ui {
class FlexGrid;
class TextBox;
} // namespace ui

// Placing a floating in-cell editor. The editor is a text box of the grid's
// container, so the cell's place inside the grid is shifted by the grid's
// own place.

// Moves the editor exactly over the grid's current cell.
void ColocarEditorEnCelda(const ui::FlexGrid& grilla, ui::TextBox& editor);

// When the current cell's bottom lies below the grid's bottom edge, scrolls
// the grid one row down so the cell being edited stays in sight.
void MostrarCeldaActual(ui::FlexGrid& grilla);
