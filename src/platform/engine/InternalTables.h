#pragma once

#include "platform/engine/DatabaseEngine.h"

#include <QString>

namespace ado {

// The tables the program keeps in a database for itself, on both engines:
// the stored procedures (zelto_procedures) and one table per alias type
// (tsql::aliasTypeTableName, "ZT_TIPO$<type>"). They are no user's tables:
// whatever lists a database's tables to a user or a script (the schema
// rowsets, the system views) leaves them out. Blind to case, as SQL
// Server's names are.
bool isInternalTable(const QString& name);

// A schema rowset (adSchemaTables, adSchemaColumns: the table in its
// TABLE_NAME column) without the rows of those tables.
void leaveOutInternalTables(DatabaseEngine::SchemaRows& rowset);

} // namespace ado
