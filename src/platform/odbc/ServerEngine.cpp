#include "platform/odbc/ServerEngine.h"

#include "platform/engine/ProviderFailure.h"
#include "platform/engine/RowList.h"
#include "platform/odbc/CatalogRows.h"
#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/ServerRows.h"
#include "platform/odbc/ServerSchema.h"
#include "platform/odbc/ServerTableWriter.h"
#include "platform/odbc/Statement.h"
#include "platform/tsql/Names.h"
#include "platform/tsql/StatementShape.h"
#include "platform/variant/Conversions.h"

#include <QRegularExpression>

#include <chrono>
#include <thread>

namespace ado::odbc {

namespace {

[[noreturn]] void failWith(long native, const QString& state, const QString& text)
{
    throw EngineFailure({providerError(kOdbcSource, hresult::ErrorsInCommand, state, native, text)});
}

// A statement that makes or drops an index and nothing else: the long names
// it keeps (a table of the program's own) and any other piece of the same
// statement are definitions of another kind.
bool definesIndexOnly(const tsql::Statement& st)
{
    if (st.kind != tsql::Statement::Kind::Ddl)
        return false;
    static const QRegularExpression index(
        QStringLiteral("^(CREATE +(UNIQUE +)?((NON)?CLUSTERED +)?INDEX|DROP +INDEX) "),
        QRegularExpression::CaseInsensitiveOption);
    if (!index.match(st.original.simplified()).hasMatch())
        return false;
    for (const char* text : {"CREATE INDEX ", "CREATE UNIQUE INDEX ", "DROP INDEX ", "DO $zt$"})
        if (st.text.startsWith(QLatin1String(text)))
            return true;
    return false;
}

// Stops a batch at the failure that told the connection was lost, before
// the caller hears of it: the batch runs again on the connection opened anew.
struct ConnectionDropped { };

QString quotedText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Makes the login's database on its server when it does not exist yet,
// from the server's own maintenance database. True when it was made.
bool createDatabase(const ServerEngine::OpenOptions& options, const ConnectionTarget& target)
{
    const Dialect dialect = target.kind == ServerKind::PostgreSql ? Dialect::PostgreSql : Dialect::SqlServer;
    ServerLogin admin = options.login;
    admin.database = dialect == Dialect::PostgreSql ? QStringLiteral("postgres") : QStringLiteral("master");
    const ConnectionTarget adminTarget
        = connectionTarget(admin, [&](const QString&) { return target.kind == ServerKind::DataSource; });
    std::unique_ptr<Session> session = Session::connect(adminTarget.odbcString, options.loginTimeout, dialect);
    const QString name = options.login.database.trimmed();
    const QString exists = session->dialect() == Dialect::PostgreSql
        ? QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ") + quotedText(name)
        : QStringLiteral("SELECT 1 WHERE DB_ID(N") + quotedText(name) + QStringLiteral(") IS NOT NULL");
    Statement probe(*session);
    probe.execute(exists);
    if (!probe.rows(probe.columns()).empty())
        return false;
    Statement create(*session);
    create.execute(QStringLiteral("CREATE DATABASE ") + quotedName(name, session->dialect()));
    return true;
}

// A recordset's writes on a connection that may go away (see recovering).
class RecoveringWriter : public TableWriter {
public:
    RecoveringWriter(ServerEngine& engine, std::unique_ptr<TableWriter> writer)
        : engine_(engine), writer_(std::move(writer))
    {
    }
    void insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw) override
    {
        engine_.runRecovering([&] { writer_->insert(values, changed, stored, storedRaw); });
    }
    void update(const Row& originalValues, const RawRow& original, const Row& values, const std::vector<bool>& changed,
                Row& stored, RawRow& storedRaw) override
    {
        engine_.runRecovering([&] { writer_->update(originalValues, original, values, changed, stored, storedRaw); });
    }
    void remove(const Row& originalValues, const RawRow& original) override
    {
        engine_.runRecovering([&] { writer_->remove(originalValues, original); });
    }

private:
    ServerEngine& engine_;
    std::unique_ptr<TableWriter> writer_;
};

} // namespace

std::unique_ptr<ServerEngine> ServerEngine::open(const OpenOptions& options)
{
    const ConnectionTarget target = connectionTarget(options.login, dataSourceExists);
    const Dialect expected = target.kind == ServerKind::PostgreSql ? Dialect::PostgreSql : Dialect::SqlServer;
    const bool made = options.create && !options.login.database.trimmed().isEmpty() && createDatabase(options, target);
    std::unique_ptr<ServerEngine> engine(
        new ServerEngine(Session::connect(target.odbcString, options.loginTimeout, expected)));
    engine->timeout_ = options.commandTimeout;
    engine->host_ = target.host;
    // A new PostgreSQL database first gets what the translated statements rely on.
    if (engine->session_->dialect() == Dialect::PostgreSql) {
        if (made)
            engine->runOwn(tsql::postgresPreamble());
        else
            engine->bringPreambleUpToDate();
    }
    return engine;
}

