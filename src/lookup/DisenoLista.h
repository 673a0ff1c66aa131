#pragma once

#include <vector>

// Sizes of the list dialog in twips, worked out from its column widths and
// from the window size.
namespace lookup {

struct AnchosLista {
    std::vector<int> izquierdaCaja; // left of search box i (its column's left)
    std::vector<int> anchoCaja;     // column width - 50
    double anchoLista = 0;
    double anchoFranja = 0;
    double anchoBarra = 0;
    int maximoBarra = 0;
    double anchoVentana = 0;
};
// `columnas` in twips, in column order; `anchoPantalla` in twips.
AnchosLista calcularAnchos(const std::vector<double>& columnas, double anchoPantalla);

struct DisposicionLista {
    double altoFranja = 0, altoLista = 0, anchoFranja = 0, anchoLista = 0;
    double arribaMarco = 0, arribaBarra = 0, anchoBarra = 0, izquierdaMarco = 0, anchoMarco = 0;
    double izquierdaAceptar = 0, anchoAceptar = 0;
    double izquierdaCancelar = 0, anchoCancelar = 0;
    double izquierdaNueva = 0;
};
// Places the strip, list, scroll bar, frame and buttons for a window size.
DisposicionLista disponerLista(double anchoVentana, double altoVentana, double altoMarco, double altoBarra,
                               double anchoAceptar, double anchoCancelar, bool nuevaVisible);

} // namespace lookup
