#pragma once

#include "platform/engine/DatabaseEngine.h"
#include "platform/odbc/Session.h"

namespace ado::odbc {

// ADO's adSchemaTables and adSchemaColumns rowsets of the server's database,
// from the driver's catalogue functions. The server's default schema
// (PostgreSQL's "public") reads as SQL Server's "dbo"; system schemas are left out.
DatabaseEngine::SchemaRows schemaTables(Session& session, const std::vector<vb::Variant>& restrictions);
DatabaseEngine::SchemaRows schemaColumns(Session& session, const std::vector<vb::Variant>& restrictions);

} // namespace ado::odbc
