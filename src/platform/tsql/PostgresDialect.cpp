#include "platform/tsql/Dialect.h"

#include "platform/tsql/Generator.h"

#include <QHash>

#include <algorithm>

// PostgreSQL 15: every name quoted as the catalogue spells it, SQL Server's
// types mapped to PostgreSQL's (domains where the program needs to tell them
// apart), texts under the non-deterministic collation ss_ci, and the
// functions PostgreSQL lacks taken from postgresPreamble().
namespace tsql {

namespace {

// SQL Server base type -> PostgreSQL type; "%1" stands for the size or the
// precision and scale as written.
const QHash<QString, QString>& typeMap()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("varchar"), QStringLiteral("varchar(%1)")},
        {QStringLiteral("nvarchar"), QStringLiteral("varchar(%1)")},
        {QStringLiteral("char"), QStringLiteral("char(%1)")},
        {QStringLiteral("nchar"), QStringLiteral("char(%1)")},
        {QStringLiteral("text"), QStringLiteral("text")},
        {QStringLiteral("ntext"), QStringLiteral("text")},
        {QStringLiteral("sysname"), QStringLiteral("varchar(128)")},
        {QStringLiteral("uniqueidentifier"), QStringLiteral("varchar(36)")},
        {QStringLiteral("datetimeoffset"), QStringLiteral("varchar(34)")},
        {QStringLiteral("int"), QStringLiteral("integer")},
        {QStringLiteral("integer"), QStringLiteral("integer")},
        {QStringLiteral("smallint"), QStringLiteral("smallint")},
        {QStringLiteral("tinyint"), QStringLiteral("ss_tinyint")},
        {QStringLiteral("bigint"), QStringLiteral("bigint")},
        {QStringLiteral("bit"), QStringLiteral("ss_bit")},
        {QStringLiteral("money"), QStringLiteral("ss_money")},
        {QStringLiteral("smallmoney"), QStringLiteral("ss_smallmoney")},
        {QStringLiteral("decimal"), QStringLiteral("numeric(%1)")},
        {QStringLiteral("numeric"), QStringLiteral("numeric(%1)")},
        {QStringLiteral("float"), QStringLiteral("double precision")},
        {QStringLiteral("real"), QStringLiteral("real")},
        {QStringLiteral("datetime"), QStringLiteral("timestamp(3)")},
        {QStringLiteral("smalldatetime"), QStringLiteral("timestamp(0)")},
        {QStringLiteral("datetime2"), QStringLiteral("timestamp(%1)")},
        {QStringLiteral("date"), QStringLiteral("date")},
        {QStringLiteral("time"), QStringLiteral("time(%1)")},
        {QStringLiteral("image"), QStringLiteral("bytea")},
        {QStringLiteral("binary"), QStringLiteral("bytea")},
        {QStringLiteral("varbinary"), QStringLiteral("bytea")},
        {QStringLiteral("timestamp"), QStringLiteral("bytea")},
        {QStringLiteral("rowversion"), QStringLiteral("bytea")},
    };
    return map;
}

// The deterministic collation LIKE compares by: blind to case as ss_ci is,
// which PostgreSQL 15 refuses for LIKE.
const QString likeCollation = QStringLiteral("\"und-x-icu\"");

// The fixed start of a LIKE pattern (before its first wildcard), and whether
// the pattern is that start followed by "%" only.
QString fixedPrefix(const QString& pattern)
{
    QString prefix;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            break;
        prefix += c;
    }
    return prefix;
}

// A LIKE pattern with SQL Server's character sets ([a-c], [^x]) as an
// anchored regular expression: PostgreSQL's LIKE has no sets.
QString likeAsRegex(const QString& pattern)
{
    QString out = QStringLiteral("^");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%'))
            out += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            out += QLatin1Char('.');
        else if (c == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 2);
            if (close < 0) {
                out += QStringLiteral("\\[");
                continue;
            }
            QString set = pattern.mid(i + 1, close - i - 1);
            const bool negated = set.startsWith(QLatin1Char('^'));
            if (negated)
                set.remove(0, 1);
            out += negated ? QStringLiteral("[^") : QStringLiteral("[");
            for (const QChar m : set) {
                // Inside a set only a backslash has a meaning of its own here.
                if (m == QLatin1Char('\\'))
                    out += QStringLiteral("\\\\");
                else
                    out += m;
            }
            out += QLatin1Char(']');
            i = close;
        } else if (c.isLetterOrNumber() || c == QLatin1Char(' ')) {
            out += c;
        } else {
            out += QLatin1Char('\\') + c;
        }
    }
    return out + QLatin1Char('$');
}

