#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/Error.h"
#include "platform/variant/Variant.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <set>

namespace ado {

class RecordsetImpl;

// Writes the rows of an updatable recordset to its base table. Each call
// returns the row as stored (defaults and identity values included). A row
// that no longer holds the values it was read with is not written.
// Failures are thrown as EngineFailure.
class TableWriter {
public:
    virtual ~TableWriter() = default;
    virtual void insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw) = 0;
    virtual void update(const Row& originalValues, const RawRow& original, const Row& values,
                        const std::vector<bool>& changed, Row& stored, RawRow& storedRaw)
        = 0;
    virtual void remove(const Row& originalValues, const RawRow& original) = 0;
};

// The database behind an open Connection: the embedded file or a server.
// Statements arrive in the SQL Server dialect. Failures of the calls that
// do not report errors in their outcome are thrown as EngineFailure.
class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;

    struct QueryResult {
        std::vector<ColumnInfo> columns;
        std::unique_ptr<RowSource> rows;
    };
    struct BatchOutcome {
        long recordsAffected = 0;
        std::vector<Error> errors;              // empty when every statement succeeded
        std::unique_ptr<QueryResult> lastQuery; // the last result with rows
    };
    // What one statement of a batch did, for callers that show each result.
    struct StatementReport {
        bool changesRows = false; // an INSERT, UPDATE or DELETE
        long changes = 0;
        std::vector<Error> errors;
        std::unique_ptr<QueryResult> result; // its rows, when it returned rows
    };
    using StatementObserver = std::function<void(StatementReport&)>;

    // Runs a statement or batch. With an observer, each statement is
    // reported as it ends and lastQuery stays empty.
    virtual BatchOutcome execute(const QString& text, const StatementObserver& observer = {}) = 0;

    struct SchemaRows {
        std::vector<ColumnInfo> columns;
        std::vector<Row> rows;
    };
    // ADO's adSchemaTables and adSchemaColumns rowsets, with its restrictions.
    virtual SchemaRows tables(const std::vector<vb::Variant>& restrictions) = 0;
    virtual SchemaRows columns(const std::vector<vb::Variant>& restrictions) = 0;

    // Returns the nesting level.
    virtual int beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;

    // How long a statement may wait or run; 0 waits for ever.
    virtual void setCommandTimeout(int seconds) = 0;
    // The database the connection names (DefaultDatabase).
    virtual void setCatalogName(const QString& name) = 0;

    virtual std::unique_ptr<TableWriter> tableWriter(const QString& table, const std::vector<ColumnInfo>& columns) = 0;

    // The provider's name, the Source of the errors it reports.
    virtual QString providerName() const = 0;

    // The kind of database, for the user: "SQLite (archivo)", "PostgreSQL", "SQL Server".
    virtual QString kindName() const = 0;
    // The database file of an embedded engine; empty for a server, which
    // keeps its own tools for the two calls below.
    virtual QString databaseFile() const { return {}; }
    // A consistent copy of the database file into destination (a new file):
    // why it failed, or empty.
    virtual QString copyFile(const QString& destination);
    // The integrity and foreign-key checks of the database file: the problems found.
    virtual QStringList checkFile() { return {}; }

    // Recordsets open on this engine, closed when the connection closes.
    void attach(RecordsetImpl* cursor) { cursors_.insert(cursor); }
    void detach(RecordsetImpl* cursor) { cursors_.erase(cursor); }
    std::vector<RecordsetImpl*> openCursors() const { return {cursors_.begin(), cursors_.end()}; }

private:
    std::set<RecordsetImpl*> cursors_;
};

} // namespace ado
