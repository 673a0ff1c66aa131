#pragma once

#include <functional>

#include "platform/tsql/Ast.h"
#include "platform/tsql/Dialect.h"
#include "platform/tsql/Parser.h"
#include "platform/tsql/Translator.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

// Writes the target's text for parsed statements (what differs between
// SQLite and PostgreSQL is asked of the Dialect). Knows the type of every operand
// from the catalogue, so it converts texts to dates or numbers where SQL
// Server would, and concatenates or adds as SQL Server's "+" does.
namespace tsql {

// How tightly SQLite binds the operator at the top of a written expression,
// loosest first: an operand is put in parentheses only when its operator
// binds less tightly than the place it goes into needs. PostgreSQL binds
// "||" looser than "+" where SQLite binds it tightest, but a concatenation
// is never written as an operand of arithmetic (a text there is converted by
// a call first), so the same parentheses serve both.
namespace prec {
constexpr int Or = 1, And = 2, Not = 3, Equality = 4, Relational = 5, Bitwise = 6, Additive = 7, Multiplicative = 8,
              Concat = 9, Collate = 10, Unary = 11, Atom = 12;
}

// An expression written for the target, with what is known of its type.
struct Value {
    enum class Literal { None, String, Number, Null, Date };
    // A range or scale an arithmetic result still has to be checked for
    // (int, bigint, money): checked once at the end of a chain a + b + c.
    // A smallint or tinyint result (both operands of that width) keeps its
    // own range, a float result must stay finite, and a money quotient is
    // cut to four decimals.
    enum class Check { None, Int, BigInt, Money, SmallInt, TinyInt, Float, MoneyQuotient };
    // An integer narrower than int: its arithmetic with another of its kind
    // stays that narrow (the wider of the two).
    enum class Narrow { None, SmallInt, TinyInt };
    QString sql;
    TypeClass type = TypeClass::Other;
    Literal literal = Literal::None;
    QString literalText;            // String and Number literals: the value
    const Column* column = nullptr; // a plain column reference
    bool outer = false;             // a column of an enclosing query
    int prec = prec::Atom;          // the binding of sql's top operator
    bool bigint = false;            // an integer wider than int (bigint, or a literal beyond int)
    Narrow narrow = Narrow::None;   // a smallint or tinyint value
    bool floating = false;          // a float or real (not a decimal) value
    Check pending = Check::None;
    QString castType; // the SQL Server type a CAST or CONVERT made the value (datetime2(7), decimal(3,2))
};

// A decimal or money value (not a float): one that keeps every digit.
inline bool isExactNumber(const Value& v)
{
    return v.type == TypeClass::Money || (v.type == TypeClass::Real && !v.floating);
}

// sql as an operand needing at least the binding `least`.
QString operand(const Value& v, int least);

// One source of rows in a FROM clause, with its columns when known.
struct Source {
    QString alias;     // the name the query uses for it
    QString table;     // the object name, empty for derived tables
    bool known = true; // false for temporary tables not yet described
    std::vector<Column> columns;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
    QStringList itemAliases;  // select-list names, for ORDER BY
    QStringList itemTexts;    // select-list values as written, for ORDER BY of a DISTINCT query
    QStringList binaryGroups; // binary values grouped without their trailing zero bytes (BinaryGroups.cpp)
};

class Generator {
public:
    Generator(const Catalog& catalog, const Dialect& dialect) : m_catalog(catalog), m_d(dialect) { }

    // Appends the target's statements for one parsed statement.
    void statement(const ParsedStatement& st, std::vector<Statement>& out);
    // statement() before its OPTION is noted on what it wrote.
    void statementWithOptions(const ParsedStatement& st, std::vector<Statement>& out);
    // The same, the statement's own WITH left to the caller.
    void statementWithout(const ParsedStatement& st, std::vector<Statement>& out);
    // Whether the last statement named a table made earlier in the batch
    // (SQL Server compiles such a statement only when it runs).
    bool namedTablesMadeHere() const { return m_namesMadeHere; }
    // The one table the statements so far made, as remembered (nothing when none or several).
    std::optional<Table> lastTableMade() const
    {
        if (m_created.size() != 1 || !m_created.begin().value())
            return std::nullopt;
        return *m_created.begin().value();
    }
    // SET ROWCOUNT in force when the batch begins (0: none).
    void setRowLimit(long rows) { m_rowLimit = rows; }

private:
    const Catalog& m_catalog;
    const Dialect& m_d;
    QHash<QString, std::shared_ptr<Table>> m_created;               // tables made earlier in the batch, by upper name
    QSet<QString> m_dropped;                                        // dropped earlier in the batch, by upper name
    mutable bool m_namesMadeHere = false;                           // see namedTablesMadeHere()
    mutable std::vector<std::pair<QString, int>> m_fixedWidthTexts; // see Statement::fixedWidthTexts
    long m_rowLimit = 0;                                            // SET ROWCOUNT at this point of the batch

