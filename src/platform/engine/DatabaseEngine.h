#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/Error.h"
#include "platform/tsql/StatementShape.h"
#include "platform/tsql/Translator.h"
#include "platform/variant/Variant.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace ado {

// Writes the rows of an updatable recordset to its base table. Each call
// returns the row as stored (defaults and identity values included). As
// ADO's default update criteria, an update compares the row's key and the
// columns it writes with their values as read (every column read when the
// key is unknown), a delete every column read: a row that no longer holds
// them is not written. Failures are thrown as EngineFailure.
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
// It runs, reads, writes and describes in its own dialect; the SQL Server
// text the program writes reaches it through the speaking layer
// (speaking::Pipeline), which translates it into the statements handed
// here. Failures of the calls that do not report errors in their outcome
// are thrown as EngineFailure.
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
    // Where each statement's outcome goes as it ends.
    using Deliver = std::function<void(StatementReport&)>;

    // The dialect the engine's statements are written in.
    struct Speech {
        bool translates = true; // false: the engine takes SQL Server's text as written
        tsql::Target target = tsql::Target::Sqlite;
        bool batchesApart = false; // each GO batch of a script is translated in its turn
    };
    virtual Speech speech() const = 0;
    // The tables and columns the translator reads. Reads may throw EngineFailure.
    virtual const tsql::Catalog& schema() = 0;
    // Before each script: whether the schema was changed by some other
    // connection since the last call (what the engine read of it is
    // forgotten then). Throws EngineFailure.
    virtual bool schemaChangedElsewhere() { return false; }
    // After a script changed the schema: what was read of it is read again.
    virtual void forgetSchema() = 0;

    // Runs the statements of a script: `script` hands each statement to the
    // engine (run, callProcedure, a learned change), and each outcome to
    // deliver. The engine collects the outcomes for the caller and may run
    // the script again from its start when nothing of it reached the caller
    // (a lost connection opened anew).
    using Script = std::function<void(const Deliver& deliver)>;
    virtual BatchOutcome runScript(const Script& script, const StatementObserver& observer);
    // The errors of a batch the engine refuses before anything of it runs
    // (a statement it cannot compile); empty when it may run.
    virtual std::vector<Error> compile(const std::vector<tsql::Statement>& statements)
    {
        Q_UNUSED(statements);
        return {};
    }
    // Runs one statement of the engine's dialect. lastMayStream: its rows,
    // if any, may be read as the caller asks. Returns false when the batch
    // ends with it (it could not be compiled).
    virtual bool run(const tsql::Statement& statement, bool lastMayStream, const Deliver& deliver) = 0;
    // Runs a call of a server procedure.
    virtual void callProcedure(const tsql::Statement& call, const Deliver& deliver) = 0;

    // A single change learned from its shape: later changes of the shape run
    // from it with their own values, with no new translation.
    class LearnedChange {
    public:
        virtual ~LearnedChange() = default;
        virtual void run(const tsql::Shape& shape, const Deliver& deliver) = 0;
    };
    // The change of a template, or nullptr when the engine cannot keep it.
    virtual std::unique_ptr<LearnedChange> learnChange(tsql::ShapeTemplate tpl) = 0;
    // A run of learned changes, one after another in a batch: each reported
    // as it ends, and stored or refused, as its own run would. An engine may
    // send several of them to its server at once.
    struct LearnedStep {
        LearnedChange* change = nullptr;
        const tsql::Shape* shape = nullptr;
    };
    virtual void runChanges(const std::vector<LearnedStep>& steps, const Deliver& deliver);

    struct SchemaRows {
        std::vector<ColumnInfo> columns;
        std::vector<Row> rows;
    };
    // ADO's adSchemaTables and adSchemaColumns rowsets, with its restrictions.
    virtual SchemaRows tables(const std::vector<vb::Variant>& restrictions) = 0;
    virtual SchemaRows columns(const std::vector<vb::Variant>& restrictions) = 0;

    // Returns the nesting level.
    // Whether a transaction is open (the caller's or one a batch began): a
    // batch that names a missing table then runs nothing of it.
    virtual bool inTransaction() const = 0;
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
    // A quick look at the file's structure before writing into it: the
    // problems found (a damaged page, a broken index), empty when sound.
    virtual QStringList quickCheckFile() { return {}; }

    // A tool running a whole script on an embedded file: the file's writes
    // are held in one transaction until releaseWrites, so the script costs
    // one synced commit and a run cut short leaves the file as it was. The
    // script's statements do not see it: they run as outside a transaction,
    // and their own BEGIN/COMMIT/ROLLBACK TRAN nest inside it. False when
    // the engine holds nothing (a server) or a transaction is open.
    virtual bool holdWrites() { return false; }
    // Commits (keep) or gives up what was held: why it could not be kept,
    // or empty. A hold the file lost on the way (the engine gave the
    // transaction up after a failure) is said too.
    virtual QString releaseWrites(bool keep)
    {
        (void)keep;
        return {};
    }
};

// Collects the outcomes of a script's statements for the caller: each is
// told to the observer, or, with none, kept in the outcome (the last rows).
class OutcomeCollector {
public:
    explicit OutcomeCollector(const DatabaseEngine::StatementObserver& observer) : observer_(observer) { }
    void take(DatabaseEngine::StatementReport& report);
    DatabaseEngine::BatchOutcome& outcome() { return out_; }

private:
    const DatabaseEngine::StatementObserver& observer_;
    DatabaseEngine::BatchOutcome out_;
};

} // namespace ado
