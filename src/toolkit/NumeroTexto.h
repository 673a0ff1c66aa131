#pragma once

#include "platform/variant/Conversions.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace toolkit {

// A number read from text, kept as decimal digits so that money stays exact.
struct NumeroLeido {
    bool negativo = false;
    QString digitos; // all significant digits, without the decimal point
    int enteros = 0; // how many of them stand before the decimal point (may be <0 or > size)
};

// Reads the whole text as a number by the regional settings: blanks around
// it, a leading sign, a "$", thousands separators grouping by three in the
// integer part, the decimal separator and an exponent. A lone thousands
// separator that cannot be grouping is taken as the decimal sign
// ("1.5" reads 1,5 where "," is the decimal separator). nullopt otherwise.
std::optional<NumeroLeido> leerNumero(const QString& texto, const vb::RegionalSettings& rs);

// The number scaled by 10^decimales and rounded half to even; nullopt when
// it does not fit 64 bits.
std::optional<std::int64_t> escalar(const NumeroLeido& n, int decimales);

double aDoble(const NumeroLeido& n);

} // namespace toolkit
