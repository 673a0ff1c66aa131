#include "platform/variant/NumberText.h"

#include <charconv>
#include <cmath>

namespace vb {

namespace {

// text becomes the n characters at p, '.' written as `point`.
void assignAscii(QString& text, const char* p, qsizetype n, QChar point)
{
    if (text.isDetached() && text.capacity() >= n)
        text.resize(n);
    else
        text = QString(n, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = p[i] == '.' ? point : QChar(QLatin1Char(p[i]));
}

} // namespace

void assignIntegerText(QString& text, std::int64_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    assignAscii(text, digits, static_cast<qsizetype>(end - digits), QLatin1Char('.'));
}

QString integerText(std::int64_t n)
{
    QString text;
    assignIntegerText(text, n);
    return text;
}

bool assignShortDecimalText(QString& text, double d, QChar decimalSeparator)
{
    const double magnitude = std::fabs(d);
    if (!std::isfinite(d) || magnitude < 1e-4 || magnitude >= 1e15 || d == std::trunc(d))
        return false;
    // The shortest fixed form that reads back as d. With 15 significant
    // digits or fewer it lies on the 15-digit grid, and d is nearer to it
    // than half a step of that grid, so rounding d to 15 digits gives it.
    char digits[48];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, d, std::chars_format::fixed);
    if (error != std::errc())
        return false;
    int significant = 0;
    bool leading = true;
    for (const char* p = digits; p != end; ++p) {
        if (*p < '0' || *p > '9')
            continue;
        if (leading && *p == '0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        return false;
    assignAscii(text, digits, static_cast<qsizetype>(end - digits), decimalSeparator);
    return true;
}

std::optional<QString> shortDecimalText(double d, QChar decimalSeparator)
{
    QString text;
    if (!assignShortDecimalText(text, d, decimalSeparator))
        return std::nullopt;
    return text;
}

} // namespace vb
