// Rows written straight through SQLite in one transaction, stored as the
// embedded engine stores them (dates 'YYYY-MM-DD HH:MM:SS', bits 0/1, money
// as numbers).

#include "RowTarget.h"

#include "platform/sqlite/SqlServerFunctions.h"

#include <sqlite3.h>

#include <stdexcept>

namespace gendata {

namespace {

// The deleters let unique_ptr release the connection and statements; sqlite3_close_v2 delays the
// real close until every statement on it is finalized, so the order of destruction does not
// matter.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The error text joins the caller's context, here an SQL string or file name, with SQLite's latest
// message on db. Being noreturn lets constructors call it without a return path.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    // SQLite allocates the error message, so it is copied and then freed before throwing. A null
    // message becomes "unknown error".
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(std::string(sql) + ": " + text);
    }
}

// One prepared statement run many times: bind by position, step, reset.
class EmbeddedStatement : public RowStatement {
public:
    // The statement is prepared once and run many times. If preparing fails, fail throws with the
    // SQL text, and st_ stays empty.
    EmbeddedStatement(sqlite3* db, const char* sql) : db_(db)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            fail(db, sql);
        st_.reset(st);
    }
    RowStatement& text(int i, const std::string& v) override
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be destroyed as soon as the call
        // returns.
        sqlite3_bind_text(st_.get(), i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    RowStatement& integer(int i, std::int64_t v) override
    {
        sqlite3_bind_int64(st_.get(), i, v);
        return *this;
    }
    RowStatement& real(int i, double v) override
    {
        sqlite3_bind_double(st_.get(), i, v);
        return *this;
    }
    RowStatement& null(int i) override
    {
        sqlite3_bind_null(st_.get(), i);
        return *this;
    }
    // Dates go in as the same 'YYYY-MM-DD HH:MM:SS' text the embedded engine stores.
    RowStatement& dateTime(int i, const std::string& v) override { return text(i, v); }
    void run() override
    {
        // Only SQLITE_DONE counts as success, so a statement that returns rows fails here. The
        // reset lets the next row be bound and run, and bindings persist until they are rebound.
        if (sqlite3_step(st_.get()) != SQLITE_DONE)
            fail(db_, sqlite3_sql(st_.get()));
        sqlite3_reset(st_.get());
    }
    std::string firstText() override
    {
        std::string v;
        // Only the first row is read, and the reset discards the rest. A NULL column gives an
        // empty string.
        if (sqlite3_step(st_.get()) == SQLITE_ROW) {
            if (const auto* p = sqlite3_column_text(st_.get(), 0))
                v = reinterpret_cast<const char*>(p);
        }
        sqlite3_reset(st_.get());
        return v;
    }
    std::vector<std::string> allTexts() override
    {
        std::vector<std::string> rows;
        while (sqlite3_step(st_.get()) == SQLITE_ROW) {
            const auto* p = sqlite3_column_text(st_.get(), 0);
            // A NULL column becomes an empty string, so NULL and empty cannot be told apart.
            rows.emplace_back(p ? reinterpret_cast<const char*>(p) : "");
        }
        sqlite3_reset(st_.get());
        return rows;
    }

private:
    // The connection is borrowed from EmbeddedTarget and must outlive this statement.
    sqlite3* db_;
    StatementHandle st_;
};

class EmbeddedTarget : public RowTarget {
public:
    explicit EmbeddedTarget(const QString& file)
    {
        sqlite3* raw = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file fails. The handle is stored before the check
        // so it is closed when fail throws.
        const int rc = sqlite3_open_v2(file.toLocal8Bit().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK)
            fail(raw, "cannot open " + file.toStdString());
        // These functions let statements written in the SQL Server dialect run on SQLite.
        ado::sqlite::registerSqlServerFunctions(db_.get());
    }
    std::unique_ptr<RowStatement> prepare(const char* sql) override
    {
        return std::make_unique<EmbeddedStatement>(db_.get(), sql);
    }
    // A rollback journal: no write-ahead log as large as the data.
    void begin() override
    {
        exec(db_.get(), "PRAGMA journal_mode=DELETE");
        // Turning synchronous off skips syncing to disk during the load. A negative cache_size is
        // in KiB, so -262144 gives a 256 MiB page cache.
        exec(db_.get(), "PRAGMA synchronous=OFF");
        exec(db_.get(), "PRAGMA cache_size=-262144");
        exec(db_.get(), "BEGIN");
    }
    void commit() override
    {
        exec(db_.get(), "COMMIT");
        // Write-ahead logging is switched back on only after a successful commit.
        exec(db_.get(), "PRAGMA journal_mode=WAL");
    }

private:
    Database db_;
};

} // namespace

std::unique_ptr<RowTarget> embeddedTarget(const QString& file)
{
    return std::make_unique<EmbeddedTarget>(file);
}

} // namespace gendata
