// Which key a duplicate row broke on the embedded file: the unique index
// whose columns are those SQLite names, a CREATE UNIQUE INDEX (SQL Server's
// 2601, under the name the user gave it) or a PRIMARY KEY / UNIQUE
// constraint (2627, under the name the table's definition gives it). A key
// on the identity column is SQLite's row key, which has no index: the
// table's primary key.
#include "platform/sqlite/DuplicateKeys.h"

#include "platform/sqlite/SqliteHandles.h"
#include "platform/sqlite/StoredConstraints.h"
#include "platform/tsql/Names.h"

#include <sqlite3.h>

namespace ado::sqlite {

namespace {

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Runs sql with the table's name as ?1 and keeps the first row's columns.
QStringList firstRow(sqlite3* db, const char* sql, const QString& table)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return {};
    const StmtHandle statement(raw);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(raw, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QStringList row;
    if (sqlite3_step(raw) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(raw); ++c)
            row << columnText(raw, c);
    return row;
}

} // namespace

DuplicateKey duplicateKey(sqlite3* db, const QString& message, bool primaryKey)
{
    // "UNIQUE constraint failed: T.a, T.b"
    DuplicateKey key;
    key.kind = primaryKey ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY");
    QStringList columns;
    const qsizetype colon = message.indexOf(QLatin1Char(':'));
    for (const QString& part : message.mid(colon + 1).split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        const qsizetype dot = item.lastIndexOf(QLatin1Char('.')); // "Sales.T.a": the table of a schema
        if (key.table.isEmpty())
            key.table = item.left(dot);
        columns << item.mid(dot + 1).toLower();
    }
    const QString joined = columns.join(QLatin1Char(','));
    key.name = (primaryKey ? QStringLiteral("PK__") : QStringLiteral("UQ__")) + key.table;
    if (db == nullptr || key.table.isEmpty())
        return key;
    // The index with exactly those columns, in that order.
    const QByteArray lookup
        = QStringLiteral("SELECT l.name, l.origin, (SELECT instr(sql, '/*ss_key:PK*/') > 0 FROM "
                         "main.sqlite_master WHERE name = l.name), (SELECT instr(sql, '/*ss_key:') > 0 FROM "
                         "main.sqlite_master WHERE name = l.name) FROM pragma_index_list(?1) l WHERE l.\"unique\" AND "
                         "(SELECT group_concat(lower(i.name), ',') FROM (SELECT name FROM "
                         "pragma_index_info(l.name) ORDER BY seqno) i) = %1 ORDER BY l.partial")
              .arg(tsql::sqlQuote(joined))
              .toUtf8();
    const QStringList index = primaryKey ? QStringList() : firstRow(db, lookup.constData(), key.table);
    if (index.value(1) == QLatin1String("c")) {
        key.name = tsql::shownIndexName(key.table, index.value(0));
        // A key ALTER TABLE added is a unique index marked with its kind.
        if (index.value(3) == QLatin1String("1")) {
            key.kind
                = index.value(2) == QLatin1String("1") ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY");
            return key;
        }
        key.native = 2601;
        return key;
    }
    const QString type
        = primaryKey || index.value(1) == QLatin1String("pk") ? QStringLiteral("PK") : QStringLiteral("UQ");
    const QStringList stored = firstRow(
        db, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", key.table);
    for (const StoredConstraint& c : storedConstraints(stored.value(0), key.table)) {
        QStringList own;
        for (const QString& column : c.columns)
            own << column.toLower();
        if ((c.type == QLatin1String("PK") || c.type == QLatin1String("UQ")) && own.join(QLatin1Char(',')) == joined) {
            key.name = c.name;
            key.kind = c.type == QLatin1String("PK") ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY");
            return key;
        }
    }
    key.kind = type == QLatin1String("PK") ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY");
    return key;
}

QString duplicateKeyText(const DuplicateKey& key)
{
    // A table of a schema other than dbo is stored under "Schema.Table".
    const QString object = key.table.contains(QLatin1Char('.')) ? key.table : QStringLiteral("dbo.") + key.table;
    if (key.native == 2601)
        return QStringLiteral("Cannot insert duplicate key row in object '%1' with unique index '%2'.")
            .arg(object, key.name);
    return QStringLiteral("Violation of %1 constraint '%2'. Cannot insert duplicate key in object '%3'.")
        .arg(key.kind, key.name, object);
}

} // namespace ado::sqlite
