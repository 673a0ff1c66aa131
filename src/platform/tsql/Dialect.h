#pragma once

#include "platform/tsql/Names.h"
#include "platform/tsql/Translator.h"

#include <QString>
#include <QStringList>

// What differs between the databases the translator writes for. The
// generator walks one tree and writes one text; where the targets part, it
// reads the dialect: its constants (a traits table per target), the
// function table (one form per target, Functions.cpp), and methods for the
// irregular cases only (names, column types, casts, LIKE, range checks).
// Each generator is handed its dialect; there is no other way to reach it.
namespace tsql {

struct Value;
struct FunctionRule;

// The constants of one target.
struct DialectTraits {
    // The collation every text column and text expression compares by.
    QString textCollation{};
    // Whether a text literal compared with a text column loses its trailing
    // blanks here (the column's own comparison does not ignore them).
    bool trimsComparedLiterals = false;
    // Whether text columns hold their values without trailing blanks, which
    // is how their comparison comes to ignore them.
    bool storesTextsTrimmed = false;
    // Whether ORDER BY of a DISTINCT query must repeat a select-list value
    // exactly (a collation of its own would make it another value).
    bool ordersDistinctBySelectList = false;
    // What an ORDER BY term (and an index column) adds so that NULL sorts
    // before every value ascending and after every value descending, as on
    // SQL Server; empty where the target sorts them so by itself.
    QString nullsAscending{};
    QString nullsDescending{};
    // Whether the identity column is the table's row key, so another
    // primary key is written as a unique constraint (SQLite's rowid).
    bool identityIsRowKey = false;
    // Whether declared text sizes need a CHECK of their own.
    bool checksTextSizes = false;
    // Whether a view over one table needs triggers to take writes.
    bool viewsNeedTriggers = false;
    // The hidden column that names one row of a table ("rowid", "ctid").
    QString rowId{};
    // Whether divide() writes a function call (else an operator of its own binding).
    bool divisionIsCall = false;
    // Whether a scalar subquery giving a second row must be refused by the
    // statement (false: the target refuses it itself).
    bool checksSingleRow = false;
    // The alias of a result column SQL Server leaves unnamed; empty for none.
    QString unnamedColumnAlias{};
    // Whether a number given to a text function (RTRIM(123)) must be made a
    // text first: SQL Server converts it by itself.
    bool convertsNumbersForText = false;
    // Whether an ordered, limited derived table is run apart, every row it
    // gives copied across to the query around it (SQLite's co-routine), so
    // the data sheet's page query is better written as one query.
    bool runsDerivedTablesApart = false;
    // Whether ALTER TABLE adds a computed column only as one computed on
    // reading, never kept with the row (SQLite).
    bool addsOnlyVirtualComputedColumns = false;
};

class Dialect {
public:
    virtual ~Dialect() = default;

    Target target() const { return m_target; }
    const DialectTraits& traits() const { return m_traits; }

    // ---- names
    // A name as the target reads it.
    virtual QString quote(const QString& name) const = 0;

    // ---- texts
    // A text written into a char(n) or nchar(n) column, which holds it
    // padded with blanks to n; the text itself where the column pads it.
    virtual QString fixedSizeText(const QString& sql, int /*size*/) const { return sql; }
    // The traits, by name (see DialectTraits).
    const QString& textCollation() const { return m_traits.textCollation; }
    bool trimsComparedLiterals() const { return m_traits.trimsComparedLiterals; }
    bool storesTextsTrimmed() const { return m_traits.storesTextsTrimmed; }
    bool ordersDistinctBySelectList() const { return m_traits.ordersDistinctBySelectList; }
    const QString& nullsPlacement(bool descending) const
    {
        return descending ? m_traits.nullsDescending : m_traits.nullsAscending;
    }
    // A text compared with the start of another, LEFT(a, LEN(b)) = b, when
    // b is no constant: as the target's planner should weigh it.
    virtual QString startComparison(const QString& comparison) const { return comparison; }
    // x LIKE pattern [ESCAPE e] for a text operand.
    virtual QString like(const Value& x, const Value& pattern, const QString& escape, bool negated) const;

