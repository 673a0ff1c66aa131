#include "platform/sqlite/RowWriter.h"

#include "platform/sqlite/Engine.h"
#include "platform/sqlite/ValueConversion.h"

namespace ado::sqlite {

namespace {

[[noreturn]] void rowNotLocated()
{
    throw ProviderFailure({providerError(hr::RowNotLocated, QString(), 0,
                                         QStringLiteral("Row cannot be located for updating. Some values may have "
                                                        "been changed since it was last read."))});
}

} // namespace

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

RowWriter::RowWriter(Engine& engine, QString table, const std::vector<ColumnInfo>& columns)
    : engine_(engine), table_(std::move(table)), columns_(columns)
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i].baseColumn.isEmpty() && columns_[i].baseTable.compare(table_, Qt::CaseInsensitive) == 0)
            base_.push_back(static_cast<int>(i));
}

QString RowWriter::criteria() const
{
    // The one row that still holds every value as it was read; a table
    // without a key may hold copies of it, of which one is written.
    QStringList parts;
    for (int i : base_)
        parts << quoteIdentifier(columns_[static_cast<std::size_t>(i)].baseColumn) + QStringLiteral(" IS ?");
    return QStringLiteral("rowid = (SELECT rowid FROM ") + quoteIdentifier(table_) + QStringLiteral(" WHERE ") +
           (parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(" AND "))) + QStringLiteral(" LIMIT 1)");
}

QString RowWriter::returning() const
{
    QStringList parts;
    for (int i : base_)
        parts << quoteIdentifier(columns_[static_cast<std::size_t>(i)].baseColumn);
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QLatin1Char(','));
}

void RowWriter::bindCriteria(sqlite3_stmt* stmt, int first, const RawRow& original) const
{
    int k = first;
    for (int i : base_)
        bindRaw(stmt, k++, original[static_cast<std::size_t>(i)]);
}

void RowWriter::readBack(sqlite3_stmt* stmt, Row& stored, RawRow& storedRaw) const
{
    for (std::size_t k = 0; k < base_.size(); ++k) {
        const auto i = static_cast<std::size_t>(base_[k]);
        stored[i] = readValue(stmt, static_cast<int>(k), columns_[i]);
        storedRaw[i] = readRaw(stmt, static_cast<int>(k));
    }
}

void RowWriter::insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw)
{
    QStringList names;
    std::vector<int> written;
    for (int i : base_)
        if (changed[static_cast<std::size_t>(i)]) {
            names << quoteIdentifier(columns_[static_cast<std::size_t>(i)].baseColumn);
            written.push_back(i);
        }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table_);
    if (names.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
               QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(QLatin1Char(',')) + QLatin1Char(')');
    sql += QStringLiteral(" RETURNING ") + returning();
    const StatementContext ctx = engine_.context(QStringLiteral("INSERT"));
    StatementLease lease = engine_.prepare(sql, ctx);
    for (std::size_t k = 0; k < written.size(); ++k)
        bindValue(lease.get(), static_cast<int>(k + 1), values[static_cast<std::size_t>(written[k])]);
    const int rc = sqlite3_step(lease.get());
    if (rc != SQLITE_ROW)
        engine_.fail(rc, ctx);
    stored = values;
    storedRaw.assign(columns_.size(), RawValue{});
    readBack(lease.get(), stored, storedRaw);
    engine_.run(lease.get(), ctx);
}

void RowWriter::update(const RawRow& original, const Row& values, const std::vector<bool>& changed, Row& stored,
                       RawRow& storedRaw)
{
    QStringList sets;
    std::vector<int> written;
    for (int i : base_)
        if (changed[static_cast<std::size_t>(i)]) {
            sets << quoteIdentifier(columns_[static_cast<std::size_t>(i)].baseColumn) + QStringLiteral(" = ?");
            written.push_back(i);
        }
    stored = values;
    storedRaw = original;
    if (sets.isEmpty())
        return;
    const QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table_) + QStringLiteral(" SET ") +
                        sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") + criteria() +
                        QStringLiteral(" RETURNING ") + returning();
    const StatementContext ctx = engine_.context(QStringLiteral("UPDATE"));
    StatementLease lease = engine_.prepare(sql, ctx);
    for (std::size_t k = 0; k < written.size(); ++k)
        bindValue(lease.get(), static_cast<int>(k + 1), values[static_cast<std::size_t>(written[k])]);
    bindCriteria(lease.get(), static_cast<int>(written.size() + 1), original);
    const int rc = sqlite3_step(lease.get());
    if (rc == SQLITE_DONE)
        rowNotLocated();
    if (rc != SQLITE_ROW)
        engine_.fail(rc, ctx);
    readBack(lease.get(), stored, storedRaw);
    engine_.run(lease.get(), ctx);
}

void RowWriter::remove(const RawRow& original)
{
    const QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table_) + QStringLiteral(" WHERE ") +
                        criteria() + QStringLiteral(" RETURNING 1");
    const StatementContext ctx = engine_.context(QStringLiteral("DELETE"));
    StatementLease lease = engine_.prepare(sql, ctx);
    bindCriteria(lease.get(), 1, original);
    const int rc = sqlite3_step(lease.get());
    if (rc == SQLITE_DONE)
        rowNotLocated();
    if (rc != SQLITE_ROW)
        engine_.fail(rc, ctx);
    engine_.run(lease.get(), ctx);
}

} // namespace ado::sqlite
