/*
 * Computes dialog geometry in twips as plain arithmetic. calcularAnchos lays the search boxes over
 * cumulative column widths and sizes the list, strip and window. disponerLista places the controls
 * for a given window size.
 */
#include "lookup/DisenoLista.h"

#include <cmath>

namespace lookup {

AnchosLista calcularAnchos(const std::vector<double>& columnas, double anchoPantalla)
{
    AnchosLista a;
    double total = 0;
    for (double w : columnas) {
        // Columns 1000 and 1500 give boxes at 0 and 1000 that are 950 and 1450 wide. The total of
        // 2500 makes list and strip 2860 and the scroll maximum round(3340 × 0.6) = 2004; on a
        // wide screen the window is 3140.
        a.izquierdaCaja.push_back(static_cast<int>(std::lround(total)));
        a.anchoCaja.push_back(static_cast<int>(std::lround(w - 50)));
        total += w;
    }
    a.anchoLista = total + 360;
    a.anchoFranja = std::nearbyint(total) + 360;
    a.anchoBarra = total;
    a.maximoBarra = a.anchoFranja > 32700 ? 32700 : static_cast<int>(std::nearbyint((a.anchoFranja + 480) * 0.6));
    // When the list plus 360 does not fit the screen, the window takes the screen width less 480.
    a.anchoVentana = a.anchoLista + 360 < anchoPantalla ? a.anchoLista + 280 : anchoPantalla - 480;
    return a;
}

DisposicionLista disponerLista(double anchoVentana, double altoVentana, double altoMarco, double altoBarra,
                               double anchoAceptar, double anchoCancelar, bool nuevaVisible)
{
    DisposicionLista d;
    d.altoFranja = altoVentana - altoMarco - 480;
    d.altoLista = d.altoFranja - altoMarco - 600;
    d.anchoFranja = anchoVentana - 120;
    d.anchoLista = d.anchoFranja - 20;
    d.arribaMarco = altoVentana - altoMarco - 420;
    d.arribaBarra = d.altoFranja - altoBarra - 120;
    d.anchoBarra = anchoVentana - 120;
    d.izquierdaMarco = 0;
    d.anchoMarco = anchoVentana;
    d.anchoAceptar = anchoAceptar;
    d.anchoCancelar = anchoCancelar;
    d.izquierdaAceptar = d.izquierdaMarco + 100;
    d.izquierdaCancelar = (d.anchoMarco - anchoCancelar) / 2;
    d.izquierdaNueva = d.anchoMarco - (anchoCancelar + 150);
    if (!nuevaVisible) {
        // Without the third button, when both buttons plus 400 overflow the frame, Aceptar is
        // halved and Cancelar takes that width, 150 from the right; otherwise Cancelar moves to
        // the third button's place.
        if (d.anchoAceptar + d.anchoCancelar + 400 > d.anchoMarco) {
            d.anchoAceptar = d.anchoAceptar / 2;
            d.anchoCancelar = d.anchoAceptar;
            d.izquierdaAceptar = d.izquierdaMarco + 100;
            d.izquierdaCancelar = d.anchoMarco - (d.anchoCancelar + 150);
            d.izquierdaNueva = d.izquierdaCancelar;
        } else {
            d.izquierdaCancelar = d.izquierdaNueva;
        }
    }
    return d;
}

} // namespace lookup
