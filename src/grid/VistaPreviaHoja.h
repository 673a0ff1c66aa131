#pragma once

#include <QFont>
#include <QSizeF>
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

// The letter of the printed sheet: size 8 in the painter's units (points).
QFont LetraHoja();

// How the sheet lies on the pages so that no value is cut: every column as
// wide as its widest text (and never narrower than on screen), the whole
// drawn smaller when that makes it fit the width (down to a limit), and the
// columns that still do not fit carried over to further pages, each of them
// repeating the leading columns that tell the row.
struct DisposicionHoja {
    double escala = 1.0;                  // drawn size / laid-out size
    std::vector<double> anchos;           // each column's width, laid-out points
    std::vector<std::vector<int>> tramos; // the columns of each page across
    int filasPorPagina = 1;
    int bloques = 1;      // pages down the rows
    double relleno = 2.0; // laid-out points inside a cell, each side

    int paginas() const { return bloques * static_cast<int>(tramos.size()); }
    // The columns and the rows [desde, hasta) of page `pagina` (from 0):
    // all the pages across of a block of rows come before the next block.
    const std::vector<int>& columnasDe(int pagina) const;
    int primeraFilaDe(int pagina) const;
};

// The width in points the sheet needs at full size, its columns fitted to
// their texts (what decides a landscape page).
double AnchoNatural(const HojaImpresa& hoja, const QFont& letra);

// Lays the sheet out on pages of the given size (in points).
DisposicionHoja DisponerHoja(const HojaImpresa& hoja, const QSizeF& pagina, const QFont& letra);

// Draws page `pagina` (from 0) of the sheet into the rectangle, in points:
// the header row repeated on every page, grey header with blue text and thin
// borders.
void PintarPagina(QPainter& pintor, const QRectF& area, const HojaImpresa& hoja, const DisposicionHoja& disposicion,
                  int pagina);
void PintarPagina(QPainter& pintor, const QRectF& area, const HojaImpresa& hoja, int pagina);

// The print preview of the sheet, shown modally (through the dialog seam, so
// a test works it): the user sees the pages and may print them. The page is
// landscape when the sheet is wider than a portrait page.
void VistaPreviaHoja(const HojaImpresa& hoja);

} // namespace grid
