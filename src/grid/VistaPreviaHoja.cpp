#include "grid/VistaPreviaHoja.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowPlace.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace grid {

namespace {

constexpr int kAnchoMinimo = 50;         // twips: narrower columns are not on screen
constexpr double kPuntosPorTwip = 1.0 / 20.0;
constexpr double kAltoFila = 11.25;      // points: a sheet row at font size 8
constexpr double kRelleno = 2.0;         // points of space inside a cell

const QColor kGrisEncabezado(0xC0, 0xC0, 0xC0);  // colour index 15
const QColor kAzulEncabezado(0x00, 0x00, 0xFF);

} // namespace

HojaImpresa HojaDeGrilla(const ui::FlexGrid& g)
{
    HojaImpresa hoja;
    std::vector<int> columnas;
    for (int c = 0; c < g.Cols(); ++c) {
        if (g.ColWidth(c) > kAnchoMinimo) {
            columnas.push_back(c);
            hoja.encabezados << g.TextMatrix(0, c);
            hoja.anchos.push_back(g.ColWidth(c));
        }
    }
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList fila;
        for (const int c : columnas)
            fila << g.TextMatrix(r, c).trimmed();
        hoja.filas.push_back(fila);
    }
    return hoja;
}

int FilasPorPagina(double altoPagina)
{
    // One row of every page is the header.
    return std::max(1, static_cast<int>(std::floor(altoPagina / kAltoFila)) - 1);
}

void PintarPagina(QPainter& pintor, const QRectF& area, const HojaImpresa& hoja, int pagina)
{
    const double total = std::accumulate(hoja.anchos.begin(), hoja.anchos.end(), 0.0) * kPuntosPorTwip;
    const double escala = total > area.width() && total > 0 ? area.width() / total : 1.0;
    // Size 8 in the painter's units, which are points: a point size would
    // be taken at the device's resolution once more.
    QFont letra = pintor.font();
    letra.setPixelSize(8);
    pintor.setFont(letra);
    const int porPagina = FilasPorPagina(area.height());
    const int desde = pagina * porPagina;
    const int hasta = std::min(static_cast<int>(hoja.filas.size()), desde + porPagina);

    auto pintarFila = [&](double y, const QStringList& textos, bool encabezado) {
        double x = area.left();
        for (std::size_t k = 0; k < hoja.anchos.size(); ++k) {
            const QRectF celda(x, y, hoja.anchos[k] * kPuntosPorTwip * escala, kAltoFila);
            if (encabezado) {
                pintor.fillRect(celda, kGrisEncabezado);
                pintor.setPen(QPen(Qt::black, 0.5));
                pintor.drawRect(celda);
                pintor.setPen(kAzulEncabezado);
            } else {
                pintor.setPen(Qt::black);
            }
            const QString texto = k < static_cast<std::size_t>(textos.size()) ? textos[static_cast<qsizetype>(k)]
                                                                             : QString();
            pintor.drawText(celda.adjusted(kRelleno, 0, -kRelleno, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
            x += celda.width();
        }
    };
    pintarFila(area.top(), hoja.encabezados, true);
    double y = area.top() + kAltoFila;
    for (int r = desde; r < hasta; ++r) {
        pintarFila(y, hoja.filas[static_cast<std::size_t>(r)], false);
        y += kAltoFila;
    }
}

void VistaPreviaHoja(const HojaImpresa& hoja)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog vista(&impresora);
    vista.setObjectName(QStringLiteral("VistaPreviaHoja"));
    vista.setWindowTitle(QStringLiteral("Vista Preliminar"));
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&hoja](QPrinter* destino) {
        QPainter pintor(destino);
        // Drawn in points, whatever the printer's resolution.
        const QRectF pagina = destino->pageRect(QPrinter::Point);
        const double escala = destino->resolution() / 72.0;
        pintor.scale(escala, escala);
        const QRectF area(0, 0, pagina.width(), pagina.height());
        const int porPagina = FilasPorPagina(area.height());
        const int paginas = std::max(1, static_cast<int>((hoja.filas.size() + porPagina - 1) / porPagina));
        for (int p = 0; p < paginas; ++p) {
            if (p > 0)
                destino->newPage();
            PintarPagina(pintor, area, hoja, p);
        }
    });
    ui::placeOnMainArea(vista, QSize(900, 700));
    ui::ShowModal(vista);
}

} // namespace grid
