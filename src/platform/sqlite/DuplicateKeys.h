#pragma once

#include <QString>

struct sqlite3;

namespace ado::sqlite {

// The key a duplicate row broke, as SQL Server names it. SQLite says only
// "UNIQUE constraint failed: T.a, T.b"; the table's indexes and stored
// definition tell which key that is.
struct DuplicateKey {
    long native = 2627; // 2627: a PRIMARY KEY or UNIQUE constraint; 2601: a unique index
    QString kind;       // "PRIMARY KEY" or "UNIQUE KEY" (2627)
    QString name;       // the constraint's or the index's name
    QString table;
};

// message: SQLite's text; primaryKey: SQLITE_CONSTRAINT_PRIMARYKEY.
DuplicateKey duplicateKey(sqlite3* db, const QString& message, bool primaryKey);

// SQL Server's text of it.
QString duplicateKeyText(const DuplicateKey& key);

} // namespace ado::sqlite
