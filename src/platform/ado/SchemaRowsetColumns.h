#pragma once

#include "platform/ado/ColumnInfo.h"
#include "platform/variant/Variant.h"

namespace ado {

// The columns of ADO's adSchemaTables rowset.
std::vector<ColumnInfo> schemaTablesColumns();
// The columns of ADO's adSchemaColumns rowset.
std::vector<ColumnInfo> schemaColumnsColumns();

// Whether a value passes the restriction at index: an Empty or Null
// restriction restricts nothing; names compare blind to case and blanks.
bool passesRestriction(const std::vector<vb::Variant>& restrictions, std::size_t index, const QString& value);

} // namespace ado
