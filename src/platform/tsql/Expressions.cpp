#include "platform/tsql/DecimalResults.h"
#include "platform/tsql/Functions.h"
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"
#include "platform/tsql/TextBytes.h"
#include "platform/tsql/ValueBytes.h"

#include <QSysInfo>

#include <algorithm>
#include <utility>

namespace tsql {

using namespace ast;

namespace {

// A text for a column of size characters: blanks beyond them cut, as SQL
// Server cuts them (other characters beyond them are the column's to refuse).
QString withinSize(const QString& text, int size)
{
    qsizetype end = text.size();
    while (end > size && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// A decimal constant as SQL Server writes it as text: its own scale, no
// leading zeros, a 0 before a point that starts it (".50" is "0.50", "5." is "5").
QString decimalLiteralText(const QString& digits)
{
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    qsizetype zeros = 0;
    while (zeros + 1 < whole.size() && whole[zeros] == QLatin1Char('0'))
        ++zeros;
    whole = whole.mid(zeros);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

// A column that keeps texts (not a sql_variant, which keeps a value's own type).
bool keepsTexts(const QString& declaredType)
{
    const QString base = declaredType.section(QLatin1Char('('), 0, 0).trimmed().toLower();
    return base == QLatin1String("varchar") || base == QLatin1String("nvarchar") || base == QLatin1String("char")
        || base == QLatin1String("nchar") || base == QLatin1String("text") || base == QLatin1String("ntext");
}

Value literal(QString sql, TypeClass type, Value::Literal kind, QString text = {}, int binding = prec::Atom)
{
    Value v;
    v.sql = std::move(sql);
    v.type = type;
    v.literal = kind;
    v.literalText = std::move(text);
    // A negative number binds as its sign does.
    v.prec = v.sql.startsWith(QLatin1Char('-')) ? std::min(binding, prec::Unary) : binding;
    return v;
}

// The loosest operand a binary operator's left side may have (SQLite's
// operators are left-associative; the right side needs one level more).
int levelOf(const QString& op)
{
    if (op == QLatin1String("*") || op == QLatin1String("/") || op == QLatin1String("%"))
        return prec::Multiplicative;
    if (op == QLatin1String("+") || op == QLatin1String("-"))
        return prec::Additive;
    if (op == QLatin1String("||"))
        return prec::Concat;
    if (op == QLatin1String("=") || op == QLatin1String("<>"))
        return prec::Equality;
    if (op == QLatin1String("<") || op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">="))
        return prec::Relational;
    return prec::Bitwise; // & | ^
}

// An OR or AND list is written flat; a long one in groups of this many
// terms, so that SQLite's expression tree stays shallow (its limit is 1000).
constexpr qsizetype kListGroup = 100;

bool isTextish(const Value& v)
{
    return v.type == TypeClass::Text;
}

// A quoted number as SQL Server reads it for a numeric operand: blanks
// around it are allowed; anything else is left to the conversion function.
bool plainNumber(const QString& text, QString& number)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))
        ++i;
    bool digits = false, dot = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            digits = true;
        else if (t[i] == QLatin1Char('.') && !dot)
            dot = true;
        else
            return false;
    }
    if (!digits)
        return false;
    number = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    if (number.startsWith(QLatin1Char('.')))
        number.prepend(QLatin1Char('0'));
    if (number.startsWith(QLatin1String("-.")))
        number.insert(1, QLatin1Char('0'));
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return true;
}

QString withCollation(const Value& v, const Dialect& d)
{
    return operand(v, prec::Collate) + QStringLiteral(" COLLATE ") + d.textCollation();
}

TypeClass wider(TypeClass a, TypeClass b)
{
    auto rank = [](TypeClass t) {
        switch (t) {
        case TypeClass::Bit: return 1;
        case TypeClass::Integer: return 2;
        case TypeClass::Money: return 3;
        case TypeClass::Real: return 4;
        default: return 0;
        }
    };
    return rank(a) >= rank(b) ? a : b;
}

[[noreturn]] void invalidColumn(const QString& name)
{
    throw SqlError{207, QStringLiteral("Invalid column name '%1'.").arg(name)};
}

// An unqualified name must belong to one source of its query only.
void requireUnique(const Scope& scope, const Source& found, const QString& name)
{
    for (const Source& other : scope.sources) {
        if (&other == &found || !other.known)
            continue;
        for (const Column& c : other.columns) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                throw SqlError{209, QStringLiteral("Ambiguous column name '%1'.").arg(name)};
        }
    }
}

// A subquery used as a value gives one column.
void requireOneColumn(const Select& s, const std::vector<Column>& columns)
{
    bool starOverUnknown = false;
    for (const SelectItem& item : s.items)
        if (item.expr->kind == Expr::Kind::Star && columns.empty())
            starOverUnknown = true;
    if (columns.size() != 1 && !starOverUnknown)
        throw SqlError{116,
                       QStringLiteral("Only one expression can be specified in the select list when the subquery is "
                                      "not introduced with EXISTS.")};
}

// Whether an integer literal is beyond int: SQL Server reads it as numeric.
bool beyondInt(const QString& digits)
{
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    return !ok || n > 2147483647LL || n < -2147483648LL;
}

// Whether a whole number written in digits is within the integer type's range.
bool fitsInteger(const QString& digits, StoredNumber::Kind kind)
{
    using K = StoredNumber::Kind;
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok)
        return false;
    switch (kind) {
    case K::TinyInt: return n >= 0 && n <= 255;
    case K::SmallInt: return n >= -32768 && n <= 32767;
    case K::Int: return n >= -2147483648LL && n <= 2147483647LL;
    default: return true;
    }
}

// The significant digits a number literal has: more than 15 do not all
// survive the engine's reading of it as a double.
int significantDigits(const QString& number)
{
    int count = 0;
    bool leading = true;
    for (const QChar c : number) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (!c.isDigit())
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++count;
    }
    return count;
}

// What a value of a declared type is besides its class: a smallint or
// tinyint, a float.
void markNumberKind(Value& v, const QString& declaredType)
{
    const QString base = declaredType.section(QLatin1Char('('), 0, 0).trimmed().toLower();
    v.narrow = base == QLatin1String("smallint") ? Value::Narrow::SmallInt
        : base == QLatin1String("tinyint")       ? Value::Narrow::TinyInt
                                                 : Value::Narrow::None;
    v.floating = base == QLatin1String("float") || base == QLatin1String("real");
}

// The check an integer result of this width needs.
Value::Check integerCheck(const Value& v)
{
    if (v.bigint)
        return Value::Check::BigInt;
    if (v.narrow == Value::Narrow::SmallInt)
        return Value::Check::SmallInt;
    if (v.narrow == Value::Narrow::TinyInt)
        return Value::Check::TinyInt;
    return Value::Check::Int;
}

} // namespace

QString operand(const Value& v, int least)
{
    return v.prec >= least ? v.sql : QLatin1Char('(') + v.sql + QLatin1Char(')');
}

Value Generator::checked(Value v) const
{
    if (v.pending == Value::Check::None)
        return v;
    const QString sql = m_d.checkRange(int(v.pending), v.sql);
    v.pending = Value::Check::None;
    if (sql == v.sql)
        return v;
    v.sql = sql;
    v.prec = prec::Atom;
    return v;
}

