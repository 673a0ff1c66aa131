#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Syntax tree of the SQL Server statements the translator accepts.
namespace tsql::ast {

struct Select;
struct Expr;
struct TableRef;
using ExprPtr = std::unique_ptr<Expr>;
using SelectPtr = std::unique_ptr<Select>;
using TableRefPtr = std::unique_ptr<TableRef>;

struct Expr {
    enum class Kind {
        Number,
        String,
        Null,
        Date,
        Column,
        Star,
        Variable,
        Negate,
        BitNot,
        Binary,
        Compare,
        And,
        Or,
        Not,
        Function,
        Cast,
        Convert,
        Case,
        Subquery,
        Exists,
        In,
        Between,
        Like,
        IsNull
    };
    Kind kind = Kind::Null;
    QString text;            // literal value, operator, function or column name
    QString qualifier;       // Column and Star: the table or alias before the dot
    QString typeName;        // Cast and Convert: the target type as written
    QString aliasType;       // Cast and Convert: a type none of the system's, as written: the database's alias type
    bool negated = false;    // NOT IN, NOT BETWEEN, NOT LIKE, IS NOT NULL, NOT EXISTS
    bool distinct = false;   // aggregate over DISTINCT values
    bool hasOperand = false; // CASE x WHEN ...
    bool hasElse = false;
    bool national = false; // String: written N'...' (nvarchar)
    bool trial = false;    // Cast and Convert: TRY_CAST, TRY_CONVERT (NULL where the value does not convert)
    std::vector<ExprPtr> args;
    SelectPtr query; // Subquery, Exists, In (SELECT ...)
    // Function ... OVER ([PARTITION BY ...] [ORDER BY ...] [ROWS | RANGE ...]): a window function.
    bool over = false;
    std::vector<ExprPtr> partitionBy;
    std::vector<ExprPtr> windowOrder;
    std::vector<bool> windowDescending;
    QString frame;            // "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW", as both targets write it
    bool withinGroup = false; // STRING_AGG(...) WITHIN GROUP (ORDER BY ...): windowOrder is the order of the values
    int pos = 0;

