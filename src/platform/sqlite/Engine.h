#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/DatabaseEngine.h"
#include "platform/engine/Error.h"
#include "platform/sqlite/ErrorMapping.h"
#include "platform/sqlite/SchemaCatalog.h"
#include "platform/sqlite/ShapeBinding.h"
#include "platform/sqlite/SqliteHandles.h"
#include "platform/sqlite/StatementCache.h"
#include "platform/tsql/StatementShape.h"
#include "platform/tsql/Translator.h"

#include <QString>
#include <functional>
#include <memory>
#include <set>

namespace ado::sqlite {

class QueryCursor;
class ReadOnlyCompanions;

// The embedded engine of one open connection, running SQLite's own SQL: one
// SQLite database file in WAL mode with synchronous FULL, foreign keys on,
// SQL Server's functions and collation registered. Statements arrive
// translated into SQLite's dialect (see speaking::Pipeline); prepared
// statements are cached by text. Failures are thrown as ProviderFailure.
//
// Several connections share a file as several workstations share a server
// database read uncommitted: a write waits for another connection's write
// lock up to the busy timeout and then fails as a query time-out; a read
// never makes a later write of the same connection fail. So a transaction
// begun by BEGIN TRAN takes the write lock when it first writes (its reads
// before that see what is committed), and when a write meets a busy file
// while this connection's own cursors hold an older read snapshot, they give
// it back (see QueryCursor::letGo) and the write runs again.
class Engine : public DatabaseEngine {
public:
    // A stored procedure written in C++: gets the engine and the argument
    // values as written in the call, returns the rows it affected.
    using Procedure = std::function<long(Engine&, const QStringList& arguments)>;
    static void registerProcedure(const QString& name, Procedure procedure);

    struct OpenOptions {
        QString path;
        bool create = false; // make the file when it does not exist
        int busyTimeoutMs = 30000;
        QString catalogName; // the database name used in messages and schema rows
    };
    static std::unique_ptr<Engine> open(const OpenOptions& options);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    sqlite3* db() const { return db_.get(); }
    const QString& path() const { return path_; }
    const QString& catalogName() const { return catalogName_; }
    void setCatalogName(const QString& name) override { catalogName_ = name; }
    void setBusyTimeout(int milliseconds);
    void setCommandTimeout(int seconds) override { setBusyTimeout(seconds * 1000); }

    // It speaks SQLite's dialect; each GO batch of a script is translated whole.
    Speech speech() const override { return {true, tsql::Target::Sqlite, false}; }
    const tsql::Catalog& schema() override { return catalog_; }
    bool schemaChangedElsewhere() override { return refreshSchemaVersion(); }
    void forgetSchema() override { catalog_.invalidate(); }
    QString providerName() const override { return kProviderSource; }
    QString kindName() const override { return QStringLiteral("SQLite (archivo)"); }
    QString databaseFile() const override { return path_; }
    QString copyFile(const QString& destination) override;
    QStringList checkFile() override;
    QStringList quickCheckFile() override;

    // A batch's statements, already in SQLite's dialect: the errors of the
    // first that cannot be compiled, before anything runs (statements after
    // one that may change the schema are compiled when their turn comes).
    std::vector<Error> compile(const std::vector<tsql::Statement>& statements) override;
    // Runs one statement; one that fails while running reports its errors
    // and the batch goes on. Returns false when it could not be compiled,
    // which ends the batch. lazy: its rows are read as the caller asks.
    bool run(const tsql::Statement& statement, bool lazy, const Deliver& deliver) override;
    void callProcedure(const tsql::Statement& call, const Deliver& deliver) override;
    std::unique_ptr<LearnedChange> learnChange(tsql::ShapeTemplate tpl) override;
    // The statement of a learned shape, prepared once; nullptr when it cannot be.
    StmtHandle prepareLearned(const tsql::ShapeTemplate& tpl);
    // Runs a learned change with the values of shape.
    void runLearned(sqlite3_stmt* stmt, const tsql::ShapeTemplate& tpl, const tsql::Shape& shape,
                    const Deliver& deliver);
    // Whether the schema changed since the last call (by this connection or
    // another); the catalogue is read again then. Throws ProviderFailure.
    bool refreshSchemaVersion();