class PostgresDialect final : public Dialect {
public:
    PostgresDialect() : Dialect(Target::Postgres, traits()) { }

    QString quote(const QString& name) const override { return doubleQuoted(postgresStoredName(name)); }

    // A start read from another table's row (a setting) is unknown to the
    // planner, which takes such an equality for a rare match and probes a
    // joined table row by row for what is nearly every row. The
    // one-argument COALESCE keeps the comparison's value, NULL included,
    // and is weighed as an even chance.
    QString startComparison(const QString& comparison) const override
    {
        return QStringLiteral("COALESCE(%1)").arg(comparison);
    }

    QString like(const Value& x, const Value& pattern, const QString& escape, bool negated) const override
    {
        QString subject = x.type == TypeClass::Text || x.type == TypeClass::Other || x.literal == Value::Literal::String
            ? operand(x, prec::Collate)
            : QStringLiteral("CAST(%1 AS text)").arg(x.sql);
        if (pattern.literal == Value::Literal::String && escape.isEmpty()
            && pattern.literalText.contains(QLatin1Char('[')))
            return QStringLiteral("%1 COLLATE %2 %3~* %4")
                .arg(subject, likeCollation, negated ? QStringLiteral("!") : QString(),
                     sqlQuote(likeAsRegex(pattern.literalText)));
        // Without ESCAPE, a backslash is an ordinary character, as on SQL Server.
        QString sql = QStringLiteral("%1 COLLATE %2 %3ILIKE %4 ESCAPE %5")
                          .arg(subject, likeCollation, negated ? QStringLiteral("NOT ") : QString(),
                               operand(pattern, prec::Bitwise), escape.isEmpty() ? QStringLiteral("''") : escape);
        // A column searched by its start: the range lets its index find the
        // rows (every text that starts so sorts between the start and the
        // start followed by U+FFFF, the last of ICU's order).
        if (x.column && x.type == TypeClass::Text && pattern.literal == Value::Literal::String && !negated
            && escape.isEmpty()) {
            const QString prefix = fixedPrefix(pattern.literalText);
            if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char(' ')))
                sql = QStringLiteral("%1 >= %2 AND %1 < %2 || U&'\\FFFF' AND %3").arg(x.sql, sqlQuote(prefix), sql);
        }
        return sql;
    }

    QString columnType(const QString& sqlServerType) const override
    {
        const QString t = sqlServerType.trimmed();
        const qsizetype open = t.indexOf(QLatin1Char('('));
        const QString base = (open < 0 ? t : t.left(open)).trimmed().toLower();
        QString args = open < 0 ? QString() : t.mid(open + 1).section(QLatin1Char(')'), 0, 0).remove(QLatin1Char(' '));
        const auto it = typeMap().constFind(base);
        if (it == typeMap().constEnd())
            return t;
        QString out = *it;
        if (!out.contains(QLatin1String("%1")))
            return out;
        if (base == QLatin1String("datetime2") || base == QLatin1String("time")) {
            // PostgreSQL keeps six digits of a second: datetime2(7) keeps
            // its ticks as text, time(n) too ('hh:mm:ss.fffffff', the domain
            // naming its n).
            if (isTimeType(t))
                return QStringLiteral("ss_time%1").arg(fractionDigitsOf(t));
            if (keepsTicks(t))
                return QStringLiteral("ss_datetime2");
            const int digits = fractionDigitsOf(t);
            return out.arg(qMin(digits < 0 ? 7 : digits, 6));
        }
        if (base == QLatin1String("decimal") || base == QLatin1String("numeric")) {
            if (args.isEmpty())
                args = QStringLiteral("18,0");
            else if (!args.contains(QLatin1Char(',')))
                args += QStringLiteral(",0");
            return out.arg(args);
        }
        if (args.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("text");
        // CAST and CONVERT to a text type without size make 30 characters.
        return out.arg(args.isEmpty() ? QStringLiteral("30") : args);
    }
    bool keepsTicks(const QString& dateType) const override
    {
        if (isTimeType(dateType))
            return true;
        return fractionDigitsOf(dateType) == 7
            && dateType.section(QLatin1Char('('), 0, 0)
                   .trimmed()
                   .compare(QLatin1String("datetime2"), Qt::CaseInsensitive)
            == 0;
    }
    QString fitsBytes(const QString& quotedColumn, int bytes) const override
    {
        return QStringLiteral("ss_fit_bytes(%1, %2)").arg(quotedColumn).arg(bytes);
    }
    QString toDatetime2(const QString& sql, const QString& typeName) const override
    {
        if (isTimeType(typeName))
            return QStringLiteral("ss_totime(%1, %2)").arg(sql).arg(fractionDigitsOf(typeName));
        if (keepsTicks(typeName))
            return QStringLiteral("ss_dt7(%1)").arg(sql);
        return Dialect::toDatetime2(sql, typeName);
    }
    QString computedColumn(const QString& quotedName, const QString& sqlServerType, const QString& value,
                           bool) const override
    {
        // PostgreSQL 15 keeps every generated column with the row.
        return QStringLiteral("%1 %2 GENERATED ALWAYS AS (%3) STORED")
            .arg(quotedName, columnType(sqlServerType), value);
    }
    QString identityColumn(const QString& quotedName, bool, qint64 seed, qint64 increment) const override
    {
        QString sql = quotedName + QStringLiteral(" integer GENERATED BY DEFAULT AS IDENTITY");
        if (seed != 1 || increment != 1)
            sql += QStringLiteral(" (START WITH %1 INCREMENT BY %2 MINVALUE -2147483648 MAXVALUE 2147483647)")
                       .arg(seed)
                       .arg(increment);
        return sql;
    }
    QString createIfMissing(const QString& create) const override
    {
        // PostgreSQL has no CREATE VIEW IF NOT EXISTS; the view the guard
        // found missing is made, one already there is written again.
        static const QString view = QStringLiteral("CREATE VIEW ");
        if (create.startsWith(view))
            return QStringLiteral("CREATE OR REPLACE VIEW ") + create.mid(view.size());
        return Dialect::createIfMissing(create);
    }
    // nvarchar, nchar and ntext share varchar, char and text here, a
    // uniqueidentifier is a varchar(36), a rowversion a bytea, datetime2(3)
    // datetime's timestamp(3), and bytea has no size: the column's comment
    // keeps the declared type for the catalogue to read.
    QString keepDeclaredType(const QString& table, const QString& column, const QString& type) const override
    {
        static const QStringList lost{
            QStringLiteral("nvarchar"),       QStringLiteral("nchar"),      QStringLiteral("ntext"),
            QStringLiteral("varbinary"),      QStringLiteral("binary"),     QStringLiteral("uniqueidentifier"),
            QStringLiteral("timestamp"),      QStringLiteral("rowversion"), QStringLiteral("datetime2"),
            QStringLiteral("datetimeoffset"), QStringLiteral("time")};
        // numeric is kept apart from decimal, varchar(max) from text.
        const QString t = type.trimmed().toLower();
        const QString base = t.section(QLatin1Char('('), 0, 0).trimmed();
        if (!lost.contains(base) && base != QLatin1String("numeric")
            && !(base == QLatin1String("varchar") && t.contains(QLatin1String("max"))))
            return {};
        return QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(table, column, sqlQuote(t));
    }
    QString dateAddInRange(const QString& call, const QString& baseType) const override
    {
        // A timestamp goes beyond SQL Server's dates; datetime2 keeps its ticks in a text of four-digit years.
        if (baseType == QLatin1String("datetime2"))
            return call;
        return QStringLiteral("ss_dateadd_range(%1, %2)").arg(call, sqlQuote(baseType));
    }
    QString keepViewColumnType(const QString& view, const QString& column, const QString& type) const override
    {
        const StoredNumber::Kind kind = storedNumberOf(type).kind;
        if (kind == StoredNumber::Kind::Decimal || kind == StoredNumber::Kind::Money
            || kind == StoredNumber::Kind::SmallMoney)
            return QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                .arg(view, column, sqlQuote(type.trimmed().toLower()));
        return keepDeclaredType(view, column, type);
    }
    QString dropConstraint(const QString& table, const QString& name) const override
    {
        return QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(table, name);
    }

    QString checkRange(int check, const QString& sql) const override
    {
        // int, smallint, bigint and float arithmetic overflows by itself
        // (22003); money keeps four decimals, a money quotient cut to them,
        // and its range (the domain's check: 8115 beyond it).
        switch (Value::Check(check)) {
        case Value::Check::Money: return QStringLiteral("CAST(CAST(%1 AS ss_money) AS numeric(19,4))").arg(sql);
        case Value::Check::MoneyQuotient:
            return QStringLiteral("CAST(CAST(trunc(%1, 4) AS ss_money) AS numeric(19,4))").arg(sql);
        case Value::Check::TinyInt: return QStringLiteral("ss_tinyint_result(%1)").arg(sql);
        default: return sql;
        }
    }
    QString fit(const StoredNumber& to, const Value& v) const override
    {
        // The column keeps its own range and scale (rounding half away from
        // zero, as SQL Server); only a fraction into an integer is cut, not rounded.
        using K = StoredNumber::Kind;
        // PostgreSQL's smallint error names neither the type nor the value;
        // a whole literal within the range is written as it is.
        if (to.kind == K::SmallInt || to.kind == K::TinyInt) {
            bool whole = false;
            const int n = v.literal == Value::Literal::Number ? v.literalText.toInt(&whole) : 0;
            if (whole && n >= (to.kind == K::TinyInt ? 0 : -32768) && n <= (to.kind == K::TinyInt ? 255 : 32767))
                return v.sql;
            return QStringLiteral("ss_fit_smallint(CAST(%1 AS numeric), '%2')")
                .arg(v.sql, to.kind == K::TinyInt ? QStringLiteral("tinyint") : QStringLiteral("smallint"));
        }
        const bool integral = to.kind == K::Int || to.kind == K::BigInt;
        if (integral && v.type != TypeClass::Integer && v.type != TypeClass::Bit)
            return QStringLiteral("trunc(%1)").arg(v.sql);
        return v.sql;
    }
    QString exactRounded(const QString& sql, int scale) const override
    {
        // numeric keeps every decimal of a product; SQL Server's type may keep fewer.
        return QStringLiteral("round(%1, %2)").arg(sql).arg(scale);
    }
    QString decimalInRange(const QString& sql, int scale) const override
    {
        // numeric keeps any number of digits: numeric(38, s) refuses more (22003).
        return QStringLiteral("CAST(%1 AS numeric(38,%2))").arg(sql).arg(scale);
    }
    QString exactDivision(const QString& a, const QString& b, int scale) const override
    {
        // numeric's own quotient is rounded at its last digit, which may be
        // the last one kept: the quotient's digits are cut from an integer
        // division instead (div cuts toward zero, as SQL Server cuts).
        if (scale <= 0)
            return QStringLiteral("div(CAST(%1 AS numeric), %2)").arg(a, b);
        const QString ten = QLatin1Char('1') + QString(scale, QLatin1Char('0'));
        const QString tenth = QStringLiteral("0.") + QString(scale - 1, QLatin1Char('0')) + QLatin1Char('1');
        return QStringLiteral("trunc(div(CAST(%1 AS numeric) * %2, %3) * %4, %5)").arg(a, ten, b, tenth).arg(scale);
    }
    QString floatLiteral(const QString& text) const override
    {
        // PostgreSQL reads 1e5 as a numeric.
        return QStringLiteral("CAST(%1 AS double precision)").arg(text);
    }
    QString textToNumber(const QString& sql, const QString& typeName) const override
    {
        if (typeClassOf(typeName) == TypeClass::Money)
            return QStringLiteral("CAST(ss_moneytext(%1) AS %2)").arg(sql, numberType(typeName));
        return QStringLiteral("CAST(%1 AS %2)").arg(sql, numberType(typeName));
    }
    QString dateToText(const QString& sql, const QString& typeName, const QString& style, int digits) const override
    {
        if (digits >= 0)
            return QStringLiteral("CAST(ss_datetext(%1, %2, %3) AS %4)")
                .arg(sql, style.isEmpty() ? QStringLiteral("121") : style)
                .arg(digits)
                .arg(columnType(typeName));
        return QStringLiteral("CAST(ss_datetext(%1, %2) AS %3)")
            .arg(sql, style.isEmpty() ? QStringLiteral("0") : style, columnType(typeName));
    }
    QString timeAsMoment(const QString& sql) const override { return QStringLiteral("ss_timemoment(%1)").arg(sql); }
    QString timeToText(const QString& sql, const QString& textType, int digits) const override
    {
        // Kept as 'hh:mm:ss.fffffff': its first n digits.
        return QStringLiteral("CAST(left(%1, %2) AS %3)")
            .arg(sql)
            .arg(digits > 0 ? 9 + digits : 8)
            .arg(columnType(textType));
    }
    QString numberToText(const QString& sql, const QString& textType, const QString& numberType,
                         const QString& style) const override
    {
        const QString st = style.isEmpty() ? QStringLiteral("0") : style;
        if (numberType == QLatin1String("money"))
            return fitNumberText(QStringLiteral("ss_money_text(%1, %2)").arg(sql, st), textType, "expression");
        if (numberType == QLatin1String("float"))
            return fitNumberText(QStringLiteral("ss_float_text(%1, %2)").arg(sql, st), textType, "expression");
        // A numeric keeps its scale as text by itself.
        return fitNumberText(QStringLiteral("CAST(CAST(%1 AS %2) AS text)").arg(sql, columnType(numberType)), textType,
                             "numeric");
    }
    // A number's text as the text type: too long for its length is an overflow.
    QString fitNumberText(const QString& text, const QString& textType, const char* source) const
    {
        const int length = textSizeOf(textType);
        if (length <= 0)
            return QStringLiteral("CAST(%1 AS %2)").arg(text, columnType(textType));
        return QStringLiteral("CAST(ss_num_text(%1, %2, %3, '%4') AS %5)")
            .arg(text)
            .arg(length)
            .arg(sqlQuote(textType.section(QLatin1Char('('), 0, 0).trimmed().toLower()), QLatin1String(source),
                 columnType(textType));
    }
    QString convert(const Value& v, const QString& typeName, const QString& style, bool) const override
    {
        const TypeClass to = typeClassOf(typeName);
        const QString pgType = columnType(typeName);
        switch (to) {
        case TypeClass::Text:
            if (isGuidType(typeName))
                return QStringLiteral("ss_guid(CAST(%1 AS text))").arg(v.sql);
            if (v.type == TypeClass::Date)
                return dateToText(v.sql, typeName, style, -1);
            // An integer too long for the text: '*', or an overflow for an nchar or nvarchar.
            if (v.type == TypeClass::Integer && textSizeOf(typeName) > 0 && textSizeOf(typeName) < 20)
                return QStringLiteral("CAST(ss_int_text(%1, %2, %3) AS %4)")
                    .arg(v.sql)
                    .arg(textSizeOf(typeName))
                    .arg(sqlQuote(typeName.section(QLatin1Char('('), 0, 0).trimmed().toLower()), pgType);
            // A decimal too long for the text is an overflow.
            if (v.type == TypeClass::Real && !v.floating && textSizeOf(typeName) > 0)
                return fitNumberText(QStringLiteral("CAST(%1 AS text)").arg(v.sql), typeName, "numeric");
            // money is written with two decimals.
            if (v.type == TypeClass::Money)
                return QStringLiteral("CAST(round(%1, 2) AS %2)").arg(v.sql, pgType);
            return QStringLiteral("CAST(%1 AS %2)").arg(v.sql, pgType);
        case TypeClass::Integer:
            // SQL Server cuts the fraction; PostgreSQL would round it.
            if (v.type == TypeClass::Real || v.type == TypeClass::Money)
                return QStringLiteral("CAST(trunc(%1) AS %2)").arg(v.sql, pgType);
            // A date is its days since 1900-01-01, rounded to the nearest.
            if (v.type == TypeClass::Date)
                return QStringLiteral("CAST(round(extract(epoch FROM CAST(%1 AS timestamp) - timestamp '1900-01-01')"
                                      " / 86400) AS %2)")
                    .arg(v.sql, pgType);
            // An integer beyond a smallint names its value (220), as a tinyint's domain does.
            if (pgType == QLatin1String("smallint") && (v.type == TypeClass::Integer || v.type == TypeClass::Bit))
                return QStringLiteral("ss_fit_smallint(CAST(%1 AS numeric), 'smallint')").arg(v.sql);
            return QStringLiteral("CAST(%1 AS %2)").arg(v.sql, pgType);
        case TypeClass::Date:
            // datetime2(7): the ticks as written; a text with a style is
            // read in the style's order (to the millisecond).
            if (keepsTicks(typeName) && !isTimeType(typeName) && !style.isEmpty() && v.type == TypeClass::Text)
                return QStringLiteral("ss_dt7(%1, %2)").arg(v.sql, style);
            if (keepsTicks(typeName))
                return toDatetime2(style.isEmpty() || v.type != TypeClass::Text
                                       ? v.sql
                                       : QStringLiteral("ss_todate(%1, %2)").arg(v.sql, style),
                                   typeName);
            if (v.type == TypeClass::Date) {
                const QString from = !v.castType.isEmpty() ? v.castType : v.column ? v.column->declaredType : QString();
                const QString fromBase = from.section(QLatin1Char('('), 0, 0).trimmed().toLower();
                const bool ticks = keepsTicks(from) && !isTimeType(from);
                // A date or a datetime2 made a datetime keeps 1/300 s from 1753 on (242 beyond its range).
                if (typeName.section(QLatin1Char('('), 0, 0)
                            .trimmed()
                            .compare(QLatin1String("datetime"), Qt::CaseInsensitive)
                        == 0
                    && (fromBase == QLatin1String("date") || fromBase == QLatin1String("datetime2")))
                    return QStringLiteral("CAST(ss_daterange(ss_dtround(CAST(%1 AS timestamp)), %2, 'datetime') AS "
                                          "timestamp(3))")
                        .arg(v.sql, sqlQuote(fromBase));
                // A value kept to the tick made a datetime2(n) is rounded to its n digits.
                if (ticks && fractionDigitsOf(typeName) >= 0)
                    return QStringLiteral("CAST(ss_fromdt7(%1, %2) AS %3)")
                        .arg(v.sql)
                        .arg(fractionDigitsOf(typeName))
                        .arg(pgType);
                return QStringLiteral("CAST(%1 AS %2)").arg(v.sql, pgType);
            }
            if (fractionDigitsOf(typeName) >= 0 && style.isEmpty()) {
                // datetime2(n): the text's fraction kept to n digits (six at most here).
                return QStringLiteral("CAST(%1 AS %2)").arg(toDatetime2(v.sql, typeName), pgType);
            }
            if (pgType == QLatin1String("date") && style.isEmpty()) // years 1-9999, not a datetime's
                return QStringLiteral("CAST(ss_todatetime2(%1, 6) AS date)").arg(v.sql);
            {
                // A text with a style is read in the style's order, not the session's.
                const QString read = style.isEmpty() || v.type != TypeClass::Text
                    ? QStringLiteral("ss_todate(%1)").arg(v.sql)
                    : QStringLiteral("ss_todate(%1, %2)").arg(v.sql, style);
                return pgType == QLatin1String("timestamp(3)") ? read
                                                               : QStringLiteral("CAST(%1 AS %2)").arg(read, pgType);
            }
        case TypeClass::Bit:
            if (v.type == TypeClass::Text || v.literal == Value::Literal::String)
                return QStringLiteral("ss_tobit(%1)").arg(v.sql);
            return QStringLiteral("CAST(CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN 1 ELSE 0 END AS smallint)")
                .arg(operand(v, prec::Relational));
        case TypeClass::Money:
            // A text may carry a currency sign and thousands' commas, which numeric refuses.
            if ((v.type == TypeClass::Text && v.literal != Value::Literal::String)
                || (v.literal == Value::Literal::String
                    && std::any_of(v.literalText.cbegin(), v.literalText.cend(), [](QChar c) {
                           return c == QLatin1Char(',') || c == QLatin1Char('$') || c == QChar(0x20AC)
                               || c == QChar(0xA3) || c == QChar(0xA5);
                       })))
                return QStringLiteral("CAST(ss_moneytext(%1) AS %2)").arg(v.sql, pgType);
            return QStringLiteral("CAST(%1 AS %2)").arg(v.sql, pgType);
        default: return QStringLiteral("CAST(%1 AS %2)").arg(v.sql, pgType);
        }
    }
    QString convertible(const Value& v, const QString&, const QString&, const QString& conversion) const override
    {
        // The conversion runs on the value, passed with its type, in a block that
        // catches a value that does not convert (PostgresPreamble.cpp).
        return QStringLiteral("ss_convertible(CAST(%1 AS %2), %3)").arg(v.sql, valueType(v), sqlQuote(conversion));
    }
    QString triedValue(const Value& v) const override
    {
        return QStringLiteral("ss_unfolded(CAST(%1 AS %2))").arg(v.sql, valueType(v));
    }
    // The server's type of a value, for a function that takes any.
    QString valueType(const Value& v) const
    {
        const QString declared = !v.castType.isEmpty() ? v.castType : v.column ? v.column->declaredType : QString();
        QString type = declared.isEmpty() ? QString() : columnType(declared);
        if (type.isEmpty()) {
            switch (v.type) {
            case TypeClass::Integer: type = v.bigint ? QStringLiteral("bigint") : QStringLiteral("integer"); break;
            case TypeClass::Real:
                type = v.floating ? QStringLiteral("double precision") : QStringLiteral("numeric");
                break;
            case TypeClass::Money: type = QStringLiteral("numeric"); break;
            case TypeClass::Date: type = QStringLiteral("timestamp"); break;
            case TypeClass::Bit: type = QStringLiteral("smallint"); break;
            case TypeClass::Binary: type = QStringLiteral("bytea"); break;
            default: type = QStringLiteral("text"); break;
            }
        }
        return type;
    }
    QString divide(const Value& a, const Value& b, bool modulo, bool) const override
    {
        // int / int is cut toward zero and a zero divisor fails (22012), as on SQL Server.
        return QStringLiteral("%1 %2 %3")
            .arg(operand(a, prec::Multiplicative), modulo ? QStringLiteral("%") : QStringLiteral("/"),
                 operand(b, prec::Multiplicative + 1));
    }
    QString plusUnknown(const Value& a, const Value& b) const override
    {
        return QStringLiteral("(%1 + %2)").arg(operand(a, prec::Additive), operand(b, prec::Additive + 1));
    }
    QString variable(const QString& name) const override
    {
        if (name == QLatin1String("@@IDENTITY"))
            return QStringLiteral("ss_identity()");
        if (name == QLatin1String("@@VERSION"))
            return QStringLiteral("version()");
        if (name == QLatin1String("@@DBTS")) // the last rowversion given (PostgresTypes.cpp)
            return QStringLiteral("(SELECT int8send(CASE WHEN is_called THEN last_value ELSE 0 END) FROM "
                                  "ss_rowversion_sequence)");
        if (name == QLatin1String("@@TRANCOUNT")) // set by the engine for its transaction
            return QStringLiteral(
                "CAST(coalesce(nullif(current_setting('zelto.trancount', true), ''), '0') AS integer)");
        if (name == QLatin1String("@@ERROR"))
            return QStringLiteral("0");
        return {};
    }
    QString sumOfInts(const QString& call, bool bigint) const override
    {
        // PostgreSQL sums a bigint into a numeric.
        return QStringLiteral("CAST(%1 AS %2)")
            .arg(call, bigint ? QStringLiteral("bigint") : QStringLiteral("integer"));
    }
    QString avgOfInts(const QString& call) const override
    {
        return QStringLiteral("CAST(trunc(%1) AS integer)").arg(call);
    }
    QString exactAggregate(const QString& function, const QString& arguments, int scale) const override
    {
        // AVG of decimals is their sum over their count cut to its scale, as
        // SQL Server divides: numeric's own quotient keeps too few digits of a
        // wide sum and rounds the last one. div() cuts a whole quotient.
        if (function != QLatin1String("AVG") || scale < 0)
            return {};
        if (scale == 0)
            return QStringLiteral("div(sum(%1), count(%1))").arg(arguments);
        return QStringLiteral("(div(sum(%1) * 1%2, count(%1)) * 0.%3)")
            .arg(arguments, QString(scale, QLatin1Char('0')), QString(scale - 1, QLatin1Char('0')) + QLatin1Char('1'));
    }

private:
    static DialectTraits traits()
    {
        // A varchar(n) refuses a longer text itself, dropping excess trailing
        // blanks as SQL Server does; a view over one table is updatable by
        // itself; a scalar subquery's second row is refused by PostgreSQL
        // itself (21000).
        return {
            .textCollation = QStringLiteral("ss_ci"),
            .trimsComparedLiterals = true,
            .storesTextsTrimmed = true,
            .ordersDistinctBySelectList = true,
            // PostgreSQL sorts NULL as the highest value.
            .nullsAscending = QStringLiteral(" NULLS FIRST"),
            .nullsDescending = QStringLiteral(" NULLS LAST"),
            .rowId = QStringLiteral("ctid"),
            // PostgreSQL's own name for a value it cannot name, which the
            // engine reads back as SQL Server's "" (PostgreSQL refuses "" itself).
            .unnamedColumnAlias = QStringLiteral("\"?column?\""),
            .convertsNumbersForText = true,
        };
    }

    QString numberType(const QString& typeName) const
    {
        const QString t = columnType(typeName);
        // Texts are read into the domain's base type; the column checks the rest.
        if (t == QLatin1String("ss_bit") || t == QLatin1String("ss_tinyint"))
            return QStringLiteral("smallint");
        if (t == QLatin1String("ss_money"))
            return QStringLiteral("numeric(19,4)");
        if (t == QLatin1String("ss_smallmoney"))
            return QStringLiteral("numeric(10,4)");
        return t;
    }
};

} // namespace

