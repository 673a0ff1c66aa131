#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/variant/Variant.h"

namespace ado {

// The columns of ADO's adSchemaTables rowset.
std::vector<ColumnInfo> schemaTablesColumns();
// The columns of ADO's adSchemaColumns rowset.
std::vector<ColumnInfo> schemaColumnsColumns();

// One row of adSchemaTables.
Row schemaTablesRow(const QString& catalog, const QString& schema, const QString& table, const QString& type);

// What a row of adSchemaColumns says of one column.
struct SchemaColumnFacts {
    QString catalog;
    QString schema;
    QString table;
    QString column;
    int ordinal = 0;
    vb::Variant defaultValue = vb::Variant::null(); // Null: no default
    bool nullable = true;
    DataTypeEnum type = adVarChar;
    long definedSize = 0;
    int precision = 255;
    int scale = 255;
    tsql::TypeClass typeClass = tsql::TypeClass::Other;
    QString collation; // of a text column, when it has one
};
Row schemaColumnsRow(const SchemaColumnFacts& facts);

// Whether a value passes the restriction at index: an Empty or Null
// restriction restricts nothing; names compare blind to case and blanks.
bool passesRestriction(const std::vector<vb::Variant>& restrictions, std::size_t index, const QString& value);

} // namespace ado
