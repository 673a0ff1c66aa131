#include "platform/variant/TextParsing.h"

#include "platform/variant/NumberText.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace vb {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

std::optional<double> parseRadix(const QString& digits, int base)
{
    if (digits.isEmpty() || digits.size() > (base == 16 ? 8 : 11))
        return std::nullopt;
    bool ok = false;
    const qulonglong raw = digits.toULongLong(&ok, base);
    if (!ok || raw > 0xFFFFFFFFull)
        return std::nullopt;
    // "&HFFFF" is the Integer -1 and "&HFFFFFFFF" the Long -1, as VB reads them.
    if (raw <= 0xFFFF && digits.size() <= (base == 16 ? 4 : 6))
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(raw)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)));
}

int twoDigitYear(int y, int digits)
{
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

std::optional<QDate> parseDatePart(const QString& token, const RegionalSettings& rs)
{
    QString t = token;
    t.replace(QLatin1Char('-'), QLatin1Char('/'));
    if (rs.dateSeparator != QLatin1Char('/'))
        t.replace(rs.dateSeparator, QLatin1Char('/'));
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 4)
            return std::nullopt;
    const int a = parts[0].toInt();
    const int b = parts[1].toInt();
    if (parts.size() == 3) {
        const int c = parts[2].toInt();
        if (parts[0].size() == 4) // year first: 2026/12/31
            return QDate(a, b, c).isValid() ? std::optional<QDate>(QDate(a, b, c)) : std::nullopt;
        const int year = twoDigitYear(c, static_cast<int>(parts[2].size()));
        const int day = rs.dayMonthYear ? a : b;
        const int month = rs.dayMonthYear ? b : a;
        if (QDate(year, month, day).isValid())
            return QDate(year, month, day);
        if (QDate(year, day, month).isValid()) // VB swaps day and month when only that reads
            return QDate(year, day, month);
        return std::nullopt;
    }
    // Two parts: month and year ("12/2026"), or day and month of this year.
    if (parts[1].size() == 4 || b > 31) {
        const int year = twoDigitYear(b, static_cast<int>(parts[1].size()));
        return QDate(year, a, 1).isValid() ? std::optional<QDate>(QDate(year, a, 1)) : std::nullopt;
    }
    const int year = QDate::currentDate().year();
    const int day = rs.dayMonthYear ? a : b;
    const int month = rs.dayMonthYear ? b : a;
    if (QDate(year, month, day).isValid())
        return QDate(year, month, day);
    if (QDate(year, day, month).isValid())
        return QDate(year, day, month);
    return std::nullopt;
}

std::optional<QTime> parseTimePart(const QString& token, const QString& meridiem)
{
    const QStringList parts = token.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 2)
            return std::nullopt;
    int h = parts[0].toInt();
    const int m = parts[1].toInt();
    const int s = parts.size() == 3 ? parts[2].toInt() : 0;
    if (!meridiem.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        const QString mer = meridiem.toUpper().remove(QLatin1Char('.'));
        if (mer == QLatin1String("PM"))
            h = h == 12 ? 12 : h + 12;
        else if (mer == QLatin1String("AM"))
            h = h == 12 ? 0 : h;
        else
            return std::nullopt;
    }
    const QTime time(h, m, s);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace

std::optional<double> parseNumber(const QString& text, const RegionalSettings& rs)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s.size() > 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        if (kind == QLatin1Char('H'))
            return parseRadix(s.mid(2), 16);
        if (kind == QLatin1Char('O'))
            return parseRadix(s.mid(2), 8);
        return std::nullopt;
    }

    std::string c; // the number rewritten for strtod
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && isBlank(s[i]))
            ++i;
    };
    bool sawSign = false;
    bool sawMoney = false;
    for (;;) { // leading sign and currency sign, in either order
        if (!sawSign && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
            if (s[i] == QLatin1Char('-'))
                c += '-';
            sawSign = true;
        } else if (!sawMoney && s[i] == QLatin1Char('$')) {
            sawMoney = true;
        } else {
            break;
        }
        ++i;
        skipBlanks();
        if (i >= s.size())
            return std::nullopt;
    }
    int digits = 0;
    bool lastWasDigit = false;
    for (; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch.isDigit()) {
            c += static_cast<char>(ch.toLatin1());
            ++digits;
            lastWasDigit = true;
        } else if (ch == rs.thousandsSeparator && lastWasDigit && i + 1 < s.size() && s[i + 1].isDigit()) {
            lastWasDigit = false; // separators only between digits, ignored
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == rs.decimalSeparator) {
        c += '.';
        for (++i; i < s.size() && s[i].isDigit(); ++i) {
            c += static_cast<char>(s[i].toLatin1());
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size()
        && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e') || s[i] == QLatin1Char('D')
            || s[i] == QLatin1Char('d'))) {
        std::string exponent = "e";
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            exponent += static_cast<char>(s[i++].toLatin1());
        int expDigits = 0;
        for (; i < s.size() && s[i].isDigit(); ++i, ++expDigits)
            exponent += static_cast<char>(s[i].toLatin1());
        if (expDigits == 0)
            return std::nullopt;
        c += exponent;
    }
    if (i < s.size() && s[i] == QLatin1Char('$') && !sawMoney)
        ++i;
    if (i != s.size())
        return std::nullopt;
    const double value = std::strtod(c.c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDateTime> parseDate(const QString& text, const RegionalSettings& rs)
{
    QStringList tokens = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.isEmpty() || tokens.size() > 3)
        return std::nullopt;
    std::optional<QDate> date;
    std::optional<QTime> time;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const QString& tok = tokens[k];
        if (tok.contains(QLatin1Char(':'))) {
            if (time)
                return std::nullopt;
            QString meridiem;
            if (k + 1 < tokens.size() && !tokens[k + 1].contains(QLatin1Char(':')) && tokens[k + 1].at(0).isLetter()) {
                meridiem = tokens[k + 1];
                ++k;
            }
            time = parseTimePart(tok, meridiem);
            if (!time)
                return std::nullopt;
        } else {
            if (date)
                return std::nullopt;
            date = parseDatePart(tok, rs);
            if (!date)
                return std::nullopt;
        }
    }
    const QDate d = date.value_or(QDate(1899, 12, 30));
    return QDateTime(d, time.value_or(QTime(0, 0)));
}

void assignNumberText(QString& text, double d, const RegionalSettings& rs)
{
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return assignIntegerText(text, static_cast<qint64>(d));
    if (assignShortDecimalText(text, d, rs.decimalSeparator))
        return;
    text = QString::number(d, 'g', 15);
    text.replace(QLatin1Char('.'), rs.decimalSeparator);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
}

QString formatNumber(double d, const RegionalSettings& rs)
{
    QString text;
    assignNumberText(text, d, rs);
    return text;
}

QString formatCurrency(std::int64_t scaled, const RegionalSettings& rs)
{
    const bool negative = scaled < 0;
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    QString s = integerText(static_cast<std::int64_t>(magnitude / 10000));
    if (negative)
        s.prepend(QLatin1Char('-'));
    // The ten-thousandths without their trailing zeros.
    int fraction = static_cast<int>(magnitude % 10000);
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        char tail[4];
        for (int i = digits - 1; i >= 0; --i, fraction /= 10)
            tail[i] = static_cast<char>('0' + fraction % 10);
        s += rs.decimalSeparator;
        s += QLatin1StringView(tail, digits);
    }
    return s;
}

QString formatDate(double oleDate, const RegionalSettings& rs)
{
    const QDateTime dt = fromOleDate(oleDate);
    const QString sep(rs.dateSeparator);
    const QString datePattern
        = rs.dayMonthYear ? QStringLiteral("dd%1MM%1yyyy").arg(sep) : QStringLiteral("MM%1dd%1yyyy").arg(sep);
    const bool hasTime = dt.time() != QTime(0, 0);
    const bool hasDate = std::trunc(oleDate) != 0.0;
    if (!hasTime)
        return dt.date().toString(datePattern);
    if (!hasDate)
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    return dt.toString(datePattern + QStringLiteral(" HH:mm:ss"));
}

} // namespace vb