void ServerEngine::runPiece(const QString& text, const std::function<void(StatementReport&)>& deliver, bool changesRows,
                            const std::vector<QString>& dateTypes)
{
    const bool postgres = session_->dialect() == Dialect::PostgreSql;
    // On PostgreSQL the handle of a text that left no rows serves the next
    // one: a new handle costs the driver more than many a short INSERT.
    std::unique_ptr<Statement> owned
        = postgres && spareStatement_ ? std::move(spareStatement_) : std::make_unique<Statement>(*session_);
    Statement& st = *owned;
    const bool guard = guarded();
    QString prefix;
    if (postgres) {
        applySettings();
        prefix = takePending();
        if (guard)
            prefix += beforeStatement();
    } else {
        st.setTimeout(timeout_);
    }
    bool anyFailed = false;
    SQLRETURN rc = st.start(text, prefix, static_cast<int>(prefix.count(QLatin1Char(';'))));
    // Each result of the text: rows, a count, or the errors of its statement.
    for (int results = 0; results < 100000; ++results) {
        StatementReport report;
        bool handedOver = false;
        if (rc == SQL_ERROR) {
            report.errors = st.errors();
        } else if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA) {
            try {
                if (rc != SQL_NO_DATA && st.returnsRows()) {
                    auto result = std::make_unique<QueryResult>();
                    result->columns = st.columns();
                    // A time(n) an expression made is read as one, its n digits.
                    for (std::size_t i = 0; i < dateTypes.size() && i < result->columns.size(); ++i)
                        if (tsql::isTimeType(dateTypes[i]) && result->columns[i].typeClass != tsql::TypeClass::Date)
                            result->columns[i] = withDeclaredType(result->columns[i], dateTypes[i]);
                    // PostgreSQL's text is one statement whose whole result the
                    // driver holds: its rows are read as the recordset asks.
                    if (postgres) {
                        result->rows = std::make_unique<ServerRows>(std::move(owned), text, result->columns);
                        handedOver = true;
                    } else {
                        result->rows = std::make_unique<RowList>(st.rows(result->columns));
                    }
                    report.result = std::move(result);
                } else {
                    const long count = rc == SQL_NO_DATA ? 0 : st.rowCount();
                    report.changesRows = count >= 0 && changesRows;
                    report.changes = report.changesRows ? count : 0;
                }
            } catch (const EngineFailure& f) {
                report.errors = f.errors();
            }
        } else {
            break;
        }
        const bool failed = rc == SQL_ERROR;
        anyFailed = anyFailed || failed;
        if (failed && guard) { // undone before the caller hears of it and goes on
            st.close();
            afterStatement(true);
        }
        deliver(report);
        // On PostgreSQL the text is one statement: nothing follows its
        // failure, nor its rows (the statement now belongs to them).
        if (postgres && (failed || handedOver))
            break;
        rc = st.more();
        if (rc == SQL_NO_DATA || rc == SQL_INVALID_HANDLE || (rc == SQL_ERROR && st.errors().empty()))
            break;
    }
    if (guard && !anyFailed)
        afterStatement(false);
    if (postgres && owned) {
        owned->close();
        spareStatement_ = std::move(owned);
    }
}

DatabaseEngine::Speech ServerEngine::speech() const
{
    // SQL Server's own text needs no translation; each GO batch goes on its own.
    if (session_->dialect() == Dialect::PostgreSql)
        return {true, tsql::Target::Postgres, true};
    return {false, tsql::Target::Postgres, true};
}