    // Changes under SET ROWCOUNT (Changes.cpp): the rows of the target the
    // condition picks, at most the limit; a change that cannot be limited is refused.
    QString limitedRows(const QString& table, const QString& condition) const;
    void refuseUnderRowLimit() const;

    // A name as the target reads it.
    QString quoteName(const QString& name) const { return m_d.quote(name); }

    // catalogue
    const Table* findTable(const QString& name) const;
    Source sourceFor(const QString& name, const QString& alias) const;
    // 1013 when another source of the FROM clause shows the same name.
    static void refuseSameExposedName(const Scope& scope, const QString& alias);
    void remember(const QString& name, std::vector<Column> columns, bool isView);

    // expressions (Expressions.cpp)
    Value expr(const ast::Expr& e, const Scope& scope);
    Value column(const ast::Expr& e, const Scope& scope) const;
    Value binaryChain(const ast::Expr& e, const Scope& scope);
    Value binaryOp(const QString& op, Value a, Value b);
    Value logicalList(const ast::Expr& e, const Scope& scope);
    Value compare(const QString& op, Value left, Value right);
    Value conditionValue(const ast::Expr& e, const Scope& scope);
    Value function(const ast::Expr& e, const Scope& scope);
    Value caseExpr(const ast::Expr& e, const Scope& scope);
    // Window functions (WindowFunctions.cpp): " OVER (...)" of a call, and the
    // ranking and offset functions that only come with one.
    QString window(const ast::Expr& e, const Scope& scope);
    static bool isRankingFunction(const QString& upperName);
    Value rankingFunction(const ast::Expr& e, const Scope& scope);
    // STRING_AGG(value, separator) [WITHIN GROUP (ORDER BY ...)], its
    // arguments written: SQL Server refuses DISTINCT in it (102).
    QString orderedJoin(const ast::Expr& e, const QStringList& args, const Scope& scope);
    // "ORDER BY ..." of a window or of WITHIN GROUP, as an ORDER BY of a query.
    QString callOrder(const ast::Expr& e, const Scope& scope);
    // Whether a value holds a window function (outside its subqueries).
    static bool holdsWindow(const ast::Expr& e);
    // 4109 for a window function inside the arguments of an aggregate or of another.
    static void refuseNestedWindow(const ast::Expr& call);
    // REPLICATE(text, n) and SPACE(n): NULL for a negative n (RepeatedText.cpp).
    Value repeatedText(const ast::Expr& e, const Scope& scope);
    // DATEFROMPARTS(year, month, day) (DateFromParts.cpp).
    Value dateFromParts(const ast::Expr& e, const Scope& scope);
    Value endOfMonth(const ast::Expr& e, const Scope& scope);
    // FORMAT(value, format[, culture]) (FormatFunction.cpp).
    Value formatCall(const ast::Expr& e, const Scope& scope);
    // TRY_CAST and TRY_CONVERT: `conversion` of v where v converts, else NULL;
    // ISDATE(text): 1 when the text reads as a datetime (TrialConversions.cpp).
    QString tried(const Value& v, const QString& typeName, const QString& style,
                  const std::function<QString(const Value&)>& conversion) const;
    Value isDate(const ast::Expr& e, const Scope& scope);
    Value inExpr(const ast::Expr& e, const Scope& scope);
    QString condition(const ast::Expr& e, const Scope& scope);
    // A WHERE condition: an aggregate there is refused (147).
    QString whereCondition(const ast::Expr& e, const Scope& scope);

public:
    // Whether an expression holds an aggregate call (outside its subqueries).
    static bool containsAggregate(const ast::Expr& e);
    // Makes `v` fit a value of type `target` as SQL Server converts implicitly.
    Value coerce(Value v, TypeClass target, const QString& targetTypeName) const;
    // CAST / CONVERT of a value to a text type, as SQL Server writes it.
    QString asText(const Value& v, const QString& type, const QString& style, bool isConvert) const;
    // Makes two operands of a comparison comparable; adds SSCI for texts.
    void balance(Value& left, Value& right) const;
    // A value written into a column: kept in the column type's range (8115,
    // 220) and rounded to its scale, as SQL Server stores it.
    Value fitted(Value v, const Column& target) const;
    // v wrapped in what makes it a value of the column's number type.
    Value withFit(const StoredNumber& to, Value v) const;
    // A text written into a text column without its trailing blanks.
    static Value trimmedText(Value v);
    // An arithmetic result with its pending range check applied.
    Value checked(Value v) const;
    // The SQL Server type a column or a CAST gave the value; empty when unknown.
    static QString dateTypeOf(const Value& v);
    // smalldatetime keeps whole minutes: a date rounded to its nearest minute.
    static bool isSmallDatetime(const QString& typeName);
    // A date rounded to the minute, as a smalldatetime keeps it, and refused
    // outside its range (from names the type it came from, for the message).
    static QString toTheMinute(const QString& sql, const QString& from);
    static QString smalldatetimeSource(const Value& v);
    // The value's type when it is a datetime2(n) or time(n), else empty.
    static QString fineDateType(const Value& v);
    // The value's date type when the target keeps it to the tick, else empty.
    QString tickType(const Value& v) const;
    // A date value in the form of `type` when that is kept to the tick.
    Value withTicks(Value v, const QString& type) const;
    Value datetimeExactly(Value v, const QString& type) const; // DatetimeSteps.cpp
    // GROUP BY and DISTINCT of binary values blind to trailing zero bytes (BinaryGroups.cpp).
    QString bytesGroupedBy(const ast::Select& s, Scope& scope);
    QString groupMember(const QString& sql) const;

private:
    // queries (Queries.cpp)
    QString select(const ast::Select& s, const Scope* outer, std::vector<Column>* columns,
                   const std::vector<Column>* targets = nullptr);
    QString selectBody(const ast::Select& s, const Scope* outer, std::vector<Column>* columns,
                       const std::vector<Column>* targets);
    QString selectCore(const ast::Select& s, const Scope* outer, std::vector<Column>* columns,
                       const std::vector<Column>* targets, Scope& scope);
    QString fromList(const std::vector<ast::TableRefPtr>& from, Scope& scope);
    // SQL Server's rule for a grouped query's select list (8120): a value is
    // a grouping expression, an aggregate, a constant or made of those.
    void requireGrouped(const ast::Expr& e, const Scope& scope, const std::vector<ast::ExprPtr>& groups);
    // Whether two expressions are the same, names resolved (a column written
    // with or without its table is one column).
    bool sameExpression(const ast::Expr& a, const ast::Expr& b, const Scope& scope);
    // Whether a comparison is LEFT(a, LEN(b)) = b (either way round) with b
    // no constant (StartComparison.cpp).
    bool comparesStart(const ast::Expr& comparison, const Scope& scope);
    // A scalar subquery's value, refused (512) when it has more than one row.
    Value scalarSubquery(const ast::Select& s, const Scope& scope);
    // Set for the next select core: name its first column, as singleColumn_.
    bool nameFirstColumn_ = false;
    QString singleColumn_;
    // Set for the select core whose columns a recordset shows: a value that
    // is no column and has no alias is named "", as SQL Server names it.
    bool resultColumns_ = false;
    // GROUP BY ... WITH ROLLUP written as one select core per level
    // (Rollup.cpp): the group expressions from this one on are rolled up,
    // -1 outside such a core.
    int rolledFrom_ = -1;
    // SQLite's parser takes some fifteen derived tables one inside another:
    // on the file, those nested deeper that see no outer query (and so may
    // stand anywhere in the statement) are written as common table
    // expressions of the outermost query, "zt_cteN AS (...)", in the order
    // made (an inner one before the one reading it).
    int selectDepth_ = 0;
    int derivedDepth_ = 0;
    QStringList hoisted_;
    // The same for IN subqueries nested deeper, when they read nothing of
    // the queries around them: the scopes every column name of the
    // statement was found in (null for a name of an unknown table, which
    // may be anyone's), to tell a subquery that reads an outer query.
    int inDepth_ = 0;
    mutable std::vector<const Scope*> resolvedIn_;
    bool readsOuter(std::size_t since, const Scope& outer) const;
    QString rollupLevels(const ast::Select& s, const Scope* outer, std::vector<Column>* columns,
                         const std::vector<Column>* targets, Scope& scope);
    // The select-list value of a rolled-up level: NULL for a rolled group
    // expression; refused when it reads one inside another value.
    // The nodes of a select item that are NULL at the level rolledFrom_.
    void rolledNodes(const ast::Expr& e, const ast::Select& s, const Scope& scope, std::vector<const ast::Expr*>& out);
    // e as it reads at the ROLLUP level being written: what is rolled up there NULL.
    Value rolledExpr(const ast::Expr& e, const ast::Select& s, const Scope& scope);
    std::vector<const ast::Expr*> nulledAtLevel_; // written NULL by expr()
    const ast::Expr* uncheckedTop_ = nullptr;     // its range check left to the caller (computedColumn)
    // GROUPING(e): 1 on the rows ROLLUP adds where e is rolled up, else 0.
    Value grouping(const ast::Expr& e, const Scope& scope);
    const ast::Select* rolledSelect_ = nullptr; // the query rollupLevels writes
    // A ROLLUP on the file ordered by GROUPING (Rollup.cpp): each level names
    // its items zt_c1.. and adds the ORDER BY's values zt_o1.. at that level.
    const ast::Select* rollupOrdered_ = nullptr;
    std::vector<TypeClass> rollupOrderTypes_;
    bool ordersByGrouping(const ast::Select& s) const;
    QString rollupOrdered(const ast::Select& s, const Scope* outer, std::vector<Column>* columns,
                          const std::vector<Column>* targets);
    // The extra items of a level of rollupOrdered_.
    QStringList rollupOrderItems(const ast::Select& s, const Scope& scope);
    QString groupByList(const ast::Select& s, const Scope& scope);
    QString tableRef(const ast::TableRef& ref, Scope& scope);
    QString orderBy(const ast::Select& s, const Scope& scope);
    // What TOP gives to LIMIT: its n, n per cent of the rows of core, or
    // those and the rows tied with the last (TopRows.cpp).
    QString topRows(const ast::Select& s, const Scope& scope, const QString& core, const std::vector<Column>& columns);
    // ORDER BY ... OFFSET n ROWS [FETCH NEXT m ROWS ONLY] as LIMIT and OFFSET; empty when not written.
    QString offsetRows(const ast::Select& s, const Scope& scope);
    // One ORDER BY term with its direction and, where the target needs it,
    // where NULL goes; neverNull for a column that cannot hold it.
    QString orderTerm(const QString& term, bool descending, bool neverNull) const;
    void selectInto(const ast::Select& s, std::vector<Statement>& out);

