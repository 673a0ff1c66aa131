#include "grid/VistaPreviaHoja.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowPlace.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace grid {

namespace {

constexpr int kAnchoMinimo = 50; // twips: narrower columns are not on screen
constexpr double kPuntosPorTwip = 1.0 / 20.0;
constexpr double kAltoFila = 11.25;   // points: a sheet row at font size 8
constexpr double kRelleno = 2.0;      // points of space inside a cell
constexpr double kHolgura = 1.1;      // room over the screen's measure of a text
constexpr double kEscalaMinima = 0.7; // smaller than this, columns go to further pages

const QColor kGrisEncabezado(0xC0, 0xC0, 0xC0); // colour index 15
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

QFont LetraHoja()
{
    // Size 8 in the painter's units, which are points: a point size would
    // be taken at the device's resolution once more.
    QFont letra;
    letra.setPixelSize(8);
    return letra;
}

namespace {

// Each column as wide as its widest text, header included, and never
// narrower than on screen. The measure is taken with some room over, as a
// printer's letter may run a little wider than the screen's.
std::vector<double> AnchosNecesarios(const HojaImpresa& hoja, const QFont& letra)
{
    const QFontMetricsF medida(letra);
    std::vector<double> anchos;
    anchos.reserve(hoja.anchos.size());
    for (std::size_t k = 0; k < hoja.anchos.size(); ++k) {
        const auto columna = static_cast<qsizetype>(k);
        double texto = columna < hoja.encabezados.size() ? medida.horizontalAdvance(hoja.encabezados[columna]) : 0.0;
        for (const QStringList& fila : hoja.filas)
            if (columna < fila.size())
                texto = std::max(texto, medida.horizontalAdvance(fila[columna]));
        const double necesario = std::ceil(texto * kHolgura) + 1.0 + 2 * kRelleno;
        anchos.push_back(std::max(hoja.anchos[k] * kPuntosPorTwip, necesario));
    }
    return anchos;
}

// The columns of each page across: all when they fit; otherwise as many as
// fit after the leading columns that tell the row (up to two, while they take
// no more than a third of the page), which every page repeats.
std::vector<std::vector<int>> Tramos(const std::vector<double>& anchos, double ancho)
{
    const int n = static_cast<int>(anchos.size());
    const double total = std::accumulate(anchos.begin(), anchos.end(), 0.0);
    std::vector<std::vector<int>> tramos;
    if (n == 0 || total <= ancho) {
        std::vector<int> todas(static_cast<std::size_t>(n));
        std::iota(todas.begin(), todas.end(), 0);
        tramos.push_back(todas);
        return tramos;
    }
    int repetidas = 0;
    double anchoRepetidas = 0;
    while (repetidas < std::min(2, n - 1)
           && anchoRepetidas + anchos[static_cast<std::size_t>(repetidas)] <= ancho / 3) {
        anchoRepetidas += anchos[static_cast<std::size_t>(repetidas)];
        ++repetidas;
    }
    int siguiente = 0;
    while (siguiente < n) {
        std::vector<int> tramo;
        double usado = 0;
        const bool conRepetidas
            = siguiente >= repetidas && anchoRepetidas + anchos[static_cast<std::size_t>(siguiente)] <= ancho;
        if (conRepetidas) {
            for (int c = 0; c < repetidas; ++c)
                tramo.push_back(c);
            usado = anchoRepetidas;
        }
        // At least one new column on every page; the scale makes any single
        // column fit.
        do {
            tramo.push_back(siguiente);
            usado += anchos[static_cast<std::size_t>(siguiente)];
            ++siguiente;
        } while (siguiente < n && usado + anchos[static_cast<std::size_t>(siguiente)] <= ancho);
        tramos.push_back(std::move(tramo));
    }
    return tramos;
}

} // namespace

double AnchoNatural(const HojaImpresa& hoja, const QFont& letra)
{
    const std::vector<double> anchos = AnchosNecesarios(hoja, letra);
    return std::accumulate(anchos.begin(), anchos.end(), 0.0);
}

DisposicionHoja DisponerHoja(const HojaImpresa& hoja, const QSizeF& pagina, const QFont& letra)
{
    DisposicionHoja d;
    d.relleno = kRelleno;
    d.anchos = AnchosNecesarios(hoja, letra);
    const double total = std::accumulate(d.anchos.begin(), d.anchos.end(), 0.0);
    const double mayor = d.anchos.empty() ? 0.0 : *std::max_element(d.anchos.begin(), d.anchos.end());
    if (total > pagina.width() && total > 0)
        d.escala = std::max(kEscalaMinima, pagina.width() / total);
    // A column wider than the page on its own is drawn smaller still.
    if (mayor * d.escala > pagina.width() && mayor > 0)
        d.escala = pagina.width() / mayor;
    const double ancho = pagina.width() / d.escala;
    d.tramos = Tramos(d.anchos, ancho + 1e-6);
    d.filasPorPagina = FilasPorPagina(pagina.height() / d.escala);
    const int filas = static_cast<int>(hoja.filas.size());
    d.bloques = std::max(1, (filas + d.filasPorPagina - 1) / d.filasPorPagina);
    return d;
}

const std::vector<int>& DisposicionHoja::columnasDe(int pagina) const
{
    return tramos[static_cast<std::size_t>(pagina) % tramos.size()];
}

int DisposicionHoja::primeraFilaDe(int pagina) const
{
    return pagina / static_cast<int>(tramos.size()) * filasPorPagina;
}

void PintarPagina(QPainter& pintor, const QRectF& area, const HojaImpresa& hoja, const DisposicionHoja& d, int pagina)
{
    pintor.save();
    pintor.translate(area.topLeft());
    pintor.scale(d.escala, d.escala);
    pintor.setFont(LetraHoja());
    const std::vector<int>& columnas = d.columnasDe(pagina);
    const int desde = d.primeraFilaDe(pagina);
    const int hasta = std::min(static_cast<int>(hoja.filas.size()), desde + d.filasPorPagina);

    auto pintarFila = [&](double y, const QStringList& textos, bool encabezado) {
        double x = 0;
        for (const int k : columnas) {
            const QRectF celda(x, y, d.anchos[static_cast<std::size_t>(k)], kAltoFila);
            if (encabezado) {
                pintor.fillRect(celda, kGrisEncabezado);
                pintor.setPen(QPen(Qt::black, 0.5));
                pintor.drawRect(celda);
                pintor.setPen(kAzulEncabezado);
            } else {
                pintor.setPen(Qt::black);
            }
            const QString texto = k < textos.size() ? textos[k] : QString();
            pintor.drawText(celda.adjusted(d.relleno, 0, -d.relleno, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
            x += celda.width();
        }
    };
    pintarFila(0, hoja.encabezados, true);
    double y = kAltoFila;
    for (int r = desde; r < hasta; ++r) {
        pintarFila(y, hoja.filas[static_cast<std::size_t>(r)], false);
        y += kAltoFila;
    }
    pintor.restore();
}

void PintarPagina(QPainter& pintor, const QRectF& area, const HojaImpresa& hoja, int pagina)
{
    PintarPagina(pintor, area, hoja, DisponerHoja(hoja, area.size(), LetraHoja()), pagina);
}

void VistaPreviaHoja(const HojaImpresa& hoja)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Portrait);
    const double anchoVertical = impresora.pageLayout().paintRect(QPageLayout::Point).width();
    if (AnchoNatural(hoja, LetraHoja()) > anchoVertical)
        impresora.setPageOrientation(QPageLayout::Landscape);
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
        const DisposicionHoja disposicion = DisponerHoja(hoja, area.size(), LetraHoja());
        for (int p = 0; p < disposicion.paginas(); ++p) {
            if (p > 0)
                destino->newPage();
            PintarPagina(pintor, area, hoja, disposicion, p);
        }
    });
    ui::placeOnMainArea(vista, QSize(900, 700));
    ui::ShowModal(vista);
}

} // namespace grid