Value Generator::fitted(Value v, const Column& target) const
{
    using K = StoredNumber::Kind;
    // A datetimeoffset is kept as SQL Server writes it, with its n digits.
    if (v.literal != Value::Literal::Null && isOffsetType(target.declaredType)
        && !(v.column && isOffsetType(v.column->declaredType))) {
        v.sql = QStringLiteral("ss_todto(%1, %2)").arg(v.sql).arg(fractionDigitsOf(target.declaredType));
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        return v;
    }
    if (target.type == TypeClass::Date)
        v = datetimeExactly(std::move(v), target.declaredType);
    // A time written into a datetime or datetime2(n) column is the moment it is on 1900-01-01.
    if (const QString base = target.declaredType.section(QLatin1Char('('), 0, 0).trimmed().toLower();
        target.type == TypeClass::Date && v.literal != Value::Literal::Null && isTimeType(dateTypeOf(v))
        && (base == QLatin1String("datetime") || base == QLatin1String("datetime2"))) {
        v.sql = m_d.timeAsMoment(v.sql);
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        v.castType = QStringLiteral("datetime2(7)");
    }
    // A time into a time(n) takes its n digits, a date its time of day.
    if (target.type == TypeClass::Date && isTimeType(target.declaredType)) {
        const QString own = dateTypeOf(v);
        if (v.literal == Value::Literal::Null
            || (isTimeType(own) && fractionDigitsOf(own) == fractionDigitsOf(target.declaredType)))
            return v;
        v.sql = m_d.toDatetime2(v.sql, target.declaredType);
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        v.castType = target.declaredType;
        return v;
    }
    // A binary(n) column keeps n bytes; an integer written into a binary column is its bytes.
    if (target.type == TypeClass::Binary && v.literal != Value::Literal::Null)
        return paddedBinary(std::move(v), target); // BinaryValues.cpp
    // A date into a column kept to the tick takes that column's form; a
    // value kept to the tick into another date column is made its type.
    if (target.type == TypeClass::Date && m_d.keepsTicks(target.declaredType))
        return withTicks(std::move(v), target.declaredType);
    if (target.type == TypeClass::Date && v.literal != Value::Literal::Null && !tickType(v).isEmpty()
        && !isTimeType(tickType(v)) && !isSmallDatetime(target.declaredType)) {
        v.sql = m_d.convert(v, target.declaredType, {}, false);
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        v.castType = target.declaredType;
        return v;
    }
    // A datetime2(n) column keeps n digits: a finer date written into it is rounded to them.
    if (const int digits = fractionDigitsOf(target.declaredType); target.type == TypeClass::Date && digits >= 0
        && digits < 7 && v.type == TypeClass::Date && v.literal != Value::Literal::Null) {
        const QString own = dateTypeOf(v);
        const QString ownBase = own.section(QLatin1Char('('), 0, 0).trimmed().toLower();
        const int ownDigits = fractionDigitsOf(own) >= 0                                    ? fractionDigitsOf(own)
            : ownBase == QLatin1String("datetime")                                          ? 3
            : ownBase == QLatin1String("date") || ownBase == QLatin1String("smalldatetime") ? 0
                                                                                            : 7;
        if (ownDigits > digits)
            if (const QString rounded = m_d.intoFineDateColumn(v.sql, target.declaredType, own); !rounded.isEmpty()) {
                v.sql = rounded;
                v.prec = prec::Atom;
                v.literal = Value::Literal::None;
                v.column = nullptr;
                v.castType = target.declaredType;
                return v;
            }
    }
    // A datetime column keeps 1/300 s: a finer date written into it is rounded to them.
    if (target.type == TypeClass::Date && v.type == TypeClass::Date && v.literal != Value::Literal::Null
        && target.declaredType.trimmed().compare(QLatin1String("datetime"), Qt::CaseInsensitive) == 0) {
        const QString own = dateTypeOf(v).section(QLatin1Char('('), 0, 0).trimmed().toLower();
        if (own == QLatin1String("datetime2")) {
            v.sql = m_d.convert(v, QStringLiteral("datetime"), {}, false);
            v.prec = prec::Atom;
            v.literal = Value::Literal::None;
            v.column = nullptr;
            v.castType = target.declaredType;
            return v;
        }
    }
    // A smalldatetime keeps whole minutes.
    if (target.type == TypeClass::Date && isSmallDatetime(target.declaredType) && v.type == TypeClass::Date
        && v.literal != Value::Literal::Null && !(v.column && isSmallDatetime(v.column->declaredType))
        && !isSmallDatetime(v.castType)) {
        v.sql = toTheMinute(v.sql, smalldatetimeSource(v));
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        v.castType = target.declaredType;
        return v;
    }
    // A uniqueidentifier is read and kept in capitals, as SQL Server shows it.
    if (target.type == TypeClass::Text && v.literal != Value::Literal::Null && isGuidType(target.declaredType)
        && !(v.column && isGuidType(v.column->declaredType))) {
        v.sql = QStringLiteral("ss_guid(%1)").arg(v.sql);
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        return v;
    }
    // A number constant into a text column is its text as a CAST writes it:
    // a decimal with its scale, a float in style 0.
    // A binary value into a text column is its bytes read as the column's
    // text (a code page's characters; UTF-16LE for nvarchar), as a CAST reads them.
    if (target.type == TypeClass::Text && v.type == TypeClass::Binary && v.literal != Value::Literal::Null
        && keepsTexts(target.declaredType)) {
        // Read whole: a value too long is the column's to refuse (8152).
        const bool national = target.declaredType.trimmed().startsWith(QLatin1Char('n'), Qt::CaseInsensitive);
        const QString type = national ? QStringLiteral("nvarchar(max)") : QStringLiteral("varchar(max)");
        const QString fromBytes = fromBinary(v, type, {}); // BinaryValues.cpp
        v.sql = fromBytes.isEmpty() ? asText(v, type, {}, false) : fromBytes;
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.type = TypeClass::Text;
        v.column = nullptr;
        v.castType.clear();
    }
    if (target.type == TypeClass::Text && v.literal == Value::Literal::Number && keepsTexts(target.declaredType)) {
        if (v.floating) {
            v.sql = m_d.numberToText(v.sql, target.declaredType, QStringLiteral("float"), {});
            v.prec = prec::Atom;
            v.literal = Value::Literal::None;
            v.type = TypeClass::Text;
            v.floating = false;
            v.column = nullptr;
        } else if (const QString text = v.type == TypeClass::Real ? decimalLiteralText(v.literalText) : QString();
                   !text.isEmpty()
                   && (textSizeOf(target.declaredType) <= 0 || text.size() <= textSizeOf(target.declaredType))) {
            v = literal(sqlQuote(text), TypeClass::Text, Value::Literal::String, text);
        }
    }
    if (target.type == TypeClass::Text && m_d.storesTextsTrimmed())
        return trimmedText(std::move(v));
    // Blanks beyond a varchar(n)'s size are cut without a word; a text
    // ending in blanks is written by its length (a learned form is kept
    // for texts of that length).
    if (const int size = textSizeOf(target.declaredType); target.type == TypeClass::Text && size > 0
        && v.literal == Value::Literal::String && v.literalText.endsWith(QLatin1Char(' '))
        && !isFixedSizeText(target.declaredType) && !isGuidType(target.declaredType)) {
        m_fixedWidthTexts.emplace_back(v.literalText, size);
        if (v.literalText.size() > size) {
            const QString text = withinSize(v.literalText, size);
            return literal(sqlQuote(text), TypeClass::Text, Value::Literal::String, text);
        }
        return v;
    }
    if (target.type == TypeClass::Text && v.literal != Value::Literal::Null && isFixedSizeText(target.declaredType)) {
        const int size = fixedTextSize(target.declaredType);
        const QString sql = m_d.fixedSizeText(v.sql, size);
        if (sql == v.sql)
            return v;
        if (v.literal == Value::Literal::String) {
            m_fixedWidthTexts.emplace_back(v.literalText, size);
            const QString text = withinSize(v.literalText, size).leftJustified(size, QLatin1Char(' '));
            return literal(sqlQuote(text), TypeClass::Text, Value::Literal::String, text);
        }
        v.sql = sql;
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        return v;
    }
    if (v.literal == Value::Literal::Null || !isNumeric(target.type) || target.type == TypeClass::Bit
        || isIdentity(target))
        return v;
    const StoredNumber to = storedNumberOf(target.declaredType);
    if (to.kind == K::None)
        return v;
    const bool intValue = v.type == TypeClass::Bit || (v.type == TypeClass::Integer && !v.bigint);
    const StoredNumber from = v.column && to.kind != K::Int && to.kind != K::BigInt
        ? storedNumberOf(v.column->declaredType)
        : StoredNumber{};
    if (v.literal == Value::Literal::Number) {
        // A literal beyond the integer column's range, or with more digits
        // than a double keeps, is handed over as its text, so the engine
        // checks its exact value.
        const bool integral = v.type == TypeClass::Integer;
        const bool beyond = integral
            && (to.kind == K::Int || to.kind == K::BigInt || to.kind == K::SmallInt || to.kind == K::TinyInt)
            && !fitsInteger(v.literalText, to.kind);
        const bool exactMoney
            = (to.kind == K::Money || to.kind == K::SmallMoney) && significantDigits(v.literalText) > 15;
        if (exactMoney) {
            Value text = v;
            text.sql = sqlQuote(v.literalText);
            text.literal = Value::Literal::None;
            text.type = TypeClass::Text;
            return withFit(to, text);
        }
        if (beyond)
            return withFit(to, v);
    }
    bool keep = false;
    switch (to.kind) {
    case K::Int:
        // An int literal stays as written, so statements that differ only in
        // it share one prepared form; any other literal is checked.
        keep = intValue;
        break;
    case K::SmallInt:
    case K::TinyInt:
        keep = v.type == TypeClass::Bit || from.kind == K::TinyInt
            || (from.kind == K::SmallInt && to.kind == K::SmallInt);
        break;
    case K::BigInt: keep = v.type == TypeClass::Integer || v.type == TypeClass::Bit; break;
    case K::Money:
    case K::Decimal:
        // Money values (columns, and money arithmetic, which is rounded) have
        // four decimals; a decimal column keeps its own scale.
        // An int fits a decimal with ten whole digits (a literal, the digits it has).
        keep = (intValue
                && (to.kind == K::Money || to.precision - to.scale >= 10
                    || (v.literal == Value::Literal::Number
                        && significantDigits(v.literalText) <= to.precision - to.scale)))
            || (v.type == TypeClass::Money && to.scale >= 4 && (to.kind == K::Money || to.precision - to.scale >= 15))
            || (from.kind == K::Decimal && from.scale <= to.scale
                && from.precision - from.scale <= to.precision - to.scale);
        break;
    case K::SmallMoney: keep = v.type == TypeClass::Bit || from.kind == K::SmallMoney; break;
    case K::Real: keep = from.kind == K::Real; break;
    case K::None: break;
    }
    if (keep)
        return v;
    return withFit(to, std::move(v));
}

QString Generator::dateTypeOf(const Value& v)
{
    return !v.castType.isEmpty() ? v.castType : v.column ? v.column->declaredType : QString();
}

namespace {

// Where the time begins in the text of a CONVERT style that writes a date
// and a time ("mon dd yyyy hh:miAM", "yyyy-mm-dd hh:mi:ss.mmm"); 0 for a
// style of a date or a time alone.
int timeStart(const QString& style)
{
    bool number = false;
    const int n = style.trimmed().toInt(&number);
    if (!number)
        return 0;
    switch (n) {
    case 0:
    case 100:
    case 9:
    case 109:
    case 13:
    case 113: return 13; // "Jan  1 1900 " and "01 Jan 1900 "
    case 20:
    case 120:
    case 21:
    case 121:
    case 25:
    case 126:
    case 127: return 12; // "1900-01-01 " and "1900-01-01T"
    default: return 0;
    }
}

} // namespace

QString Generator::asText(const Value& v, const QString& type, const QString& style, bool isConvert) const
{
    // The SQL Server type of the value, when a column or a CAST says it.
    const QString from = dateTypeOf(v);
    // A datetime2(n) as text shows its n digits (style 121 unless told).
    if (v.type == TypeClass::Date) {
        const int digits = fractionDigitsOf(from);
        // A time(n) is its clock reading; in a style, the moment on 1900-01-01.
        if (isTimeType(from) && style.isEmpty())
            return m_d.timeToText(v.sql, type, digits);
        // In a style with a date and a time, a time(n) is the style's time alone.
        if (const int start = isTimeType(from) ? timeStart(style) : 0; start > 0) {
            Value clock;
            clock.type = TypeClass::Text;
            clock.sql = QStringLiteral("ltrim(substr(%1, %2))")
                            .arg(m_d.dateToText(m_d.timeAsMoment(v.sql), QStringLiteral("varchar(40)"), style, digits))
                            .arg(start);
            return m_d.convert(clock, type, {}, false);
        }
        if (digits >= 0)
            return m_d.dateToText(isTimeType(from) ? m_d.timeAsMoment(v.sql) : v.sql, type, style, digits);
        // In a style with a date and a time, a date is the style's date alone.
        if (const int start
            = from.section(QLatin1Char('('), 0, 0).trimmed().compare(QLatin1String("date"), Qt::CaseInsensitive) == 0
                ? timeStart(style)
                : 0;
            start > 0) {
            Value day;
            day.type = TypeClass::Text;
            day.sql = QStringLiteral("rtrim(substr(%1, 1, %2))")
                          .arg(m_d.dateToText(v.sql, QStringLiteral("varchar(40)"), style, -1))
                          .arg(start - 1);
            return m_d.convert(day, type, {}, false);
        }
    }
    // money and float in CONVERT's styles (0, 1, 2); a decimal keeps its scale.
    // A decimal constant too long for the type overflows as any decimal does.
    if (const QString text = v.literal == Value::Literal::Number && v.type == TypeClass::Real && !v.floating
            ? decimalLiteralText(v.literalText)
            : QString();
        !text.isEmpty() && (textSizeOf(type) <= 0 || text.size() <= textSizeOf(type))) {
        return m_d.convert(literal(sqlQuote(text), TypeClass::Text, Value::Literal::String, text), type, {}, false);
    }
    if (v.type == TypeClass::Money)
        return m_d.numberToText(v.sql, type, QStringLiteral("money"), style);
    if (v.floating)
        return m_d.numberToText(v.sql, type, QStringLiteral("float"), style);
    if (v.type == TypeClass::Real && !v.floating) {
        const StoredNumber n = storedNumberOf(from);
        if (n.kind == StoredNumber::Kind::Decimal && n.scale >= 0)
            return m_d.numberToText(v.sql, type, from, style);
    }
    return m_d.convert(v, type, style, isConvert);
}

Value Generator::withFit(const StoredNumber& to, Value v) const
{
    const QString sql = m_d.fit(to, v);
    if (sql == v.sql)
        return v;
    v.sql = sql;
    v.prec = prec::Atom;
    v.literal = Value::Literal::None;
    v.column = nullptr;
    return v;
}

Value Generator::trimmedText(Value v)
{
    // A text column already holds its values so.
    if (v.column || v.literal == Value::Literal::Null)
        return v;
    if (v.literal == Value::Literal::String) {
        QString text = v.literalText;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (text.size() == v.literalText.size())
            return v;
        return literal(sqlQuote(text), TypeClass::Text, Value::Literal::String, text);
    }
    if (v.type != TypeClass::Text)
        return v;
    v.sql = QStringLiteral("rtrim(%1, ' ')").arg(v.sql);
    v.prec = prec::Atom;
    v.literal = Value::Literal::None;
    return v;
}

