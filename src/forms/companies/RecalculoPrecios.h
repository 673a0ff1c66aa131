#pragma once

#include "platform/variant/Variant.h"

#include <QString>

// What the companies window hands to the recalculation of a supplier's
// article costs and prices: the texts of its boxes bound to CODIGO, Dto1,
// Dto2 and Dto3, and the three discounts as they were when the account was
// shown (Dto1Anterior .. Dto3Anterior).
struct DescuentosProveedor {
    QString Codigo;
    QString Dto1;
    QString Dto2;
    QString Dto3;
    vb::Currency Dto1Anterior;
    vb::Currency Dto2Anterior;
    vb::Currency Dto3Anterior;
};

// After a supplier account is saved with changed discounts: every article of
// the supplier (V_MA_ARTICULOS) and then every purchase price-list row of it
// (V_MA_PRECIOS, TIPOLISTA 'C') gets its net price recomputed from the list
// price of the class ClasePrecioListaProv through the discount chain, its
// new cost, and the three new discounts; each article also gets a
// V_MV_PRECIOSHIS row with the user. Unchanged discounts write nothing. A
// list-price class that is not a number from 1 to 8 is refused before any
// row is read. The progress window shows the article being worked on.
void ActualizaCostosProveedor(const DescuentosProveedor& Datos);