bool ServerEngine::run(const tsql::Statement& statement, bool lastMayStream, const Deliver& deliver)
{
    Q_UNUSED(lastMayStream); // results are read in full
    if (statement.kind == tsql::Statement::Kind::Setting) {
        dates_.keep(statement); // sent before the next text of the session
        return true;
    }
    if (statement.kind == tsql::Statement::Kind::Transaction) {
        runTransactionWord(statement.text.trimmed().toUpper(), deliver);
        return true;
    }
    if (refusedAsLost(deliver))
        return false;
    if (statement.kind == tsql::Statement::Kind::Ddl || statement.kind == tsql::Statement::Kind::Other)
        defined_ = definesIndexOnly(statement) && defined_ != Defined::Other ? Defined::IndexesOnly : Defined::Other;
    // A table or view made where an index has its name (an index's name is
    // its table's own on SQL Server): the index steps aside and the CREATE
    // runs again. Only a CREATE refused for a name taken tries again, so
    // others take no look at the indexes first; should the second fail, it
    // says why. (A CREATE TABLE IF NOT EXISTS is the program's own record of
    // a definition, never the one that takes the name.)
    const bool mayFindNameTaken = statement.kind == tsql::Statement::Kind::Ddl
        && session_->dialect() == Dialect::PostgreSql && !statement.targetTable.isEmpty()
        && !statement.targetTable.startsWith(QLatin1Char('#'))
        && (statement.text.startsWith(QLatin1String("CREATE TABLE "))
            || statement.text.startsWith(QLatin1String("CREATE VIEW ")))
        && !statement.text.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS "));
    // A result column named beyond what the server keeps, as written.
    const auto named = [&statement, &deliver](StatementReport& report) {
        if (report.result)
            for (std::size_t i = 0; i < report.result->columns.size() && i < statement.resultNames.size(); ++i) {
                ColumnInfo& c = report.result->columns[i];
                if (tsql::mayBeStoredLongName(c.name) && tsql::postgresStoredName(statement.resultNames[i]) == c.name)
                    c.name = statement.resultNames[i];
            }
        deliver(report);
    };
    // OPTION (MAXRECURSION n) reaches the recursive tables of the views the
    // statement reads through a setting of the session, for it alone (its
    // results are read in full before it is taken back).
    const bool limited = statement.maxRecursion >= 0 && session_->dialect() == Dialect::PostgreSql;
    if (limited)
        runPiece(
            QStringLiteral("SELECT set_config('zelto.maxrecursion', '%1', false)").arg(statement.maxRecursion),
            [](StatementReport&) {}, false);
    const Deliver& told = statement.resultNames.empty() ? deliver : Deliver(named);
    const bool changes = statement.kind == tsql::Statement::Kind::Change;
    bool nameTaken = false;
    if (!mayFindNameTaken)
        runPiece(statement.text, told, changes, statement.resultDateTypes);
    else
        runPiece(
            statement.text,
            [&](StatementReport& report) {
                for (const Error& e : report.errors)
                    if (e.NativeError == 2714)
                        nameTaken = true;
                if (!nameTaken)
                    told(report);
            },
            changes, statement.resultDateTypes);
    if (nameTaken) {
        runPiece(
            tsql::postgresFreeNameOfIndex(statement.targetTable), [](StatementReport&) {}, false);
        runPiece(statement.text, told, changes, statement.resultDateTypes);
    }
    if (limited)
        runPiece(
            QStringLiteral("SELECT set_config('zelto.maxrecursion', '', false)"), [](StatementReport&) {}, false);
    return true;
}

namespace {

tsql::Statement learnedStatement(QString text)
{
    tsql::Statement st;
    st.kind = tsql::Statement::Kind::Change;
    st.text = std::move(text);
    return st;
}

// A single change learned from its shape: each change's values written into
// the translation of the shape, sent as text.
class WrittenChange : public DatabaseEngine::LearnedChange {
public:
    WrittenChange(ServerEngine& engine, tsql::ShapeTemplate tpl) : engine_(engine), tpl_(std::move(tpl)) { }
    void run(const tsql::Shape& shape, const DatabaseEngine::Deliver& deliver) override
    {
        engine_.run(learnedStatement(text(shape)), false, deliver);
    }
    QString text(const tsql::Shape& shape) const { return tsql::withLiterals(tpl_, shape); }

private:
    ServerEngine& engine_;
    tsql::ShapeTemplate tpl_;
};

// Whether a change is an INSERT of one row of values, INSERT INTO ... VALUES
// (...) and nothing after it: one stored row when it succeeds.
bool insertsOneRow(const QString& text)
{
    if (!text.startsWith(QLatin1String("INSERT INTO ")))
        return false;
    const qsizetype values = text.indexOf(QLatin1String(" VALUES ("));
    if (values < 0)
        return false;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = values + 8; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            quoted = c != QLatin1Char('\'');
            continue;
        }
        if (c == QLatin1Char('\''))
            quoted = true;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return QStringView(text).mid(i + 1).trimmed().isEmpty();
    }
    return false;
}

// The most statements, and characters, sent in one text.
constexpr std::size_t kGroupStatements = 200;
constexpr qsizetype kGroupText = 1 << 20;

} // namespace

std::unique_ptr<DatabaseEngine::LearnedChange> ServerEngine::learnChange(tsql::ShapeTemplate tpl)
{
    return std::make_unique<WrittenChange>(*this, std::move(tpl));
}

