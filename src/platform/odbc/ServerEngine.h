#pragma once

#include "platform/engine/ConnectionLoss.h"
#include "platform/engine/DatabaseEngine.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/ServerCatalog.h"
#include "platform/odbc/Session.h"
#include "platform/odbc/SessionDates.h"
#include "platform/odbc/Statement.h"

#include "platform/tsql/StatementShape.h"

namespace ado::odbc {

// A database server through ODBC as the engine of a Connection: SQL Server
// through FreeTDS takes the statements as written. PostgreSQL takes each
// batch translated into its statements (see speaking::Pipeline), and each
// statement runs on its own, so a failing one does not stop the rest.
// Results are read in full (client-side recordsets).
class ServerEngine : public DatabaseEngine {
public:
    struct OpenOptions {
        ServerLogin login;
        bool create = false; // make the database when it does not exist
        int commandTimeout = 30;
        int loginTimeout = 15;
    };
    static std::unique_ptr<ServerEngine> open(const OpenOptions& options);

    Session& session() const { return *session_; }

    Speech speech() const override;
    const tsql::Catalog& schema() override { return catalog_; }
    // A batch whose definitions only made or dropped indexes leaves the
    // tables, columns and names the catalogue keeps as they were: nothing is
    // read again for it.
    void forgetSchema() override;
    // A script runs again from its start when the connection was found lost
    // before any of its outcomes reached the caller (see recovering).
    BatchOutcome runScript(const Script& script, const StatementObserver& observer) override;
    bool run(const tsql::Statement& statement, bool lastMayStream, const Deliver& deliver) override;
    void callProcedure(const tsql::Statement& call, const Deliver& deliver) override { runProcedure(call, deliver); }
    std::unique_ptr<LearnedChange> learnChange(tsql::ShapeTemplate tpl) override;
    // On PostgreSQL, outside a transaction, a run of inserts of one row goes
    // to the server together (see runTogether).
    void runChanges(const std::vector<LearnedStep>& steps, const Deliver& deliver) override;
    SchemaRows tables(const std::vector<vb::Variant>& restrictions) override;
    SchemaRows columns(const std::vector<vb::Variant>& restrictions) override;
    bool inTransaction() const override { return depth_ > 0; }
    int beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    void setCommandTimeout(int seconds) override { timeout_ = seconds; }
    void setCatalogName(const QString& name) override;
    std::unique_ptr<TableWriter> tableWriter(const QString& table, const std::vector<ColumnInfo>& columns) override;
    QString providerName() const override { return kOdbcSource; }
    QString kindName() const override;

    // A connection the server ended (a killed backend, a restart) is opened
    // again with the same values: a few tries a short wait apart.
    static constexpr int kReopenTries = 3;
    static constexpr int kReopenWaitMs = 400;
    // Runs a step on the connection as the engine's own calls do: a lost
    // connection is opened again (see recovering).
    void runRecovering(const std::function<void()>& step);
    // How many times the connection was opened again.
    int reopened() const { return reopened_; }

private:
    // The definitions run since the schema was last forgotten.
    enum class Defined { Nothing, IndexesOnly, Other };
    Defined defined_ = Defined::Nothing;
    // Runs a step of the engine's own on a connection that may have gone
    // away: lost, it is opened again; the step runs once more when nothing
    // of an open transaction went with the lost connection, otherwise the
    // caller hears what was lost (see recoverOrThrow).
    template <class Step>
    auto recovering(Step&& step) -> decltype(step());
    // After the connection was found lost: opens it again, or throws the
    // error of a server that stays away. Throws the error of a lost
    // transaction when one was open with work in it. Returns when the
    // step may run again.
    void recoverOrThrow(bool replayable);
    // Opens the lost connection again (a few tries); false when the server
    // did not take it.
    bool reopenSession();
    // Ends the open transaction with a commit, and raises the connection's
    // loss when the commit cannot have stored it, or may not have.
    void commitOnLiveSession();
    // Nothing the caller did would be lost with the connection: no
    // transaction, or one in which nothing ran yet.
    bool nothingToLose() const;
    [[noreturn]] void failLost(ConnectionLoss kind) const;

