#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/variant/Variant.h"

namespace ado::sqlite {

class Engine;

// The rows of ADO's schema rowsets, with ADO's column names.
struct SchemaRowset {
    std::vector<ColumnInfo> columns;
    std::vector<Row> rows;
};

// adSchemaTables: restrictions TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE.
SchemaRowset schemaTables(Engine& engine, const std::vector<vb::Variant>& restrictions);
// adSchemaColumns: restrictions TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME.
SchemaRowset schemaColumns(Engine& engine, const std::vector<vb::Variant>& restrictions);

} // namespace ado::sqlite