void ServerEngine::runChanges(const std::vector<LearnedStep>& steps, const Deliver& deliver)
{
    std::vector<QString> texts;
    texts.reserve(steps.size());
    for (const LearnedStep& step : steps) {
        const auto* written = dynamic_cast<const WrittenChange*>(step.change);
        if (!written) {
            DatabaseEngine::runChanges(steps, deliver);
            return;
        }
        texts.push_back(written->text(*step.shape));
    }
    // Outside a transaction each change is a transaction of its own: on
    // PostgreSQL a run of inserts of one row goes as one text, each still
    // between its own BEGIN and COMMIT (see runTogether).
    const bool together = session_->dialect() == Dialect::PostgreSql && depth_ == 0 && !transactionLost_;
    std::size_t k = 0;
    while (k < texts.size()) {
        std::size_t end = k;
        qsizetype size = 0;
        while (together && end < texts.size() && end - k < kGroupStatements
               && (end == k || size + texts[end].size() < kGroupText) && insertsOneRow(texts[end]))
            size += texts[end++].size();
        if (end - k < 2) {
            run(learnedStatement(texts[k]), false, deliver);
            ++k;
            continue;
        }
        k = runTogether(texts, k, end, deliver);
    }
}

std::size_t ServerEngine::runTogether(const std::vector<QString>& texts, std::size_t from, std::size_t to,
                                      const Deliver& deliver)
{
    applySettings();
    std::unique_ptr<Statement> owned
        = spareStatement_ ? std::move(spareStatement_) : std::make_unique<Statement>(*session_);
    // Each change commits a mark of its own (this text's number and its
    // place) with it: after a failure the mark tells how many were stored.
    const QString group = QString::number(++groups_) + QLatin1Char('.');
    QString joined;
    for (std::size_t i = from; i < to; ++i)
        joined += QStringLiteral("BEGIN;") + texts[i] + QStringLiteral(";SET zelto.stored = '") + group
            + QString::number(i - from) + QStringLiteral("';COMMIT;");
    joined.chop(1);
    std::vector<StatementReport> reports;
    reports.reserve(to - from);
    // The driver hands the results over only when every one succeeded:
    // BEGIN, the change, SET, COMMIT, for each change in turn.
    SQLRETURN rc = owned->start(joined);
    const auto fine = [](SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO || r == SQL_NO_DATA; };
    for (std::size_t i = from; i < to && fine(rc); ++i) {
        StatementReport report;
        for (int step = 0; step < 4 && fine(rc); ++step) {
            if (i > from || step > 0)
                rc = owned->more();
            if (step == 1 && fine(rc)) {
                const long count = rc == SQL_NO_DATA ? 0 : owned->rowCount();
                report.changesRows = count >= 0;
                report.changes = count >= 0 ? count : 0;
            }
        }
        reports.push_back(std::move(report));
    }
    if (fine(rc)) {
        owned->close();
        spareStatement_ = std::move(owned);
        for (StatementReport& report : reports)
            deliver(report);
        return to;
    }
    // The server stopped at the first failure (a change's, or its COMMIT's):
    // the changes before it are stored, that one is not, the ones after it
    // did not run.
    owned->describeAs(texts[from]);
    std::vector<Error> errors = owned->errors();
    std::size_t failedAt = from;
    if (session_->lostBy(errors)) {
        // How many were stored went with the connection: each of them is
        // reported lost, in doubt (any may have been committed), and none
        // is sent again.
        partlyStored_ = from + 1 < to;
        owned.reset();
        const Error inDoubt = connectionLossError(ConnectionLoss::StatementUnknown, host_);
        for (std::size_t i = from; i < to; ++i) {
            StatementReport lost;
            if (i == from)
                lost.errors = errors;
            lost.errors.push_back(inDoubt);
            deliver(lost);
        }
        return to;
    } else {
        try {
            Statement(*session_).execute(QStringLiteral("ROLLBACK"));
            Statement mark(*session_);
            mark.execute(QStringLiteral("SELECT current_setting('zelto.stored', true)"));
            const std::vector<Row> rows = mark.rows(mark.columns());
            const QString stored = rows.empty() || rows.front().empty() || rows.front().front().isNull()
                ? QString()
                : rows.front().front().stringValue();
            if (stored.startsWith(group))
                failedAt = from + stored.mid(group.size()).toULongLong() + 1;
        } catch (const EngineFailure&) {
            // How many were stored is not known: as when the connection went.
            partlyStored_ = from + 1 < to;
        }
        owned->describeAs(texts[failedAt]);
        errors = owned->errors();
    }
    owned->close();
    spareStatement_ = std::move(owned);
    reports.resize(failedAt - from);
    for (StatementReport& report : reports) {
        report.changesRows = true;
        report.changes = 1;
    }
    StatementReport failure;
    failure.errors = std::move(errors);
    reports.push_back(std::move(failure));
    for (StatementReport& report : reports)
        deliver(report);
    return failedAt + 1;
}

