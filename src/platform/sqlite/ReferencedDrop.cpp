#include "platform/sqlite/ReferencedDrop.h"

#include "platform/sqlite/ErrorMapping.h"
#include "platform/sqlite/SqliteHandles.h"
#include "platform/tsql/Translator.h"

#include <sqlite3.h>

namespace ado::sqlite {

std::optional<Error> refusedDrop(sqlite3* db, const tsql::Statement& statement)
{
    if (statement.kind != tsql::Statement::Kind::Ddl || statement.targetTable.isEmpty()
        || !statement.text.startsWith(QLatin1String("DROP TABLE "), Qt::CaseInsensitive))
        return std::nullopt;
    // A key of the table on itself does not keep it.
    static const char* const sql = "SELECT t.name FROM main.sqlite_master t "
                                   "WHERE t.type = 'table' AND t.name = ?1 COLLATE NOCASE AND EXISTS ("
                                   "SELECT 1 FROM main.sqlite_master m, pragma_foreign_key_list(m.name) f "
                                   "WHERE m.type = 'table' AND m.name <> t.name COLLATE NOCASE "
                                   "AND f.\"table\" = t.name COLLATE NOCASE)";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return std::nullopt; // the DROP itself reports what is wrong
    const StmtHandle query(raw);
    QString table = statement.targetTable;
    if (table.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(raw, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return std::nullopt;
    table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    return providerError(
        hr::ErrorsInCommand, QStringLiteral("42000"), 3726,
        QStringLiteral("Could not drop object 'dbo.%1' because it is referenced by a FOREIGN KEY constraint.")
            .arg(table));
}

} // namespace ado::sqlite