    // Common table expressions (CommonTables.cpp). Those of the statement
    // being written, in the order defined; a name here hides a table's.
    struct CommonTableDef {
        QString name;                // as the statement names it
        QString sqlName;             // the name the target's text reads
        std::vector<Column> columns; // known once its first members are written
        bool defined = false;        // false while its first members are written: not yet readable
        // The target of the statement's DELETE or UPDATE: the one table it
        // reads (its rows carried by their row id as zt_rowid) and the
        // table's column behind each of its columns (empty for a value).
        QString baseTable;
        QStringList baseColumns;
    };
    QString changeTarget_; // the common table the statement's DELETE or UPDATE names
    std::vector<CommonTableDef> commonTables_;
    const ast::Select* withWritten_ = nullptr; // the query whose WITH is being written
    // Set for the next select core of a recursive common table: the anchor
    // gives level 0, a recursive member the level of the row it read plus
    // one, failing (530) beyond recursionLimit_. memberCasts_: on targets
    // that need one type for a column in every member, the cast of each
    // column ("%1" the value), empty where none.
    enum class LevelItem { None, Anchor, Member, RowId };
    LevelItem levelItem_ = LevelItem::None;
    const CommonTableDef* recursing_ = nullptr;
    int recursionLimit_ = 0;
    bool viewRecursion_ = false; // a view's: its limit is the reading statement's (ss_maxrecursion)
    QStringList memberCasts_;
    // The target's "name(columns) AS (query), ..." of a WITH, each table made
    // readable for the rest of the statement (the caller drops them after).
    QString commonTableList(const std::vector<ast::CommonTable>& with, int maxRecursion);
    QString commonTable(const ast::CommonTable& c, int maxRecursion);
    QString recursiveTable(const ast::CommonTable& c, CommonTableDef& def, int maxRecursion);
    const CommonTableDef* findCommonTable(const QString& name) const;
    // ref as a source read from a common table.
    QString commonTableRef(const ast::TableRef& ref, const CommonTableDef& def, Scope& scope);
    // The select list's extra items for levelItem_, once the core's sources are known.
    QString levelItem(LevelItem item, const Scope& scope) const;
    // The one table a common table changed by DELETE or UPDATE reads (4403, 4405 when none).
    QString changedBase(const ast::CommonTable& c) const;
    // DELETE or UPDATE of a common table: of its table's rows it reads; false when no such target.
    bool removeThroughCommonTable(const ast::Delete& del, const QString& guard, std::vector<Statement>& out);
    bool updateThroughCommonTable(const ast::Update& up, const QString& guard, std::vector<Statement>& out);
    // sql with the WITH list before it (merged with a WITH sql already has).
    static QString withCommonTables(const QString& list, const QString& sql);