DatabaseEngine::BatchOutcome ServerEngine::runScript(const Script& script, const StatementObserver& observer)
{
    if (transactionLost_) {
        // Only the script's COMMIT and ROLLBACK run, to end the transaction
        // lost; the rest is refused (once told).
        OutcomeCollector collector(observer);
        lossTold_ = false;
        try {
            script([&](StatementReport& report) { collector.take(report); });
        } catch (const EngineFailure& f) {
            collector.outcome().errors = f.errors();
        }
        return std::move(collector.outcome());
    }
    for (int attempt = 0;; ++attempt) {
        const bool replayable = attempt == 0 && nothingToLose();
        partlyStored_ = false;
        bool delivered = false; // a statement's outcome has reached the caller
        bool dropped = false;   // the connection was found lost before any did
        bool cut = false;       // ... or after some did, with no outcome for the rest
        OutcomeCollector collector(observer);
        BatchOutcome& out = collector.outcome();
        auto deliver = [&](StatementReport& report) {
            // Changes sent together and lost with the connection may have
            // been stored in part: the script is not run again over them.
            if (!delivered && !report.errors.empty() && session_->lostBy(report.errors) && !partlyStored_) {
                dropped = true;
                throw ConnectionDropped{};
            }
            delivered = true;
            collector.take(report);
        };
        try {
            script(deliver);
        } catch (const ConnectionDropped&) {
        } catch (const EngineFailure& f) {
            if (!session_->lostBy(f.errors()))
                throw;
            dropped = !delivered;
            cut = delivered;
        }
        if (!dropped && !cut && !(delivered && !out.errors.empty() && session_->lostBy(out.errors)))
            return std::move(out);
        try {
            recoverOrThrow(dropped && replayable);
        } catch (const EngineFailure& f) {
            out.errors = f.errors();
            return std::move(out);
        }
    }
}

template <class Step>
auto ServerEngine::recovering(Step&& step) -> decltype(step())
{
    if (transactionLost_)
        failLost(session_->dead() ? ConnectionLoss::ServerAway : ConnectionLoss::TransactionLost);
    const bool replayable = nothingToLose();
    try {
        return step();
    } catch (const EngineFailure& f) {
        if (!session_->lostBy(f.errors()))
            throw;
    }
    recoverOrThrow(replayable);
    return step();
}

void ServerEngine::runRecovering(const std::function<void()>& step)
{
    recovering(step);
}

bool ServerEngine::nothingToLose() const
{
    if (transactionLost_)
        return false;
    return depth_ == 0 || (depth_ == 1 && !levelWritten_ && pending_.isEmpty() && session_->sent() == mark_);
}

void ServerEngine::failLost(ConnectionLoss kind) const
{
    throw EngineFailure({connectionLossError(kind, host_)});
}

bool ServerEngine::reopenSession()
{
    spareStatement_.reset(); // of the connection given up
    for (int i = 0; i < kReopenTries; ++i) {
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(kReopenWaitMs));
        try {
            session_->reopen();
        } catch (const EngineFailure&) {
            continue;
        }
        ++reopened_;
        // A new connection: no savepoint, no SET, nothing pending; the
        // catalogue is read again.
        statementPoint_ = false;
        levelWritten_ = false;
        pending_.clear();
        countNote_.clear();
        forgetApplied();
        catalog_.invalidate();
        mark_ = session_->sent();
        return true;
    }
    return false;
}

void ServerEngine::recoverOrThrow(bool replayable)
{
    const bool inTransaction = depth_ > 0;
    // Work of an open transaction is gone with the connection, whether or
    // not the server comes back: the rest of it is refused until the caller
    // ends it, so no half of it is stored.
    if (inTransaction && (!replayable || depth_ > 1))
        transactionLost_ = true;
    // A statement cut off outside a transaction may have been stored by the
    // server before the connection went: its fate is unknown.
    if (!reopenSession())
        failLost(!inTransaction && !replayable ? ConnectionLoss::StatementUnknown : ConnectionLoss::ServerAway);
    if (transactionLost_)
        failLost(ConnectionLoss::TransactionLost);
    if (inTransaction) {
        session_->setAutocommit(false);
        mark_ = session_->sent();
        noteTranCount();
    }
    if (!replayable)
        failLost(ConnectionLoss::StatementLost);
}

void ServerEngine::forgetSchema()
{
    if (defined_ != Defined::IndexesOnly)
        catalog_.changed();
    defined_ = Defined::Nothing;
}

// A server procedure is a function of the same name on PostgreSQL; it
// gives the rows it added, reported as the statement's count.
bool ServerEngine::refusedAsLost(const std::function<void(StatementReport&)>& deliver)
{
    if (!transactionLost_)
        return false;
    if (!lossTold_) {
        lossTold_ = true;
        StatementReport report;
        report.errors.push_back(connectionLossError(
            session_->dead() ? ConnectionLoss::ServerAway : ConnectionLoss::TransactionLost, host_));
        deliver(report);
    }
    return true;
}

