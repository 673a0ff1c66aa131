#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// SQL Server dialect -> SQLite. Pure: text and a schema catalogue in,
// SQLite statements (or a SQL Server-worded error) out. No I/O.
namespace tsql {

enum class TypeClass { Text, Integer, Real, Money, Date, Bit, Binary, Other };

struct Column {
    QString name;
    QString declaredType;   // as written in the schema, e.g. "varchar(30)"
    TypeClass type = TypeClass::Other;
    int size = 0;           // declared text size, 0 when none
    bool identity = false;  // filled by the server (IDENTITY): left out of INSERT without a column list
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
struct Statement {
    enum class Kind { Query, Change, Ddl, Transaction, Procedure, NoOp, Other };
    Kind kind = Kind::Other;
    QString sqlite;          // text for sqlite3_prepare; empty for NoOp
    QString original;        // the SQL Server text it came from
    QString procedure;       // Kind::Procedure: the procedure name
    QStringList arguments;   // Kind::Procedure: argument values as given
    QString targetTable;     // Change/Ddl: the table written, when one
};

// A failed translation, worded and numbered as SQL Server would report it.
struct Failure {
    long nativeError = 102;  // 102 syntax, 208 unknown object, 207 unknown column
    QString sqlState = QStringLiteral("42000");
    QString message;         // e.g. "Incorrect syntax near 'FROM'."
};

struct Translation {
    std::vector<Statement> statements;
    bool ok = true;
    Failure failure;
};

// Splits a batch (GO lines, ";" and statement boundaries) and translates each
// statement. Thread-compatible; callers cache results by text.
Translation translate(const QString& batch, const Catalog& catalog);

} // namespace tsql
