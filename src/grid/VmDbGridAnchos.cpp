// The widths the grid control gives its columns when a page is bound.

#include "grid/VmDbGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace {
constexpr int kAnchoMaximo = 4500; // twips: a long text does not take the whole sheet
constexpr int kRellenoCelda = 10;  // pixels around a cell's text
} // namespace

std::map<QString, int> VmDbGrid::anchosMostrados() const
{
    std::map<QString, int> anchos;
    const ui::FlexGrid& g = *MsFlexGrid1;
    for (int c = 1; c <= g.Cols() - 2; ++c) {
        const QString titulo = g.TextMatrix(0, c);
        if (!titulo.isEmpty() && g.ColWidth(c) > 0)
            anchos.emplace(titulo, g.ColWidth(c));
    }
    return anchos;
}

void VmDbGrid::reponerAnchos(const std::map<QString, int>& anteriores)
{
    // With fixed widths a column shown before (another page, an ordering, a
    // search) keeps the width it had, whether fitted or dragged by the user;
    // a new one keeps the grid's own.
    ui::FlexGrid& g = *MsFlexGrid1;
    for (int c = 1; c <= g.Cols() - 2; ++c)
        if (const auto it = anteriores.find(g.TextMatrix(0, c)); it != anteriores.end())
            g.setColWidth(c, it->second);
}

void VmDbGrid::AjustarAlContenido()
{
    ui::FlexGrid& g = *MsFlexGrid1;
    const QHeaderView& cabecera = *g.horizontalHeader();
    const QFontMetrics letraCabecera(cabecera.font());
    const QFontMetrics letraCeldas(g.font());
    const int margenCabecera = 2 * cabecera.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecera)
        + cabecera.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &cabecera);
    for (int c = 1; c <= g.Cols() - 2; ++c) {
        int pixeles = letraCabecera.horizontalAdvance(g.TextMatrix(0, c)) + margenCabecera;
        for (int r = 1; r < g.Rows(); ++r)
            pixeles = std::max(pixeles, letraCeldas.horizontalAdvance(g.TextMatrix(r, c)) + kRellenoCelda);
        g.setColWidth(c, std::min(kAnchoMaximo, static_cast<int>(ui::toTwipsX(pixeles))));
    }
}
