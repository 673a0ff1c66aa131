#include "grid/FuenteConClave.h"

namespace grid {

void FuenteConClave::MoveNext()
{
    if (campo_ >= 0) {
        ultima_ = rs_.fields().Item(campo_).Value();
        if (leidas_ == 0)
            primera_ = ultima_;
    }
    ++leidas_;
    filas_.MoveNext();
}

} // namespace grid
