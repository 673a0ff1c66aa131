#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QRectF;

namespace ui {
class FlexGrid;
}

namespace grid {

// The exported sheet as it prints: the header row and the data rows of the
// grid's visible columns, each with its width in twips.
struct HojaImpresa {
    QStringList encabezados;
    std::vector<int> anchos;
    std::vector<QStringList> filas;
};

// The sheet of what the export writes: the columns wider than 50 twips, in
// grid order, with the data cells trimmed.
HojaImpresa HojaDeGrilla(const ui::FlexGrid& grid);

// How many data rows fit on one page of the given height (in points).
int FilasPorPagina(double altoPagina);

// Draws page `pagina` (from 0) of the sheet into the rectangle, in points:
// the header row repeated on every page, font size 8, grey header with blue
// text and thin borders. The columns shrink together when the sheet is wider
// than the page.
void PintarPagina(QPainter& pintor, const QRectF& area, const HojaImpresa& hoja, int pagina);

// The print preview of the sheet, shown modally (through the dialog seam, so
// a test works it): the user sees the pages and may print them.
void VistaPreviaHoja(const HojaImpresa& hoja);

} // namespace grid
