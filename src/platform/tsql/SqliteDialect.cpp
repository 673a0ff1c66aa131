#include "platform/tsql/Dialect.h"

#include "platform/tsql/Generator.h"

// The embedded engine: SQLite keeps SQL Server's type names, and the SQL
// Server functions, the collation SSCI and the range checks are compiled
// into the engine (src/platform/sqlite).
namespace tsql {

namespace {

class SqliteDialect final : public Dialect {
public:
    SqliteDialect() : Dialect(Target::Sqlite, traits()) { }

    QString quote(const QString& name) const override { return sqliteQuoteName(name); }

    QString fixedSizeText(const QString& sql, int size) const override
    {
        return QStringLiteral("ss_pad(%1, %2)").arg(sql).arg(size);
    }

    QString columnType(const QString& sqlServerType) const override
    {
        // SQLite takes only numbers in a type's parentheses: varchar(max) is
        // written quoted, and read back as written.
        if (sqlServerType.contains(QLatin1String("(max)"), Qt::CaseInsensitive))
            return QLatin1Char('"') + sqlServerType + QLatin1Char('"');
        return sqlServerType;
    }
    QString computedColumn(const QString& quotedName, const QString& sqlServerType, const QString& value,
                           bool persisted) const override
    {
        // SQLite's generated column, under SQL Server's type name.
        return QStringLiteral("%1 %2 AS (%3)%4")
            .arg(quotedName, columnType(sqlServerType), value,
                 persisted ? QStringLiteral(" STORED") : QStringLiteral(" VIRTUAL"));
    }
    QString identityColumn(const QString& quotedName, bool, qint64 seed, qint64 increment) const override
    {
        // SQLite numbers rows itself only through an INTEGER PRIMARY KEY,
        // from 1 by 1; another seed or increment is kept in a mark that the
        // catalogue reads back (SchemaCatalog), and the INSERT gives those
        // values itself (ss_identity_next).
        QString sql = quotedName + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        if (seed != 1 || increment != 1)
            sql += QStringLiteral(" /*ss_identity(%1,%2)*/").arg(seed).arg(increment);
        return sql;
    }
    QString dropConstraint(const QString&, const QString& name) const override
    {
        return QStringLiteral("DROP INDEX IF EXISTS %1").arg(name);
    }

