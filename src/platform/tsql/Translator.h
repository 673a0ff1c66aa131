#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// SQL Server dialect -> SQLite or PostgreSQL. Pure: text and a schema
// catalogue in, the target's statements (or a SQL Server-worded error) out.
// No I/O.
namespace tsql {

// The database a translation is written for.
enum class Target { Sqlite, Postgres };

enum class TypeClass { Text, Integer, Real, Money, Date, Bit, Binary, Other };

struct Column {
    QString name;
    QString declaredType; // as written in the schema, e.g. "varchar(30)"
    TypeClass type = TypeClass::Other;
    int size = 0;          // declared text size, 0 when none
    bool identity = false; // filled by the server (IDENTITY): left out of INSERT without a column list
    bool notNull = false;  // never NULL (NOT NULL or the row key); false when unknown
    bool computed = false; // a computed column (AS value)
    // Computed when read, and its range checked there (not kept with the row).
    bool readChecked = false;
    qint64 identitySeed = 1; // IDENTITY(seed, increment), as declared
    qint64 identityIncrement = 1;
    // The engine's own expression of the column's default (empty: none),
    // when the catalogue read it (defaultKnown).
    QString defaultSql = {};
    bool defaultKnown = false;
};

struct Table {
    QString name;
    bool isView = false;
    std::vector<Column> columns;
};

// What the engine knows of the open database. Names compare blind to case.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual const Table* findTable(const QString& name) const = 0;
};

// One statement of a batch after translation.
//
// Query: rows come back. Change: INSERT/UPDATE/DELETE of targetTable (also the
// INSERT half of SELECT ... INTO). Ddl: a definition; the catalogue may have
// changed, so cached translations should be dropped. Transaction: text is
// "BEGIN", "COMMIT" or "ROLLBACK". NoOp: accepted and ignored (SET NOCOUNT,
// SET DATEFIRST, SET TRANSACTION ISOLATION LEVEL, a skipped IF NOT EXISTS
// CREATE). Setting: SET DATEFORMAT or SET LANGUAGE, kept for the rest of the
// session: procedure is "DATEFORMAT" or "LANGUAGE", arguments the value as
// kept ("mdy", "us_english"), text what sets it on the target (see
// SessionSettings.h). Procedure: "EXEC name args" or a bare "name args" first in its
// batch; procedure is the name without owner, arguments the values as given
// (quotes removed, '' made one, N prefix dropped, NULL as a null QString),
// text is empty: the engine runs the procedure it registered (2812 when none).
//
// IF [NOT] EXISTS (query) statement needs no Kind of its own: the condition
// becomes part of the SQLite statement (INSERT ... SELECT ... WHERE EXISTS,
// UPDATE/DELETE ... AND EXISTS). Against sysobjects or INFORMATION_SCHEMA it
// guards DROP (DROP ... IF EXISTS) or CREATE (skipped when the catalogue
// knows the object). BEGIN ... END blocks of more than one statement and ELSE
// fail with 102.
//
// One statement may become several, each with the same original: SELECT ...
// INTO (CREATE TABLE, then INSERT ... SELECT), CREATE VIEW over one table (the
// view, then INSTEAD OF INSERT, UPDATE and DELETE triggers), ALTER TABLE ADD
// of a nullable column with a DEFAULT (the ADD, then an UPDATE that leaves the
// existing rows NULL, as SQL Server does).
//
// Names: #temp tables are SQLite TEMP tables named "#name"; the catalogue
// should find them too (sqlite_temp_master). An IDENTITY column is written as
// "INTEGER PRIMARY KEY AUTOINCREMENT" and recognised by that declared type.
struct Statement {
    enum class Kind { Query, Change, Ddl, Transaction, Procedure, NoOp, Setting, Other };
    Kind kind = Kind::Other;
    QString text;          // the target dialect's text; empty for NoOp
    QString original;      // the SQL Server text it came from
    QString procedure;     // Kind::Procedure: the procedure name
    QStringList arguments; // Kind::Procedure: argument values as given
    QString targetTable;   // Change/Ddl: the table written, when one
    // Query: the class of each result column as the translator reads it (a
    // CONVERT to varchar is a text, whatever its value looks like).
    std::vector<TypeClass> resultTypes;
    // Query: the datetime2(n) or time(n), or the decimal(p,s), a result
    // column's value has when a column, a CAST or SQL Server's rules for an
    // expression say it (empty for the others), beside resultTypes.
    std::vector<QString> resultDateTypes;
    // Query: each result column's name as SQL Server gives it (a server
    // keeping shorter names gives it back by this).
    std::vector<QString> resultNames;
    // OPTION (MAXRECURSION n) of the statement it came from, -1 when none:
    // the engine gives it to the recursive tables of the views it reads.
    int maxRecursion = -1;
    // A check that refuses its statement (a constraint's name taken): when
    // it fails, the pieces after it of the same statement are not run.
    bool guard = false;
    // Change: each text value written padded to the width of a char(n) or
    // nchar(n) column (as long as that already, or shorter), with the
    // width: how long such a text is shapes the written statement.
    std::vector<std::pair<QString, int>> fixedWidthTexts;
};

