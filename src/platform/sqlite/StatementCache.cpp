#include "platform/sqlite/StatementCache.h"

namespace ado::sqlite {

StatementLease& StatementLease::operator=(StatementLease&& other) noexcept
{
    if (this != &other) {
        release();
        cache_ = other.cache_;
        text_ = std::move(other.text_);
        stmt_ = std::move(other.stmt_);
    }
    return *this;
}

StatementLease::~StatementLease()
{
    release();
}

void StatementLease::release()
{
    if (!stmt_)
        return;
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
    if (cache_)
        cache_->giveBack(text_, std::move(stmt_));
    stmt_.reset();
}

StatementLease StatementCache::acquire(const QString& text, int& rc)
{
    rc = SQLITE_OK;
    auto it = idle_.find(text);
    if (it != idle_.end() && !it->second.empty()) {
        StmtHandle stmt = std::move(it->second.back());
        it->second.pop_back();
        --count_;
        return StatementLease(this, text, std::move(stmt));
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                            nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK)
        return {};
    if (!stmt) // only blanks or a comment
        return {};
    return StatementLease(this, text, std::move(stmt));
}

void StatementCache::giveBack(const QString& text, StmtHandle stmt)
{
    if (count_ >= kMaxIdle)
        clear();
    idle_[text].push_back(std::move(stmt));
    ++count_;
}

} // namespace ado::sqlite