    explicit ServerEngine(std::unique_ptr<Session> session) : session_(std::move(session)), catalog_(*session_)
    {
        if (session_->dialect() == Dialect::PostgreSql)
            session_->setColumnTypes([this](std::vector<ColumnInfo>& columns) { catalog_.declare(columns); });
    }
    // Runs one text sent as a whole, reporting each of its results.
    // changesRows: its counts are rows changed (not a definition's or a query's).
    // dateTypes: the time(n) or datetime2(n) of result columns the translator
    // knows (PostgreSQL hands such a value over as its text).
    void runPiece(const QString& text, const std::function<void(StatementReport&)>& deliver, bool changesRows = true,
                  const std::vector<QString>& dateTypes = {});
    // Sends the inserts texts[from, to) as one text, each between its own
    // BEGIN and COMMIT: each stored, refused and reported as run() would,
    // in one round trip. The server stops at the first that fails; returns
    // the index of the one after it. Should the connection go, how many
    // were stored is not known: the first is reported lost and the script
    // is not run again (see partlyStored_).
    std::size_t runTogether(const std::vector<QString>& texts, std::size_t from, std::size_t to,
                            const Deliver& deliver);
    void runProcedure(const tsql::Statement& call, const std::function<void(StatementReport&)>& deliver);
    Error unmatchedCall(const tsql::Statement& call);
    void runOwn(const QString& text);
    void bringPreambleUpToDate();

    // PostgreSQL gives up a whole transaction at its first failing
    // statement; SQL Server undoes the statement alone. Inside a transaction
    // a statement runs after a savepoint of its own (none when nothing ran
    // since the transaction or the caller's savepoint began: a failure goes
    // back to that) and a failure goes back to it.
    bool guarded() const;
    void runTransactionWord(const QString& word, const Deliver& deliver);
    // Inside a transaction lost with the connection a statement is refused:
    // the first of a script is told so. True when refused.
    bool refusedAsLost(const std::function<void(StatementReport&)>& deliver);
    void noteTranCount();
    // The commands to send before the statement (its savepoint), ended by ';'.
    QString beforeStatement();
    void afterStatement(bool failed);
    // The session's settings on the server: the command timeout as its
    // statement_timeout, the script's date format and language. Each goes as
    // a text of its own (kept even when the statement after it fails) and
    // only when it differs from what this connection was last sent.
    void applySettings();
    // After whatever may have undone a SET (a rollback, a new connection):
    // the settings go again before the next statement.
    void forgetApplied();
    // The savepoint of the last statement given up before the caller's next step.
    // No transaction open any more: its levels, points and notes forgotten.
    void forgetTransaction();
    QString releaseStatementPoint();
    // The commands left to go with the next text sent: the release of a
    // savepoint the caller ended (a release may wait; other statements
    // run between stay inside it and end up in the level around it).
    QString takePending();

    std::unique_ptr<Session> session_;
    ServerCatalog catalog_;
    std::unique_ptr<Statement> spareStatement_; // a handle that ran a text, kept for the next (PostgreSQL)
    int timeout_ = 30;
    int depth_ = 0;
    int scriptLevels_ = 0;        // BEGIN TRANs of a script inside its outermost one (@@TRANCOUNT beyond depth_)
    int appliedTimeout_ = -1;     // the session's statement_timeout in seconds, -1 unknown
    QStringList appliedDates_;    // the date commands the connection holds, empty when unknown
    quint64 mark_ = 0;            // texts sent when the transaction or the caller's savepoint began
    bool statementPoint_ = false; // the last statement's savepoint is still set
    bool levelWritten_ = false;   // an inner level ended into this one
    QString pending_;
    QString countNote_;            // the @@TRANCOUNT of the transaction, to go with the next text sent
    SessionDates dates_;           // SET DATEFORMAT / LANGUAGE of the session
    QString host_;                 // the server, as messages name it
    bool transactionLost_ = false; // the open transaction went with a lost connection
    bool lossTold_ = false;        // the script running was told of it
    quint64 groups_ = 0;           // texts of changes sent together
    bool partlyStored_ = false;    // changes sent together were lost with the connection
    int reopened_ = 0;
};

} // namespace ado::odbc