Value Generator::coerce(Value v, TypeClass target, const QString& targetTypeName) const
{
    if (v.literal == Value::Literal::Null)
        return v;
    // Texts are read as dates; numbers count days from 1900-01-01, as SQL Server reads them.
    if (target == TypeClass::Date && v.type != TypeClass::Date && v.type != TypeClass::Binary) {
        const QString from = smalldatetimeSource(v);
        // A datetime keeps 1/300 s, a datetime2(n) n digits of the second.
        const int digits = fractionDigitsOf(targetTypeName);
        // A date goes back to year 1, a datetime to 1753.
        if (v.type == TypeClass::Text
            && targetTypeName.trimmed().compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
            v.sql = m_d.convert(v, QStringLiteral("date"), {}, false);
        else
            v.sql = digits < 0 ? QStringLiteral("ss_todate(%1)").arg(v.sql) : m_d.toDatetime2(v.sql, targetTypeName);
        if (isSmallDatetime(targetTypeName))
            v.sql = toTheMinute(v.sql, from);
        v.prec = prec::Atom;
        v.type = TypeClass::Date;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        if (digits >= 0 || isSmallDatetime(targetTypeName))
            v.castType = targetTypeName;
        return v;
    }
    if (isNumeric(target) && v.literal == Value::Literal::String) {
        QString number;
        if (plainNumber(v.literalText, number)) {
            const bool integral = !number.contains(QLatin1Char('.'));
            // A text beyond the integer's range fails as its conversion does (248).
            const StoredNumber to = storedNumberOf(targetTypeName.isEmpty() ? QStringLiteral("int") : targetTypeName);
            const bool fits = target != TypeClass::Integer || fitsInteger(number, to.kind);
            if (fits && (integral || target != TypeClass::Integer)) {
                v = literal(number, integral ? TypeClass::Integer : TypeClass::Real, Value::Literal::Number, number);
                v.bigint = integral && beyondInt(number);
            }
        }
    }
    if (target == TypeClass::Bit && isNumeric(v.type) && v.type != TypeClass::Bit) {
        // A bit holds 0 or 1: any other number is 1 (VB's True, -1, included).
        if (v.literal == Value::Literal::Number) {
            bool ok = false;
            const double n = v.literalText.toDouble(&ok);
            const QString bit = ok && n == 0 ? QStringLiteral("0") : QStringLiteral("1");
            return literal(bit, TypeClass::Bit, Value::Literal::Number, bit);
        }
        v.sql = QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 1 ELSE 0 END)")
                    .arg(operand(v, prec::Relational));
        v.prec = prec::Atom;
        v.type = TypeClass::Bit;
        v.column = nullptr;
        return v;
    }
    if (isNumeric(target) && (v.type == TypeClass::Text || v.literal == Value::Literal::String)) {
        const QString name = targetTypeName.isEmpty() ? numericTypeName(target) : targetTypeName;
        v.sql = m_d.textToNumber(v.sql, name);
        v.prec = prec::Atom;
        v.type = target;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        return v;
    }
    if (target == TypeClass::Text && v.type == TypeClass::Date) {
        v.sql = m_d.dateToText(v.sql, targetTypeName.isEmpty() ? QStringLiteral("varchar(30)") : targetTypeName, {});
        v.prec = prec::Atom;
        v.type = TypeClass::Text;
        v.column = nullptr;
    }
    return v;
}

static QString numericName(const Value& v)
{
    if (v.column && !v.column->declaredType.isEmpty())
        return v.column->declaredType;
    return numericTypeName(v.type);
}

bool Generator::isSmallDatetime(const QString& typeName)
{
    return typeName.trimmed().compare(QLatin1String("smalldatetime"), Qt::CaseInsensitive) == 0;
}

QString Generator::toTheMinute(const QString& sql, const QString& from)
{
    // Seconds up to 29.998 go down, from 29.999 up (a datetime's 29.997 is
    // the last that goes down).
    return QStringLiteral("ss_smalldatetime(ss_dateadd('minute', ss_datediff('minute', ss_todate('19000101'), "
                          "ss_dateadd('millisecond', 30001, %1)), ss_todate('19000101')), %2)")
        .arg(sql, sqlQuote(from));
}

QString Generator::smalldatetimeSource(const Value& v)
{
    if (v.type == TypeClass::Text)
        return QStringLiteral("varchar");
    if (v.type == TypeClass::Date) {
        const QString base = dateTypeOf(v).section(QLatin1Char('('), 0, 0).trimmed().toLower();
        return base.isEmpty() ? QStringLiteral("datetime") : base;
    }
    return QStringLiteral("number");
}

QString Generator::fineDateType(const Value& v)
{
    const QString type = dateTypeOf(v);
    return v.type == TypeClass::Date && fractionDigitsOf(type) >= 0 ? type : QString();
}

QString Generator::tickType(const Value& v) const
{
    const QString type = dateTypeOf(v);
    return v.type == TypeClass::Date && m_d.keepsTicks(type) ? type : QString();
}

Value Generator::withTicks(Value v, const QString& type) const
{
    const QString own = tickType(v);
    // Times are all kept to the tick and compare as they are; a time meets
    // a datetime2 as the moment it is on 1900-01-01.
    if (v.literal == Value::Literal::Null || type.isEmpty() || (!own.isEmpty() && isTimeType(own) == isTimeType(type)))
        return v;
    v.sql = m_d.toDatetime2(isTimeType(own) ? m_d.timeAsMoment(v.sql) : v.sql, type);
    v.prec = prec::Atom;
    v.type = TypeClass::Date;
    v.literal = Value::Literal::None;
    v.column = nullptr;
    v.castType = type;
    return v;
}

void Generator::balance(Value& left, Value& right) const
{
    // A text compared with a datetime2(n) or time(n) is read as that type;
    // a date compared with a value kept to the tick takes its form; a text
    // compared with a date is read as a date (years 1-9999).
    // A binary value met by a number is that number's integer; two compare without trailing zeros.
    if (left.type == TypeClass::Binary && isNumeric(right.type) && right.type != TypeClass::Bit)
        left = binaryAsNumber(left, right);
    else if (right.type == TypeClass::Binary && isNumeric(left.type) && left.type != TypeClass::Bit)
        right = binaryAsNumber(right, left);
    else if (left.type == TypeClass::Binary && right.type == TypeClass::Binary) {
        left = comparableBinary(std::move(left));
        right = comparableBinary(std::move(right));
    }
    const auto readAs = [this](const Value& date) {
        const QString type = dateTypeOf(date);
        return type.trimmed().compare(QLatin1String("date"), Qt::CaseInsensitive) == 0 ? type : fineDateType(date);
    };
    if (left.type == TypeClass::Date && right.type != TypeClass::Date) {
        right = coerce(right, TypeClass::Date, readAs(left));
    } else if (right.type == TypeClass::Date && left.type != TypeClass::Date) {
        left = coerce(left, TypeClass::Date, readAs(right));
    }
    if (left.type == TypeClass::Date && right.type == TypeClass::Date) {
        // Every other date ranks above time, which meets it as the moment it
        // is on 1900-01-01 (Microsoft's "Data type precedence" and time
        // pages); two times made by expressions meet so too, whatever form
        // each is kept in.
        const bool leftTime = isTimeType(dateTypeOf(left));
        const bool rightTime = isTimeType(dateTypeOf(right));
        const auto asMoment = [this](Value& v) {
            if (v.literal == Value::Literal::Null)
                return;
            v.sql = m_d.timeAsMoment(v.sql);
            v.prec = prec::Atom;
            v.literal = Value::Literal::None;
            v.column = nullptr;
            v.castType = QStringLiteral("datetime2(7)");
        };
        if (leftTime != rightTime || (leftTime && (!left.column || !right.column))) {
            if (leftTime)
                asMoment(left);
            if (rightTime)
                asMoment(right);
        }
        right = withTicks(std::move(right), tickType(left));
        left = withTicks(std::move(left), tickType(right));
    } else if (isNumeric(left.type) && (isTextish(right) || right.literal == Value::Literal::String)) {
        right = coerce(right, left.type, numericName(left));
    } else if (isNumeric(right.type) && (isTextish(left) || left.literal == Value::Literal::String)) {
        left = coerce(left, right.type, numericName(right));
    } else if ((isTextish(left) || isTextish(right)) && !left.column && !right.column) {
        // Expressions lose the column's collation: compare as SQL Server does.
        right.sql = withCollation(right, m_d);
        right.prec = prec::Collate;
    }
}

// 0x0102FF: the bytes as written (an odd count of digits starts with a 0).
Value Generator::binaryLiteral(const QString& hexDigits) const
{
    const QString digits = (hexDigits.size() % 2 ? QStringLiteral("0") : QString()) + hexDigits.toUpper();
    const QString sql = m_d.target() == Target::Postgres ? QStringLiteral("'\\x%1'::bytea").arg(digits)
                                                         : QStringLiteral("X'%1'").arg(digits);
    return literal(sql, TypeClass::Binary, Value::Literal::None);
}