    // ---- types
    // The column type for a SQL Server type name ("money" -> ...).
    virtual QString columnType(const QString& sqlServerType) const = 0;
    // A computed column (name already quoted): its type as SQL Server names
    // it, its value in the target's text, whether it is kept with the row.
    virtual QString computedColumn(const QString& quotedName, const QString& sqlServerType, const QString& value,
                                   bool persisted) const = 0;
    // The whole definition of an IDENTITY(seed, increment) column (name
    // already quoted).
    virtual QString identityColumn(const QString& quotedName, bool primaryKey, qint64 seed, qint64 increment) const = 0;
    bool identityIsRowKey() const { return m_traits.identityIsRowKey; }
    bool checksTextSizes() const { return m_traits.checksTextSizes; }
    bool viewsNeedTriggers() const { return m_traits.viewsNeedTriggers; }
    bool addsStoredComputedColumns() const { return !m_traits.addsOnlyVirtualComputedColumns; }
    const QString& rowId() const { return m_traits.rowId; }
    // The statement that keeps a column's declared SQL Server type where the
    // target's column type cannot say it (nvarchar, varbinary(16)); empty
    // when none is needed.
    virtual QString keepDeclaredType(const QString& /*table*/, const QString& /*column*/, const QString& /*type*/) const
    {
        return {};
    }
    // The same for a view's column, whose type the target takes from the
    // column's expression (PostgreSQL's numeric of a decimal expression has
    // no precision or scale).
    virtual QString keepViewColumnType(const QString& /*view*/, const QString& /*column*/,
                                       const QString& /*type*/) const
    {
        return {};
    }
    // DATEADD's call kept within the range of its date's type (base name:
    // date, datetime, datetime2 or smalldatetime), 517 beyond it.
    virtual QString dateAddInRange(const QString& call, const QString& /*baseType*/) const { return call; }
    // A CREATE statement that leaves an object already there as it is.
    virtual QString createIfMissing(const QString& create) const;
    // Dropping a constraint by name.
    virtual QString dropConstraint(const QString& table, const QString& name) const = 0;

    // ---- values
    // An arithmetic result checked for the range or scale SQL Server keeps.
    virtual QString checkRange(int check, const QString& sql) const = 0;
    // A value written into a number column whose range or scale it may
    // miss; the value itself when the column keeps it by itself.
    virtual QString fit(const StoredNumber& to, const Value& v) const = 0;
    // A number literal written with an exponent (1e5), which SQL Server reads as a float.
    virtual QString floatLiteral(const QString& text) const { return text; }
    // ABS of an int (check: the Value::Check of its width), whose lowest
    // value has no positive of the type; `call` is the plain call.
    virtual QString absOfInteger(const QString& /*argument*/, int /*check*/, const QString& call) const { return call; }
    // A text read as a number of the named SQL Server type.
    virtual QString textToNumber(const QString& sql, const QString& typeName) const = 0;
    // A date written as text (CONVERT's style, 0 when none); digits: the
    // fraction's digits of a datetime2(n) or time(n) value, -1 for a datetime.
    virtual QString dateToText(const QString& sql, const QString& typeName, const QString& style,
                               int digits = -1) const = 0;
    // The condition that a binary value fits in `bytes` bytes; false or a
    // raised 8152 when it does not.
    virtual QString fitsBytes(const QString& quotedColumn, int bytes) const;
    // A text or a date as the datetime2(n) or time(n) `typeName`.
    virtual QString toDatetime2(const QString& sql, const QString& typeName) const;
    // A date of the type `from`, of more digits, written into a datetime2(n)
    // column: rounded to its n digits; empty when the engine's column rounds
    // it by itself.
    virtual QString intoFineDateColumn(const QString& /*sql*/, const QString& /*columnType*/,
                                       const QString& /*from*/) const
    {
        return {};
    }
    // Whether values of the date type are kept in a form of their own, which
    // others are turned into before they are compared or stored with them
    // (PostgreSQL keeps a datetime2(7)'s 100-nanosecond tick as text).
    virtual bool keepsTicks(const QString& /*dateType*/) const { return false; }
    // A time(n) value as the moment it is on 1900-01-01, for the date
    // functions and conversions (as it is where a time is kept so).
    virtual QString timeAsMoment(const QString& sql) const { return sql; }
    // A time(n) as text without a style: 'hh:mm:ss' and its n digits.
    virtual QString timeToText(const QString& sql, const QString& textType, int digits) const = 0;
    // A number as text in CONVERT's style (empty: none) as SQL Server writes
    // it: money ("money": 0 two places, 1 with thousands separators, 2 four
    // places), float ("float": 0 six digits, 1 eight, 2 sixteen, in
    // scientific notation past them), a decimal ("decimal(3,2)") with its scale.
    virtual QString numberToText(const QString& sql, const QString& textType, const QString& numberType,
                                 const QString& style) const = 0;
    // CAST(v AS type) and CONVERT(type, v[, style]).
    virtual QString convert(const Value& v, const QString& typeName, const QString& style, bool isConvert) const = 0;
    // TRY_CAST, TRY_CONVERT and ISDATE: 1 when v converts to typeName (0 for
    // NULL), 0 when its value does not; a conversion not allowed at all still
    // fails. `conversion` is the conversion's SQL over the value "$1".
    virtual QString convertible(const Value& v, const QString& typeName, const QString& style,
                                const QString& conversion) const = 0;
    // The value a tried conversion converts once it knows it can: kept from
    // being converted before (PostgreSQL converts a constant when it plans).
    virtual QString triedValue(const Value& v) const = 0;
    // a / b and a % b (exact: either side is money or a fraction).
    virtual QString divide(const Value& a, const Value& b, bool modulo, bool exact) const = 0;
    bool divisionIsCall() const { return m_traits.divisionIsCall; }
    // a + b with types unknown to the translator.
    virtual QString plusUnknown(const Value& a, const Value& b) const = 0;
    // What a system variable (@@IDENTITY, @@ROWCOUNT) is written as; empty when unknown.
    virtual QString variable(const QString& upperName) const = 0;
    bool checksSingleRow() const { return m_traits.checksSingleRow; }
    const QString& unnamedColumnAlias() const { return m_traits.unnamedColumnAlias; }