    Expr() = default;
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;
    ~Expr();
};

struct SelectItem {
    ExprPtr expr;
    QString alias;
};

struct TableRef {
    enum class Kind { Named, Derived, Join };
    Kind kind = Kind::Named;
    QString name;   // Named: the object name without owner prefix
    QString schema; // Named: the owner or schema written before it (sys, INFORMATION_SCHEMA, dbo), else empty
    QString alias;
    SelectPtr query;  // Derived
    QString joinType; // Join: INNER, LEFT, RIGHT, FULL, CROSS
    TableRefPtr left, right;
    ExprPtr on;
    int pos = 0;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

// WITH name [(columns)] AS (query): a common table expression, read by the
// statement after it and by the common tables after it; recursive when its
// query reads its own name.
struct CommonTable {
    QString name;
    QStringList columns; // as written, empty when none
    SelectPtr query;
};

struct Select {
    std::vector<CommonTable> with; // the statement's common tables (outermost query only)
    int maxRecursion = -1;         // OPTION (MAXRECURSION n); -1 when not written
    bool distinct = false;
    ExprPtr top;
    bool topPercent = false; // TOP (n) PERCENT: n per cent of the rows, rounded up
    bool withTies = false;   // TOP ... WITH TIES: the rows tied with the last one too
    ExprPtr offset;          // rows passed over: before TOP's (written by rewrites), or ORDER BY ... OFFSET n ROWS
    ExprPtr fetch;           // ORDER BY ... OFFSET n ROWS FETCH NEXT m ROWS ONLY: m
    std::vector<SelectItem> items;
    QString into;                  // SELECT ... INTO name
    std::vector<TableRefPtr> from; // comma-separated sources
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    bool rollup = false; // GROUP BY ... WITH ROLLUP
    ExprPtr having;
    std::vector<std::pair<bool, SelectPtr>> unions; // (ALL, member)
    std::vector<OrderItem> orderBy;                 // of the whole statement
};

struct Insert {
    QString table;
    QStringList columns;
    std::vector<std::vector<ExprPtr>> rows; // a null value: DEFAULT
    SelectPtr select;
    bool defaultValues = false;
};

struct Assignment {
    QString column;
    ExprPtr value;
};

struct Update {
    QString target;
    std::vector<Assignment> sets;
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct Delete {
    QString target;
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct ColumnDef {
    QString name;
    QString typeName;  // e.g. "varchar(30)", as written without blanks
    QString baseType;  // "varchar"
    QString aliasType; // a type that is none of the system's, as written: the database's alias type
    int size = 0;      // text size, 0 when none or max
    bool identity = false;
    qint64 identitySeed = 1; // IDENTITY(seed, increment)
    qint64 identityIncrement = 1;
    std::optional<bool> nullable;
    ExprPtr defaultValue;
    QString defaultName;
    bool primaryKey = false;
    bool unique = false;
    QString keyName;
    ExprPtr check;
    QString checkName;
    QString references;    // REFERENCES table(col)
    QString referenceName; // CONSTRAINT name REFERENCES ...: the key's name
    QStringList referenceColumns;
    QString referenceActions; // " ON DELETE CASCADE ON UPDATE NO ACTION", as both engines write it; empty for none
    ExprPtr computed;         // [Total] AS ([Amount]-[Discount]): the value, computed from the row
    bool persisted = false;   // ... PERSISTED: kept with the row
};

struct TableConstraint {
    enum class Kind { PrimaryKey, Unique, Check, ForeignKey, Default };
    Kind kind = Kind::PrimaryKey;
    QString name;
    QStringList columns;
    ExprPtr check;
    QString references;
    QStringList referenceColumns;
    QString referenceActions; // as in ColumnDef
};

struct CreateTable {
    QString name;
    QString aliasType; // CREATE TYPE / sp_addtype: the type it keeps, as named
    std::vector<ColumnDef> columns;
    std::vector<TableConstraint> constraints;
};

struct CreateView {
    QString name;
    SelectPtr select;
    bool replace = false;   // CREATE OR ALTER VIEW, ALTER VIEW: the view already there is replaced
    bool mustExist = false; // ALTER VIEW: refused when there is none
};

struct CreateIndex {
    bool unique = false;
    QString name;
    QString table;
    QStringList columns;
    std::vector<bool> descending;
    ExprPtr filter;      // CREATE INDEX ... WHERE: the rows it holds (a filtered index)
    int columnstore = 0; // COLUMNSTORE: 1 nonclustered, 2 clustered (no columns: it holds no rows here)
};

struct Drop {
    QString what; // TABLE, VIEW, INDEX
    QStringList names;
    QStringList tables; // INDEX: the table of each name (T.name, name ON T), empty when not written
    bool types = false; // DROP TYPE: names are the tables that keep them
    bool ifExists = false;
};

struct AlterAdd {
    QString table;
    std::vector<ColumnDef> columns;
    std::vector<TableConstraint> constraints;
    bool nocheck = false; // WITH NOCHECK: rows already there are not checked
};

// ALTER TABLE t [WITH CHECK | WITH NOCHECK] { CHECK | NOCHECK } CONSTRAINT { ALL | name, ... }
struct ConstraintSwitch {
    QString table;
    QStringList names;     // empty: ALL (every FOREIGN KEY and CHECK of the table)
    bool enable = false;   // CHECK CONSTRAINT
    bool validate = false; // WITH CHECK CHECK CONSTRAINT: the rows already there are checked
};

struct AlterDrop {
    QString table;
    QStringList columns;     // DROP COLUMN
    QStringList constraints; // DROP CONSTRAINT
};

// A long chain (a OR b OR c ..., 1 + 1 + ...) is a deep tree on its left
// side: its left operands are unlinked and freed one after another, not
// recursively (what else a node holds is only as deep as the nesting limit).
inline Expr::~Expr()
{
    if (args.empty())
        return;
    ExprPtr next = std::move(args[0]);
    while (next && !next->args.empty()) {
        ExprPtr left = std::move(next->args[0]);
        next = std::move(left);
    }
}

// Whether a value or a condition, or anything under it, holds a subquery;
// a long chain is walked without recursion.
inline bool holdsQuery(const Expr& e)
{
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->query)
            return true;
        for (const ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
    }
    return false;
}

} // namespace tsql::ast