    QString checkRange(int check, const QString& sql) const override
    {
        switch (Value::Check(check)) {
        case Value::Check::None: return sql;
        case Value::Check::Int: return QStringLiteral("ss_int(%1)").arg(sql);
        case Value::Check::BigInt: return QStringLiteral("ss_bigint(%1)").arg(sql);
        case Value::Check::Money: return QStringLiteral("ss_money(%1)").arg(sql);
        case Value::Check::SmallInt: return QStringLiteral("ss_smallint_result(%1)").arg(sql);
        case Value::Check::TinyInt: return QStringLiteral("ss_tinyint_result(%1)").arg(sql);
        case Value::Check::Float: return QStringLiteral("ss_float_result(%1)").arg(sql);
        case Value::Check::MoneyQuotient: return QStringLiteral("ss_money_quotient(%1)").arg(sql);
        }
        return sql;
    }
    QString absOfInteger(const QString& argument, int check, const QString& call) const override
    {
        // PostgreSQL's abs fails by itself; SQLite's gives the positive.
        if (Value::Check(check) == Value::Check::Int)
            return QStringLiteral("ss_abs_int(%1)").arg(argument);
        if (Value::Check(check) == Value::Check::SmallInt)
            return QStringLiteral("ss_abs_smallint(%1)").arg(argument);
        return call;
    }
    QString fit(const StoredNumber& to, const Value& v) const override
    {
        if (to.kind == StoredNumber::Kind::BigInt && v.literal == Value::Literal::Number
            && v.type == TypeClass::Integer) {
            // SQLite reads digits beyond a bigint as the nearest double, which
            // may be the bigint's own end.
            bool whole = false;
            v.literalText.toLongLong(&whole);
            if (!whole)
                return QStringLiteral("ss_overflow('bigint')");
        }
        return fitFunction(to) + QLatin1Char('(') + v.sql + QLatin1Char(')');
    }
    QString textToNumber(const QString& sql, const QString& typeName) const override
    {
        return QStringLiteral("ss_tonum(%1, %2)").arg(sql, sqlQuote(typeName));
    }
    QString dateToText(const QString& sql, const QString& typeName, const QString& style, int digits) const override
    {
        if (digits >= 0)
            return QStringLiteral("ss_convert(%1, %2, %3, %4)")
                .arg(sqlQuote(typeName), sql, style.isEmpty() ? QStringLiteral("121") : style)
                .arg(digits);
        return QStringLiteral("ss_convert(%1, %2%3)")
            .arg(sqlQuote(typeName), sql, style.isEmpty() ? QString() : QStringLiteral(", ") + style);
    }
    // A time column is kept as its moment on 1900-01-01; a time made by a
    // CAST is its clock reading until then.
    QString timeAsMoment(const QString& sql) const override { return QStringLiteral("ss_todatetime2(%1, 7)").arg(sql); }
    QString intoFineDateColumn(const QString& sql, const QString& columnType, const QString&) const override
    {
        return toDatetime2(sql, columnType);
    }
    QString timeToText(const QString& sql, const QString& textType, int digits) const override
    {
        // Its clock reading: a column keeps the moment on 1900-01-01, a CAST
        // the clock reading itself; both are made the moment first.
        return QStringLiteral("ss_cast(substr(ss_convert('varchar(40)', %1, 121, %2), 12), %3, 'text')")
            .arg(timeAsMoment(sql))
            .arg(digits)
            .arg(sqlQuote(textType));
    }
    QString numberToText(const QString& sql, const QString& textType, const QString& numberType,
                         const QString& style) const override
    {
        return QStringLiteral("ss_numtext(%1, %2, %3, %4)")
            .arg(sql, sqlQuote(numberType), style.isEmpty() ? QStringLiteral("0") : style, sqlQuote(textType));
    }
    QString convert(const Value& v, const QString& typeName, const QString& style, bool isConvert) const override
    {
        // A text made a text stays as it reads, even when it looks like a stored date.
        if (v.type == TypeClass::Text && typeClassOf(typeName) == TypeClass::Text && !isGuidType(typeName))
            return QStringLiteral("ss_cast(%1, %2, 'text')").arg(v.sql, sqlQuote(typeName));
        if (isConvert)
            return dateToText(v.sql, typeName, style, -1);
        return QStringLiteral("ss_cast(%1, %2)").arg(v.sql, sqlQuote(typeName));
    }
    QString convertible(const Value& v, const QString& typeName, const QString& style, const QString&) const override
    {
        // The file's conversion functions run as a trial (SqlServerConvertFunctions.cpp).
        return QStringLiteral("ss_convertible(%1, %2%3)")
            .arg(sqlQuote(typeName), v.sql, style.isEmpty() ? QString() : QStringLiteral(", ") + style);
    }
    QString triedValue(const Value& v) const override { return v.sql; }
    QString divide(const Value& a, const Value& b, bool modulo, bool exact) const override
    {
        if (exact)
            return QStringLiteral("ss_fdiv(%1, %2)").arg(a.sql, b.sql);
        return QStringLiteral("%1(%2, %3)")
            .arg(modulo ? QLatin1String("ss_mod") : QLatin1String("ss_div"), a.sql, b.sql);
    }
    QString dateAddInRange(const QString& call, const QString& baseType) const override
    {
        // A fourth argument names the date's type: its range, and for a
        // datetime its 1/300 s steps (without it, a datetime's range alone).
        if (!call.startsWith(QLatin1String("ss_dateadd(")) || !call.endsWith(QLatin1Char(')')))
            return call;
        return call.left(call.size() - 1) + QStringLiteral(", %1)").arg(sqlQuote(baseType));
    }
    QString plusUnknown(const Value& a, const Value& b) const override
    {
        return QStringLiteral("ss_add(%1, %2)").arg(a.sql, b.sql);
    }
    QString variable(const QString& name) const override
    {
        if (name == QLatin1String("@@IDENTITY"))
            return QStringLiteral("last_insert_rowid()");
        if (name == QLatin1String("@@VERSION"))
            return QStringLiteral("('SQLite ' || sqlite_version())");
        if (name == QLatin1String("@@ROWCOUNT"))
            return QStringLiteral("changes()");
        if (name == QLatin1String("@@DBTS"))
            return QStringLiteral("ss_dbts()");
        if (name == QLatin1String("@@TRANCOUNT"))
            return QStringLiteral("ss_trancount()");
        if (name == QLatin1String("@@ERROR"))
            return QStringLiteral("0");
        return {};
    }

