#pragma once

#include "platform/engine/Error.h"

#include <optional>

struct sqlite3;

namespace tsql {
struct Statement;
}

namespace ado::sqlite {

// SQL Server refuses DROP TABLE of a table another table's foreign key names
// (3726), rows or not; SQLite would drop it when no row points at it. The
// error for such a statement, nothing for any other.
std::optional<Error> refusedDrop(sqlite3* db, const tsql::Statement& statement);

} // namespace ado::sqlite
