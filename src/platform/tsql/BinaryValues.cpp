// SQL Server's binary and varbinary values: CAST and CONVERT to and from
// them, `+` of two of them, binary(n) padded with zero bytes, and their
// comparisons, which ignore trailing zero bytes. The functions named here
// are the engine's own on both targets (the file's SqlServerBinaryFunctions,
// the server's preamble, PostgresBinary.cpp).
#include "platform/tsql/DecimalResults.h"
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"
#include "platform/tsql/TextBytes.h"

namespace tsql {

namespace {

Value made(QString sql, TypeClass type, QString castType = {})
{
    Value v;
    v.sql = std::move(sql);
    v.type = type;
    v.castType = std::move(castType);
    return v;
}

QString baseOf(const QString& type)
{
    return type.section(QLatin1Char('('), 0, 0).trimmed().toLower();
}

// The bytes of binary(n) / varbinary(n): n, 30 when a CAST leaves it out, -1 for max.
int sizeOf(const QString& type)
{
    const qsizetype open = type.indexOf(QLatin1Char('('));
    if (open < 0)
        return 30;
    const QString inside = type.mid(open + 1).section(QLatin1Char(')'), 0, 0).trimmed();
    if (inside.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0)
        return -1;
    return inside.toInt();
}

// The bytes of an integer value: bigint 8, smallint 2, tinyint and bit 1, int 4.
int integerWidth(const Value& v)
{
    if (v.type == TypeClass::Bit)
        return 1;
    if (v.bigint)
        return 8;
    return v.narrow == Value::Narrow::SmallInt ? 2 : v.narrow == Value::Narrow::TinyInt ? 1 : 4;
}

// CONVERT's binary style: 1 or 2 (0 for none or 0).
int binaryStyle(const QString& style)
{
    const int n = style.trimmed().toInt();
    return n == 1 || n == 2 ? n : 0;
}

} // namespace

Value Generator::toBinary(const Value& v, const QString& type, const QString& style, bool unicode) const
{
    if (v.literal == Value::Literal::Null)
        return made(QStringLiteral("NULL"), TypeClass::Binary, type);
    const bool fixed = baseOf(type) == QLatin1String("binary");
    const int size = sizeOf(type);
    QString bytes;
    if (v.type == TypeClass::Binary) {
        bytes = v.sql;
    } else if (v.type == TypeClass::Integer || v.type == TypeClass::Bit) {
        // Other types are cut or padded on the left (Microsoft's binary and varbinary page).
        const int width = integerWidth(v);
        return made(QStringLiteral("ss_intbin(%1, %2, %3, %4)")
                        .arg(v.sql)
                        .arg(width)
                        .arg(size < 0 ? width : size)
                        .arg(fixed ? 1 : 0),
                    TypeClass::Binary, type);
    } else if (v.type == TypeClass::Money) {
        // money is its ten-thousandths, an integer of 8 bytes (smallmoney 4), cut or padded on the left.
        const int width = baseOf(dateTypeOf(v)) == QLatin1String("smallmoney") ? 4 : 8;
        return made(QStringLiteral("ss_intbin(CAST(round(%1 * 10000) AS %2), %3, %4, %5)")
                        .arg(operand(v, prec::Multiplicative),
                             m_d.target() == Target::Postgres ? QStringLiteral("bigint") : QStringLiteral("INTEGER"))
                        .arg(width)
                        .arg(size < 0 ? width : size)
                        .arg(fixed ? 1 : 0),
                    TypeClass::Binary, type);
    } else if (const StoredNumber d = storedNumberOf(v.literal == Value::Literal::Number && dateTypeOf(v).isEmpty()
                                                         ? literalDecimalType(v.literalText)
                                                         : dateTypeOf(v));
               v.type == TypeClass::Real && !v.floating && d.kind == StoredNumber::Kind::Decimal) {
        // A decimal's bytes are the engine's own layout (ss_decbin): SQL Server documents only that they
        // convert back to the same value.
        return made(QStringLiteral("ss_decbin(%1, %2, %3, %4, %5)")
                        .arg(v.sql)
                        .arg(d.precision)
                        .arg(d.scale)
                        .arg(size)
                        .arg(fixed ? 1 : 0),
                    TypeClass::Binary, type);
    } else if (v.type == TypeClass::Text || v.literal == Value::Literal::String) {
        const int st = binaryStyle(style);
        QString text = v.sql;
        // A char(n) or nchar(n) is its n characters, the blanks the server does not keep included.
        if (const QString own = dateTypeOf(v); m_d.target() == Target::Postgres && isFixedSizeText(own))
            text = QStringLiteral("rpad(%1, %2)").arg(text).arg(fixedTextSize(own));
        bytes = st > 0 ? QStringLiteral("ss_hexbin(%1, %2)").arg(text).arg(st)
                       : QStringLiteral("ss_textbin(%1, %2)").arg(text).arg(unicode ? 1 : 0);
    } else {
        return {}; // dates and other numbers: the engine's own conversion
    }
    // Texts and binary values are cut or padded on the right.
    if (size >= 0)
        bytes = QStringLiteral("substr(%1, 1, %2)").arg(bytes).arg(size);
    if (fixed && size > 0)
        bytes = QStringLiteral("ss_binpad(%1, %2)").arg(bytes).arg(size);
    return made(bytes, TypeClass::Binary, type);
}

QString Generator::fromBinary(const Value& v, const QString& type, const QString& style) const
{
    const TypeClass to = typeClassOf(type);
    const QString base = baseOf(type);
    if (to == TypeClass::Integer) {
        const int width = base == QLatin1String("bigint") ? 8
            : base == QLatin1String("smallint")           ? 2
            : base == QLatin1String("tinyint")            ? 1
                                                          : 4;
        return QStringLiteral("CAST(ss_binint(%1, %2) AS %3)")
            .arg(v.sql)
            .arg(width)
            .arg(width == 8       ? QStringLiteral("bigint")
                     : width == 4 ? QStringLiteral("integer")
                                  : QStringLiteral("smallint"));
    }
    if (to == TypeClass::Real && (base == QLatin1String("decimal") || base == QLatin1String("numeric"))) {
        Value exact = made(QStringLiteral("ss_bindec(%1)").arg(v.sql), TypeClass::Real);
        return m_d.convert(exact, type, {}, false); // rounded to the type's scale, 8115 beyond its precision
    }
    if (to == TypeClass::Money) {
        // Its last 8 bytes (smallmoney 4) are the ten-thousandths.
        const bool small = base == QLatin1String("smallmoney");
        if (m_d.target() == Target::Postgres)
            return QStringLiteral("CAST(ss_binint(%1, %2) / 10000.0 AS %3)")
                .arg(v.sql)
                .arg(small ? 4 : 8)
                .arg(m_d.columnType(type));
        return QStringLiteral("ss_%1(ss_binint(%2, %3) / 10000.0)").arg(base, v.sql).arg(small ? 4 : 8);
    }
    if (to == TypeClass::Text && !isGuidType(type)) {
        const int st = binaryStyle(style);
        Value text = made(st > 0 ? QStringLiteral("ss_binhex(%1, %2)").arg(v.sql).arg(st == 1 ? 1 : 0)
                                 : QStringLiteral("ss_bintext(%1, %2)").arg(v.sql).arg(isUnicodeType(type) ? 1 : 0),
                          TypeClass::Text);
        return m_d.convert(text, type, {}, false); // cut to the text's length
    }
    return {};
}

Value Generator::binaryConcat(const Value& a, const Value& b) const
{
    // binary + binary is varbinary (Microsoft's "+ (String Concatenation)" page).
    const QString joined = operand(a, prec::Concat) + QStringLiteral(" || ") + operand(b, prec::Concat + 1);
    Value out = made(m_d.target() == Target::Sqlite ? QStringLiteral("CAST(%1 AS BLOB)").arg(joined) : joined,
                     TypeClass::Binary, QStringLiteral("varbinary(max)"));
    out.prec = m_d.target() == Target::Sqlite ? prec::Atom : prec::Concat;
    return out;
}

Value Generator::binaryAsNumber(const Value& v, const Value& other) const
{
    // binary ranks below every number: it becomes the other operand's integer type.
    Value out
        = made(fromBinary(v, other.bigint ? QStringLiteral("bigint") : QStringLiteral("int"), {}), TypeClass::Integer);
    out.bigint = other.bigint;
    return out;
}

Value Generator::binaryAsText(const Value& v) const
{
    // ... and below every text: its bytes as characters.
    return made(QStringLiteral("ss_bintext(%1, 0)").arg(v.sql), TypeClass::Text);
}

Value Generator::comparableBinary(Value v) const
{
    // Trailing zero bytes do not count (0x01 = 0x0100). A literal is trimmed
    // too, whatever its bytes: statements that differ only in their values
    // share one translation (StatementShape.h).
    if (v.literal == Value::Literal::Null)
        return v;
    v.sql = QStringLiteral("ss_bintrim(%1)").arg(v.sql);
    v.prec = prec::Atom;
    v.column = nullptr;
    v.literalText.clear();
    return v;
}

Value Generator::paddedBinary(Value v, const Column& target) const
{
    const QString type = target.declaredType;
    if (v.type == TypeClass::Integer || v.type == TypeClass::Bit) {
        Value out = toBinary(v, type, {}, false);
        return out.sql.isEmpty() ? v : out;
    }
    // binary(n) keeps n bytes, zeros on the right of a shorter value (a
    // longer one is refused by the column, 8152).
    if (v.type != TypeClass::Binary || baseOf(type) != QLatin1String("binary")
        || (v.column && baseOf(v.column->declaredType) == QLatin1String("binary")
            && sizeOf(v.column->declaredType) == sizeOf(type)))
        return v;
    const int size = binarySizeOf(type) > 0 ? binarySizeOf(type) : 1;
    Value out = made(QStringLiteral("ss_binpad(%1, %2)").arg(v.sql).arg(size), TypeClass::Binary, type);
    return out;
}

} // namespace tsql