Value Generator::expr(const Expr& e, const Scope& scope)
{
    if (!nulledAtLevel_.empty()
        && std::find(nulledAtLevel_.begin(), nulledAtLevel_.end(), &e) != nulledAtLevel_.end()) {
        // A value rolled up at this level of ROLLUP (Rollup.cpp): NULL, of its type.
        const std::vector<const Expr*> saved = std::exchange(nulledAtLevel_, {});
        Value v = expr(e, scope);
        nulledAtLevel_ = saved;
        v.sql = QStringLiteral("NULL");
        return v;
    }
    switch (e.kind) {
    case Expr::Kind::Number: {
        if (e.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return binaryLiteral(e.text.mid(2));
        if (e.text.startsWith(QLatin1Char('$'))) {
            // Every digit kept: a long amount is no double on its way to money.
            const QString digits = e.text.mid(1);
            const Value amount = literal(m_d.exactLiteral(digits), TypeClass::Real, Value::Literal::Number, digits);
            return literal(m_d.convert(amount, QStringLiteral("money"), {}, false), TypeClass::Money,
                           Value::Literal::None, {}, prec::Atom);
        }
        const bool real = e.text.contains(QLatin1Char('.')) || e.text.contains(QLatin1Char('e'))
            || e.text.contains(QLatin1Char('E'));
        const bool exponent = e.text.contains(QLatin1Char('e')) || e.text.contains(QLatin1Char('E'));
        // Digits beyond a bigint are a decimal, as on SQL Server.
        bool whole = true;
        if (!real)
            e.text.toLongLong(&whole);
        Value v = literal(exponent ? m_d.floatLiteral(e.text) : m_d.exactLiteral(e.text),
                          real || !whole ? TypeClass::Real : TypeClass::Integer, Value::Literal::Number, e.text);
        v.bigint = !real && whole && beyondInt(e.text);
        v.floating = exponent; // 1e5 is a float, 1.5 a decimal
        return v;
    }
    case Expr::Kind::String: return literal(sqlQuote(e.text), TypeClass::Text, Value::Literal::String, e.text);
    case Expr::Kind::Null: return literal(QStringLiteral("NULL"), TypeClass::Other, Value::Literal::Null);
    case Expr::Kind::Date:
        return literal(QStringLiteral("ss_todate(%1)").arg(sqlQuote(e.text)), TypeClass::Date, Value::Literal::Date,
                       e.text);
    case Expr::Kind::Column: return column(e, scope);
    case Expr::Kind::Star: throw SqlError{102, QStringLiteral("Incorrect syntax near '*'.")};
    case Expr::Kind::Variable: {
        const QString name = e.text.toUpper();
        // The server's name: the name of the host the statements run for.
        if (name == QLatin1String("@@SERVERNAME"))
            return literal(sqlQuote(QSysInfo::machineHostName()), TypeClass::Text, Value::Literal::None);
        const QString written = m_d.variable(name);
        if (!written.isEmpty()) {
            const bool text = name == QLatin1String("@@VERSION");
            const bool binary = name == QLatin1String("@@DBTS"); // varbinary(8)
            Value v = literal(written,
                              text         ? TypeClass::Text
                                  : binary ? TypeClass::Binary
                                           : TypeClass::Integer,
                              Value::Literal::None);
            v.bigint = name == QLatin1String("@@IDENTITY"); // numeric(38,0)
            if (binary)
                v.castType = QStringLiteral("varbinary(8)");
            return v;
        }
        throw SqlError{137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(e.text)};
    }
    case Expr::Kind::Negate: {
        Value v = expr(*e.args[0], scope);
        if (v.type == TypeClass::Text || v.literal == Value::Literal::String)
            v = coerce(v, TypeClass::Real, {});
        // "--" would start a comment: a negative operand keeps its parentheses.
        const QString inner = v.sql.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + v.sql + QLatin1Char(')')
                                                                 : operand(v, prec::Unary);
        const bool integer = v.type == TypeClass::Integer && v.literal != Value::Literal::Number;
        v.sql = QStringLiteral("(-%1)").arg(inner);
        v.prec = prec::Atom;
        // -column keeps the column's decimal type for what it takes part in.
        if (v.castType.isEmpty() && v.column
            && storedNumberOf(v.column->declaredType).kind == StoredNumber::Kind::Decimal)
            v.castType = v.column->declaredType;
        v.column = nullptr;
        if (v.literal == Value::Literal::Number) {
            // A negative number is still a literal of its digits: the range
            // checks read them.
            v.literalText
                = v.literalText.startsWith(QLatin1Char('-')) ? v.literalText.mid(1) : QLatin1Char('-') + v.literalText;
            if (const QString exact = m_d.exactLiteral(v.literalText);
                !v.floating && v.type == TypeClass::Real && exact != v.literalText)
                v.sql = exact;
            if (v.type == TypeClass::Integer)
                v.bigint = beyondInt(v.literalText);
            return v;
        }
        v.literal = Value::Literal::None;
        if (isExactNumber(v))
            if (const QString exact = m_d.exactNegation(inner); !exact.isEmpty())
                v.sql = exact;
        // The lowest int (smallint, bigint) has no positive of its type.
        if (integer && v.narrow != Value::Narrow::TinyInt) {
            v.pending = integerCheck(v);
            return checked(std::move(v));
        }
        // A negative tinyint is no tinyint: it goes on as an int.
        v.narrow = Value::Narrow::None;
        return v;
    }
    case Expr::Kind::BitNot: {
        Value v = expr(*e.args[0], scope);
        v.sql = QStringLiteral("(~%1)").arg(operand(v, prec::Unary));
        v.prec = prec::Atom;
        v.literal = Value::Literal::None;
        v.column = nullptr;
        return v;
    }
    case Expr::Kind::Binary: return binaryChain(e, scope);
    case Expr::Kind::Compare: {
        Value v = compare(e.text, expr(*e.args[0], scope), expr(*e.args[1], scope));
        if (comparesStart(e, scope)) {
            v.sql = m_d.startComparison(v.sql);
            v.prec = prec::Atom;
        }
        return v;
    }
    case Expr::Kind::And:
    case Expr::Kind::Or: return logicalList(e, scope);
    case Expr::Kind::Not:
        return literal(QStringLiteral("NOT ") + operand(conditionValue(*e.args[0], scope), prec::Not), TypeClass::Bit,
                       Value::Literal::None, {}, prec::Not);
    case Expr::Kind::Function: return function(e, scope);
    case Expr::Kind::Cast:
    case Expr::Kind::Convert: {
        const QString type = e.aliasType.isEmpty() ? e.typeName : aliasBaseType(e.typeName, e.aliasType);
        Value v = expr(*e.args[0], scope);
        // A time made another date is the moment it is on 1900-01-01.
        if (isTimeType(dateTypeOf(v)) && !isTimeType(type) && typeClassOf(type) == TypeClass::Date) {
            v.sql = m_d.timeAsMoment(v.sql);
            v.prec = prec::Atom;
            v.column = nullptr;
            v.castType = QStringLiteral("datetime2(7)");
        }
        v = datetimeExactly(std::move(v), type);
        const bool convert = e.kind == Expr::Kind::Convert;
        const QString style = convert && e.args.size() > 1 ? expr(*e.args[1], scope).sql : QString();
        const TypeClass to = isOffsetType(type) ? TypeClass::Text : typeClassOf(type);
        // money made an integer is rounded (2.5 -> 3, -2.5 -> -3); a decimal is cut.
        if (v.type == TypeClass::Money && to == TypeClass::Integer) {
            v.sql = QStringLiteral("ss_round(%1, 0)").arg(v.sql);
            v.prec = prec::Atom;
            v.literal = Value::Literal::None;
            v.column = nullptr;
        }
        // A smalldatetime keeps whole minutes: the value read as a datetime,
        // then rounded.
        const bool toMinute = isSmallDatetime(type) && !isSmallDatetime(dateTypeOf(v));
        if (to == TypeClass::Binary) {
            const bool unicode
                = isUnicodeType(dateTypeOf(v)) || (e.args[0]->kind == Expr::Kind::String && e.args[0]->national);
            if (Value bytes = toBinary(v, type, style, unicode); !bytes.sql.isEmpty())
                return bytes; // BinaryValues.cpp
        }
        const auto conversion = [&](const Value& from) {
            const QString fromBytes = from.type == TypeClass::Binary ? fromBinary(from, type, style) : QString();
            return !fromBytes.isEmpty() ? fromBytes
                : isOffsetType(type)    ? QStringLiteral("ss_todto(%1, %2)").arg(from.sql).arg(fractionDigitsOf(type))
                : to == TypeClass::Text ? asText(from, type, style, convert)
                : toMinute
                ? toTheMinute(m_d.convert(from, QStringLiteral("datetime"), style, convert), smalldatetimeSource(from))
                : m_d.convert(from, type, style, convert);
        };
        const QString sql = e.trial ? tried(v, type, style, conversion) : conversion(v);
        Value out = literal(sql, to, Value::Literal::None);
        out.bigint = storedNumberOf(type).kind == StoredNumber::Kind::BigInt;
        out.castType = type;
        markNumberKind(out, type);
        return out;
    }
    case Expr::Kind::Case: return caseExpr(e, scope);
    case Expr::Kind::Subquery: return scalarSubquery(*e.query, scope);
    case Expr::Kind::Exists:
        return literal(QStringLiteral("EXISTS (%1)").arg(select(*e.query, &scope, nullptr)), TypeClass::Bit,
                       Value::Literal::None);
    case Expr::Kind::In: return inExpr(e, scope);
    case Expr::Kind::Between: {
        Value x = expr(*e.args[0], scope);
        Value lo = expr(*e.args[1], scope);
        Value hi = expr(*e.args[2], scope);
        Value x2 = x;
        // A binary column between two values: the range of its bytes too.
        const std::optional<QString> from = e.negated ? std::nullopt : binaryRange(QStringLiteral(">="), x, lo);
        const std::optional<QString> to = e.negated ? std::nullopt : binaryRange(QStringLiteral("<="), x, hi);
        balance(x, lo);
        balance(x2, hi);
        if (from && to)
            return literal(QStringLiteral("(%1 AND %2 AND %3 BETWEEN %4 AND %5)")
                               .arg(*from, *to, operand(x, prec::Relational), operand(lo, prec::Relational),
                                    operand(hi, prec::Relational)),
                           TypeClass::Bit, Value::Literal::None, {}, prec::Atom);
        QString xs = operand(x, prec::Relational);
        if (isTextish(x) && !x.column)
            xs = withCollation(x, m_d);
        if (isExactNumber(x) || isExactNumber(lo) || isExactNumber(hi)) {
            const QString low = m_d.exactComparison(QStringLiteral(">="), x.sql, lo.sql);
            const QString high = m_d.exactComparison(QStringLiteral("<="), x2.sql, hi.sql);
            if (!low.isEmpty())
                return literal(
                    QStringLiteral("%1(%2 AND %3)").arg(e.negated ? QStringLiteral("NOT ") : QString(), low, high),
                    TypeClass::Bit, Value::Literal::None, {}, prec::Atom);
        }
        return literal(QStringLiteral("%1 %2BETWEEN %3 AND %4")
                           .arg(xs, e.negated ? QStringLiteral("NOT ") : QString(), operand(lo, prec::Relational),
                                operand(hi, prec::Relational)),
                       TypeClass::Bit, Value::Literal::None, {}, prec::Equality);
    }
    case Expr::Kind::Like: {
        Value x = expr(*e.args[0], scope);
        if (x.type == TypeClass::Date) {
            x.sql = m_d.dateToText(x.sql, QStringLiteral("varchar(30)"), {});
            x.prec = prec::Atom;
            x.type = TypeClass::Text;
            x.column = nullptr;
        }
        const Value pattern = expr(*e.args[1], scope);
        const QString escape = e.args.size() > 2 ? operand(expr(*e.args[2], scope), prec::Bitwise) : QString();
        return literal(m_d.like(x, pattern, escape, e.negated), TypeClass::Bit, Value::Literal::None, {},
                       prec::Equality);
    }
    case Expr::Kind::IsNull: {
        const Value x = expr(*e.args[0], scope);
        return literal(QStringLiteral("%1 IS %2NULL")
                           .arg(operand(x, prec::Relational), e.negated ? QStringLiteral("NOT ") : QString()),
                       TypeClass::Bit, Value::Literal::None, {}, prec::Equality);
    }
    }
    return {};
}

Value Generator::conditionValue(const Expr& e, const Scope& scope)
{
    switch (e.kind) {
    case Expr::Kind::Compare:
    case Expr::Kind::And:
    case Expr::Kind::Or:
    case Expr::Kind::Not:
    case Expr::Kind::Exists:
    case Expr::Kind::In:
    case Expr::Kind::Between:
    case Expr::Kind::Like:
    case Expr::Kind::IsNull: return expr(e, scope);
    default:
        throw SqlError{4145,
                       QStringLiteral("An expression of non-boolean type specified in a context where a condition "
                                      "is expected.")};
    }
}

QString Generator::condition(const Expr& e, const Scope& scope)
{
    return conditionValue(e, scope).sql;
}

QString Generator::whereCondition(const Expr& e, const Scope& scope)
{
    if (holdsWindow(e))
        throw SqlError{4108, QStringLiteral("Windowed functions can only appear in the SELECT or ORDER BY clauses.")};
    if (containsAggregate(e))
        throw SqlError{147,
                       QStringLiteral("An aggregate may not appear in the WHERE clause unless it is in a subquery "
                                      "contained in a HAVING clause or a select list, and the column being "
                                      "aggregated is an outer reference.")};
    return condition(e, scope);
}

Value Generator::logicalList(const Expr& e, const Scope& scope)
{
    // a OR b OR c ... is one list however it was grouped, gathered without
    // recursion, its terms in order.
    std::vector<const Expr*> terms;
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == e.kind) {
            pending.push_back(x->args[1].get());
            pending.push_back(x->args[0].get());
        } else {
            terms.push_back(x);
        }
    }
    const int level = e.kind == Expr::Kind::Or ? prec::Or : prec::And;
    const QString glue = e.kind == Expr::Kind::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    QStringList parts;
    parts.reserve(qsizetype(terms.size()));
    for (const Expr* t : terms)
        parts << operand(conditionValue(*t, scope), level + 1);
    while (parts.size() > kListGroup) {
        QStringList groups;
        for (qsizetype i = 0; i < parts.size(); i += kListGroup)
            groups << QLatin1Char('(') + parts.mid(i, kListGroup).join(glue) + QLatin1Char(')');
        parts = std::move(groups);
    }
    return literal(parts.join(glue), TypeClass::Bit, Value::Literal::None, {}, level);
}

bool Generator::readsOuter(std::size_t since, const Scope& outer) const
{
    for (std::size_t i = since; i < resolvedIn_.size(); ++i) {
        const Scope* found = resolvedIn_[i];
        if (!found)
            return true;
        for (const Scope* s = &outer; s; s = s->parent)
            if (s == found)
                return true;
    }
    return false;
}

