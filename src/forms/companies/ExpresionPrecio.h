#pragma once

#include "platform/variant/Variant.h"

#include <QString>
#include <array>

// The price expression of the supplier-discount recalculation: a reference to
// one of an article's price columns followed by percentage discounts and
// surcharges, applied strictly from left to right, as in
//
//   <CLASE1>%-10 %-5 %+2      list price 1, less 10 %, less 5 %, plus 2 %
//
// Grammar: a leading reference "<" name ">" (name "COSTO" or "CLASE1" ..
// "CLASE8", case-blind), then operator-operand pairs. Operators "+", "-",
// "*", "/", "\" (whole-number division), "%-" and "%+"; an operand is a
// number as TextoANumero reads it, or a reference. No precedence, no
// parentheses. Amounts are exact four-decimal Currency values.

// Arrays are indexed as the columns are numbered; element 0 is unused.
using Descuentos = std::array<vb::Currency, 10>; // Dto(1..9)
using Recargos = std::array<vb::Currency, 4>;    // Rec(1..3)
using Precios = std::array<vb::Currency, 9>;     // Precio(1..8)

// "<CLASE" class ">" and then, for every discount above zero, "%-" value " "
// (discounts 4 to 6 only when EnVentana), then for every surcharge above zero
// "%+" value " ". Values are in their plain text form.
QString ArmarExpresionPrecio(const QString& Clase, const Descuentos& Dto, bool EnVentana, const Recargos& Rec);

// The value of the expression over the row's prices and the working cost.
// A leading reference that is zero, missing or of an unknown name gives 0.
// Division by zero raises error 11; a result beyond the Currency range
// raises error 6 (the caller's error trap handles both).
vb::Currency EvaluarExpresionPrecio(const QString& Expresion, const Precios& Precio, vb::Currency Costo);

// Exact Currency arithmetic (overflow raises error 6).
vb::Currency SumarImporte(vb::Currency a, vb::Currency b);
vb::Currency RestarImporte(vb::Currency a, vb::Currency b);
// The product rounded to four places, halves to even.
vb::Currency MultiplicarImporte(vb::Currency a, vb::Currency b);
// a × b / 100 in three roundings, halves to even: the product to four
// places, its hundredth part to four places, then that to the given number
// of decimals (0..4).
vb::Currency PorcentajeImporte(vb::Currency a, vb::Currency porcentaje, int decimales);

// The plain text form of an amount: no thousands separators, no trailing
// zeros, the regional decimal separator.
QString TextoImporte(vb::Currency importe);
