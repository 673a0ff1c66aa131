#include "platform/sqlite/Engine.h"

#include "platform/engine/DatabaseFileErrors.h"
#include "platform/engine/DeclaredType.h"
#include "platform/sqlite/Backup.h"
#include "platform/sqlite/IndexNames.h"
#include "platform/sqlite/QueryCursor.h"
#include "platform/sqlite/ReadOnlyCompanions.h"
#include "platform/sqlite/ReferencedDrop.h"
#include "platform/sqlite/RowWriter.h"
#include "platform/sqlite/SchemaRowsets.h"
#include "platform/sqlite/ServerProcedures.h"
#include "platform/sqlite/SqlServerFunctions.h"
#include "platform/sqlite/SqlServerSchemaEdit.h"
#include "platform/sqlite/ValueConversion.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>
#include <climits>

namespace ado::sqlite {

namespace {

QHash<QString, Engine::Procedure>& procedures()
{
    static QHash<QString, Engine::Procedure> registry;
    return registry;
}

QString verbOf(const QString& statement)
{
    // The statement's first word, read once per statement run: no pattern.
    qsizetype from = 0;
    while (from < statement.size() && statement[from].isSpace())
        ++from;
    qsizetype to = from;
    while (to < statement.size() && !statement[to].isSpace())
        ++to;
    const QStringView first = QStringView(statement).mid(from, to - from);
    for (const QLatin1String verb : {QLatin1String("UPDATE"), QLatin1String("DELETE"), QLatin1String("MERGE")})
        if (first.compare(verb, Qt::CaseInsensitive) == 0)
            return verb;
    return QStringLiteral("INSERT");
}

// Whether the file sits on a disk mounted read-only, with no log of changes
// beside it that a reader would have to fold in.
bool onReadOnlyDisk(const QFileInfo& file)
{
    if (!QStorageInfo(file.absolutePath()).isReadOnly())
        return false;
    const QFileInfo wal(file.absoluteFilePath() + QStringLiteral("-wal"));
    return !wal.exists() || wal.size() == 0;
}

void execPragma(Engine& engine, const char* sql)
{
    StatementLease lease = engine.prepare(QString::fromLatin1(sql));
    if (!lease)
        return;
    int rc;
    while ((rc = sqlite3_step(lease.get())) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE)
        engine.fail(rc, engine.context());
}

// The rows a change wrote. Through a view the view's INSTEAD OF trigger
// writes them, which SQLite's count of the statement leaves out.
long changedRows(sqlite3* db, sqlite3_int64 totalBefore)
{
    const long direct = static_cast<long>(sqlite3_changes(db));
    return direct != 0 ? direct : static_cast<long>(sqlite3_total_changes64(db) - totalBefore);
}

// A single change learned from its shape: its statement prepared once,
// each change's values bound to it.
class PreparedChange : public DatabaseEngine::LearnedChange {
public:
    PreparedChange(Engine& engine, tsql::ShapeTemplate tpl, StmtHandle stmt)
        : engine_(engine), tpl_(std::move(tpl)), stmt_(std::move(stmt))
    {
    }
    void run(const tsql::Shape& shape, const DatabaseEngine::Deliver& deliver) override
    {
        engine_.runLearned(stmt_.get(), tpl_, shape, deliver);
    }

private:
    Engine& engine_;
    tsql::ShapeTemplate tpl_;
    StmtHandle stmt_;
};

DatabaseEngine::SchemaRows handOver(SchemaRowset rowset)
{
    return {std::move(rowset.columns), std::move(rowset.rows)};
}

} // namespace

void Engine::registerProcedure(const QString& name, Procedure procedure)
{
    procedures().insert(name.toLower(), std::move(procedure));
}

Engine::Engine(sqlite::DbHandle db, QString path)
    : db_(std::move(db)), path_(std::move(path)), catalog_(db_.get()),
      statements_(std::make_unique<sqlite::StatementCache>(db_.get()))
{
}

Engine::~Engine()
{
    statements_.reset(); // finalize every kept statement before the database closes
    catalog_.release();
    db_.reset();
    if (companions_)
        companions_->closed();
}

std::unique_ptr<Engine> Engine::open(const OpenOptions& options)
{
    const QString name = options.catalogName.isEmpty() ? options.path : options.catalogName;
    const StatementContext context{QStringLiteral("INSERT"), name, options.path};
    auto cannotOpen = [&] {
        return ProviderFailure({sqlite::providerError(sqlite::hr::Unspecified, QStringLiteral("42000"), 4060,
                                                      missingDatabaseText(name, options.path))});
    };
    const QFileInfo file(options.path);
    if (options.path.trimmed().isEmpty() || file.isDir())
        throw cannotOpen();
    if (!options.create && !file.exists())
        throw cannotOpen();

    auto companions = std::make_unique<ReadOnlyCompanions>(options.path);
    sqlite3* raw = nullptr;
    QByteArray utf8 = options.path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (file.exists() && onReadOnlyDisk(file)) {
        // Nothing on a read-only disk can change the file, and SQLite could
        // make no log beside it to read one in WAL mode: it is read as it
        // stands, and every write is refused as on a read-only file.
        utf8 = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded() + "?immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    const int rc = sqlite3_open_v2(utf8.constData(), &raw, flags, nullptr);
    sqlite::DbHandle db(raw);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN && !file.exists())
            throw cannotOpen();
        throw ProviderFailure(sqlite::mapSqliteError(db.get(), rc, context));
    }
    sqlite3_extended_result_codes(db.get(), 1);

