#pragma once

#include <QString>

// Batches of a script about whole databases: `CREATE DATABASE`, `DROP
// DATABASE` (also behind an IF EXISTS guard on sysdatabases), `ALTER
// DATABASE` and `sp_dboption`. zelto-sql loads a script into the database it
// opened, so such a batch is not run: the open database is never dropped.
namespace zeltosql {

// The batch's first statement about databases ("DROP DATABASE shop"), empty
// when the batch holds something else.
QString databaseStatement(const QString& batch);

} // namespace zeltosql
