#include "platform/sqlite/IndexNames.h"

#include "platform/sqlite/ErrorMapping.h"
#include "platform/sqlite/SqliteHandles.h"
#include "platform/tsql/Names.h"
#include "platform/tsql/Translator.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace ado::sqlite {

namespace {

const QRegularExpression& createPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(CREATE (?:UNIQUE )?INDEX )(\"(?:[^\"]|\"\")*\"|[^ ]+)( ON .*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    return re;
}

const QRegularExpression& dropPattern()
{
    static const QRegularExpression re(QStringLiteral("^(DROP INDEX (?:IF EXISTS )?)(\"(?:[^\"]|\"\")*\"|[^ ]+)$"));
    return re;
}

QString unquoted(const QString& name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return name;
}

// The kind of the object of that name and the table it belongs to; empty when none.
std::pair<QString, QString> objectNamed(sqlite3* db, const QString& name)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, tbl_name FROM main.sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &raw,
                           nullptr)
        != SQLITE_OK)
        return {};
    const StmtHandle query(raw);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(raw, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return {};
    return {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))),
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)))};
}

bool indexOf(const std::pair<QString, QString>& object, const QString& table)
{
    return object.first == QLatin1String("index") && object.second.compare(table, Qt::CaseInsensitive) == 0;
}

// The name an index is created under, as the user wrote it; empty for any
// other statement.
QString createdIndexName(const tsql::Statement& st)
{
    if (!definesIndex(st) || st.targetTable.startsWith(QLatin1Char('#')) || !st.text.startsWith(QLatin1String("CREATE"))
        || !st.original.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
        return {};
    const QRegularExpressionMatch m = createPattern().match(st.text);
    return m.hasMatch() ? unquoted(m.captured(2)) : QString();
}

} // namespace

bool definesIndex(const tsql::Statement& st)
{
    return st.kind == tsql::Statement::Kind::Ddl && !st.targetTable.isEmpty()
        && (st.text.startsWith(QLatin1String("CREATE INDEX "))
            || st.text.startsWith(QLatin1String("CREATE UNIQUE INDEX "))
            || st.text.startsWith(QLatin1String("DROP INDEX ")));
}

QString scopedIndexText(sqlite3* db, const tsql::Statement& st)
{
    if (!definesIndex(st) || st.targetTable.startsWith(QLatin1Char('#')))
        return {};
    // A key or unique constraint added by ALTER TABLE is an index too, but its
    // name is the database's, as on SQL Server.
    if (st.text.startsWith(QLatin1String("CREATE"))) {
        const QString name = createdIndexName(st);
        if (name.isEmpty())
            return {};
        const auto taken = objectNamed(db, name);
        if (taken.first.isEmpty() || indexOf(taken, st.targetTable))
            return {}; // free, or this table's own: refusedIndexName answers
        const QRegularExpressionMatch m = createPattern().match(st.text);
        return m.captured(1) + tsql::sqliteQuoteName(tsql::storedIndexName(st.targetTable, name)) + m.captured(3);
    }
    const QRegularExpressionMatch m = dropPattern().match(st.text);
    if (!m.hasMatch())
        return {};
    const QString name = unquoted(m.captured(2));
    if (indexOf(objectNamed(db, name), st.targetTable))
        return {};
    const QString stored = tsql::storedIndexName(st.targetTable, name);
    if (!indexOf(objectNamed(db, stored), st.targetTable))
        return {};
    return m.captured(1) + tsql::sqliteQuoteName(stored);
}

std::optional<Error> refusedIndexName(sqlite3* db, const tsql::Statement& st)
{
    const QString name = createdIndexName(st);
    if (name.isEmpty())
        return std::nullopt;
    auto taken = objectNamed(db, name);
    if (!indexOf(taken, st.targetTable))
        taken = objectNamed(db, tsql::storedIndexName(st.targetTable, name));
    if (!indexOf(taken, st.targetTable))
        return std::nullopt;
    return providerError(hr::ErrorsInCommand, QStringLiteral("42S11"), 1913,
                         QStringLiteral("The operation failed because an index or statistics with name '%1' already "
                                        "exists on table 'dbo.%2'.")
                             .arg(name, taken.second));
}

void freeNameForTable(sqlite3* db, const tsql::Statement& st)
{
    if (st.kind != tsql::Statement::Kind::Ddl || st.targetTable.isEmpty()
        || !(st.text.startsWith(QLatin1String("CREATE TABLE ")) || st.text.startsWith(QLatin1String("CREATE VIEW "))))
        return;
    const auto taken = objectNamed(db, st.targetTable);
    if (taken.first != QLatin1String("index"))
        return;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE",
                           -1, &raw, nullptr)
        != SQLITE_OK)
        return;
    const StmtHandle query(raw);
    const QByteArray utf8 = st.targetTable.toUtf8();
    sqlite3_bind_text(raw, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_type(raw, 1) == SQLITE_NULL)
        return; // a key's own index keeps its name
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
    sqlite3_reset(raw); // the catalogue is written next
    const QRegularExpressionMatch m = createPattern().match(sql);
    if (!m.hasMatch())
        return;
    const QString moved
        = m.captured(1) + tsql::sqliteQuoteName(tsql::storedIndexName(taken.second, name)) + m.captured(3);
    const QByteArray statements = (QStringLiteral("SAVEPOINT ss_move_index; DROP INDEX %1; %2; RELEASE ss_move_index;")
                                       .arg(tsql::sqliteQuoteName(name), moved))
                                      .toUtf8();
    if (sqlite3_exec(db, statements.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK TO ss_move_index; RELEASE ss_move_index;", nullptr, nullptr, nullptr);
}

} // namespace ado::sqlite
