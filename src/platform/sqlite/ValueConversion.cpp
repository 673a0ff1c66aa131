#include "platform/sqlite/ValueConversion.h"

#include "platform/engine/FineDates.h"
#include "platform/sqlite/SsDate.h"
#include "platform/sqlite/StoredDecimal.h"
#include "platform/variant/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ado::sqlite {

namespace {

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS[.fffffff]" (or
// "T"); a Date holds the milliseconds of the fraction.
bool parseStoredDate(const char* p, int n, double& ole)
{
    auto digits = [&](int at, int count, int& out) {
        if (at + count > n)
            return false;
        out = 0;
        for (int k = 0; k < count; ++k) {
            const char c = p[at + k];
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (n < 10 || !digits(0, 4, y) || p[4] != '-' || !digits(5, 2, mo) || p[7] != '-' || !digits(8, 2, d))
        return false;
    if (n > 10) {
        if ((p[10] != ' ' && p[10] != 'T') || !digits(11, 2, h) || n < 16 || p[13] != ':' || !digits(14, 2, mi))
            return false;
        if (n > 16) {
            if (p[16] != ':' || !digits(17, 2, s))
                return false;
            if (n > 19) {
                if (p[19] != '.')
                    return false;
                int frac = 0;
                const int len = n - 20;
                int ignored = 0;
                if (len < 1 || len > 7 || !digits(20, std::min(len, 3), frac)
                    || (len > 3 && !digits(23, len - 3, ignored)))
                    return false;
                ms = len == 1 ? frac * 100 : len == 2 ? frac * 10 : frac;
            }
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    if (!date.isValid() || !time.isValid())
        return false;
    ole = vb::toOleDate(date, time);
    return true;
}

vb::Variant textValue(sqlite3_value* value)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return vb::Variant(QString::fromUtf8(p, sqlite3_value_bytes(value)));
}

vb::Variant numberOf(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return vb::Variant(static_cast<std::int64_t>(sqlite3_value_int64(value)));
    return vb::Variant(sqlite3_value_double(value));
}

} // namespace

namespace {

// The text fineDateText writes for the moment of a stored text that
// parseCanonical read: the stored digits themselves, the fraction's cut
// or filled with zeros to the column's digits (the time alone for a time).
QString fineStoredText(const ColumnInfo& column, std::string_view stored)
{
    const std::size_t digits = column.scale <= 0 ? 0 : std::size_t(std::min(column.scale, 7));
    const std::size_t from = column.type == adDBTime ? 11 : 0;
    QString text(qsizetype(kCanonicalLength - from + (digits > 0 ? 1 + digits : 0)), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = from; i < kCanonicalLength; ++i)
        *out++ = QLatin1Char(stored[i]);
    if (digits > 0) {
        *out++ = QLatin1Char('.');
        for (std::size_t k = 0; k < digits; ++k) {
            const std::size_t at = kCanonicalLength + 1 + k;
            *out++ = QLatin1Char(at < stored.size() ? stored[at] : '0');
        }
    }
    return text;
}

} // namespace

vb::Variant readValue(sqlite3_stmt* stmt, int index, const ColumnInfo& column)
{
    using tsql::TypeClass;
    // The column's value read once: every reading below is of it, without
    // the statement's look-up of its column each time.
    sqlite3_value* const value = sqlite3_column_value(stmt, index);
    if (column.typeClass == TypeClass::Text) {
        // Any stored value reads as its text; its storage matters only when
        // there is no text (a Null). SQLite hands the same text again.
        if (!sqlite3_value_text(value) && sqlite3_value_type(value) == SQLITE_NULL)
            return vb::Variant::null();
        return textValue(value);
    }
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return vb::Variant::null();
    switch (column.typeClass) {
    case TypeClass::Integer:
        if (storage == SQLITE_INTEGER) {
            const auto v = sqlite3_value_int64(value);
            if (column.type == adSmallInt || column.type == adUnsignedTinyInt)
                return vb::Variant::integer(static_cast<std::int16_t>(v));
            return vb::Variant(static_cast<std::int64_t>(v));
        }
        return storage == SQLITE_FLOAT ? vb::Variant(sqlite3_value_double(value)) : textValue(value);
    case TypeClass::Real:
        if (column.type == adNumeric || column.type == adDecimal) {
            // Exact, with the column's scale (3.50 in a decimal(3,2)).
            if (storage == SQLITE_FLOAT)
                if (const auto quick = quickDecimal(sqlite3_value_double(value), column.scale))
                    return vb::Variant(*quick);
            if (storage == SQLITE_INTEGER && column.scale == 0)
                return vb::Variant(vb::Decimal::fromInteger(sqlite3_value_int64(value)));
            if (const auto d = storedDecimal(value)) {
                if (column.scale >= 0 && column.scale <= vb::Decimal::kMaxDigits)
                    if (const auto scaled = d->rescaled(column.scale))
                        return vb::Variant(*scaled);
                return vb::Variant(*d);
            }
            return textValue(value);
        }
        // A real column holds a 4-byte float, as on SQL Server.
        if ((storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) && column.type == adSingle)
            return vb::Variant::single(static_cast<float>(sqlite3_value_double(value)));
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return vb::Variant(sqlite3_value_double(value));
        // A decimal of more digits than a double holds, which a column typed
        // float by an expression of unknown scale took (ISNULL, CASE, ABS of
        // a wide decimal): its number, not its stored bytes.
        if (storage == SQLITE_BLOB)
            if (const auto d = storedDecimal(value))
                return vb::Variant(*d);
        return textValue(value);
    case TypeClass::Money:
        if (storage == SQLITE_INTEGER) {
            const auto v = sqlite3_value_int64(value);
            if (v < 922337203685477 && v > -922337203685477)
                return vb::Variant(vb::Currency{v * 10000});
        }
        if (storage == SQLITE_BLOB) {
            const auto d = storedDecimal(value);
            const auto scaled = d ? d->rescaled(4) : std::nullopt;
            if (scaled && scaled->units <= std::numeric_limits<std::int64_t>::max()
                && scaled->units >= std::numeric_limits<std::int64_t>::min())
                return vb::Variant(vb::Currency{static_cast<std::int64_t>(scaled->units)});
        }
        if (storage == SQLITE_FLOAT) {
            if (const auto quick = quickDecimal(sqlite3_value_double(value), 4))
                return vb::Variant(vb::Currency{static_cast<std::int64_t>(quick->units)});
            // The fewest digits that read back as the double: ...4775 of
            // 922337203685.4775, which 16 digits hold.
            const auto d = vb::Decimal::fromDouble(sqlite3_value_double(value));
            const auto scaled = d ? d->rescaled(4) : std::nullopt;
            if (scaled && scaled->units < 9223372036854775000 && scaled->units > -9223372036854775000)
                return vb::Variant(vb::Currency{static_cast<std::int64_t>(scaled->units)});
        }
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(value);
            try {
                return vb::Variant(vb::Currency::fromDouble(d));
            } catch (...) {
                // money's ends are held as the nearest double, which lies just
                // beyond them (writes beyond are refused): they read as the ends.
                if (d > 0 && d < 922337203685478.0)
                    return vb::Variant(vb::Currency{std::numeric_limits<std::int64_t>::max()});
                if (d < 0 && d > -922337203685478.0)
                    return vb::Variant(vb::Currency{std::numeric_limits<std::int64_t>::min()});
                return vb::Variant(d);
            }
        }
        return textValue(value);
    case TypeClass::Bit:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return vb::Variant(sqlite3_value_double(value) != 0.0);
        return textValue(value);
    case TypeClass::Date: {
        if (storage == SQLITE_TEXT && keepsFineFraction(column)) {
            SsDate d;
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const std::string_view stored(text, std::size_t(sqlite3_value_bytes(value)));
            if (parseCanonical(stored, d))
                return vb::Variant(fineStoredText(column, stored));
        }
        if (storage == SQLITE_TEXT) {
            double ole = 0;
            if (parseStoredDate(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value),
                                ole))
                return vb::Variant::date(ole);
            return textValue(value);
        }
        return vb::Variant::date(sqlite3_value_double(value));
    }
    case TypeClass::Binary: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
        return vb::Variant(QString::fromLatin1(p, sqlite3_value_bytes(value)));
    }
    case TypeClass::Text: // read above
    case TypeClass::Other: break;
    }
    // No declared type: the storage decides; a text shaped as a stored date
    // (an expression over a date column) reads as a date.
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
        return numberOf(value);
    if (storage == SQLITE_TEXT && column.inferred) {
        const int n = sqlite3_value_bytes(value);
        double ole = 0;
        if (n >= 19 && n <= 27 && parseStoredDate(reinterpret_cast<const char*>(sqlite3_value_text(value)), n, ole))
            return vb::Variant::date(ole);
    }
    // A number of more digits than a double holds, which an expression of
    // unknown type gave (a decimal's own stored form).
    if (storage == SQLITE_BLOB && column.inferred)
        if (const auto d = storedDecimal(value))
            return vb::Variant(*d);
    return textValue(value);
}

