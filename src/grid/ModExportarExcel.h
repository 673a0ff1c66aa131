#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// Copies what a flex grid shows into a new spreadsheet workbook (.xlsx) and
// opens it with its program. Only the columns wider than 50 twips are
// exported, in grid order, under a formatted header row (font size 8, thin
// borders, grey fill, blue header text, widths from the grid); row 0 of the
// grid is the header, each further row one sheet row. Cell texts are trimmed
// and written as numbers or dates when they read as such, as a spreadsheet
// does on typing them; texts with leading zeros stay texts. The user chooses
// where it is saved through the file dialog (asked before an existing file is
// replaced). With preview the sheet is then shown in a print preview.
void ExportarExcel(const ui::FlexGrid& grid, bool& preview);

namespace grid {

// The sheet writing on its own: the workbook of the grid at the given path.
// False when the file could not be written.
bool EscribirLibroExcel(const ui::FlexGrid& grid, const QString& ruta);

// How a data cell is written: as a number, as a date or as a text.
enum class TipoCelda { Vacia, Numero, Fecha, Texto };
TipoCelda ClasificarCelda(const QString& texto);

} // namespace grid