    // Prepares one statement of the engine's own (already SQLite text).
    StatementLease prepare(const QString& sqliteText, const StatementContext& context = {});
    // Steps a prepared statement to its end; throws on failure.
    void run(sqlite3_stmt* stmt, const StatementContext& context);
    [[noreturn]] void fail(int rc, const StatementContext& context) const;

    // known: the classes the translator gave the result columns, when it did.
    std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt, const std::vector<tsql::TypeClass>& known,
                                            const std::vector<QString>& knownDates = {}) const;
    SchemaCatalog& catalog() { return catalog_; }
    StatementCache& statements() { return *statements_; }
    // ADO's adSchemaTables and adSchemaColumns rowsets of the open file.
    SchemaRows tables(const std::vector<vb::Variant>& restrictions) override;
    SchemaRows columns(const std::vector<vb::Variant>& restrictions) override;
    std::unique_ptr<TableWriter> tableWriter(const QString& table, const std::vector<ColumnInfo>& columns) override;
    StatementContext context(const QString& verb = QStringLiteral("INSERT")) const;

    // The first step of a statement: when it meets a busy file while open
    // cursors of this connection hold a read snapshot, they give it back and
    // the statement runs again from its start.
    int stepFirst(sqlite3_stmt* stmt);
    // Before a write outside execute() (a recordset's row): a transaction
    // begun by BEGIN TRAN takes its write lock now. Throws ProviderFailure.
    void readyToWrite();
    // After a write failed: whether it failed on a busy file and the open
    // cursors of this connection have just given back the snapshot they
    // held, so that the write may be tried once more.
    bool readersLetGoAfterBusy();

    // Returns the nesting level; a nested level is a savepoint.
    int beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    // A transaction is open on the file or a BEGIN TRAN waits for its first write.
    // A transaction is open on the file or a BEGIN TRAN waits for its first
    // write (a hold of writes alone is none).
    bool inTransaction() const override
    {
        return (fileInTransaction() && !(held_ && !scriptInHold_ && transactionDepth_ == 0)) || deferredBegin_;
    }
    bool holdWrites() override;
    // @@TRANCOUNT: the levels of BEGIN TRAN open, of the script and of the caller.
    int tranCount() const;
    QString releaseWrites(bool keep) override;

    // Query cursors stepping a statement of this engine.
    void addReader(QueryCursor* reader) { readers_.insert(reader); }
    void removeReader(QueryCursor* reader) { readers_.erase(reader); }

private:
    Engine(DbHandle db, QString path);
    // A transaction is open on the file itself (SQLite is out of autocommit).
    bool fileInTransaction() const;
    long runProcedure(const tsql::Statement& statement);
    void runStatement(StatementLease& lease, bool prepared, const tsql::Statement& statement,
                      const StatementContext& context, bool lazy, StatementReport& report, bool& stop);
    void runTransactionWord(const tsql::Statement& statement, const StatementContext& context, StatementReport& report);
    void runTransactionWordInHold(const QString& word, const StatementContext& context, StatementReport& report);
    // The write lock of a transaction begun by BEGIN TRAN, taken at its first
    // write; SQLITE_OK when there is none to take or it was taken.
    int takeDeferredWriteLock();
    // A transaction the script began with BEGIN TRAN is open.
    bool scriptTransaction() const;
    int stepPlain(const QString& sqliteText);
    bool letReadersGo();

    DbHandle db_;
    int* statementRecursion_ = nullptr; // the connection's (ss_maxrecursion)
    QString path_;
    std::unique_ptr<ReadOnlyCompanions> companions_;
    QString catalogName_;
    SchemaCatalog catalog_;
    std::unique_ptr<StatementCache> statements_;
    int schemaVersion_ = -1;
    int transactionDepth_ = 0;
    bool deferredBegin_ = false;          // BEGIN TRAN ran; no write yet
    int scriptLevels_ = 0;                // BEGIN TRANs inside the script's outermost one
    bool insideScript_ = false;           // the caller's transaction is a savepoint in the script's
    bool held_ = false;                   // holdWrites: the file's transaction is the tool's
    bool scriptInHold_ = false;           // a BEGIN TRAN of the script runs as a savepoint in the hold
    mutable int lastFailure_ = SQLITE_OK; // the result code of the last fail()
    std::set<QueryCursor*> readers_;
};

} // namespace ado::sqlite
