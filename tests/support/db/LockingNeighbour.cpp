#include "support/db/LockingNeighbour.h"

#include "platform/sqlite/Engine.h"

#include <sqlite3.h>

namespace testsupport {

LockingNeighbour::LockingNeighbour(const TestDatabase& db, ado::ConnectionPtr waiting, QString table)
    : waiting_(std::move(waiting)), neighbour_(db.openAnother()), table_(std::move(table))
{
    sqlite3_trace_v2(waiting_->engine()->db(), SQLITE_TRACE_STMT, &LockingNeighbour::onStatement, this);
}

LockingNeighbour::~LockingNeighbour()
{
    if (waiting_->engine())
        sqlite3_trace_v2(waiting_->engine()->db(), 0, nullptr, nullptr);
    if (locked_ && !released_)
        neighbour_->RollbackTrans();
}

int LockingNeighbour::onStatement(unsigned kind, void* self, void* statement, void* /*text*/)
{
    if (kind == SQLITE_TRACE_STMT) {
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        const char* sql = sqlite3_sql(stmt);
        static_cast<LockingNeighbour*>(self)->started(QString::fromUtf8(sql ? sql : ""),
                                                      sqlite3_stmt_readonly(stmt) == 0);
    }
    return 0;
}

void LockingNeighbour::started(const QString& sql, bool writes)
{
    if (released_ || !writes || !sql.contains(table_, Qt::CaseInsensitive))
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!locked_) {
        neighbour_->BeginTrans(); // takes the write lock now
        locked_ = true;
        since_ = now;
        return;
    }
    const auto halfTimeout = std::chrono::milliseconds(waiting_->CommandTimeout() * 500);
    if (now - since_ >= halfTimeout) {
        neighbour_->RollbackTrans();
        released_ = true;
    }
}

} // namespace testsupport