    // The file keeps a decimal of more digits than a double holds in a form
    // of its own (src/platform/sqlite/StoredDecimal.h): its arithmetic,
    // comparisons, order and aggregates go through functions that read both forms.
    QString exactLiteral(const QString& text) const override
    {
        int significant = 0;
        bool leading = true;
        for (const QChar c : text) {
            if (!c.isDigit() || (leading && c == QLatin1Char('0')))
                continue;
            leading = false;
            ++significant;
        }
        // 15 digits always read back from a double.
        if (significant <= 15)
            return text;
        return QStringLiteral("ss_number('%1')").arg(text);
    }
    QString exactArithmetic(const QString& op, const QString& a, const QString& b, int scale) const override
    {
        const char* name = op == QLatin1String("+") ? "ss_dadd" : op == QLatin1String("-") ? "ss_dsub" : "ss_dmul";
        return QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(name), a, b).arg(scale);
    }
    QString exactDivision(const QString& a, const QString& b, int scale) const override
    {
        return QStringLiteral("ss_ddiv(%1, %2, %3)").arg(a, b).arg(scale);
    }
    QString exactNegation(const QString& a) const override { return QStringLiteral("ss_dneg(%1)").arg(a); }
    QString exactComparison(const QString& op, const QString& a, const QString& b) const override
    {
        return QStringLiteral("ss_dcmp(%1, %2) %3 0").arg(a, b, op);
    }
    QString exactOrderTerm(const QString& sql) const override { return QStringLiteral("ss_numkey(%1)").arg(sql); }
    QString exactAggregate(const QString& function, const QString& arguments, int scale) const override
    {
        if (function == QLatin1String("SUM"))
            return QStringLiteral("ss_dsum(%1)").arg(arguments);
        if (function == QLatin1String("MIN"))
            return QStringLiteral("ss_dmin(%1)").arg(arguments);
        if (function == QLatin1String("MAX"))
            return QStringLiteral("ss_dmax(%1)").arg(arguments);
        if (function == QLatin1String("AVG"))
            return QStringLiteral("ss_davg%1(%2)").arg(scale >= 0 ? QString::number(scale) : QString(), arguments);
        return {};
    }

    QString sumOfInts(const QString& call, bool bigint) const override
    {
        // SQLite's own SUM fails beyond a bigint.
        return bigint ? call : QStringLiteral("ss_int(%1)").arg(call);
    }
    QString avgOfInts(const QString& call) const override { return QStringLiteral("CAST(%1 AS INTEGER)").arg(call); }

private:
    static DialectTraits traits()
    {
        return {
            .textCollation = QStringLiteral("SSCI"),
            .identityIsRowKey = true,
            .checksTextSizes = true,
            .viewsNeedTriggers = true,
            .rowId = QStringLiteral("rowid"),
            .divisionIsCall = true,
            .checksSingleRow = true,
            .unnamedColumnAlias = QStringLiteral("\"\""),
            .runsDerivedTablesApart = true,
            .addsOnlyVirtualComputedColumns = true,
        };
    }
};

} // namespace

const Dialect& sqliteDialect()
{
    static const SqliteDialect d;
    return d;
}

} // namespace tsql
