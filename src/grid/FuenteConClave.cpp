/*
 * MoveNext reads the stored key value on the page's first row and, for a full page, its last,
 * before advancing the wrapped rows.
 */
#include "grid/FuenteConClave.h"

namespace grid {

void FuenteConClave::MoveNext()
{
    if (campo_ >= 0 && (leidas_ == 0 || leidas_ == porPagina_ - 1)) {
        const vb::Variant valor = rs_.fields().Item(campo_).Value();
        if (leidas_ == 0)
            primera_ = valor;
        if (leidas_ == porPagina_ - 1)
            ultima_ = valor;
    }
    ++leidas_;
    filas_.MoveNext();
}

} // namespace grid
