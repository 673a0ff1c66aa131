#include "platform/engine/FineDates.h"

namespace ado {

namespace {

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString fraction(int ticks, int digits)
{
    if (digits <= 0)
        return {};
    return QLatin1Char('.') + QStringLiteral("%1").arg(ticks, 7, 10, QLatin1Char('0')).left(digits);
}

} // namespace

bool keepsFineFraction(const ColumnInfo& c)
{
    return c.typeClass == tsql::TypeClass::Date && (c.type == adDBTimeStamp || c.type == adDBTime) && c.scale > 3
        && c.scale <= 7;
}

QString fineDateText(const ColumnInfo& c, const FineMoment& m)
{
    QString time = twoDigits(m.hour) + QLatin1Char(':') + twoDigits(m.minute) + QLatin1Char(':') + twoDigits(m.second)
        + fraction(m.fraction, c.scale);
    if (c.type == adDBTime)
        return time;
    return QStringLiteral("%1-%2-%3 ").arg(m.year, 4, 10, QLatin1Char('0')).arg(twoDigits(m.month), twoDigits(m.day))
        + time;
}

QString fineDateText(const ColumnInfo& c, const QString& engineText)
{
    const qsizetype dot = engineText.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? engineText : engineText.left(dot);
    const QString digits = dot < 0 ? QString() : engineText.mid(dot + 1);
    if (c.scale <= 0)
        return whole;
    return whole + QLatin1Char('.') + (digits + QStringLiteral("0000000")).left(c.scale);
}

} // namespace ado