void ServerEngine::runProcedure(const tsql::Statement& call, const std::function<void(StatementReport&)>& deliver)
{
    if (refusedAsLost(deliver))
        return;
    defined_ = Defined::Other; // a procedure may define anything
    QStringList arguments;
    for (const QString& a : call.arguments)
        arguments << (a.isNull() ? QStringLiteral("NULL") : quotedText(a));
    const QString text = QStringLiteral("SELECT ") + quotedName(call.procedure, Dialect::PostgreSql) + QLatin1Char('(')
        + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    StatementReport report;
    const bool guard = guarded();
    try {
        applySettings();
        QString prefix = takePending();
        if (guard)
            prefix += beforeStatement();
        if (!prefix.isEmpty())
            Statement(*session_).execute(prefix);
        Statement st(*session_);
        st.execute(text);
        const std::vector<Row> rows = st.rows(st.columns());
        report.changes = rows.empty() || rows.front().empty() || rows.front().front().isNull()
            ? 0
            : static_cast<long>(rows.front().front().intValue());
    } catch (const EngineFailure& f) {
        report.errors = f.errors();
        // No function for the call: a procedure SQL Server does not find, or
        // one called with more or fewer arguments than it has parameters.
        for (Error& e : report.errors)
            if (e.NativeError == 195)
                e = unmatchedCall(call);
    }
    if (guard)
        afterStatement(!report.errors.empty());
    deliver(report);
}

// What SQL Server says of a call PostgreSQL found no function for, from the
// parameters of the function of that name: too many arguments (8144), a
// parameter not supplied (201, named as SQL Server names it, with its @), or
// no such procedure (2812).
Error ServerEngine::unmatchedCall(const tsql::Statement& call)
{
    Error e = providerError(kOdbcSource, hresult::ErrorsInCommand, QStringLiteral("42000"), 2812,
                            QStringLiteral("Could not find stored procedure '%1'.").arg(call.procedure));
    const qsizetype given = call.arguments.size();
    std::vector<Row> rows;
    try {
        Statement st(*session_);
        st.setTimeout(timeout_);
        st.execute(
            QStringLiteral(
                "SELECT pronargs, proargnames[%1] FROM pg_proc WHERE proname = %2 ORDER BY pronargs DESC LIMIT 1")
                .arg(given + 1)
                .arg(quotedText(call.procedure)));
        rows = st.rows(st.columns());
    } catch (const EngineFailure&) {
        return e; // the catalogue cannot tell: the procedure is not found
    }
    if (rows.empty() || rows.front().size() < 2)
        return e;
    const qsizetype parameters = rows.front()[0].isNull() ? 0 : vb::CLng(rows.front()[0]);
    if (given > parameters) {
        e.NativeError = 8144;
        e.Description
            = QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(call.procedure);
    } else if (given < parameters) {
        const vb::Variant name = rows.front()[1];
        e.NativeError = 201;
        e.Description = QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                            .arg(call.procedure, name.isNull() ? QString() : vb::CStr(name));
    }
    return e;
}

void ServerEngine::bringPreambleUpToDate()
{
    // A database made by an earlier build lacks what later statements count
    // on (the preamble only adds and replaces, and takes one transaction).
    Statement st(*session_);
    st.execute(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = '%1'").arg(tsql::postgresPreambleMark()));
    if (!st.rows(st.columns()).empty())
        return;
    try {
        runOwn(tsql::postgresPreamble());
    } catch (const EngineFailure&) {
        // A user who may not change the database's functions works on with
        // those it holds: what needs a newer one fails with its own error.
    }
}

void ServerEngine::runOwn(const QString& text)
{
    Statement st(*session_);
    if (session_->dialect() == Dialect::PostgreSql) {
        applySettings();
        st.execute(takePending() + text);
        return;
    }
    st.setTimeout(timeout_);
    st.execute(text);
}

QString ServerEngine::takePending()
{
    QString out;
    out.swap(pending_);
    out += countNote_;
    countNote_.clear();
    return out;
}

void ServerEngine::applySettings()
{
    const bool datesChanged = appliedDates_ != dates_.commands();
    if (appliedTimeout_ == timeout_ && !datesChanged)
        return;
    // A SET is no work of the caller's: with nothing else sent since the
    // transaction or the caller's savepoint began, a failure may still go
    // back to it, and a lost connection loses nothing (the new one is sent
    // the settings again).
    const bool untouched = session_->sent() == mark_;
    if (appliedTimeout_ != timeout_) {
        Statement(*session_).execute(
            QStringLiteral("SET statement_timeout = %1").arg(qint64(std::max(timeout_, 0)) * 1000));
        appliedTimeout_ = timeout_;
    }
    if (datesChanged) {
        appliedDates_.clear(); // unknown should a command fail on the way
        for (const QString& command : dates_.commands())
            Statement(*session_).execute(command);
        appliedDates_ = dates_.commands();
    }
    if (untouched)
        mark_ = session_->sent();
}

void ServerEngine::forgetApplied()
{
    appliedTimeout_ = -1;
    appliedDates_.clear();
}

bool ServerEngine::guarded() const
{
    return depth_ > 0 && session_->dialect() == Dialect::PostgreSql;
}

QString ServerEngine::beforeStatement()
{
    if (!levelWritten_ && session_->sent() == mark_)
        return {};
    const QString commands = releaseStatementPoint() + QStringLiteral("SAVEPOINT zelto_stmt;");
    statementPoint_ = true;
    return commands;
}

void ServerEngine::afterStatement(bool failed)
{
    if (!failed)
        return;
    if (statementPoint_ || depth_ > 1) {
        const QString point
            = statementPoint_ ? QStringLiteral("zelto_stmt") : QStringLiteral("zelto_%1").arg(depth_ - 1);
        try {
            Statement(*session_).execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + point);
        } catch (const EngineFailure& f) {
            if (session_->lostBy(f.errors()))
                throw;
            // The point was never made (the text that held it failed as a
            // whole, as a syntax error fails it): the transaction cannot go
            // on, and is undone whole; a COMMIT after it finds none (3902).
            forgetTransaction();
            session_->endTransaction(false);
            session_->setAutocommit(true);
            forgetApplied();
            mark_ = session_->sent();
            levelWritten_ = false;
            return;
        }
    } else {
        pending_.clear();
        countNote_.clear();
        session_->endTransaction(false); // nothing had run: the transaction starts again
        noteTranCount();
    }
    // A SET made since the point gone back to is undone with it.
    forgetApplied();
    if (!statementPoint_) {
        mark_ = session_->sent();
        levelWritten_ = false;
    }
}

