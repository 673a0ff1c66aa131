#include "platform/variant/NumberText.h"

#include <charconv>
#include <cmath>

namespace vb {

QString integerText(std::int64_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
}

std::optional<QString> shortDecimalText(double d, QChar decimalSeparator)
{
    const double magnitude = std::fabs(d);
    if (!std::isfinite(d) || magnitude < 1e-4 || magnitude >= 1e15 || d == std::trunc(d))
        return std::nullopt;
    // The shortest fixed form that reads back as d. With 15 significant
    // digits or fewer it lies on the 15-digit grid, and d is nearer to it
    // than half a step of that grid, so rounding d to 15 digits gives it.
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, d, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    int significant = 0;
    bool leading = true;
    for (const char* p = text; p != end; ++p) {
        if (*p < '0' || *p > '9')
            continue;
        if (leading && *p == '0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        return std::nullopt;
    QString result = QString::fromLatin1(text, static_cast<qsizetype>(end - text));
    result.replace(QLatin1Char('.'), decimalSeparator);
    return result;
}

} // namespace vb
