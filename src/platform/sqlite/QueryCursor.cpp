#include "platform/sqlite/QueryCursor.h"

#include "platform/sqlite/Engine.h"
#include "platform/sqlite/ValueConversion.h"

namespace ado::sqlite {

QueryCursor::QueryCursor(Engine& engine, StatementLease lease, std::vector<ColumnInfo> columns)
    : engine_(engine), lease_(std::move(lease)), columns_(std::move(columns))
{
    engine_.addReader(this);
}

QueryCursor::~QueryCursor()
{
    engine_.removeReader(this);
}

void QueryCursor::failNow(int rc)
{
    done_ = true;
    primed_ = false;
    engine_.fail(rc, engine_.context());
}

void QueryCursor::prime()
{
    const int rc = engine_.stepFirst(lease_.get());
    if (rc == SQLITE_DONE) {
        done_ = true;
        sqlite3_reset(lease_.get());
        return;
    }
    if (rc != SQLITE_ROW)
        failNow(rc);
    primed_ = true;
    readAhead(kShortResult);
}

bool QueryCursor::holdsSnapshot() const
{
    return lease_ && sqlite3_stmt_busy(lease_.get());
}

void QueryCursor::capture()
{
    sqlite3_stmt* stmt = lease_.get();
    const int n = static_cast<int>(columns_.size());
    Held h;
    h.row.resize(static_cast<std::size_t>(n));
    h.raw.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        h.row[static_cast<std::size_t>(i)] = readValue(stmt, i, columns_[static_cast<std::size_t>(i)]);
        h.raw[static_cast<std::size_t>(i)] = readRaw(stmt, i);
    }
    held_.push_back(std::move(h));
}

void QueryCursor::readAhead(std::size_t limit)
{
    if (done_ || !failure_.empty())
        return;
    if (primed_) {
        capture();
        primed_ = false;
    }
    while (held_.size() < limit) {
        const int rc = sqlite3_step(lease_.get());
        if (rc == SQLITE_ROW) {
            capture();
            continue;
        }
        if (rc != SQLITE_DONE)
            failure_ = mapSqliteError(engine_.db(), rc, engine_.context());
        done_ = true;
        sqlite3_reset(lease_.get());
        return;
    }
}

void QueryCursor::letGo()
{
    if (!holdsSnapshot())
        return;
    readAhead(kReadAhead);
    if (done_)
        return;
    // Rows remain past those read ahead: the query runs again for them.
    skip_ = delivered_ + static_cast<long>(held_.size());
    rerun_ = true;
    sqlite3_reset(lease_.get());
}

bool QueryCursor::deliverHeld(Row& row, RawRow* raw)
{
    Held& h = held_.front();
    row = std::move(h.row);
    if (raw)
        *raw = std::move(h.raw);
    held_.pop_front();
    ++delivered_;
    return true;
}

bool QueryCursor::next(Row& row, RawRow* raw)
{
    if (!held_.empty())
        return deliverHeld(row, raw);
    if (!failure_.empty()) {
        std::vector<Error> errors = std::move(failure_);
        failure_.clear();
        throw ProviderFailure(std::move(errors));
    }
    if (done_)
        return false;
    sqlite3_stmt* stmt = lease_.get();
    int rc;
    if (rerun_) {
        rerun_ = false;
        rc = engine_.stepFirst(stmt);
        for (long k = 0; k < skip_ && rc == SQLITE_ROW; ++k)
            rc = sqlite3_step(stmt);
    } else if (primed_) {
        primed_ = false;
        rc = SQLITE_ROW;
    } else {
        rc = sqlite3_step(stmt);
    }
    if (rc == SQLITE_ROW) {
        const int n = static_cast<int>(columns_.size());
        row.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            row[static_cast<std::size_t>(i)] = readValue(stmt, i, columns_[static_cast<std::size_t>(i)]);
        if (raw) {
            raw->resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                (*raw)[static_cast<std::size_t>(i)] = readRaw(stmt, i);
        }
        ++delivered_;
        return true;
    }
    done_ = true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt); // ends the read transaction of this statement
        return false;
    }
    failNow(rc);
}

void QueryCursor::rewind()
{
    sqlite3_reset(lease_.get());
    primed_ = false;
    done_ = false;
    held_.clear();
    failure_.clear();
    rerun_ = false;
    delivered_ = 0;
    skip_ = 0;
}

long QueryCursor::count()
{
    QString inner = lease_.text().trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    int rc = SQLITE_OK;
    {
        StatementLease counter = engine_.statements().acquire(
            QStringLiteral("SELECT count(*) FROM (") + inner + QStringLiteral("\n)"), rc);
        if (rc == SQLITE_OK && counter) {
            rc = sqlite3_step(counter.get());
            if (rc == SQLITE_ROW)
                return static_cast<long>(sqlite3_column_int64(counter.get(), 0));
            engine_.fail(rc, engine_.context());
        }
    }
    // Not usable as a subquery: count by stepping a second copy.
    StatementLease copy = engine_.statements().acquire(lease_.text(), rc);
    if (rc != SQLITE_OK || !copy)
        engine_.fail(rc, engine_.context());
    long n = 0;
    while ((rc = sqlite3_step(copy.get())) == SQLITE_ROW)
        ++n;
    if (rc != SQLITE_DONE)
        engine_.fail(rc, engine_.context());
    return n;
}

bool BufferedRows::next(Row& row, RawRow* raw)
{
    if (pos_ >= rows_.size())
        return false;
    row = rows_[pos_];
    if (raw)
        *raw = pos_ < raws_.size() ? raws_[pos_] : RawRow{};
    ++pos_;
    return true;
}

} // namespace ado::sqlite
