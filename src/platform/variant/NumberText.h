#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Quick texts of numbers for the conversions that write thousands of them
// (a page of a grid, a list): the same texts the general formatting gives,
// without its cost. The assign forms write into a text that already has
// storage (a grid's cell being refilled) and reuse it when it is large
// enough and held by no one else.
namespace vb {

// Plain digits with a leading "-": what QString::number writes for n.
QString integerText(std::int64_t n);
void assignIntegerText(QString& text, std::int64_t n);

// The text of a non-integral double whose shortest exact form has at most
// 15 significant digits and needs no exponent (1E-4 <= |d| < 1E15): the
// digits that rounding to 15 significant digits gives, trailing zeros
// dropped, with `decimalSeparator`. nullopt (false, text untouched) for any
// other double, which then needs the general formatting.
std::optional<QString> shortDecimalText(double d, QChar decimalSeparator);
bool assignShortDecimalText(QString& text, double d, QChar decimalSeparator);

} // namespace vb
