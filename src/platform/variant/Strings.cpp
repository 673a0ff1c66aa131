#include "platform/variant/Strings.h"

namespace vb {

namespace {

qsizetype firstNonBlank(const QString& s)
{
    qsizetype b = 0;
    while (b < s.size() && s.at(b) == QLatin1Char(' '))
        ++b;
    return b;
}

qsizetype endNonBlank(const QString& s, qsizetype from)
{
    qsizetype e = s.size();
    while (e > from && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return e;
}

} // namespace

QString Trim(const QString& s)
{
    const qsizetype b = firstNonBlank(s);
    return s.mid(b, endNonBlank(s, b) - b);
}

QString LTrim(const QString& s)
{
    return s.mid(firstNonBlank(s));
}

QString RTrim(const QString& s)
{
    return s.left(endNonBlank(s, 0));
}

} // namespace vb