void ServerEngine::forgetTransaction()
{
    depth_ = 0;
    scriptLevels_ = 0;
    statementPoint_ = false;
    pending_.clear();
    countNote_.clear();
}

QString ServerEngine::releaseStatementPoint()
{
    if (!statementPoint_)
        return {};
    statementPoint_ = false;
    return QStringLiteral("RELEASE SAVEPOINT zelto_stmt;");
}

// A script's BEGIN TRAN, COMMIT and ROLLBACK, as SQL Server runs them: the
// outermost BEGIN opens the transaction (each statement in it then undone
// alone when it fails), an inner one only counts in @@TRANCOUNT, COMMIT
// takes one level off (the last stores the work), ROLLBACK undoes every
// level. Without a transaction, COMMIT and ROLLBACK fail with 3902 and 3903.
void ServerEngine::runTransactionWord(const QString& word, const Deliver& deliver)
{
    StatementReport report;
    try {
        if (word == QLatin1String("BEGIN")) {
            if (depth_ > 0) {
                ++scriptLevels_;
                noteTranCount();
            } else {
                beginTransaction();
            }
        } else if (word == QLatin1String("COMMIT")) {
            if (depth_ > 0 && scriptLevels_ > 0) {
                --scriptLevels_;
                noteTranCount();
            } else {
                commitTransaction();
            }
        } else {
            if (depth_ == 0)
                rollbackTransaction(); // 3903
            scriptLevels_ = 0;
            while (depth_ > 0)
                rollbackTransaction();
        }
    } catch (const EngineFailure& f) {
        report.errors = f.errors();
    }
    deliver(report);
}

// @@TRANCOUNT reads the session's zelto.trancount, set for the transaction
// alone (it is gone with it): sent with the next statement.
void ServerEngine::noteTranCount()
{
    if (session_->dialect() != Dialect::PostgreSql || depth_ == 0 || transactionLost_)
        return;
    countNote_ = QStringLiteral("SELECT set_config('zelto.trancount', '%1', true);").arg(depth_ + scriptLevels_);
}

int ServerEngine::beginTransaction()
{
    if (transactionLost_)
        return ++depth_;
    if (depth_ == 0)
        recovering([this] { session_->setAutocommit(false); });
    else if (session_->dialect() == Dialect::PostgreSql) // travels with the level's first command
        pending_ += releaseStatementPoint() + QStringLiteral("SAVEPOINT zelto_%1;").arg(depth_);
    else
        runOwn(QStringLiteral("SAVE TRANSACTION zelto_%1").arg(depth_));
    statementPoint_ = false;
    levelWritten_ = false;
    mark_ = session_->sent();
    ++depth_;
    noteTranCount();
    return depth_;
}