QString sqlServerTypeOfPostgres(const QString& dataType, const QString& domainName, int length, int precision,
                                int scale, int datetimePrecision)
{
    // ss_time0 .. ss_time7: time(n).
    if (domainName.startsWith(QLatin1String("ss_time"), Qt::CaseInsensitive) && domainName.size() == 8
        && domainName.at(7).isDigit())
        return QStringLiteral("time(%1)").arg(domainName.at(7));
    static const QHash<QString, QString> domains = {{QStringLiteral("ss_datetime2"), QStringLiteral("datetime2")},
                                                    {QStringLiteral("ss_bit"), QStringLiteral("bit")},
                                                    {QStringLiteral("ss_tinyint"), QStringLiteral("tinyint")},
                                                    {QStringLiteral("ss_money"), QStringLiteral("money")},
                                                    {QStringLiteral("ss_smallmoney"), QStringLiteral("smallmoney")}};
    const auto domain = domains.constFind(domainName.toLower());
    if (domain != domains.constEnd())
        return *domain;
    const QString t = dataType.toLower();
    if (t == QLatin1String("character varying"))
        return length > 0 ? QStringLiteral("varchar(%1)").arg(length) : QStringLiteral("varchar(max)");
    if (t == QLatin1String("character"))
        return QStringLiteral("char(%1)").arg(length > 0 ? length : 1);
    if (t == QLatin1String("numeric"))
        return precision > 0 ? QStringLiteral("decimal(%1,%2)").arg(precision).arg(qMax(scale, 0))
                             : QStringLiteral("decimal(18,0)");
    // time(n) keeps its n digits (six at most here).
    if (t == QLatin1String("time without time zone"))
        return datetimePrecision >= 0 && datetimePrecision < 6 ? QStringLiteral("time(%1)").arg(datetimePrecision)
                                                               : QStringLiteral("time");
    if (t.startsWith(QLatin1String("timestamp")))
        return datetimePrecision == 0 ? QStringLiteral("smalldatetime")
            : datetimePrecision == 3  ? QStringLiteral("datetime")
                                      : QStringLiteral("datetime2");
    static const QHash<QString, QString> types = {{QStringLiteral("text"), QStringLiteral("text")},
                                                  {QStringLiteral("integer"), QStringLiteral("int")},
                                                  {QStringLiteral("smallint"), QStringLiteral("smallint")},
                                                  {QStringLiteral("bigint"), QStringLiteral("bigint")},
                                                  {QStringLiteral("double precision"), QStringLiteral("float")},
                                                  {QStringLiteral("real"), QStringLiteral("real")},
                                                  {QStringLiteral("date"), QStringLiteral("date")},

                                                  {QStringLiteral("bytea"), QStringLiteral("image")},
                                                  {QStringLiteral("boolean"), QStringLiteral("bit")},
                                                  {QStringLiteral("uuid"), QStringLiteral("uniqueidentifier")}};
    return types.value(t, dataType);
}

const Dialect& postgresDialect()
{
    static const PostgresDialect d;
    return d;
}

} // namespace tsql