RawValue readRaw(sqlite3_stmt* stmt, int index)
{
    RawValue r;
    sqlite3_value* const value = sqlite3_column_value(stmt, index);
    r.storage = sqlite3_value_type(value);
    switch (r.storage) {
    case SQLITE_INTEGER: r.i = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: r.d = sqlite3_value_double(value); break;
    case SQLITE_TEXT:
        r.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        break;
    case SQLITE_BLOB:
        r.bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
        break;
    default: break;
    }
    return r;
}

QString storedDate(double oleDate)
{
    // Worked out without QDateTime, whose local-time handling is slow.
    const double whole = std::trunc(oleDate);
    auto ms = static_cast<qint64>(std::llround(std::fabs(oleDate - whole) * 86400000.0));
    auto days = static_cast<qint64>(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += oleDate >= 0 ? 1 : -1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    QString text
        = date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    // The stored form: a fraction only when there is one, without its trailing zeros.
    if (int m = time.msec(); m != 0) {
        QString fraction = QStringLiteral(".%1").arg(m, 3, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += fraction;
    }
    return text;
}

void bindValue(sqlite3_stmt* stmt, int index, const vb::Variant& value)
{
    using vb::VarType;
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: sqlite3_bind_null(stmt, index); return;
    case VarType::Boolean: sqlite3_bind_int(stmt, index, value.boolValue() ? 1 : 0); return;
    case VarType::Integer:
    case VarType::Long: sqlite3_bind_int64(stmt, index, value.intValue()); return;
    case VarType::Decimal: bindDecimal(stmt, index, value.decimalValue()); return;
    case VarType::Single:
    case VarType::Double: sqlite3_bind_double(stmt, index, value.doubleValue()); return;
    case VarType::Currency: {
        const std::int64_t s = value.currencyValue().scaled;
        if (s % 10000 == 0)
            sqlite3_bind_int64(stmt, index, s / 10000);
        else
            sqlite3_bind_double(stmt, index, value.currencyValue().toDouble());
        return;
    }
    case VarType::Date: {
        const QByteArray text = storedDate(value.doubleValue()).toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    case VarType::String: {
        const QByteArray text = value.stringValue().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void bindRaw(sqlite3_stmt* stmt, int index, const RawValue& value)
{
    switch (value.storage) {
    case SQLITE_INTEGER: sqlite3_bind_int64(stmt, index, value.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(stmt, index, value.d); break;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, index, value.bytes.constData(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, value.bytes.constData(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    default: sqlite3_bind_null(stmt, index); break;
    }
}

} // namespace ado::sqlite
