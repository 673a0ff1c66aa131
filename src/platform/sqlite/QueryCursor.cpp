#include "platform/sqlite/QueryCursor.h"

#include "platform/sqlite/Engine.h"
#include "platform/sqlite/ValueConversion.h"

namespace ado::sqlite {

QueryCursor::QueryCursor(Engine& engine, StatementLease lease, std::vector<ColumnInfo> columns)
    : engine_(engine), lease_(std::move(lease)), columns_(std::move(columns))
{
}

int QueryCursor::step()
{
    return sqlite3_step(lease_.get());
}

void QueryCursor::prime()
{
    primedRc_ = step();
    primed_ = true;
    if (primedRc_ != SQLITE_ROW && primedRc_ != SQLITE_DONE) {
        primed_ = false;
        done_ = true;
        engine_.fail(primedRc_, engine_.context());
    }
}

bool QueryCursor::next(Row& row, RawRow* raw)
{
    if (done_)
        return false;
    int rc;
    if (primed_) {
        primed_ = false;
        rc = primedRc_;
    } else {
        rc = step();
    }
    if (rc == SQLITE_ROW) {
        sqlite3_stmt* stmt = lease_.get();
        const int n = static_cast<int>(columns_.size());
        row.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            row[static_cast<std::size_t>(i)] = readValue(stmt, i, columns_[static_cast<std::size_t>(i)]);
        if (raw) {
            raw->resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                (*raw)[static_cast<std::size_t>(i)] = readRaw(stmt, i);
        }
        return true;
    }
    done_ = true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(lease_.get()); // ends the read transaction of this statement
        return false;
    }
    engine_.fail(rc, engine_.context());
}

void QueryCursor::rewind()
{
    sqlite3_reset(lease_.get());
    primed_ = false;
    done_ = false;
}

long QueryCursor::count()
{
    QString inner = lease_.text().trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    int rc = SQLITE_OK;
    {
        StatementLease counter =
            engine_.statements().acquire(QStringLiteral("SELECT count(*) FROM (") + inner + QStringLiteral("\n)"), rc);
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