    // ---- exact numbers: decimal and money values keep every digit (38 at
    // most). Each returns the plain form where the target keeps them so by
    // itself (an empty text: the generator writes its own operator).
    // A number literal without an exponent (sign and digits), as written.
    virtual QString exactLiteral(const QString& text) const { return text; }
    // a + b, a - b, a * b (op); scale: the result's decimals, -1 when unknown.
    virtual QString exactArithmetic(const QString& /*op*/, const QString& /*a*/, const QString& /*b*/,
                                    int /*scale*/) const
    {
        return {};
    }
    // a / b cut to `scale` decimals (a decimal or money quotient); empty
    // where the target divides exactly by itself.
    virtual QString exactDivision(const QString& /*a*/, const QString& /*b*/, int /*scale*/) const { return {}; }
    // An exact result with more decimals than its type keeps, rounded to
    // them half away from zero (where exactArithmetic wrote nothing).
    virtual QString exactRounded(const QString& sql, int /*scale*/) const { return sql; }
    // A decimal result of 38 digits within them (8115 beyond), where the engine's own number has more room.
    virtual QString decimalInRange(const QString& sql, int /*scale*/) const { return sql; }
    // -a.
    virtual QString exactNegation(const QString& /*a*/) const { return {}; }
    // a op b for <, <=, >, >= (and = or <> beside a float), as operands of a
    // relational operator.
    virtual QString exactComparison(const QString& /*op*/, const QString& /*a*/, const QString& /*b*/) const
    {
        return {};
    }
    // An ORDER BY term.
    virtual QString exactOrderTerm(const QString& sql) const { return sql; }
    // SUM, MIN, MAX or AVG (function) of `arguments` (DISTINCT included);
    // scale: AVG's decimals (-1 unknown). Empty: the plain call.
    virtual QString exactAggregate(const QString& /*function*/, const QString& /*arguments*/, int /*scale*/) const
    {
        return {};
    }

    // ---- functions
    bool convertsNumbersForText() const { return m_traits.convertsNumbersForText; }
    // A call of a SQL Server function, written as the rule's form for this
    // target gives it: `args` are its written arguments, `all` the argument
    // list already joined (with DISTINCT).
    QString call(const FunctionRule& rule, const QStringList& args, const QString& all) const;
    // SUM and AVG of ints stay ints (SUM of bigints a bigint); of money they
    // keep four decimals.
    virtual QString sumOfInts(const QString& call, bool bigint) const = 0;
    virtual QString avgOfInts(const QString& call) const = 0;

    // The dialect of a target.
    static const Dialect& of(Target target);

protected:
    Dialect(Target target, DialectTraits traits) : m_target(target), m_traits(std::move(traits)) { }

private:
    Target m_target;
    DialectTraits m_traits;
};

} // namespace tsql