Value Generator::column(const Expr& e, const Scope& scope) const
{
    bool unsure = false;
    for (const Scope* s = &scope; s; s = s->parent) {
        for (const Source& src : s->sources) {
            if (!e.qualifier.isEmpty()) {
                // Once a table has an alias, only the alias names it.
                const bool named = src.alias.compare(e.qualifier, Qt::CaseInsensitive) == 0;
                if (!named)
                    continue;
            }
            if (!src.known) {
                resolvedIn_.push_back(nullptr);
                if (!e.qualifier.isEmpty()) {
                    Value v;
                    v.sql = quoteName(e.qualifier) + QLatin1Char('.') + quoteName(e.text);
                    return v;
                }
                unsure = true;
                continue;
            }
            for (const Column& c : src.columns) {
                if (c.name.compare(e.text, Qt::CaseInsensitive) != 0)
                    continue;
                if (e.qualifier.isEmpty())
                    requireUnique(*s, src, e.text);
                Value v;
                v.sql = e.qualifier.isEmpty() ? quoteName(c.name)
                                              : quoteName(src.alias) + QLatin1Char('.') + quoteName(c.name);
                v.type = c.type;
                v.column = &c;
                v.bigint = c.type == TypeClass::Integer
                    && c.declaredType.startsWith(QLatin1String("bigint"), Qt::CaseInsensitive);
                markNumberKind(v, c.declaredType);
                // A computed column not kept with the row overflows where it
                // is read, as on SQL Server, not where the row is written.
                if (c.readChecked && c.type == TypeClass::Integer) {
                    v.sql = m_d.checkRange(int(integerCheck(v)), v.sql);
                    v.prec = prec::Atom;
                }
                v.outer = s != &scope;
                resolvedIn_.push_back(s);
                return v;
            }
            if (!e.qualifier.isEmpty())
                invalidColumn(e.text);
        }
        if (unsure)
            break;
        if (e.qualifier.isEmpty()) {
            for (const QString& a : s->itemAliases) {
                if (a.compare(e.text, Qt::CaseInsensitive) == 0) {
                    resolvedIn_.push_back(s);
                    Value v;
                    v.sql = quoteName(a);
                    return v;
                }
            }
        }
    }
    if (unsure) {
        Value v;
        v.sql = quoteName(e.text);
        return v;
    }
    if (!e.qualifier.isEmpty())
        throw SqlError{
            4104, QStringLiteral("The multi-part identifier \"%1.%2\" could not be bound.").arg(e.qualifier, e.text)};
    invalidColumn(e.text);
}

namespace {

// Whether a query gives at most one row whatever the data: no table, TOP 1
// (or 0), or aggregates without GROUP BY.
bool atMostOneRow(const Select& s)
{
    if (!s.unions.empty())
        return false;
    if (s.from.empty())
        return true;
    if (s.top && !s.topPercent && !s.withTies && s.top->kind == Expr::Kind::Number && s.top->text.toDouble() <= 1)
        return true;
    if (!s.groupBy.empty())
        return false;
    for (const SelectItem& item : s.items)
        if (item.expr && Generator::containsAggregate(*item.expr))
            return true;
    return false;
}

// Whether argument `i` of a SQL Server function (upper-case name) is a text.
bool takesText(const QString& name, int i)
{
    static const QStringList firstIsText{
        QStringLiteral("LEN"),   QStringLiteral("SUBSTRING"), QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),
        QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),     QStringLiteral("UPPER"), QStringLiteral("LOWER"),
    };
    if (name == QLatin1String("REPLACE"))
        return true;
    if (name == QLatin1String("STUFF"))
        return i == 0 || i == 3;
    if (name == QLatin1String("STRING_AGG"))
        return i == 0;
    if (name == QLatin1String("CHARINDEX"))
        return i < 2;
    return i == 0 && firstIsText.contains(name);
}

bool isAggregateCall(const Expr& e)
{
    if (e.kind != Expr::Kind::Function || e.over)
        return false;
    const FunctionRule* rule = findFunction(e.text.toUpper());
    return rule && rule->result == FunctionRule::Result::Aggregate;
}

} // namespace

bool Generator::containsAggregate(const Expr& e)
{
    // Without recursion: a long chain is a deep tree.
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (isAggregateCall(*x))
            return true;
        for (const ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
        for (const ExprPtr& a : x->partitionBy)
            pending.push_back(a.get());
        for (const ExprPtr& a : x->windowOrder)
            pending.push_back(a.get());
    }
    return false;
}

namespace {

// Which argument of a call names a date part (DATEPART(quarter, ...)); -1 when none.
int datePartArgument(const Expr& e)
{
    if (e.kind != Expr::Kind::Function)
        return -1;
    const FunctionRule* rule = findFunction(e.text.toUpper());
    return rule ? rule->datePartArg : -1;
}

} // namespace

bool Generator::sameExpression(const Expr& first, const Expr& second, const Scope& scope)
{
    std::vector<std::pair<const Expr*, const Expr*>> pending{{&first, &second}};
    while (!pending.empty()) {
        const Expr& a = *pending.back().first;
        const Expr& b = *pending.back().second;
        pending.pop_back();
        if (a.kind != b.kind || a.args.size() != b.args.size() || a.negated != b.negated || a.distinct != b.distinct
            || a.hasOperand != b.hasOperand || a.hasElse != b.hasElse || a.query || b.query)
            return false;
        if (a.kind == Expr::Kind::Column) {
            const Value x = expr(a, scope);
            const Value y = expr(b, scope);
            if (!(x.column ? x.column == y.column : x.sql.compare(y.sql, Qt::CaseInsensitive) == 0))
                return false;
            continue;
        }
        if (a.text.compare(b.text, Qt::CaseInsensitive) != 0 || a.typeName.compare(b.typeName, Qt::CaseInsensitive) != 0
            || a.qualifier.compare(b.qualifier, Qt::CaseInsensitive) != 0)
            return false;
        const int part = datePartArgument(a);
        for (std::size_t i = 0; i < a.args.size(); ++i) {
            if (int(i) == part && a.args[i] && b.args[i]) {
                // DATEPART(quarter, ...): the part is a word, not a column.
                if (datePartName(a.args[i]->text) != datePartName(b.args[i]->text))
                    return false;
                continue;
            }
            if (!a.args[i] || !b.args[i]) {
                if (a.args[i] != b.args[i])
                    return false;
            } else {
                pending.emplace_back(a.args[i].get(), b.args[i].get());
            }
        }
    }
    return true;
}

void Generator::requireGrouped(const Expr& top, const Scope& scope, const std::vector<ExprPtr>& groups)
{
    std::vector<const Expr*> pending{&top};
    while (!pending.empty()) {
        const Expr& e = *pending.back();
        pending.pop_back();
        switch (e.kind) {
        case Expr::Kind::Number:
        case Expr::Kind::String:
        case Expr::Kind::Null:
        case Expr::Kind::Date:
        case Expr::Kind::Variable:
        case Expr::Kind::Subquery:
        case Expr::Kind::Exists:
        case Expr::Kind::Star: continue;
        default: break;
        }
        if (isAggregateCall(e))
            continue;
        bool grouped = false;
        for (const ExprPtr& g : groups) {
            if (g && sameExpression(e, *g, scope)) {
                grouped = true;
                break;
            }
        }
        if (grouped)
            continue;
        if (e.kind == Expr::Kind::Column) {
            const Value v = expr(e, scope);
            if (v.outer)
                continue;
            QString owner = e.qualifier;
            for (const Source& src : scope.sources)
                for (const Column& c : src.columns)
                    if (&c == v.column)
                        owner = src.alias;
            const QString name
                = owner.isEmpty() ? e.text : owner + QLatin1Char('.') + (v.column ? v.column->name : e.text);
            throw SqlError{8120,
                           QStringLiteral("Column '%1' is invalid in the select list because it is not contained in "
                                          "either an aggregate function or the GROUP BY clause.")
                               .arg(name)};
        }
        const int part = datePartArgument(e);
        for (int i = int(e.args.size()) - 1; i >= 0; --i)
            if (e.args[size_t(i)] && i != part)
                pending.push_back(e.args[size_t(i)].get());
        for (const ExprPtr& a : e.partitionBy)
            pending.push_back(a.get());
        for (const ExprPtr& a : e.windowOrder)
            pending.push_back(a.get());
    }
}

Value Generator::scalarSubquery(const Select& s, const Scope& scope)
{
    std::vector<Column> cols;
    const bool checked = !atMostOneRow(s) && !s.items.empty() && s.items.front().expr->kind != Expr::Kind::Star;
    // The name set by the select core of an enclosing subquery still in the making.
    const QString enclosing = singleColumn_;
    nameFirstColumn_ = checked;
    singleColumn_.clear();
    const QString sql = select(s, &scope, &cols);
    nameFirstColumn_ = false;
    const QString named = singleColumn_;
    singleColumn_ = enclosing;
    requireOneColumn(s, cols);
    const TypeClass type = cols.empty() ? TypeClass::Other : cols[0].type;
    Value out;
    if (!checked || named.isEmpty() || !m_d.checksSingleRow()) {
        out = literal(QLatin1Char('(') + sql + QLatin1Char(')'), type, Value::Literal::None);
    } else {
        // A second row is an error on SQL Server, not a value to drop.
        const QString name = quoteName(named);
        out = literal(QStringLiteral("(SELECT ss_one(%1) FROM (SELECT %1 FROM (%2) LIMIT 2))").arg(name, sql), type,
                      Value::Literal::None);
    }
    out.bigint = !cols.empty() && storedNumberOf(cols[0].declaredType).kind == StoredNumber::Kind::BigInt;
    if (!cols.empty())
        markNumberKind(out, cols[0].declaredType);
    // A datetime2(n) or time(n) keeps its type; a decimal its precision and
    // scale (SUM, AVG, arithmetic of the row).
    if (!cols.empty()
        && ((type == TypeClass::Date && fractionDigitsOf(cols[0].declaredType) >= 0)
            || storedNumberOf(cols[0].declaredType).kind == StoredNumber::Kind::Decimal))
        out.castType = cols[0].declaredType;
    return out;
}

Value Generator::binaryChain(const Expr& e, const Scope& scope)
{
    // a + b - c ... is a tree deep on its left side: walked from its first
    // operand up, one operator after another, without recursion per term.
    std::vector<const Expr*> spine;
    const Expr* at = &e;
    while (at->kind == Expr::Kind::Binary) {
        spine.push_back(at);
        at = at->args[0].get();
    }
    // With & | ^ a binary constant is the number it holds, as on SQL Server
    // (sysstat & 0xf).
    const auto operandOf = [&](const Expr& x, const QString& op) {
        const bool bitwise = op == QLatin1String("&") || op == QLatin1String("|") || op == QLatin1String("^");
        if (bitwise && x.kind == Expr::Kind::Number && x.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
            && x.text.size() > 2 && x.text.size() <= 10) {
            bool ok = false;
            const QString number = QString::number(x.text.mid(2).toLongLong(&ok, 16));
            if (ok)
                return literal(number, TypeClass::Integer, Value::Literal::Number, number);
        }
        return expr(x, scope);
    };
    Value acc = operandOf(*at, spine.empty() ? QString() : spine.back()->text);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        acc = binaryOp((*it)->text, std::move(acc), operandOf(*(*it)->args[1], (*it)->text));
    return &e == uncheckedTop_ ? acc : checked(std::move(acc));
}

namespace {

// The integer type of a op b: the wider of the two; a smallint or tinyint
// only when both are (a literal is an int).
Value narrowest(const Value& a, const Value& b)
{
    Value out;
    out.bigint = a.bigint || b.bigint;
    const bool bothNarrow = a.type == TypeClass::Integer && b.type == TypeClass::Integer
        && a.narrow != Value::Narrow::None && b.narrow != Value::Narrow::None;
    if (bothNarrow)
        out.narrow = a.narrow == Value::Narrow::SmallInt || b.narrow == Value::Narrow::SmallInt
            ? Value::Narrow::SmallInt
            : Value::Narrow::TinyInt;
    return out;
}

// The range or scale SQL Server keeps for the result of a op b: int and
// bigint arithmetic overflows (8115), money arithmetic has four decimals.
Value::Check checkFor(const QString& op, const Value& a, const Value& b)
{
    if (!isNumeric(a.type) || !isNumeric(b.type))
        return Value::Check::None;
    const bool plusMinusTimes = op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*");
    const TypeClass t = wider(a.type, b.type);
    if (t == TypeClass::Integer && a.type == TypeClass::Integer && b.type == TypeClass::Integer
        && op == QLatin1String("/")) {
        // Only the lowest int / -1 overflows: a positive literal divisor cannot.
        const bool positiveDivisor = b.literal == Value::Literal::Number && !b.literalText.startsWith(QLatin1Char('-'));
        return a.bigint || b.bigint || positiveDivisor ? Value::Check::None : integerCheck(narrowest(a, b));
    }
    if (t == TypeClass::Integer && plusMinusTimes)
        return integerCheck(narrowest(a, b));
    if (t == TypeClass::Money && plusMinusTimes)
        return Value::Check::Money;
    if (t == TypeClass::Money && op == QLatin1String("/"))
        return Value::Check::MoneyQuotient;
    if (t == TypeClass::Real && (a.floating || b.floating) && (plusMinusTimes || op == QLatin1String("/")))
        return Value::Check::Float;
    return Value::Check::None;
}

} // namespace