    sqlite::registerServerProcedures();
    std::unique_ptr<Engine> engine(new Engine(std::move(db), options.path));
    engine->catalogName_ = name;
    companions->opened(sqlite3_db_readonly(engine->db(), "main") == 1);
    engine->companions_ = std::move(companions);
    engine->setBusyTimeout(options.busyTimeoutMs);
    sqlite::registerSqlServerFunctions(engine->db());
    engine->statementRecursion_ = sqlite::registerStatementRecursion(engine->db());
    sqlite3_create_function_v2(
        engine->db(), "ss_trancount", 0, SQLITE_UTF8, engine.get(),
        [](sqlite3_context* c, int, sqlite3_value**) {
            sqlite3_result_int(c, static_cast<const Engine*>(sqlite3_user_data(c))->tranCount());
        },
        nullptr, nullptr, nullptr);
    // A damaged file or one that is no database fails here, on the first read.
    // A file this process may only read is read in the mode its header
    // says: turning it to WAL would be a write.
    if (sqlite3_db_readonly(engine->db(), "main") != 1)
        execPragma(*engine, "PRAGMA journal_mode=WAL");
    execPragma(*engine, "PRAGMA synchronous=FULL");
    execPragma(*engine, "PRAGMA foreign_keys=ON");
    execPragma(*engine, "SELECT count(*) FROM sqlite_master");
    return engine;
}

void Engine::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db_.get(), milliseconds <= 0 ? INT_MAX : milliseconds);
}

StatementContext Engine::context(const QString& verb) const
{
    return StatementContext{verb, catalogName_, path_};
}

void Engine::fail(int rc, const StatementContext& context) const
{
    lastFailure_ = rc;
    throw ProviderFailure(sqlite::mapSqliteError(db_.get(), rc, context));
}

bool Engine::letReadersGo()
{
    bool any = false;
    for (sqlite::QueryCursor* reader : readers_) {
        if (reader->holdsSnapshot()) {
            reader->letGo();
            any = true;
        }
    }
    return any;
}

