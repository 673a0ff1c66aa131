#include "platform/odbc/ServerTableWriter.h"

#include "platform/engine/ProviderFailure.h"
#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/Parameters.h"
#include "platform/odbc/Statement.h"

#include <QStringList>

#include <algorithm>

namespace ado::odbc {

namespace {

[[noreturn]] void rowNotLocated()
{
    throw EngineFailure({providerError(kOdbcSource, hresult::RowNotLocated, {}, 0,
                                       QStringLiteral("Row cannot be located for updating. Some values may have "
                                                      "been changed since it was last read."))});
}

} // namespace

ServerTableWriter::ServerTableWriter(Session& session, QString table, const std::vector<ColumnInfo>& columns,
                                     const QStringList& key, Guard guard)
    : session_(session), table_(std::move(table)), columns_(columns), guard_(std::move(guard))
{
    for (const QString& k : key) {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (isBase(i) && columns_[i].baseColumn.compare(k, Qt::CaseInsensitive) == 0)
                key_.push_back(i);
    }
    if (key.isEmpty() || key_.size() != static_cast<std::size_t>(key.size())) { // no key, or not all of it read
        key_.clear();
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (isBase(i) && columns_[i].typeClass != tsql::TypeClass::Binary && columns_[i].definedSize < 2147483647L)
                key_.push_back(i);
    }
}

QString ServerTableWriter::quoted(const QString& name) const
{
    return quotedName(name, session_.dialect());
}

bool ServerTableWriter::isBase(std::size_t index) const
{
    const ColumnInfo& c = columns_[index];
    return !c.baseColumn.isEmpty() && c.baseTable.compare(table_, Qt::CaseInsensitive) == 0;
}

// The row as it was read: its key and the other columns compared (those
// written, or every one that compares exactly), so a row someone else changed
// there since is not written.
QString ServerTableWriter::criteria(const Row& originalValues, Parameters& parameters,
                                    const std::vector<bool>* written) const
{
    QStringList terms;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const bool key = std::find(key_.begin(), key_.end(), i) != key_.end();
        const bool comparable = isBase(i) && columns_[i].typeClass != tsql::TypeClass::Binary
            && columns_[i].definedSize < 2147483647L && (!written || (*written)[i]);
        if (!key && !comparable)
            continue;
        const vb::Variant& v = originalValues[i];
        if (v.isNull() || v.isEmpty()) {
            terms << quoted(columns_[i].baseColumn) + QStringLiteral(" IS NULL");
        } else {
            terms << quoted(columns_[i].baseColumn) + QStringLiteral(" = ?");
            parameters.add(columns_[i], v);
        }
    }
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

QString ServerTableWriter::returned(const char* prefix) const
{
    QStringList names;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (isBase(i))
            names << QString::fromLatin1(prefix) + quoted(columns_[i].baseColumn);
    return names.join(QStringLiteral(", "));
}

long ServerTableWriter::run(const QString& sql, Parameters& parameters, const Row& values, Row* stored)
{
    // The engine's commands travel with the statement.
    const QString commands = guard_.before ? guard_.before() : QString();
    Statement st(session_);
    parameters.bind(st.get());
    try {
        const bool ran = st.execute(sql, commands);
        if (guard_.after)
            guard_.after(false);
        if (!ran)
            return 0;
    } catch (const EngineFailure&) {
        if (guard_.after)
            guard_.after(true);
        throw;
    }
    if (!stored)
        return st.rowCount();
    const std::vector<ColumnInfo> back = st.columns();
    const std::vector<Row> rows = st.rows(back);
    if (rows.empty())
        return 0;
    *stored = values;
    std::size_t k = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (isBase(i) && k < rows.front().size())
            (*stored)[i] = rows.front()[k++];
    return static_cast<long>(rows.size());
}

void ServerTableWriter::insert(const Row& values, const std::vector<bool>& changed, Row& stored, RawRow& storedRaw)
{
    const bool postgres = session_.dialect() == Dialect::PostgreSql;
    QStringList names;
    QStringList marks;
    Parameters parameters(session_.dialect() == Dialect::PostgreSql);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!isBase(i) || !changed[i])
            continue;
        names << quoted(columns_[i].baseColumn);
        marks << QStringLiteral("?");
        parameters.add(columns_[i], values[i]);
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoted(table_);
    const QString columnsPart
        = names.isEmpty() ? QString() : QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString valuesPart = names.isEmpty()
        ? QStringLiteral(" DEFAULT VALUES")
        : QStringLiteral(" VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (postgres)
        sql += columnsPart + valuesPart + QStringLiteral(" RETURNING ") + returned("");
    else
        sql += columnsPart + QStringLiteral(" OUTPUT ") + returned("INSERTED.") + valuesPart;
    run(sql, parameters, values, &stored);
    storedRaw.clear();
}

void ServerTableWriter::update(const Row& originalValues, const RawRow&, const Row& values,
                               const std::vector<bool>& changed, Row& stored, RawRow& storedRaw)
{
    const bool postgres = session_.dialect() == Dialect::PostgreSql;
    QStringList sets;
    Parameters parameters(session_.dialect() == Dialect::PostgreSql);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!isBase(i) || !changed[i])
            continue;
        sets << quoted(columns_[i].baseColumn) + QStringLiteral(" = ?");
        parameters.add(columns_[i], values[i]);
    }
    if (sets.isEmpty()) {
        stored = values;
        return;
    }
    QString sql
        = QStringLiteral("UPDATE ") + quoted(table_) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (!postgres)
        sql += QStringLiteral(" OUTPUT ") + returned("INSERTED.");
    sql += criteria(originalValues, parameters, &changed);
    if (postgres)
        sql += QStringLiteral(" RETURNING ") + returned("");
    if (run(sql, parameters, values, &stored) == 0)
        rowNotLocated();
    storedRaw.clear();
}

void ServerTableWriter::remove(const Row& originalValues, const RawRow&)
{
    Parameters parameters(session_.dialect() == Dialect::PostgreSql);
    const QString sql = QStringLiteral("DELETE FROM ") + quoted(table_) + criteria(originalValues, parameters);
    if (run(sql, parameters, originalValues, nullptr) == 0)
        rowNotLocated();
}

} // namespace ado::odbc
