/*
 * Implements the ADO-style Connection over a database engine and a speaking pipeline built on that
 * engine. Open parses the connection string, refuses Oracle providers and a missing server, and
 * opens both objects. Execute, executeEach, the transaction calls and OpenSchema require that open
 * engine and raise ObjectClosed without it. Recordsets built here hold the connection through
 * shared_from_this, and cursors register through attach and detach so that closing can notify each
 * of them before the engine goes. Engine failures pass through raiseProvider, which fills the
 * Errors collection and throws.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/ConnectionInternal.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetImpl.h"
#include "platform/engine/InternalTables.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/engine/RowList.h"
#include "platform/files/ProgramFiles.h"
#include "platform/providers/OpenEngine.h"
#include "platform/script/Script.h"
#include "platform/speaking/Pipeline.h"
#include "platform/variant/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <set>

namespace ado {

namespace {

// The source named by the ADO errors raised here.
const QString kConnectionSource = QStringLiteral("ADODB.Connection");
// ADO's "Provider cannot be found" (adErrProviderNotFound, 3706).
constexpr long kProviderNotFound = static_cast<long>(static_cast<int>(0x800A0E7Au));

// Relative database paths are read against the folder of the program's
// data: the program folder of a portable copy, else the user's data folder.
QString programFolder()
{
    return files::folder(files::Kind::Data);
}

} // namespace

struct Connection::State_ {
    QString connectionString;
    int cursorLocation = adUseServer;
    int commandTimeout = 30;
    int isolationLevel = adXactReadCommitted;
    QString defaultDatabase;
    QString provider;
    Errors errors;
    std::unique_ptr<DatabaseEngine> engine;
    std::unique_ptr<speaking::Pipeline> pipeline; // over engine, gone before it
    // Cursors added by attach and removed by detach; the set does not own them.
    std::set<RecordsetImpl*> cursors;

    void closeEngine()
    {
        // The loop walks a copy, so a cursor that leaves the set during its call cannot invalidate
        // it.
        for (RecordsetImpl* cursor : std::vector<RecordsetImpl*>(cursors.begin(), cursors.end()))
            cursor->closedByConnection();
        // The pipeline is built over *engine, so it is destroyed first.
        pipeline.reset();
        engine.reset();
    }
};

std::shared_ptr<Connection> Connection::create()
{
    // The connection must be held by a shared_ptr, because Execute, executeEach and OpenSchema
    // call shared_from_this to give their recordsets a reference to it.
    return std::shared_ptr<Connection>(new Connection());
}

Connection::Connection() : d_(std::make_unique<State_>()) { }

Connection::~Connection()
{
    // Closing here notifies the registered cursors even when Close was never called.
    d_->closeEngine();
}

void Connection::attach(RecordsetImpl* cursor)
{
    d_->cursors.insert(cursor);
}

void Connection::detach(RecordsetImpl* cursor)
{
    d_->cursors.erase(cursor);
}

QString Connection::ConnectionString() const
{
    return d_->connectionString;
}

void Connection::setConnectionString(const QString& s)
{
    // The string can change only while the connection is closed; an open connection raises
    // ObjectOpen.
    if (d_->engine)
        raiseAdo(err::ObjectOpen, kConnectionSource);
    d_->connectionString = s;
}

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password, long options)
{
    // Credentials come only from the connection string: the user from parsed.user() and the
    // password from "pwd" or "password".
    Q_UNUSED(userId);
    Q_UNUSED(password);
    Q_UNUSED(options);
    if (d_->engine)
        raiseAdo(err::ObjectOpen, kConnectionSource);
    // An empty argument keeps the string set earlier through setConnectionString.
    if (!connectionString.isEmpty())
        d_->connectionString = connectionString;
    const ado::ConnectionString parsed(d_->connectionString);
    d_->provider = parsed.provider().isEmpty() ? QStringLiteral("SQLOLEDB") : parsed.provider();
    // No Oracle client comes with this program: an Oracle provider is reported
    // as ADO reports a provider that is not installed.
    if (d_->provider.contains(QLatin1String("Oracle"), Qt::CaseInsensitive)) {
        // raiseProvider does not return, so no engine is opened and the message is also recorded
        // in Errors.
        raiseProvider(this,
                      EngineFailure({providerError(
                          kConnectionSource, kProviderNotFound, QStringLiteral("IM002"), 0,
                          QStringLiteral("Provider cannot be found. It may not be properly installed: the "
                                         "provider '%1' needs an Oracle client, and none is installed on "
                                         "this machine.")
                              .arg(d_->provider))}));
    }
    const QString server = parsed.server();
    const QString database = parsed.database();
    // A blank or whitespace-only server is refused before any engine is tried.
    if (server.trimmed().isEmpty()) {
        raiseProvider(this,
                      EngineFailure({providerError(
                          kConnectionSource, hresult::Unspecified, QStringLiteral("08001"), 17,
                          QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or "
                                         "access denied. No server was named."))}));
    }
    EngineRequest request;
    request.server = server;
    request.database = database;
    request.user = parsed.user();
    request.password = parsed.value({"pwd", "password"});
    request.create = parsed.createRequested();
    request.commandTimeout = d_->commandTimeout;
    // For an embedded server the database value is a file path, and a relative path is joined to
    // the program's data folder.
    if (isEmbeddedServer(server)) {
        request.file = database;
        if (!request.file.isEmpty() && QFileInfo(request.file).isRelative())
            request.file = QDir(programFolder()).filePath(request.file);
    }
    try {
        // If openEngine throws, engine stays null and the connection stays closed. The pipeline is
        // made only after the engine exists.
        d_->engine = openEngine(request);
        d_->pipeline = std::make_unique<speaking::Pipeline>(*d_->engine);
    } catch (const EngineFailure& f) {
        raiseProvider(this, f);
    }
    d_->defaultDatabase = database;
}

void Connection::Close()
{
    if (!d_->engine)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    d_->closeEngine();
}

ObjectStateEnum Connection::State() const
{
    return d_->engine ? adStateOpen : adStateClosed;
}

int Connection::CursorLocation() const
{
    return d_->cursorLocation;
}

void Connection::setCursorLocation(int location)
{
    if (location != adUseServer && location != adUseClient)
        raiseAdo(err::BadArguments, kConnectionSource);
    d_->cursorLocation = location;
}

int Connection::CommandTimeout() const
{
    return d_->commandTimeout;
}

void Connection::setCommandTimeout(int seconds)
{
    if (seconds < 0)
        raiseAdo(err::BadArguments, kConnectionSource);
    d_->commandTimeout = seconds;
    // The value is kept for the next Open, which copies it into the request, and is also pushed at
    // once to an open engine.
    if (d_->engine)
        d_->engine->setCommandTimeout(seconds);
}

int Connection::IsolationLevel() const
{
    return d_->isolationLevel;
}

void Connection::setIsolationLevel(int level)
{
    // The level is only stored and returned; Open and the transaction calls here do not pass it to
    // the engine.
    d_->isolationLevel = level;
}

QString Connection::DefaultDatabase() const
{
    return d_->defaultDatabase;
}

void Connection::setDefaultDatabase(const QString& name)
{
    // While the connection is open, a non-blank name switches the engine's catalog. If that fails,
    // raiseProvider throws before the name is stored. While closed, the name is simply stored.
    if (d_->engine && !name.trimmed().isEmpty()) {
        try {
            d_->engine->setCatalogName(name);
        } catch (const EngineFailure& f) {
            raiseProvider(this, f);
        }
    }
    d_->defaultDatabase = name;
}

QString Connection::Provider() const
{
    return d_->provider.isEmpty() ? QStringLiteral("SQLOLEDB") : d_->provider;
}

// Runs the whole text as one script on the pipeline. The affected count is written before errors
// are checked, so it is set even when the batch fails. Any error goes to Errors and is thrown.
DatabaseEngine::BatchOutcome runOnConnection(Connection& connection, const QString& text, long* recordsAffected)
{
    speaking::Pipeline* pipeline = connection.pipeline();
    if (!pipeline)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    DatabaseEngine::BatchOutcome outcome = script::execute(*pipeline, *connection.databaseEngine(), text);
    if (recordsAffected)
        *recordsAffected = outcome.recordsAffected;
    if (!outcome.errors.empty())
        raiseProvider(&connection, EngineFailure(std::move(outcome.errors)));
    return outcome;
}

// Unlike runOnConnection, reports each statement and each message line to onEach. When errors
// occur it puts them in Errors and returns false instead of throwing.
bool executeEach(Connection& connection, const QString& text, const std::function<void(EachStatement&)>& onEach)
{
    speaking::Pipeline* pipeline = connection.pipeline();
    if (!pipeline)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    const ConnectionPtr self = connection.shared_from_this();
    const script::MessageSink messages = [&](const QString& line) {
        EachStatement each;
        each.message = line;
        onEach(each);
    };
    auto observer = [&](DatabaseEngine::StatementReport& report) {
        EachStatement each;
        each.changesRows = report.changesRows;
        each.changes = report.changes;
        each.errors = report.errors;
        // A statement that returned rows gets its own recordset, which holds the connection
        // through self.
        if (report.result) {
            each.rows = Recordset::create();
            each.rows->impl()->adopt(self, std::move(report.result->columns), std::move(report.result->rows));
        }
        onEach(each);
    };
    DatabaseEngine::BatchOutcome outcome
        = script::execute(*pipeline, *connection.databaseEngine(), text, observer, messages);
    const bool ok = outcome.errors.empty();
    if (!ok)
        connection.errors().replace(std::move(outcome.errors));
    return ok;
}

std::shared_ptr<Recordset> Connection::Execute(const QString& commandText, long* recordsAffected, long options)
{
    QString text = commandText;
    // Options of -1 mean none were given. Otherwise the low four bits pick the command type, and a
    // table name becomes a query; for example, "CLIENTES" gives "SELECT * FROM CLIENTES".
    if (options != -1 && (options & 0x0F) == adCmdTable)
        text = QStringLiteral("SELECT * FROM ") + commandText;
    DatabaseEngine::BatchOutcome outcome = runOnConnection(*this, text, recordsAffected);
    RecordsetPtr rs = Recordset::create();
    // When the batch ends without a query, the recordset is returned unopened. An opened one keeps
    // the caller's commandText as its source, not the prefixed text.
    if (outcome.lastQuery) {
        rs->impl()->source = commandText;
        rs->impl()->adopt(shared_from_this(), std::move(outcome.lastQuery->columns),
                          std::move(outcome.lastQuery->rows));
    }
    return rs;
}

long Connection::BeginTrans()
{
    if (!d_->engine)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    try {
        return d_->engine->beginTransaction();
    } catch (const EngineFailure& f) {
        raiseProvider(this, f);
    }
}

void Connection::CommitTrans()
{
    if (!d_->engine)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    try {
        d_->engine->commitTransaction();
    } catch (const EngineFailure& f) {
        raiseProvider(this, f);
    }
}

void Connection::RollbackTrans()
{
    if (!d_->engine)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    try {
        d_->engine->rollbackTransaction();
    } catch (const EngineFailure& f) {
        raiseProvider(this, f);
    }
}

Errors& Connection::errors()
{
    return d_->errors;
}

const Errors& Connection::errors() const
{
    return d_->errors;
}

std::shared_ptr<Recordset> Connection::OpenSchema(int schema)
{
    return OpenSchema(schema, {});
}

std::shared_ptr<Recordset> Connection::OpenSchema(int schema, const std::vector<vb::Variant>& restrictions)
{
    if (!d_->engine)
        raiseAdo(err::ObjectClosed, kConnectionSource);
    // Only the tables and columns schemas are served; any other schema raises NotUpdatable.
    if (schema != adSchemaTables && schema != adSchemaColumns)
        raiseAdo(err::NotUpdatable, kConnectionSource);
    DatabaseEngine::SchemaRows rowset;
    try {
        rowset = schema == adSchemaTables ? d_->engine->tables(restrictions) : d_->engine->columns(restrictions);
        // Internal tables are filtered out of the rows before they reach the caller.
        leaveOutInternalTables(rowset);
    } catch (const EngineFailure& f) {
        raiseProvider(this, f);
    }
    RecordsetPtr rs = Recordset::create();
    // The count is taken before the rows are moved into the RowList.
    const long count = static_cast<long>(rowset.rows.size());
    rs->impl()->openRows(shared_from_this(), std::move(rowset.columns),
                         std::make_unique<RowList>(std::move(rowset.rows)), count);
    return rs;
}

DatabaseEngine* Connection::databaseEngine() const
{
    return d_->engine.get();
}

speaking::Pipeline* Connection::pipeline() const
{
    return d_->pipeline.get();
}

} // namespace ado
