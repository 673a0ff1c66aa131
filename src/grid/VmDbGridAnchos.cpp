// The widths the grid control gives its columns when a page is bound.

#include "grid/VmDbGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace {
constexpr int kAnchoMaximo = 4500;  // twips: a long text does not take the whole sheet
constexpr int kRellenoCelda = 10;   // pixels around a cell's text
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

void VmDbGrid::anchosDePagina(const std::map<QString, int>& anteriores)
{
    // A column shown before (another page, an ordering, a search) keeps the
    // width it had, fitted or set by the user; a new one is fitted to the
    // wider of its header and its texts, up to a limit.
    ui::FlexGrid& g = *MsFlexGrid1;
    const QHeaderView& cabecera = *g.horizontalHeader();
    const QFontMetrics letraCabecera(cabecera.font());
    const QFontMetrics letraCeldas(g.font());
    const int margenCabecera = 2 * cabecera.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecera)
        + cabecera.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &cabecera);
    for (int c = 1; c <= g.Cols() - 2; ++c) {
        const QString titulo = g.TextMatrix(0, c);
        if (const auto it = anteriores.find(titulo); it != anteriores.end()) {
            g.setColWidth(c, it->second);
            continue;
        }
        int pixeles = letraCabecera.horizontalAdvance(titulo) + margenCabecera;
        for (int r = 1; r < g.Rows(); ++r)
            pixeles = std::max(pixeles, letraCeldas.horizontalAdvance(g.TextMatrix(r, c)) + kRellenoCelda);
        g.setColWidth(c, std::min(kAnchoMaximo, static_cast<int>(ui::toTwipsX(pixeles))));
    }
}