    // changes (Changes.cpp)
    void insert(const ast::Insert& ins, const QString& guard, std::vector<Statement>& out);
    void update(const ast::Update& up, const QString& guard, std::vector<Statement>& out);
    void remove(const ast::Delete& del, const QString& guard, std::vector<Statement>& out);
    void conditional(const ParsedStatement& st, std::vector<Statement>& out);

    // definitions (Definitions.cpp)
    void createTable(const ast::CreateTable& ct, std::vector<Statement>& out);
    void createView(const ast::CreateView& cv, std::vector<Statement>& out);
    void createIndex(const ast::CreateIndex& ix, std::vector<Statement>& out);
    void drop(const ast::Drop& d, bool ifExists, std::vector<Statement>& out);
    void alterAdd(const ast::AlterAdd& a, std::vector<Statement>& out);
    void alterDrop(const ast::AlterDrop& a, std::vector<Statement>& out);
    // SQL Server's catalogue view of that schema and name (sysobjects,
    // sys.tables, INFORMATION_SCHEMA.COLUMNS ...) as a query of the engine's
    // catalogue, with its columns; false for any other name (CatalogViews.cpp).
    bool catalogView(const QString& schema, const QString& name, QString& sql, std::vector<Column>& columns) const;
    // OBJECTPROPERTY(id, 'IsUserTable' | 'IsTable' | 'IsView' | 'IsProcedure'):
    // 1 or 0 for an object of the catalogue, NULL for none or another property.
    Value objectProperty(const ast::Expr& id, const ast::Expr& property, const Scope& scope);
    // SERVERPROPERTY(name), SYSDATETIME() and SYSUTCDATETIME() (SystemFunctions.cpp).
    Value serverProperty(const ast::Expr& e, const Scope& scope);
    Value systemDateTime(bool utc);
    bool informationSchema(const QString& name, const QString& objects, Target target, QString& sql,
                           std::vector<Column>& columns) const;
    // The constraints the database holds, one a row: id, parent_id,
    // table_name, name, type (PK, UQ, F, C, D), cols, ref_name, ref_id, refcols,
    // del, upd (0 NO ACTION, 1 CASCADE, 2 SET NULL, 3 SET DEFAULT), disabled,
    // untrusted, sysnamed; and the views made of them: sys.foreign_keys,
    // sys.key_constraints, sys.check_constraints, INFORMATION_SCHEMA's
    // TABLE_CONSTRAINTS and REFERENTIAL_CONSTRAINTS (ConstraintViews.cpp).
    QString constraintRows() const;
    // Schemas (SchemaViews.cpp): the name part and the schema part of a
    // stored table name (tsql::schemaTableName), as SQL of the target; the
    // schemas the database holds, one a row (name, schema_id: dbo 1, the
    // others from 5 in the order of their names); SCHEMA_NAME and SCHEMA_ID.
    QString bareName(const QString& column) const;
    QString schemaOf(const QString& column) const;
    QString schemaRows() const;
    QString schemaIdOf(const QString& schemaColumn) const;
    Value schemaFunction(const ast::Expr& e, const Scope& scope);
    bool constraintView(const QString& schema, const QString& name, QString& sql, std::vector<Column>& columns) const;
    // Columns and types (ColumnViews.cpp): the columns of tables and views,
    // one a row (id, table_name, name, colid, nullable, type_name as
    // declared, is_identity, is_computed, dflt); the same with the numbers
    // SQL Server gives each type (tp, system_type_id, user_type_id,
    // max_length, precision, scale, char_max, octet_max, collation_name);
    // the built-in types of sys.types; sys.columns, sys.computed_columns,
    // sys.types and INFORMATION_SCHEMA.COLUMNS; TYPE_NAME and TYPE_ID.
    // aliasTypes: the tables alias types are kept in, which the others
    // leave out; typedColumnRows then gives each column of an alias type
    // its user_type_id and its type's name (domain).
    QString columnRows(bool aliasTypes = false) const;
    QString typedColumnRows(bool aliasTypes = false) const;
    static QString builtInTypeRows();
    // The database's alias types as sys.types lists them, its columns.
    QString aliasTypeRows() const;
    // Each computed column's definition and PERSISTED as kept
    // (table_name, name, ccmark).
    QString computedMarks() const;
    bool columnView(const QString& schema, const QString& name, QString& sql, std::vector<Column>& columns) const;
    Value typeFunction(const ast::Expr& e, const Scope& scope);
    // COL_NAME(table id, column id): the column's name, NULL when none.
    Value columnName(const ast::Expr& e, const Scope& scope);
    // COLUMNPROPERTY(table id, column, property) (ColumnViews.cpp).
    Value columnProperty(const ast::Expr& e, const Scope& scope);
    // COL_LENGTH(table, column) (ColumnViews.cpp).
    Value columnLength(const ast::Expr& e, const Scope& scope);
    // OBJECT_NAME(id [, database]) and OBJECT_SCHEMA_NAME(id [, database])
    // (CatalogViews.cpp): NULL for a number of no object.
    Value objectNameFunction(const ast::Expr& e, const Scope& scope);
    // A CHECK's condition with the text SQL Server keeps of it written
    // beside it (StoredDefinitions.cpp), read back by constraintRows.
    QString checkCondition(const ast::Expr& e, const Scope& scope, bool ofColumn = false);
    // A computed column's value with SQL Server's text of it and its
    // PERSISTED written beside it (StoredDefinitions.cpp).
    static QString markedComputedValue(const ast::Expr& e, const QString& name, bool persisted, const QString& value);
    // NOCHECK / CHECK CONSTRAINT (ConstraintSwitch.cpp).
    void switchConstraints(const ast::ConstraintSwitch& s, std::vector<Statement>& out);
    QString addConstraint(const ast::AlterAdd& a, const ast::TableConstraint& k);
    // DEFAULT constraints by name (DefaultConstraints.cpp). The server keeps
    // no name for a column's default: zelto_defaults holds the names given
    // (table and column in lower case), and serverDefaultRows lists every
    // default in constraintRows' columns (cols: the column, lower case).
    void keepDefaultNames(const QString& table, const QList<QPair<QString, QString>>& columnNames, bool wholeTable,
                          std::vector<Statement>& out);
    QString serverDefaultRows() const;
    // Names over PostgreSQL's 63 bytes (LongNames.cpp): those of `names`
    // kept with their stored forms; the name given of a name column read
    // from the server's catalogue.
    void keepLongNames(const QStringList& names, const QString& table, std::vector<Statement>& out);
    QString givenName(const QString& column) const;
    // Refuses ALTER TABLE ... DROP CONSTRAINT of a name the table has no
    // constraint of (3728), before anything is dropped.
    void requireConstraint(const QString& table, const QString& name, std::vector<Statement>& out);
    // The default of a column dropped by its constraint's name (server).
    void dropServerDefault(const QString& table, const QString& name, std::vector<Statement>& out);
    // The embedded file's way (SqliteConstraints.cpp).
    // On the file, a condition for the statement that adds a constraint: a
    // name an object of the database holds is refused as it runs (2714, then
    // 1750), as SQL Server refuses it (CatalogViews.cpp).
    QString takenConstraintNameGuard(const QString& name) const;
    // A statement refusing (2714, then 1750) the first of names (of
    // constraints to be made) another object of the database has.
    void refuseTakenConstraintNames(const QStringList& names, const QString& table, std::vector<Statement>& out) const;
    void addConstraintToStoredTable(const ast::AlterAdd& a, const ast::TableConstraint& k,
                                    const std::vector<Column>& columns, std::vector<Statement>& out);
    void dropStoredConstraint(const QString& table, const QString& name, std::vector<Statement>& out);
    // A default without a name, dropped by the name the catalogue gives it
    // (DF__Table__column) (DefaultConstraints.cpp).
    void dropUnnamedStoredDefault(const QString& table, const QString& name, std::vector<Statement>& out);
    // Columns of an alias type take its base type and nullability (AliasTypes.cpp).
    // Gives each column declared with an alias type its base type; returns
    // the tables the types used are kept in, each with the column using it.
    using AliasUses = std::vector<std::pair<QString, QString>>;
    AliasUses resolveAliasTypes(std::vector<ast::ColumnDef>& columns) const;
    // Notes in each type's table that the table uses it (a column named
    // after the table), so that DROP TYPE refuses while the table is there,
    // and which of its columns does ("table:column"), for the catalogue.
    void noteAliasTypeUse(const QString& table, const AliasUses& uses, std::vector<Statement>& out);
    // 3732 when a table that uses the type kept in typeTable is still there.
    void refuseDropOfUsedType(const QString& typeTable) const;
    // The base type an alias type of the database was made from ("nvarchar(20)"),
    // for CAST and CONVERT; 243 naming it as written when the database has
    // no such type.
    QString aliasBaseType(const QString& name, const QString& written) const;
    // Index names scoped by table (IndexNames.cpp).
    QString scopedIndex(const QString& name, const QString& table, const QString& create,
                        const QString& storedCreate) const;
    QString droppedIndex(const QString& name, const QString& table, const QString& drop) const;
    Value binaryLiteral(const QString& hexDigits) const;
    // Binary values (BinaryValues.cpp). CAST / CONVERT of v to binary(n) or
    // varbinary(n) (empty sql: a type converted otherwise); of a binary v to
    // an integer or a text type (empty when neither); a + b of two binary
    // values; a binary value met by a number or a text, which it becomes;
    // a binary value as it compares; a value written into a binary column.
    Value toBinary(const Value& v, const QString& type, const QString& style, bool unicode) const;
    QString fromBinary(const Value& v, const QString& type, const QString& style) const;
    Value binaryConcat(const Value& a, const Value& b) const;
    Value binaryAsNumber(const Value& v, const Value& other) const;
    Value binaryAsText(const Value& v) const;
    Value comparableBinary(Value v) const;
    // The range of a binary column's bytes that its comparison with a value
    // implies, for the engine to seek the column's index with
    // (BinarySeek.cpp); nothing when the comparison is no such one.
    std::optional<QString> binaryRange(const QString& op, const Value& left, const Value& right) const;
    Value paddedBinary(Value v, const Column& target) const;
    void identityInsert(const QString& table, bool on, std::vector<Statement>& out);
    void requireTable(const QString& name) const;
    void requireNew(const QString& name) const;
    struct ColumnOptions {
        enum class Key { None, Primary, Unique };
        bool rowidKey = false; // the identity column, SQLite's row key
        bool notNull = false;  // part of the primary key
        Key key = Key::None;
        bool literalDefault = false;             // ADD COLUMN: the default must be a literal
        const ast::Expr* tableDefault = nullptr; // DEFAULT ... FOR this column
        QString tableDefaultName;
        QString rowidKeyName; // the rowid key's primary key constraint, by name
    };
    QString columnDefinition(const QString& table, const ast::ColumnDef& c, const ColumnOptions& options);
    QString defaultValue(const ast::Expr& e, const QString& typeName);
    // A computed column's definition; described: the column as the catalogue will read it.
    QString computedColumn(const ast::ColumnDef& c, const Scope& row, Column& described, bool persisted);
    // ALTER TABLE ... ADD name AS (value) [PERSISTED]; columns: the table's, the new one appended.
    void addComputedColumn(const QString& table, const ast::ColumnDef& c, std::vector<Column>& columns,
                           std::vector<Statement>& out);
    // The statement that keeps a declared type the target's column type loses.
    void keepDeclaredType(const QString& table, const ast::ColumnDef& c, std::vector<Statement>& out);
};

Statement makeStatement(Statement::Kind kind, QString text, QString targetTable = {});

} // namespace tsql
