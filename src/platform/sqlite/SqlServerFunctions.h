#pragma once

struct sqlite3;

namespace ado::sqlite {

// Installs on one connection what the SQL Server dialect needs from SQLite:
// the collation SSCI (blind to case and trailing blanks, accents significant),
// SQL Server's LIKE in place of SQLite's, and the ss_* functions the
// translator emits (dates, CONVERT/CAST, string functions, arithmetic).
// Errors raised by the functions carry the prefix "[SS<native>] ".
void registerSqlServerFunctions(sqlite3* db);

} // namespace ado::sqlite
