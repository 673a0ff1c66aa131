#pragma once

#include "platform/engine/Error.h"

#include <QString>

#include <optional>

struct sqlite3;

namespace tsql {
struct Statement;
}

namespace ado::sqlite {

// Index names scoped by table, as on SQL Server (SQLite keeps them beside
// the tables'). Whether a statement creates or drops an index, so that it
// is compiled only when its turn comes; and the text to run in its place:
// CREATE INDEX of a name another table's index or a table has stores the
// index as tsql::storedIndexName(table, name), DROP INDEX table.name finds
// it so again. Empty when the statement runs as it is.
bool definesIndex(const tsql::Statement& statement);
QString scopedIndexText(sqlite3* db, const tsql::Statement& statement);
// CREATE INDEX of a name the table's own indexes already have, under either
// form: SQL Server's 1913. Nothing for any other statement.
std::optional<Error> refusedIndexName(sqlite3* db, const tsql::Statement& statement);
// CREATE TABLE or CREATE VIEW of a name an index has (a "Region" index on
// Customers before the table Region): the index moves to its scoped name
// first, as on SQL Server an index's name never stands in a table's way.
void freeNameForTable(sqlite3* db, const tsql::Statement& statement);

} // namespace ado::sqlite
