#pragma once

#include "platform/tsql/Names.h"
#include "platform/tsql/Translator.h"

#include <QString>
#include <QStringList>

// What differs between the databases the translator writes for. The
// generator walks one tree and writes one text; where the targets part, it
// asks the dialect: names, column types, the function table, and the few
// transforms a target needs (casts, LIKE, range checks). A base with the
// embedded engine's road and each target overriding only what it changes.
namespace tsql {

struct Value;

class Dialect {
public:
    virtual ~Dialect() = default;

    Target target() const { return m_target; }

    // ---- names
    // A name as the target reads it.
    virtual QString quote(const QString& name) const = 0;

    // ---- texts
    // The collation every text column and text expression compares by.
    virtual QString textCollation() const = 0;
    // Whether a text literal compared with a text column loses its trailing
    // blanks here (the column's own comparison does not ignore them).
    virtual bool trimsComparedLiterals() const { return false; }
    // Whether text columns hold their values without trailing blanks, which
    // is how their comparison comes to ignore them.
    virtual bool storesTextsTrimmed() const { return false; }
    // A text written into a char(n) or nchar(n) column, which holds it
    // padded with blanks to n; the text itself where the column pads it.
    virtual QString fixedSizeText(const QString& sql, int /*size*/) const { return sql; }
    // Whether ORDER BY of a DISTINCT query must repeat a select-list value
    // exactly (a collation of its own would make it another value).
    virtual bool ordersDistinctBySelectList() const { return false; }
    // What an ORDER BY term (and an index column) adds so that NULL sorts
    // before every value ascending and after every value descending, as on
    // SQL Server; empty where the target sorts them so by itself.
    virtual QString nullsPlacement(bool /*descending*/) const { return {}; }
    // x LIKE pattern [ESCAPE e] for a text operand.
    virtual QString like(const Value& x, const Value& pattern, const QString& escape, bool negated) const;

    // ---- types
    // The column type for a SQL Server type name ("money" -> ...).
    virtual QString columnType(const QString& sqlServerType) const = 0;
    // The whole definition of an IDENTITY column (name already quoted).
    virtual QString identityColumn(const QString& quotedName, bool primaryKey) const = 0;
    // Whether the identity column is the table's row key, so another
    // primary key is written as a unique constraint (SQLite's rowid).
    virtual bool identityIsRowKey() const = 0;
    // Whether declared text sizes need a CHECK of their own.
    virtual bool checksTextSizes() const = 0;
    // Whether a view over one table needs triggers to take writes.
    virtual bool viewsNeedTriggers() const = 0;
    // The hidden column that names one row of a table ("rowid", "ctid").
    virtual QString rowId() const = 0;
    // The statement that keeps a column's declared SQL Server type where the
    // target's column type cannot say it (nvarchar, varbinary(16)); empty
    // when none is needed.
    virtual QString keepDeclaredType(const QString& /*table*/, const QString& /*column*/, const QString& /*type*/) const
    {
        return {};
    }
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
    // A date written as text (CONVERT's style, 0 when none).
    virtual QString dateToText(const QString& sql, const QString& typeName, const QString& style) const = 0;
    // CAST(v AS type) and CONVERT(type, v[, style]).
    virtual QString convert(const Value& v, const QString& typeName, const QString& style, bool isConvert) const = 0;
    // a / b and a % b (exact: either side is money or a fraction).
    virtual QString divide(const Value& a, const Value& b, bool modulo, bool exact) const = 0;
    // Whether divide() writes a function call (else an operator of its own binding).
    virtual bool divisionIsCall() const = 0;
    // a + b with types unknown to the translator.
    virtual QString plusUnknown(const Value& a, const Value& b) const = 0;
    // What a system variable (@@IDENTITY, @@ROWCOUNT) is written as; empty when unknown.
    virtual QString variable(const QString& upperName) const = 0;
    // A scalar subquery refused when it gives a second row; empty when the
    // target refuses that itself.
    virtual bool checksSingleRow() const = 0;
    // The alias of a result column SQL Server leaves unnamed; empty for none.
    virtual QString unnamedColumnAlias() const = 0;

    // ---- functions
    // Whether a number given to a text function (RTRIM(123)) must be made a
    // text first: SQL Server converts it by itself.
    virtual bool convertsNumbersForText() const { return false; }
    // A call of a SQL Server function (upper-case name) with its written
    // arguments; `all` is the argument list already joined (with DISTINCT).
    virtual QString call(const QString& name, const QString& targetName, const QStringList& args,
                         const QString& all) const = 0;
    // SUM and AVG of ints stay ints (SUM of bigints a bigint); of money they
    // keep four decimals.
    virtual QString sumOfInts(const QString& call, bool bigint) const = 0;
    virtual QString avgOfInts(const QString& call) const = 0;

    // The dialect of a target, and the one the current translation writes.
    static const Dialect& of(Target target);
    static const Dialect& current();

    // Makes `d` the current dialect of this thread while it lives.
    class Scope {
    public:
        explicit Scope(const Dialect& d);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Dialect* m_previous;
    };

protected:
    explicit Dialect(Target target) : m_target(target) { }

private:
    Target m_target;
};

} // namespace tsql