Value Generator::binaryOp(const QString& op, Value a, Value b)
{
    Value out;
    const bool aNull = a.literal == Value::Literal::Null, bNull = b.literal == Value::Literal::Null;
    // binary + binary joins their bytes; a binary value beside a number or a text becomes one.
    if (op == QLatin1String("+") && (a.type == TypeClass::Binary || b.type == TypeClass::Binary)
        && (a.type == TypeClass::Binary || aNull) && (b.type == TypeClass::Binary || bNull))
        return binaryConcat(a, b); // BinaryValues.cpp
    if (a.type == TypeClass::Binary && (isNumeric(b.type) || isTextish(b)))
        a = isTextish(b) ? binaryAsText(a) : binaryAsNumber(a, b);
    else if (b.type == TypeClass::Binary && (isNumeric(a.type) || isTextish(a)))
        b = isTextish(a) ? binaryAsText(b) : binaryAsNumber(b, a);
    if (op == QLatin1String("+")) {
        if ((isTextish(a) || aNull) && (isTextish(b) || bNull)) {
            a = checked(std::move(a));
            out.sql = operand(a, prec::Concat) + QStringLiteral(" || ") + operand(b, prec::Concat + 1);
            out.prec = prec::Concat;
            out.type = TypeClass::Text;
            return out;
        }
        if (a.type == TypeClass::Date && isNumeric(b.type)) {
            out.sql = QStringLiteral("ss_dateadd('day', %1, %2)").arg(b.sql, a.sql);
            out.type = TypeClass::Date;
            return out;
        }
        if (b.type == TypeClass::Date && isNumeric(a.type)) {
            a = checked(std::move(a));
            out.sql = QStringLiteral("ss_dateadd('day', %1, %2)").arg(a.sql, b.sql);
            out.type = TypeClass::Date;
            return out;
        }
        if (!((isNumeric(a.type) || aNull) && (isNumeric(b.type) || bNull))) {
            if (isNumeric(a.type) && isTextish(b))
                b = coerce(b, a.type, numericName(a));
            else if (isNumeric(b.type) && isTextish(a))
                a = coerce(checked(std::move(a)), b.type, numericName(b));
            else {
                a = checked(std::move(a));
                out.sql = m_d.plusUnknown(a, b);
                return out;
            }
        }
    } else {
        if (op == QLatin1String("-") && a.type == TypeClass::Date && isNumeric(b.type)) {
            out.sql = QStringLiteral("ss_dateadd('day', -(%1), %2)").arg(b.sql, a.sql);
            out.type = TypeClass::Date;
            return out;
        }
        if (op == QLatin1String("||"))
            throw SqlError{102, QStringLiteral("Incorrect syntax near '|'.")};
        // Other arithmetic: texts are read as numbers of the other operand's type.
        if (isTextish(a) || a.literal == Value::Literal::String)
            a = coerce(a, isNumeric(b.type) ? b.type : TypeClass::Real, isNumeric(b.type) ? numericName(b) : QString());
        if (isTextish(b) || b.literal == Value::Literal::String)
            b = coerce(b, isNumeric(a.type) ? a.type : TypeClass::Real, isNumeric(a.type) ? numericName(a) : QString());
    }
    const Value::Check check = checkFor(op, a, b);
    if (a.pending != check)
        a = checked(std::move(a));
    out.type = wider(a.type, b.type);
    out.bigint = a.bigint || b.bigint;
    out.narrow = out.type == TypeClass::Integer ? narrowest(a, b).narrow : Value::Narrow::None;
    out.floating = out.type == TypeClass::Real && (a.floating || b.floating);
    if (out.type == TypeClass::Real && !out.floating)
        out.castType = arithmeticDecimalType(op, a, b);
    out.pending = check;
    if (op == QLatin1String("/")
        && (a.type == TypeClass::Money || a.type == TypeClass::Real || b.type == TypeClass::Money
            || b.type == TypeClass::Real)) {
        // money and numeric values may be stored as integers: divide exactly;
        // a money quotient has four decimals before anything else uses it,
        // a decimal quotient is cut to its type's scale (1.0 / 3 is 0.333333).
        const int scale = out.type == TypeClass::Money ? 4
            : out.castType.isEmpty()                   ? -1
                                                       : storedNumberOf(out.castType).scale;
        if (const QString exact = out.floating || scale < 0 ? QString() : m_d.exactDivision(a.sql, b.sql, scale);
            !exact.isEmpty()) {
            out.sql = exact;
            out.prec = prec::Atom;
            return checked(std::move(out));
        }
        out.sql = m_d.divide(a, b, false, true);
        if (!out.castType.isEmpty()) {
            out.sql = QStringLiteral("ss_round(%1, %2, 1)").arg(out.sql).arg(scale);
            out.prec = prec::Atom;
        }
        return checked(std::move(out));
    }
    // Division and modulo fail on a zero divisor, as on SQL Server.
    if (op == QLatin1String("/") || op == QLatin1String("%")) {
        out.sql = m_d.divide(a, b, op == QLatin1String("%"), false);
        out.prec = m_d.divisionIsCall() ? prec::Atom : prec::Multiplicative;
        if (op == QLatin1String("%"))
            out.pending = Value::Check::None;
        return checked(std::move(out));
    }
    const int level = levelOf(op);
    out.sql = QStringLiteral("%1 %2 %3").arg(operand(a, level), op, operand(b, level + 1));
    out.prec = level;
    if (isExactNumber(out) && (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*"))) {
        // Every digit, rounded to the result's scale: money's four, a decimal's by SQL Server's rules.
        const StoredNumber result = storedNumberOf(out.castType);
        const int scale = out.type == TypeClass::Money   ? 4
            : result.kind == StoredNumber::Kind::Decimal ? result.scale
                                                         : -1;
        if (const QString exact = m_d.exactArithmetic(op, a.sql, b.sql, scale); !exact.isEmpty()) {
            out.sql = exact;
            out.prec = prec::Atom;
        } else if (const int natural = exactResultScale(op, a, b); scale >= 0 && natural > scale) {
            out.sql = m_d.exactRounded(out.sql, scale);
            out.prec = prec::Atom;
        }
        if (result.kind == StoredNumber::Kind::Decimal && result.precision == 38) {
            out.sql = m_d.decimalInRange(out.sql, result.scale);
            out.prec = prec::Atom;
        }
    }
    // Sums of money keep four decimals as they go; a product is rounded at once.
    return check == Value::Check::Money && op == QLatin1String("*") ? checked(std::move(out)) : out;
}

namespace {

// A text literal compared with a text: its trailing blanks do not count.
void trimComparedLiteral(Value& literalSide, const Value& other)
{
    if (literalSide.literal != Value::Literal::String || other.type != TypeClass::Text)
        return;
    QString text = literalSide.literalText;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    const QString written = sqlQuote(literalSide.literalText);
    if (text.size() == literalSide.literalText.size() || !literalSide.sql.startsWith(written))
        return;
    literalSide.sql.replace(0, written.size(), sqlQuote(text));
    literalSide.literalText = text;
}

} // namespace

Value Generator::compare(const QString& op, Value left, Value right)
{
    const std::optional<QString> range = binaryRange(op, left, right);
    // Two datetimeoffsets (or one and a text) compare as the moments they
    // are: both read in UTC.
    // Met by another date, that date is taken as at +00:00.
    const bool leftOffset = isOffsetType(dateTypeOf(left));
    const bool rightOffset = isOffsetType(dateTypeOf(right));
    const bool bothTexts = left.type == TypeClass::Text && right.type == TypeClass::Text;
    if (((leftOffset || rightOffset) && bothTexts) || (leftOffset && right.type == TypeClass::Date)
        || (rightOffset && left.type == TypeClass::Date)) {
        for (Value* side : {&left, &right}) {
            if (side->literal == Value::Literal::Null || side->type != TypeClass::Text)
                continue;
            side->sql = QStringLiteral("ss_switchoffset(%1, '+00:00')").arg(side->sql);
            side->prec = prec::Atom;
            side->column = nullptr;
            side->literal = Value::Literal::None;
        }
    }
    balance(left, right);
    if (m_d.trimsComparedLiterals()) {
        trimComparedLiteral(left, right);
        trimComparedLiteral(right, left);
    }
    const int level = levelOf(op);
    Value out;
    out.sql = QStringLiteral("%1 %2 %3").arg(operand(left, level), op, operand(right, level + 1));
    out.prec = level;
    out.type = TypeClass::Bit;
    // Decimal and money values compare by their every digit; equal values
    // are equal stored values, unless the other side is a float.
    const bool ordered = op != QLatin1String("=") && op != QLatin1String("<>") && op != QLatin1String("!=");
    if ((isExactNumber(left) && isNumeric(right.type) && (ordered || right.floating))
        || (isExactNumber(right) && isNumeric(left.type) && (ordered || left.floating))) {
        const QString written = op == QLatin1String("!<") ? QStringLiteral(">=")
            : op == QLatin1String("!>")                   ? QStringLiteral("<=")
            : op == QLatin1String("!=")                   ? QStringLiteral("<>")
                                                          : op;
        if (const QString exact = m_d.exactComparison(written, left.sql, right.sql); !exact.isEmpty())
            out.sql = exact;
    }
    if (range) {
        out.sql = QStringLiteral("(%1 AND %2)").arg(*range, out.sql);
        out.prec = prec::Atom;
    }
    return out;
}

Value Generator::inExpr(const Expr& e, const Scope& scope)
{
    Value x = expr(*e.args[0], scope);
    const QString notWord = e.negated ? QStringLiteral("NOT ") : QString();
    if (e.query) {
        std::vector<Column> cols;
        const std::size_t namesBefore = resolvedIn_.size();
        ++inDepth_;
        QString sub;
        try {
            sub = select(*e.query, &scope, &cols);
        } catch (...) {
            --inDepth_;
            throw;
        }
        --inDepth_;
        requireOneColumn(*e.query, cols);
        // Deep enough to strain SQLite's parser and reading nothing of the
        // queries around it: a common table expression of the outermost
        // query, which IN reads as a table of one column.
        constexpr int kInlineInLevels = 4;
        bool hoist = m_d.target() == Target::Sqlite && inDepth_ + 1 >= kInlineInLevels && selectDepth_ > 0
            && cols.size() == 1 && !readsOuter(namesBefore, scope);
        if (hoist) {
            const QString name = QStringLiteral("zt_cte%1").arg(hoisted_.size() + 1);
            hoisted_ << QStringLiteral("%1 AS (%2)").arg(name, sub);
            sub = name;
        }
        QString xs = operand(x, prec::Relational);
        if (!cols.empty()) {
            Value probe;
            probe.type = cols[0].type;
            probe.sql = QStringLiteral("x");
            if (x.type == TypeClass::Date || (isNumeric(probe.type) && x.literal == Value::Literal::String)) {
                Value y = x;
                balance(y, probe);
                xs = operand(y, prec::Relational);
            }
        }
        if (isTextish(x) && !x.column && (cols.empty() || cols[0].type == TypeClass::Text))
            xs = withCollation(x, m_d);
        return literal((hoist ? QStringLiteral("%1 %2IN %3") : QStringLiteral("%1 %2IN (%3)")).arg(xs, notWord, sub),
                       TypeClass::Bit, Value::Literal::None, {}, prec::Equality);
    }
    QStringList items;
    items.reserve(qsizetype(e.args.size() - 1));
    // A binary column in a short list: the ranges of its bytes that the
    // items stand for, too.
    constexpr std::size_t kSeekItems = 64;
    const Value bare = x;
    QStringList ranges;
    bool seekable = x.type == TypeClass::Binary && !e.negated && e.args.size() - 1 <= kSeekItems;
    if (x.type == TypeClass::Binary)
        x = comparableBinary(std::move(x)); // without trailing zero bytes, as the items
    for (size_t i = 1; i < e.args.size(); ++i) {
        Value left = x;
        Value item = expr(*e.args[i], scope);
        if (seekable) {
            const std::optional<QString> range = binaryRange(QStringLiteral("="), bare, item);
            seekable = range.has_value();
            if (range)
                ranges << QLatin1Char('(') + *range + QLatin1Char(')');
        }
        if (left.type == TypeClass::Date || isNumeric(left.type) || left.type == TypeClass::Binary) {
            balance(left, item);
        }
        if (m_d.trimsComparedLiterals())
            trimComparedLiteral(item, x);
        items << item.sql;
    }
    QString xs = operand(x, prec::Relational);
    if (isTextish(x) && !x.column)
        xs = withCollation(x, m_d);
    if (seekable && !ranges.isEmpty())
        return literal(QStringLiteral("((%1) AND %2 IN (%3))")
                           .arg(ranges.join(QStringLiteral(" OR ")), xs, items.join(QStringLiteral(", "))),
                       TypeClass::Bit, Value::Literal::None, {}, prec::Atom);
    return literal(QStringLiteral("%1 %2IN (%3)").arg(xs, notWord, items.join(QStringLiteral(", "))), TypeClass::Bit,
                   Value::Literal::None, {}, prec::Equality);
}

Value Generator::caseExpr(const Expr& e, const Scope& scope)
{
    QString sql = QStringLiteral("CASE");
    size_t i = 0;
    Value subject;
    if (e.hasOperand) {
        subject = expr(*e.args[0], scope);
        if (subject.type == TypeClass::Binary)
            subject = comparableBinary(std::move(subject)); // as its WHEN values, without trailing zero bytes
        sql += QLatin1Char(' ') + ((isTextish(subject) && !subject.column) ? withCollation(subject, m_d) : subject.sql);
        i = 1;
    }
    const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    TypeClass type = TypeClass::Other;
    bool bigint = false;
    std::vector<Value> results;
    for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
        Value when = expr(*e.args[i], scope);
        if (e.hasOperand) {
            Value left = subject;
            if (left.type == TypeClass::Date || isNumeric(left.type))
                balance(left, when);
            else if (left.type == TypeClass::Binary && when.type == TypeClass::Binary)
                when = comparableBinary(std::move(when));
        }
        const Value then = expr(*e.args[i + 1], scope);
        if (type == TypeClass::Other && then.literal != Value::Literal::Null)
            type = then.type;
        bigint = bigint || then.bigint;
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(when.sql, then.sql);
        results.push_back(then);
    }
    if (e.hasElse) {
        const Value other = expr(*e.args.back(), scope);
        if (type == TypeClass::Other && other.literal != Value::Literal::Null)
            type = other.type;
        bigint = bigint || other.bigint;
        sql += QStringLiteral(" ELSE ") + other.sql;
        results.push_back(other);
    }
    sql += QStringLiteral(" END");
    if (std::all_of(results.begin(), results.end(), [](const Value& r) { return r.literal == Value::Literal::Null; }))
        throw SqlError{8133,
                       QStringLiteral("At least one of the result expressions in a CASE specification must be "
                                      "an expression other than the NULL constant.")};
    Value out = literal(sql, type, Value::Literal::None);
    out.bigint = bigint;
    if (type == TypeClass::Real)
        out.castType = unionDecimalType(results);
    return out;
}