void ServerEngine::commitTransaction()
{
    if (depth_ == 0)
        failWith(3902, QStringLiteral("25000"),
                 QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (transactionLost_) {
        // Nothing of it can be committed: the caller hears so at each level.
        if (--depth_ == 0)
            transactionLost_ = false;
        failLost(session_->dead() ? ConnectionLoss::ServerAway : ConnectionLoss::TransactionLost);
    }
    if (depth_ > 1) {
        if (session_->dialect() == Dialect::PostgreSql) {
            statementPoint_ = false; // released with the caller's savepoint
            pending_ += QStringLiteral("RELEASE SAVEPOINT zelto_%1;").arg(depth_ - 1);
        }
        --depth_;
        levelWritten_ = true; // the inner level's work is this one's now
        noteTranCount();
        return;
    }
    forgetTransaction();
    commitOnLiveSession();
}

void ServerEngine::commitOnLiveSession()
{
    // A connection already gone ended the transaction on the server with
    // it: the driver then answers the commit without sending it, so its
    // "success" stores nothing.
    if (session_->dead())
        failLost(reopenSession() ? ConnectionLoss::TransactionLost : ConnectionLoss::ServerAway);
    try {
        session_->endTransaction(true);
    } catch (const EngineFailure& f) {
        if (!session_->lostBy(f.errors())) {
            forgetApplied(); // a refused commit undoes the transaction's SETs with it
            throw;
        }
        // The commit was sent and its answer lost: the server may have
        // stored the work or not, and the caller is told to look. The
        // connection is opened again for what follows, if it can be.
        reopenSession();
        failLost(ConnectionLoss::CommitUnknown);
    }
    if (session_->dead())
        failLost(reopenSession() ? ConnectionLoss::TransactionLost : ConnectionLoss::ServerAway);
    session_->setAutocommit(true);
}

void ServerEngine::rollbackTransaction()
{
    if (depth_ == 0)
        failWith(3903, QStringLiteral("25000"),
                 QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (transactionLost_) {
        // The server undid it already.
        if (--depth_ == 0)
            transactionLost_ = false;
        return;
    }
    if (depth_ > 1) {
        try {
            if (session_->dialect() == Dialect::PostgreSql) {
                statementPoint_ = false;
                Statement(*session_).execute(
                    takePending()
                    + QStringLiteral("ROLLBACK TO SAVEPOINT zelto_%1;RELEASE SAVEPOINT zelto_%1").arg(depth_ - 1));
                forgetApplied();
            } else {
                runOwn(QStringLiteral("ROLLBACK TRANSACTION zelto_%1").arg(depth_ - 1));
            }
        } catch (const EngineFailure& f) {
            if (!session_->lostBy(f.errors()))
                throw;
            // The levels around it went with the connection too.
            transactionLost_ = true;
            reopenSession();
        }
        --depth_;
        levelWritten_ = true;
        noteTranCount();
        return;
    }
    forgetTransaction();
    forgetApplied();
    try {
        session_->endTransaction(false);
        session_->setAutocommit(true);
    } catch (const EngineFailure& f) {
        if (!session_->lostBy(f.errors()))
            throw;
        reopenSession(); // the server undid the transaction with the connection
    }
}

void ServerEngine::setCatalogName(const QString& name)
{
    const QString wanted = name.trimmed();
    recovering([&] {
        if (wanted.compare(session_->currentDatabase(), Qt::CaseInsensitive) == 0)
            return;
        session_->check(SQLSetConnectAttrW(session_->dbc(), SQL_ATTR_CURRENT_CATALOG, wide(wanted),
                                           static_cast<SQLINTEGER>(wanted.size() * sizeof(SQLWCHAR))),
                        SQL_HANDLE_DBC, session_->dbc());
    });
}

DatabaseEngine::SchemaRows ServerEngine::tables(const std::vector<vb::Variant>& restrictions)
{
    return recovering([&] { return schemaTables(*session_, restrictions); });
}

DatabaseEngine::SchemaRows ServerEngine::columns(const std::vector<vb::Variant>& restrictions)
{
    return recovering([&] { return schemaColumns(*session_, restrictions); });
}

std::unique_ptr<TableWriter> ServerEngine::tableWriter(const QString& table, const std::vector<ColumnInfo>& columns)
{
    if (session_->dialect() != Dialect::PostgreSql)
        return std::make_unique<RecoveringWriter>(*this, recovering([&] {
            return std::make_unique<ServerTableWriter>(*session_, table, columns, serverPrimaryKey(*session_, table));
        }));
    // A recordset's write keeps to a transaction as a statement does.
    ServerTableWriter::Guard guard;
    guard.before = [this] {
        applySettings();
        QString commands = takePending();
        if (guarded())
            commands += beforeStatement();
        return commands;
    };
    guard.after = [this](bool failed) {
        if (guarded())
            afterStatement(failed);
    };
    return std::make_unique<RecoveringWriter>(*this, recovering([&] {
        return std::make_unique<ServerTableWriter>(*session_, table, columns, catalog_.primaryKey(table), guard);
    }));
}

QString ServerEngine::kindName() const
{
    return session_->dialect() == Dialect::PostgreSql ? QStringLiteral("PostgreSQL") : QStringLiteral("SQL Server");
}

} // namespace ado::odbc