int Engine::stepFirst(sqlite3_stmt* stmt)
{
    int rc = sqlite3_step(stmt);
    // Only the first step takes locks, so a statement that failed on one
    // has done nothing yet and may run again.
    if (sqlite::isBusy(rc) && letReadersGo()) {
        sqlite3_reset(stmt);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

int Engine::stepPlain(const QString& sqliteText)
{
    int rc = SQLITE_OK;
    StatementLease lease = statements_->acquire(sqliteText, rc);
    if (rc != SQLITE_OK || !lease)
        return rc;
    rc = stepFirst(lease.get());
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(lease.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Engine::takeDeferredWriteLock()
{
    if (!deferredBegin_)
        return SQLITE_OK;
    const int rc = stepPlain(QStringLiteral("BEGIN IMMEDIATE"));
    if (rc == SQLITE_OK)
        deferredBegin_ = false;
    return rc;
}

void Engine::readyToWrite()
{
    const int rc = takeDeferredWriteLock();
    if (rc != SQLITE_OK)
        fail(rc, context());
}

bool Engine::readersLetGoAfterBusy()
{
    const int rc = lastFailure_;
    lastFailure_ = SQLITE_OK;
    return sqlite::isBusy(rc) && letReadersGo();
}

StatementLease Engine::prepare(const QString& sqliteText, const StatementContext& context)
{
    int rc = SQLITE_OK;
    StatementLease lease = statements_->acquire(sqliteText, rc);
    if (rc != SQLITE_OK)
        fail(rc, context);
    return lease;
}

void Engine::run(sqlite3_stmt* stmt, const StatementContext& context)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE)
        fail(rc, context);
}

bool Engine::refreshSchemaVersion()
{
    StatementLease lease = prepare(QStringLiteral("PRAGMA schema_version"));
    const int rc = sqlite3_step(lease.get());
    if (rc != SQLITE_ROW)
        fail(rc, context());
    const int version = sqlite3_column_int(lease.get(), 0);
    if (version == schemaVersion_)
        return false;
    catalog_.invalidate();
    schemaVersion_ = version;
    return true;
}

std::vector<ColumnInfo> Engine::describeColumns(sqlite3_stmt* stmt, const std::vector<tsql::TypeClass>& known,
                                                const std::vector<QString>& knownDates) const
{
    const int n = sqlite3_column_count(stmt);
    std::vector<ColumnInfo> columns(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = columns[static_cast<std::size_t>(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char* decl = sqlite3_column_decltype(stmt, i);
        // An expression's datetime2(n) or time(n), as the translator read it.
        const QString knownDate
            = static_cast<std::size_t>(i) < knownDates.size() ? knownDates[static_cast<std::size_t>(i)] : QString();
        const DeclaredType t = parseDeclaredType(decl ? QString::fromUtf8(decl) : knownDate);
        if (t.known) {
            c.type = t.adoType;
            c.definedSize = t.definedSize;
            c.precision = t.precision;
            c.scale = t.scale;
            c.typeClass = t.typeClass;
        } else if (static_cast<std::size_t>(i) < known.size()
                   && known[static_cast<std::size_t>(i)] == tsql::TypeClass::Text) {
            // A text the statement made (CONVERT(varchar, d, 121)) stays a
            // text, even when it reads like a stored date.
            c.type = adVarChar;
            c.definedSize = 8000;
            c.typeClass = tsql::TypeClass::Text;
        } else if (static_cast<std::size_t>(i) < known.size()
                   && known[static_cast<std::size_t>(i)] == tsql::TypeClass::Binary) {
            // A binary value the statement made (0x01 + 0x02, SUBSTRING, CAST) reads as bytes.
            c.type = adVarBinary;
            c.definedSize = 8000;
            c.typeClass = tsql::TypeClass::Binary;
        } else if (static_cast<std::size_t>(i) < known.size()
                   && known[static_cast<std::size_t>(i)] == tsql::TypeClass::Money) {
            // Money the statement made (SUM, money arithmetic) stays money, as on SQL Server.
            static const DeclaredType money = parseDeclaredType(QStringLiteral("money"));
            c.type = money.adoType;
            c.definedSize = money.definedSize;
            c.precision = money.precision;
            c.scale = money.scale;
            c.typeClass = money.typeClass;
        } else {
            c.inferred = true;
            c.type = adVarChar;
            c.definedSize = 8000;
        }
        if (const char* table = sqlite3_column_table_name(stmt, i))
            c.baseTable = QString::fromUtf8(table);
        if (const char* origin = sqlite3_column_origin_name(stmt, i))
            c.baseColumn = QString::fromUtf8(origin);
    }
    return columns;
}

long Engine::runProcedure(const tsql::Statement& statement)
{
    const auto it = procedures().constFind(statement.procedure.toLower());
    if (it == procedures().constEnd())
        throw ProviderFailure(
            {sqlite::providerError(sqlite::hr::ErrorsInCommand, QStringLiteral("42000"), 2812,
                                   QStringLiteral("Could not find stored procedure '%1'.").arg(statement.procedure))});
    return (*it)(*this, statement.arguments);
}

void Engine::runStatement(sqlite::StatementLease& lease, bool prepared, const tsql::Statement& st,
                          const StatementContext& ctx, bool lazy, StatementReport& report, bool& stop)
{
    using Kind = tsql::Statement::Kind;
    auto record = [&](const std::vector<Error>& errors) {
        report.errors.insert(report.errors.end(), errors.begin(), errors.end());
    };
    if (st.kind == Kind::Transaction) {
        runTransactionWord(st, ctx, report);
        return;
    }
    if (st.kind == Kind::Procedure) {
        if (const int rc = takeDeferredWriteLock(); rc != SQLITE_OK) {
            record(sqlite::mapSqliteError(db_.get(), rc, ctx));
            return;
        }
        try {
            report.changes = runProcedure(st);
        } catch (const ProviderFailure& f) {
            record(f.errors());
        }
        return;
    }
    if (st.kind == Kind::Setting) { // kept by the connection's date functions; no rows
        if (const int rc = stepPlain(st.text); rc != SQLITE_OK)
            record(sqlite::mapSqliteError(db_.get(), rc, ctx));
        return;
    }
    if (!prepared) {
        int rc = SQLITE_OK;
        lease = statements_->acquire(st.text, rc);
        if (rc != SQLITE_OK) {
            record(sqlite::mapSqliteError(db_.get(), rc, ctx));
            stop = true; // a statement that cannot be compiled ends the batch
            return;
        }
        if (!lease)
            return;
    }
    sqlite3_stmt* stmt = lease.get();
    if (!sqlite3_stmt_readonly(stmt)) {
        if (const int rc = takeDeferredWriteLock(); rc != SQLITE_OK) {
            record(sqlite::mapSqliteError(db_.get(), rc, ctx));
            return;
        }
    }
    const sqlite3_int64 totalBefore = sqlite3_total_changes64(db_.get());
    if (sqlite3_column_count(stmt) > 0) {
        auto result = std::make_unique<QueryResult>();
        result->columns = describeColumns(stmt, st.resultTypes, st.resultDateTypes);
        try {
            if (lazy && sqlite3_stmt_readonly(stmt)) {
                auto cursor = std::make_unique<sqlite::QueryCursor>(*this, std::move(lease), result->columns);
                cursor->prime();
                result->rows = std::move(cursor);
            } else {
                auto buffer = std::make_unique<sqlite::BufferedRows>();
                int rc = stepFirst(stmt);
                for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
                    Row row(result->columns.size());
                    for (std::size_t i = 0; i < row.size(); ++i)
                        row[i] = sqlite::readValue(stmt, static_cast<int>(i), result->columns[i]);
                    buffer->add(std::move(row));
                }
                if (rc != SQLITE_DONE)
                    fail(rc, ctx);
                if (st.kind == Kind::Change)
                    report.changes = changedRows(db_.get(), totalBefore);
                result->rows = std::move(buffer);
            }
            report.result = std::move(result);
        } catch (const ProviderFailure& f) {
            record(f.errors());
        }
        return;
    }
    int rc = stepFirst(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        record(sqlite::mapSqliteError(db_.get(), rc, ctx));
    else if (st.kind == Kind::Change)
        report.changes = changedRows(db_.get(), totalBefore);
}

int Engine::tranCount() const
{
    return transactionDepth_ + (scriptTransaction() ? 1 + scriptLevels_ : 0);
}

bool Engine::scriptTransaction() const
{
    return deferredBegin_ || scriptInHold_ || (fileInTransaction() && !held_ && transactionDepth_ == 0);
}

void Engine::runTransactionWord(const tsql::Statement& st, const StatementContext& ctx, StatementReport& report)
{
    const QString word = st.text.trimmed().toUpper();
    int rc = SQLITE_OK;
    // As on SQL Server, a BEGIN TRAN inside the script's transaction counts
    // one more level in @@TRANCOUNT, a COMMIT takes one off (the last stores
    // the work) and a ROLLBACK undoes them all.
    if (!scriptTransaction())
        scriptLevels_ = 0;
    else if (word == QLatin1String("BEGIN")) {
        ++scriptLevels_;
        return;
    } else if (word == QLatin1String("COMMIT") && scriptLevels_ > 0) {
        --scriptLevels_;
        return;
    }
    scriptLevels_ = 0;
    if (word == QLatin1String("BEGIN") && !deferredBegin_ && !fileInTransaction()) {
        // The write lock waits for the first write: reads before it see
        // what others have committed, and never stop that write.
        deferredBegin_ = true;
        transactionDepth_ = 0;
        return;
    }
    if (word != QLatin1String("BEGIN") && deferredBegin_) {
        // COMMIT or ROLLBACK of a transaction that wrote nothing.
        deferredBegin_ = false;
        return;
    }
    if (held_ && fileInTransaction() && transactionDepth_ == 0) {
        runTransactionWordInHold(word, ctx, report);
        return;
    }
    rc = takeDeferredWriteLock();
    if (rc == SQLITE_OK)
        rc = stepPlain(st.text);
    if (rc != SQLITE_OK)
        report.errors = sqlite::mapSqliteError(db_.get(), rc, ctx);
}

// The script's transaction inside the tool's hold: a savepoint, so that its
// ROLLBACK gives up its own writes only; without one, COMMIT and ROLLBACK
// fail as they do on a file in autocommit.
void Engine::runTransactionWordInHold(const QString& word, const StatementContext& ctx, StatementReport& report)
{
    static const QString point = QStringLiteral("zelto_script");
    int rc = SQLITE_OK;
    if (word == QLatin1String("BEGIN")) {
        if (scriptInHold_) {
            report.errors = sqlite::mapSqliteError(
                SQLITE_ERROR, QStringLiteral("cannot start a transaction within a transaction"), ctx);
            return;
        }
        rc = stepPlain(QStringLiteral("SAVEPOINT ") + point);
        scriptInHold_ = rc == SQLITE_OK;
    } else if (!scriptInHold_) {
        report.errors = sqlite::mapSqliteError(SQLITE_ERROR,
                                               word == QLatin1String("COMMIT")
                                                   ? QStringLiteral("cannot commit - no transaction is active")
                                                   : QStringLiteral("cannot rollback - no transaction is active"),
                                               ctx);
        return;
    } else {
        if (word != QLatin1String("COMMIT"))
            rc = stepPlain(QStringLiteral("ROLLBACK TO ") + point);
        if (rc == SQLITE_OK)
            rc = stepPlain(QStringLiteral("RELEASE ") + point);
        scriptInHold_ = false;
    }
    if (rc != SQLITE_OK)
        report.errors = sqlite::mapSqliteError(db_.get(), rc, ctx);
}

bool Engine::holdWrites()
{
    if (held_ || deferredBegin_ || fileInTransaction())
        return false;
    const int rc = stepPlain(QStringLiteral("BEGIN IMMEDIATE"));
    if (rc != SQLITE_OK)
        fail(rc, context());
    held_ = true;
    scriptInHold_ = false;
    transactionDepth_ = 0;
    return true;
}

QString Engine::releaseWrites(bool keep)
{
    if (!held_)
        return {};
    held_ = false;
    scriptInHold_ = false;
    deferredBegin_ = false;
    transactionDepth_ = 0;
    if (!fileInTransaction())
        return QStringLiteral("la transacción del archivo terminó antes que el script (el motor la deshizo tras un "
                              "error): lo escrito hasta entonces no se guardó");
    const int rc = stepPlain(keep ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    if (rc == SQLITE_OK)
        return {};
    const QString why = QString::fromUtf8(sqlite3_errmsg(db_.get()));
    if (fileInTransaction())
        stepPlain(QStringLiteral("ROLLBACK"));
    return why;
}

void Engine::runLearned(sqlite3_stmt* stmt, const tsql::ShapeTemplate& tpl, const tsql::Shape& shape,
                        const Deliver& deliver)
{
    StatementReport report;
    report.changesRows = true;
    if (const int rc = takeDeferredWriteLock(); rc != SQLITE_OK) {
        report.errors = sqlite::mapSqliteError(db_.get(), rc, context(verbOf(shape.key)));
    } else {
        sqlite::bindLiterals(stmt, tpl, shape);
        const sqlite3_int64 totalBefore = sqlite3_total_changes64(db_.get());
        int step = stepFirst(stmt);
        while (step == SQLITE_ROW)
            step = sqlite3_step(stmt);
        if (step == SQLITE_DONE)
            report.changes = changedRows(db_.get(), totalBefore);
        else
            report.errors = sqlite::mapSqliteError(db_.get(), step, context(verbOf(shape.key)));
        sqlite3_reset(stmt);
    }
    deliver(report);
}

sqlite::StmtHandle Engine::prepareLearned(const tsql::ShapeTemplate& tpl)
{
    const QByteArray utf8 = sqlite::numberedParameters(tpl).toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                           nullptr)
            != SQLITE_OK
        || !raw) {
        sqlite3_finalize(raw);
        return {};
    }
    return sqlite::StmtHandle(raw);
}

std::vector<Error> Engine::compile(const std::vector<tsql::Statement>& statements)
{
    using Kind = tsql::Statement::Kind;
    for (const tsql::Statement& st : statements) {
        if (st.kind == Kind::Procedure)
            break;
        if (st.kind == Kind::Setting)
            continue; // kept by the connection's date functions when its turn comes
        // A stored definition can be written only while its edit lives, and an
        // index's stored name is found when its turn comes.
        if (sqlite::SchemaEdit::edits(st) || sqlite::definesIndex(st)
            || (st.kind == Kind::Ddl && st.text.startsWith(QLatin1String("CREATE TABLE "))))
            break; // a table's name may first have to be freed of an index's
        int rc = SQLITE_OK;
        StatementLease lease = statements_->acquire(st.text, rc);
        if (rc != SQLITE_OK)
            return sqlite::mapSqliteError(db_.get(), rc, context(verbOf(st.original)));
        if (st.kind == Kind::Ddl || st.kind == Kind::Other)
            break;
    }
    return {};
}

bool Engine::run(const tsql::Statement& st, bool lazy, const Deliver& deliver)
{
    using Kind = tsql::Statement::Kind;
    const StatementContext ctx = context(verbOf(st.original));
    StatementReport report;
    report.changesRows = st.kind == Kind::Change;
    if (statementRecursion_)
        *statementRecursion_ = st.maxRecursion; // what the views it reads recurse to
    auto refused = sqlite::refusedDrop(db_.get(), st);
    if (!refused)
        refused = sqlite::refusedIndexName(db_.get(), st);
    if (refused) {
        report.errors = {*refused};
        deliver(report);
        return true;
    }
    sqlite::freeNameForTable(db_.get(), st);
    sqlite::SchemaEdit edit(db_.get(), st);
    StatementLease lease;
    if (st.kind != Kind::Transaction) {
        int rc = SQLITE_OK;
        const QString scoped = sqlite::scopedIndexText(db_.get(), st);
        lease = statements_->acquire(scoped.isEmpty() ? st.text : scoped, rc);
        if (rc != SQLITE_OK) {
            report.errors = sqlite::mapSqliteError(db_.get(), rc, ctx);
            deliver(report);
            return false; // a statement that cannot be compiled ends the batch
        }
        if (!lease)
            return true;
    }
    bool stop = false;
    runStatement(lease, true, st, ctx, lazy, report, stop);
    if (report.errors.empty())
        edit.finish();
    // A statement compiled before a definition may read a view or table
    // made again with other columns: SQLite recompiles it only when it
    // steps, and it would be described with the columns it had.
    if (st.kind == Kind::Ddl && report.errors.empty())
        statements_->clear();
    deliver(report);
    return !stop;
}

void Engine::callProcedure(const tsql::Statement& call, const Deliver& deliver)
{
    StatementReport report;
    StatementLease none;
    bool stop = false;
    runStatement(none, false, call, context(verbOf(call.original)), false, report, stop);
    deliver(report);
}

bool Engine::fileInTransaction() const
{
    return sqlite3_get_autocommit(db_.get()) == 0;
}

int Engine::beginTransaction()
{
    readyToWrite();
    if (!fileInTransaction())
        transactionDepth_ = 0;
    if (transactionDepth_ == 0)
        insideScript_ = fileInTransaction() && !held_; // the script's transaction goes on around it
    const QString sql = transactionDepth_ == 0 && !fileInTransaction()
        ? QStringLiteral("BEGIN IMMEDIATE")
        : QStringLiteral("SAVEPOINT zelto_%1").arg(transactionDepth_);
    StatementLease lease = prepare(sql);
    run(lease.get(), context());
    return ++transactionDepth_;
}

void Engine::commitTransaction()
{
    if (deferredBegin_) { // begun by BEGIN TRAN, nothing written
        deferredBegin_ = false;
        return;
    }
    if (!fileInTransaction()) {
        transactionDepth_ = 0;
        throw ProviderFailure({sqlite::providerError(
            sqlite::hr::ErrorsInCommand, QStringLiteral("25000"), 3902,
            QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."))});
    }
    if (transactionDepth_ > 1 || ((held_ || insideScript_) && transactionDepth_ == 1)) { // a savepoint
        StatementLease lease = prepare(QStringLiteral("RELEASE zelto_%1").arg(transactionDepth_ - 1));
        run(lease.get(), context());
        --transactionDepth_;
        return;
    }
    StatementLease lease = prepare(QStringLiteral("COMMIT"));
    run(lease.get(), context());
    transactionDepth_ = 0;
}

void Engine::rollbackTransaction()
{
    if (deferredBegin_) {
        deferredBegin_ = false;
        return;
    }
    if (!fileInTransaction()) {
        transactionDepth_ = 0;
        throw ProviderFailure({sqlite::providerError(
            sqlite::hr::ErrorsInCommand, QStringLiteral("25000"), 3903,
            QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."))});
    }
    if (transactionDepth_ > 1 || ((held_ || insideScript_) && transactionDepth_ == 1)) {
        const QString name = QStringLiteral("zelto_%1").arg(transactionDepth_ - 1);
        StatementLease back = prepare(QStringLiteral("ROLLBACK TO ") + name);
        run(back.get(), context());
        StatementLease release = prepare(QStringLiteral("RELEASE ") + name);
        run(release.get(), context());
        --transactionDepth_;
        return;
    }
    StatementLease lease = prepare(QStringLiteral("ROLLBACK"));
    run(lease.get(), context());
    transactionDepth_ = 0;
}

std::unique_ptr<DatabaseEngine::LearnedChange> Engine::learnChange(tsql::ShapeTemplate tpl)
{
    StmtHandle stmt = prepareLearned(tpl);
    if (!stmt)
        return nullptr;
    return std::make_unique<PreparedChange>(*this, std::move(tpl), std::move(stmt));
}

DatabaseEngine::SchemaRows Engine::tables(const std::vector<vb::Variant>& restrictions)
{
    return handOver(schemaTables(*this, restrictions));
}

DatabaseEngine::SchemaRows Engine::columns(const std::vector<vb::Variant>& restrictions)
{
    return handOver(schemaColumns(*this, restrictions));
}

std::unique_ptr<TableWriter> Engine::tableWriter(const QString& table, const std::vector<ColumnInfo>& columns)
{
    return std::make_unique<EngineTableWriter>(*this, table, columns);
}

QString Engine::copyFile(const QString& destination)
{
    return backupTo(*this, destination);
}

QStringList Engine::checkFile()
{
    return checkIntegrity(*this);
}

QStringList Engine::quickCheckFile()
{
    return quickCheck(*this);
}

} // namespace ado::sqlite