Value Generator::function(const Expr& e, const Scope& scope)
{
    if (e.text.compare(QLatin1String("OBJECTPROPERTY"), Qt::CaseInsensitive) == 0 && e.args.size() == 2)
        return objectProperty(*e.args[0], *e.args[1], scope); // CatalogViews.cpp
    if (e.text.compare(QLatin1String("COLUMNPROPERTY"), Qt::CaseInsensitive) == 0 && e.args.size() == 3)
        return columnProperty(e, scope); // ColumnViews.cpp
    if (e.text.compare(QLatin1String("COL_LENGTH"), Qt::CaseInsensitive) == 0 && e.args.size() == 2)
        return columnLength(e, scope); // ColumnViews.cpp
    if ((e.text.compare(QLatin1String("SCHEMA_NAME"), Qt::CaseInsensitive) == 0
         || e.text.compare(QLatin1String("SCHEMA_ID"), Qt::CaseInsensitive) == 0)
        && e.args.size() <= 1)
        return schemaFunction(e, scope); // SchemaViews.cpp
    if (e.text.compare(QLatin1String("SERVERPROPERTY"), Qt::CaseInsensitive) == 0)
        return serverProperty(e, scope); // SystemFunctions.cpp
    if ((e.text.compare(QLatin1String("TYPE_NAME"), Qt::CaseInsensitive) == 0
         || e.text.compare(QLatin1String("TYPE_ID"), Qt::CaseInsensitive) == 0)
        && e.args.size() == 1)
        return typeFunction(e, scope); // ColumnViews.cpp
    if ((e.text.compare(QLatin1String("OBJECT_NAME"), Qt::CaseInsensitive) == 0
         || e.text.compare(QLatin1String("OBJECT_SCHEMA_NAME"), Qt::CaseInsensitive) == 0)
        && (e.args.size() == 1 || e.args.size() == 2))
        return objectNameFunction(e, scope); // CatalogViews.cpp
    if ((e.text.compare(QLatin1String("SYSDATETIME"), Qt::CaseInsensitive) == 0
         || e.text.compare(QLatin1String("SYSUTCDATETIME"), Qt::CaseInsensitive) == 0)
        && e.args.empty())
        return systemDateTime(e.text.size() > 11);
    if (e.text.compare(QLatin1String("GETUTCDATE"), Qt::CaseInsensitive) == 0 && e.args.empty()) {
        // The moment at +00:00 as a datetime (1/300 s).
        Value utc = systemDateTime(true);
        utc.sql = m_d.convert(utc, QStringLiteral("datetime"), {}, false);
        utc.prec = prec::Atom;
        utc.castType.clear();
        utc.column = nullptr;
        return utc;
    }
    if (e.text.compare(QLatin1String("GROUPING"), Qt::CaseInsensitive) == 0 && e.args.size() == 1)
        return grouping(*e.args[0], scope); // Rollup.cpp
    refuseNestedWindow(e);                  // WindowFunctions.cpp
    if (isRankingFunction(e.text))
        return rankingFunction(e, scope); // WindowFunctions.cpp
    if (e.text == QLatin1String("REPLICATE") || e.text == QLatin1String("SPACE"))
        return repeatedText(e, scope); // RepeatedText.cpp
    if (e.text == QLatin1String("DATEFROMPARTS"))
        return dateFromParts(e, scope); // DateFromParts.cpp
    if (e.text == QLatin1String("EOMONTH"))
        return endOfMonth(e, scope); // DateFromParts.cpp
    if (e.text == QLatin1String("FORMAT"))
        return formatCall(e, scope); // FormatFunction.cpp
    if (e.text == QLatin1String("COL_NAME"))
        return columnName(e, scope); // ColumnViews.cpp
    if (e.text == QLatin1String("ISDATE"))
        return isDate(e, scope); // TrialConversions.cpp
    const FunctionRule* rule = findFunction(e.text);
    if (!rule)
        throw SqlError{195, QStringLiteral("'%1' is not a recognized built-in function name.").arg(e.text)};
    if (e.over && rule->result != FunctionRule::Result::Aggregate)
        throw SqlError{102, QStringLiteral("Incorrect syntax near 'OVER'.")};
    const int n = int(e.args.size());
    if (n < rule->minArgs || n > rule->maxArgs) {
        throw SqlError{
            174, QStringLiteral("The %1 function requires %2 argument(s).").arg(e.text.toLower()).arg(rule->minArgs)};
    }
    QStringList args;
    TypeClass firstType = TypeClass::Other;
    bool firstBigint = false;
    Value::Narrow firstNarrow = Value::Narrow::None;
    bool firstFloating = false;
    QString firstDeclared; // the first argument's SQL Server type, when known
    Value firstValue;
    if (rule->fixedPart)
        args << sqlQuote(QString::fromLatin1(rule->fixedPart));
    // A text asked for its microseconds or nanoseconds is read with all
    // seven digits of its fraction, as a datetime2.
    QString dateArgType;
    QString resultDateType;
    QString firstTickType;
    QString addedOffset; // DATEADD's datetimeoffset, whose offset the result keeps
    QString addedOffsetType;
    bool tzoffset = false; // DATEPART / DATENAME of the offset
    QString tzoffsetOf;
    std::vector<Value> coalesced;      // COALESCE's values: its type is theirs, as a CASE's
    const Value* typedValue = nullptr; // the first argument that is not a bare NULL
    std::vector<Value> values;
    values.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const Expr& a = *e.args[size_t(i)];
        if (i == rule->datePartArg) {
            const QString word = (a.kind == Expr::Kind::Column && a.qualifier.isEmpty()) || a.kind == Expr::Kind::String
                ? datePartName(a.text)
                : QString();
            if (word.isEmpty())
                throw SqlError{155,
                               QStringLiteral("'%1' is not a recognized %2 option.").arg(a.text, e.text.toLower())};
            args << sqlQuote(word);
            tzoffset = word == QLatin1String("tzoffset");
            if (tzoffset && e.text != QLatin1String("DATEPART") && e.text != QLatin1String("DATENAME"))
                throw SqlError{9810,
                               QStringLiteral("The datepart tzoffset is not supported by date function %1 for data "
                                              "type datetimeoffset.")
                                   .arg(e.text.toLower())};
            if (word == QLatin1String("microsecond") || word == QLatin1String("nanosecond"))
                dateArgType = QStringLiteral("datetime2(7)");
            continue;
        }
        if (a.kind == Expr::Kind::Star) {
            if (rule->result != FunctionRule::Result::Aggregate
                || (e.text != QLatin1String("COUNT") && e.text != QLatin1String("COUNT_BIG")))
                throw SqlError{102, QStringLiteral("Incorrect syntax near '*'.")};
            args << QStringLiteral("*");
            continue;
        }
        Value v = expr(a, scope);
        if (tzoffset && (rule->dateArgs & (1u << unsigned(i))))
            tzoffsetOf = QStringLiteral("ss_todto(%1, 7)").arg(v.sql); // '... +hh:mm', +00:00 for other dates
        if (rule->dateArgs & (1u << unsigned(i))) {
            // A datetimeoffset is read as its clock reading; DATEDIFF counts
            // in UTC, DATEADD keeps the offset. DATEDIFF reads a text as a
            // datetime2 (years from 1).
            const bool offset = isOffsetType(dateTypeOf(v));
            const bool diff = e.text == QLatin1String("DATEDIFF") || e.text == QLatin1String("DATEDIFF_BIG");
            if (offset && e.text == QLatin1String("DATEADD") && addedOffset.isEmpty()) {
                addedOffset = QStringLiteral("ss_todto(%1, 7)").arg(v.sql);
                addedOffsetType = dateTypeOf(v);
            }
            if (offset && diff) {
                v.sql = QStringLiteral("ss_switchoffset(%1, '+00:00')").arg(v.sql);
                v.prec = prec::Atom;
                v.column = nullptr;
            }
            v = coerce(v, TypeClass::Date,
                       offset || (diff && v.type == TypeClass::Text) ? QStringLiteral("datetime2(7)") : dateArgType);
            // A time is counted as the moment it is on 1900-01-01.
            if (isTimeType(dateTypeOf(v)))
                v.sql = m_d.timeAsMoment(v.sql);
        }
        // A date made from a date (DATEADD, MAX, ISNULL) keeps its type.
        if (v.type == TypeClass::Date && resultDateType.isEmpty()
            && (i == 0 || (rule->type == TypeClass::Date && (rule->dateArgs & (1u << unsigned(i))))))
            resultDateType = dateTypeOf(v);
        if (i == 0) {
            firstTickType = tickType(v);
            firstType = v.type;
            firstBigint = v.bigint;
            firstNarrow = v.narrow;
            firstFloating = v.floating;
            firstDeclared = !v.castType.isEmpty() ? v.castType : v.column ? v.column->declaredType : QString();
            firstValue = v;
        } else if (rule->result == FunctionRule::Result::FirstArgument && firstType == TypeClass::Date) {
            v = withTicks(coerce(v, TypeClass::Date, firstTickType), firstTickType);
        } else if (e.text == QLatin1String("ISNULL") && firstType == TypeClass::Text
                   && v.literal == Value::Literal::Number) {
            // ISNULL gives its first argument's type: a number for a text is that text.
            v = literal(sqlQuote(v.literalText), TypeClass::Text, Value::Literal::String, v.literalText);
        } else if (e.text == QLatin1String("ISNULL") && isNumeric(firstType) && v.literal == Value::Literal::String) {
            v = coerce(v, firstType, {});
        }
        if (e.text == QLatin1String("COALESCE"))
            coalesced.push_back(v);
        values.push_back(v);
        if (!typedValue && v.literal != Value::Literal::Null)
            typedValue = &values.back();
        if (isNumeric(v.type) && takesText(e.text, i) && m_d.convertsNumbersForText())
            v.sql = m_d.convert(v, QStringLiteral("varchar(30)"), {}, false);
        // A time in a text function is its clock reading, 'hh:mm:ss' and its n digits.
        if (v.type == TypeClass::Date && takesText(e.text, i) && isTimeType(dateTypeOf(v)))
            v.sql = m_d.timeToText(v.sql, QStringLiteral("varchar(16)"), fractionDigitsOf(dateTypeOf(v)));
        args << v.sql;
    }
    Value out;
    // COUNT(DISTINCT x) of binary values counts those that differ only in trailing zero bytes once.
    if (e.distinct && e.text == QLatin1String("COUNT") && args.size() == 1 && firstType == TypeClass::Binary)
        args[0] = QStringLiteral("ss_bintrim(%1)").arg(args[0]);
    const QString all = (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + args.join(QStringLiteral(", "));
    QString call = m_d.call(*rule, args, all);
    if (e.text == QLatin1String("STRING_AGG"))
        call = orderedJoin(e, args, scope); // WindowFunctions.cpp
    if (tzoffset) {
        // The offset written last, '+hh:mm'; DATEPART gives its minutes.
        const QString sign = QStringLiteral("substr(%1, length(%1) - 5, 1)").arg(tzoffsetOf);
        call = e.text == QLatin1String("DATENAME")
            ? QStringLiteral("substr(%1, length(%1) - 5)").arg(tzoffsetOf)
            : QStringLiteral("((CASE WHEN %2 = '-' THEN -1 ELSE 1 END) * (CAST(substr(%1, length(%1) - 4, 2) AS "
                             "integer) * 60 + CAST(substr(%1, length(%1) - 1, 2) AS integer)))")
                  .arg(tzoffsetOf, sign);
    }
    QString over;
    if (e.over) {
        // A count made an int on PostgreSQL takes its window inside the cast.
        static const QLatin1String castTail(" AS integer)");
        over = window(e, scope);
        if (call.startsWith(QLatin1String("CAST(")) && call.endsWith(castTail))
            call.insert(call.size() - castTail.size(), over);
        else
            call += over;
    }
    switch (rule->result) {
    case FunctionRule::Result::Fixed:
        out.type = rule->type;
        // SUBSTRING of a binary value is varbinary.
        if (e.text == QLatin1String("SUBSTRING") && firstType == TypeClass::Binary) {
            out.type = TypeClass::Binary;
            out.castType = QStringLiteral("varbinary(max)");
        }
        out.bigint = e.text == QLatin1String("SCOPE_IDENTITY")
            || e.text == QLatin1String("IDENT_CURRENT") // numeric(38,0)
            || e.text == QLatin1String("DATEDIFF_BIG");
        // A value of a fixed-size type (a datetimeoffset kept as text too) counts its type's bytes.
        if (e.text == QLatin1String("DATALENGTH") && firstValue.literal == Value::Literal::Null)
            call = QStringLiteral("CAST(NULL AS int)");
        else if (const int size = e.text == QLatin1String("DATALENGTH") ? storedSize(firstValue) : -1; size >= 0)
            call = QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 END)")
                       .arg(args[0])
                       .arg(size); // ValueBytes.cpp
        else if (e.text == QLatin1String("DATALENGTH") && firstType == TypeClass::Text)
            call = textDataLength(args[0], firstDeclared, e.args[0]->kind == Expr::Kind::String && e.args[0]->national);
        break;
    case FunctionRule::Result::FirstArgument:
        out.type = firstType;
        out.bigint = firstBigint;
        out.narrow = firstNarrow;
        out.floating = firstFloating;
        // ISNULL(NULL, x) and COALESCE(NULL, x): a bare NULL has no type of its own, the result is x's.
        if (firstValue.literal == Value::Literal::Null && typedValue) {
            out.type = typedValue->type;
            out.bigint = typedValue->bigint;
            out.narrow = typedValue->narrow;
            out.floating = typedValue->floating;
            out.castType = dateTypeOf(*typedValue);
            if (out.type == TypeClass::Date && resultDateType.isEmpty())
                resultDateType = out.castType;
        }
        // ISNULL, ABS and ROUND of a decimal(p, s) are that decimal(p, s), a
        // literal's too (ROUND(748.58, -1) is 750.00).
        if (e.text == QLatin1String("ROUND") && firstDeclared.isEmpty() && firstValue.literal == Value::Literal::Number)
            firstDeclared = literalDecimalType(firstValue.literalText);
        if ((e.text == QLatin1String("ISNULL") || e.text == QLatin1String("ABS") || e.text == QLatin1String("ROUND"))
            && storedNumberOf(firstDeclared).kind == StoredNumber::Kind::Decimal) {
            out.castType = firstDeclared;
            // Shown with that type's scale: ROUND(d, 2) of a decimal(38,10) keeps ten decimals, and
            // ISNULL's replacement is made the first argument's type (rounded to its scale).
            if (e.text != QLatin1String("ABS")) {
                Value made = out;
                made.sql = call;
                made.prec = prec::Atom;
                call = m_d.convert(made, firstDeclared, {}, false);
            }
        }
        // ISNULL of a text of n characters is a text of n: a longer replacement is cut to it.
        if (e.text == QLatin1String("ISNULL") && firstType == TypeClass::Text && values.size() == 2
            && textSizeOf(firstDeclared) > 0) {
            const Value& other = values[1];
            const int size = textSizeOf(firstDeclared);
            const bool varying = firstDeclared.startsWith(QLatin1String("varchar"))
                || firstDeclared.startsWith(QLatin1String("nvarchar"));
            const bool fits = other.literal == Value::Literal::Null
                || (varying && other.literal == Value::Literal::String && other.literalText.size() <= size)
                || (varying && other.literal == Value::Literal::None && other.column
                    && textSizeOf(other.column->declaredType) > 0 && textSizeOf(other.column->declaredType) <= size);
            if (!fits) {
                out.castType = firstDeclared;
                Value made = out;
                made.sql = call;
                made.prec = prec::Atom;
                call = m_d.convert(made, firstDeclared, {}, false);
            }
        }
        if (e.text == QLatin1String("COALESCE"))
            if (const QString type = unionDecimalType(coalesced); !type.isEmpty()) {
                out.type = TypeClass::Real; // also after a NULL first
                out.castType = type;
            }
        // ABS of the lowest int has no value of its type.
        if (e.text == QLatin1String("ABS") && firstType == TypeClass::Integer && !firstBigint && args.size() == 1)
            call = m_d.absOfInteger(args[0], int(integerCheck(out)), call);
        break;
    case FunctionRule::Result::Aggregate:
        out.type = rule->type == TypeClass::Other ? firstType : rule->type;
        out.bigint = e.text == QLatin1String("COUNT_BIG");
        if (e.text == QLatin1String("AVG") && (firstType == TypeClass::Integer || firstType == TypeClass::Bit))
            call = m_d.avgOfInts(call); // AVG of integers is an integer
        if (rule->type == TypeClass::Other) {
            out.bigint = firstBigint;
            // SUM of ints is an int and of bigints a bigint (8115 beyond it);
            // SUM and AVG of money have four decimals.
            const bool sum = e.text == QLatin1String("SUM");
            if (sum || e.text == QLatin1String("AVG"))
                out.castType = aggregateDecimalType(e.text, firstDeclared);
            else if (storedNumberOf(firstDeclared).kind == StoredNumber::Kind::Decimal)
                out.castType = firstDeclared; // MIN and MAX keep their argument's type
            // SUM, AVG, MIN and MAX of decimals and money by every digit.
            // (Over a window the engine's own aggregate keeps its window.)
            if ((firstType == TypeClass::Money || (firstType == TypeClass::Real && !firstFloating)) && args.size() == 1
                && !e.over) {
                const int scale = firstType == TypeClass::Money ? 4
                    : out.castType.isEmpty()                    ? -1
                                                                : storedNumberOf(out.castType).scale;
                if (const QString exact = m_d.exactAggregate(e.text, all, scale); !exact.isEmpty())
                    call = exact;
                else if (e.text == QLatin1String("AVG") && firstType == TypeClass::Real && scale >= 0)
                    call = m_d.exactRounded(call, scale); // decimal(38, max(6, s)), not every decimal
            }
            // Over a window too the average is the sum over the count, cut to its scale.
            if ((firstType == TypeClass::Money || (firstType == TypeClass::Real && !firstFloating)) && args.size() == 1
                && e.over && !e.distinct && e.text == QLatin1String("AVG")) {
                const int scale = firstType == TypeClass::Money ? 4
                    : out.castType.isEmpty()                    ? -1
                                                                : storedNumberOf(out.castType).scale;
                if (scale >= 0)
                    call = m_d.exactDivision(QStringLiteral("sum(%1)%2").arg(args[0], over),
                                             QStringLiteral("count(%1)%2").arg(args[0], over), scale);
            }
            if (const StoredNumber r = storedNumberOf(out.castType);
                sum && r.kind == StoredNumber::Kind::Decimal && r.precision == 38)
                call = m_d.decimalInRange(call, r.scale);
            if (sum && firstType == TypeClass::Integer)
                call = m_d.sumOfInts(call, firstBigint);
            else if ((sum || e.text == QLatin1String("AVG")) && firstType == TypeClass::Money)
                call = m_d.checkRange(int(Value::Check::Money), call);
        }
        break;
    }
    out.sql = call;
    if (out.castType.isEmpty())
        out.castType = functionResultType(e.text, firstValue); // ValueBytes.cpp
    if (out.type == TypeClass::Date) {
        out.castType = resultDateType;
        // DATEADD of a time gives a time (past midnight it goes round).
        if (isTimeType(resultDateType) && e.text == QLatin1String("DATEADD"))
            out.sql = m_d.toDatetime2(call, resultDateType);
        else if (e.text == QLatin1String("DATEADD") && !isOffsetType(resultDateType)) {
            // Any other date stays within its type's range (517).
            const QString base = resultDateType.section(QLatin1Char('('), 0, 0).trimmed().toLower();
            out.sql = m_d.dateAddInRange(call, base.isEmpty() ? QStringLiteral("datetime") : base);
            if (base == QLatin1String("date")) { // still a date
                Value moment = out;
                moment.castType = QStringLiteral("datetime2(7)");
                out.sql = m_d.convert(moment, QStringLiteral("date"), {}, false);
                out.prec = prec::Atom;
            }
            if (!addedOffset.isEmpty()) {
                out.sql = QStringLiteral("ss_todto(ss_todatetimeoffset(%1, substr(%2, length(%2) - 5)), %3)")
                              .arg(out.sql, addedOffset)
                              .arg(fractionDigitsOf(addedOffsetType));
                out.type = TypeClass::Text;
                out.castType = addedOffsetType;
            }
        }
    }
    return out;
}

} // namespace tsql
