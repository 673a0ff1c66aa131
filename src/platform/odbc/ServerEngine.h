#pragma once

#include "platform/ado/DatabaseEngine.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/ServerCatalog.h"
#include "platform/odbc/Session.h"

#include "platform/tsql/StatementShape.h"
#include "platform/tsql/TranslationCache.h"

#include <QHash>
#include <unordered_map>

namespace ado::odbc {

// A database server through ODBC as the engine of a Connection: SQL Server
// through FreeTDS takes the statements as written. On PostgreSQL the
// translator splits each batch into its statements (refusing, as SQL Server
// does, a batch that does not compile) and each statement runs on its own,
// so a failing one does not stop the rest. Results are read in full
// (client-side recordsets).
class ServerEngine : public DatabaseEngine {
public:
    struct OpenOptions {
        ServerLogin login;
        bool create = false;        // make the database when it does not exist
        int commandTimeout = 30;
        int loginTimeout = 15;
    };
    static std::unique_ptr<ServerEngine> open(const OpenOptions& options);

    Session& session() const { return *session_; }

    BatchOutcome execute(const QString& text, const StatementObserver& observer = {}) override;
    SchemaRows tables(const std::vector<vb::Variant>& restrictions) override;
    SchemaRows columns(const std::vector<vb::Variant>& restrictions) override;
    int beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    void setCommandTimeout(int seconds) override { timeout_ = seconds; }
    void setCatalogName(const QString& name) override;
    std::unique_ptr<TableWriter> tableWriter(const QString& table, const std::vector<ColumnInfo>& columns) override;
    QString providerName() const override { return kOdbcSource; }

    // How many shapes of changes this connection has learned (see learnShape).
    std::size_t learnedShapes() const { return shapes_.size(); }

private:
    explicit ServerEngine(std::unique_ptr<Session> session)
        : session_(std::move(session)), catalog_(*session_)
    {
        if (session_->dialect() == Dialect::PostgreSql)
            session_->setColumnTypes([this](std::vector<ColumnInfo>& columns) { catalog_.declare(columns); });
    }
    // The statements of a batch for a server that is not SQL Server.
    std::shared_ptr<const tsql::Translation> translate(const QString& batch);
    void runTranslated(const QString& batch, const std::function<void(StatementReport&)>& deliver);
    // Keeps the translation of a single change as the template of its
    // shape: later changes of the shape are written from it.
    void learnShape(const tsql::Shape& shape, const tsql::Translation& translation);
    // Runs one text sent as a whole, reporting each of its results.
    // changesRows: its counts are rows changed (not a definition's or a query's).
    void runPiece(const QString& text, const std::function<void(StatementReport&)>& deliver, bool changesRows = true);
    void runProcedure(const tsql::Statement& call, const std::function<void(StatementReport&)>& deliver);
    Error unmatchedCall(const tsql::Statement& call);
    void runOwn(const QString& text);

    // PostgreSQL gives up a whole transaction at its first failing
    // statement; SQL Server undoes the statement alone. Inside a transaction
    // a statement runs after a savepoint of its own (none when nothing ran
    // since the transaction or the caller's savepoint began: a failure goes
    // back to that) and a failure goes back to it.
    bool guarded() const;
    // The commands to send before the statement (its savepoint), ended by ';'.
    QString beforeStatement();
    void afterStatement(bool failed);
    // The command timeout as the session's statement_timeout, sent when it changed.
    void applyTimeout();
    // The savepoint of the last statement given up before the caller's next step.
    QString releaseStatementPoint();
    // The commands left to go with the next text sent: the release of a
    // savepoint the caller ended (a release may wait; other statements
    // run between stay inside it and end up in the level around it).
    QString takePending();

    std::unique_ptr<Session> session_;
    ServerCatalog catalog_;
    tsql::TranslationCache translations_;
    std::unordered_map<QString, tsql::ShapeTemplate> shapes_;
    int timeout_ = 30;
    int depth_ = 0;
    int appliedTimeout_ = -1;     // the session's statement_timeout in seconds, -1 unknown
    quint64 mark_ = 0;            // texts sent when the transaction or the caller's savepoint began
    bool statementPoint_ = false; // the last statement's savepoint is still set
    bool levelWritten_ = false;   // an inner level ended into this one
    QString pending_;
};

} // namespace ado::odbc