// A failed translation, worded and numbered as SQL Server would report it.
struct Failure {
    long nativeError = 102; // 102 syntax, 208 unknown object, 207 unknown column
    QString sqlState = QStringLiteral("42000");
    QString message; // e.g. "Incorrect syntax near 'FROM'."
};

struct Translation {
    std::vector<Statement> statements;
    bool ok = true;
    Failure failure;
};

// Splits a batch (GO lines, ";" and statement boundaries) and translates each
// statement. Thread-compatible; callers cache results by text. On failure no
// statement is returned: nothing of the batch runs, as when SQL Server fails
// to compile it. The exception is an object a statement names that does not
// exist (208), a column missing from a table made earlier in the batch
// (207), or a definition SQL Server checks only as it runs it (2714 an object
// made twice, 1759, 2705, 1752, 3701, 3728, 4902 ...): the statements before
// it run and the batch stops there. Then statements
// holds those before it (none when it is the first, or when the batch begins
// or ends a transaction: such a batch runs whole or not at all), and the
// caller runs them before it reports the failure. Besides 102 (syntax), 105 (unclosed quote), 207, 208 the
// failures carry SQL Server's numbers for what it refuses at compile time
// (109/110/120/121 value counts, 116, 137, 195, 209, 1013, 2714, 2715, 3701,
// 4104, 4145, 4902).
Translation translate(const QString& batch, const Catalog& catalog);
Translation translate(const QString& batch, const Catalog& catalog, Target target);
// With the session's SET ROWCOUNT in force (rowLimit > 0): an UPDATE, DELETE or
// INSERT ... SELECT changes at most that many rows, as a SET ROWCOUNT of the
// batch says from there on. A change it cannot limit is refused (50000).
// Queries are cut by whoever reads their rows.
Translation translate(const QString& batch, const Catalog& catalog, Target target, long rowLimit);
// The table a CREATE TABLE statement makes, its columns as the catalogue
// would read them once it is made (nothing when the text is not one).
std::optional<Table> tableMadeBy(const QString& createTable, const Catalog& catalog, Target target);

// The SQL Server type a column of the PostgreSQL form of the schema was
// declared with, from what information_schema.columns says of it (data_type,
// domain_name, character_maximum_length, numeric_precision, numeric_scale,
// datetime_precision; -1 where NULL): "varchar(30)", "money", "bit",
// "datetime" ... A catalogue reading a PostgreSQL database gives these as
// Column::declaredType, as the embedded engine's catalogue does.
QString sqlServerTypeOfPostgres(const QString& dataType, const QString& domainName, int length, int precision,
                                int scale, int datetimePrecision);

// What a PostgreSQL database needs before it takes translated statements:
// the collation of texts, the domains of SQL Server's types, the functions
// PostgreSQL lacks, and the server procedures the program calls as functions
// of the same name ("VMInsertaDetalleCobranzas"(usuario) gives the rows it
// added). Run once per database, before its schema;
// running it again changes nothing.
QString postgresPreamble();
// The name of the function the preamble writes last, telling which build's
// preamble a database holds.
QString postgresPreambleMark();
// The part of it that DATENAME and OBJECT_ID read.
QString postgresNamesPreamble();

} // namespace tsql
