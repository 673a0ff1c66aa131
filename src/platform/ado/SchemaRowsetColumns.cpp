/*
 * Builds the fixed column lists of the tables and columns schema rowsets and decides whether a
 * value passes a caller's restriction. Each column comes from col, which picks the type class a
 * recordset uses from the ADO data type, while text makes a wide-text column of size 128.
 * passesRestriction is checked one value at a time against the slot the caller names; a slot that
 * is missing, Empty, Null or not a string lets every value through.
 */
#include "platform/ado/SchemaRowsetColumns.h"

namespace ado {

namespace {

// The shared DataTypeEnum has no enumerators for these two codes, so they are made here by
// casting.
constexpr auto adUnsignedSmallInt = static_cast<DataTypeEnum>(18);
constexpr auto adUnsignedInt = static_cast<DataTypeEnum>(19);

ColumnInfo col(const char* name, DataTypeEnum type, long size)
{
    ColumnInfo c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.definedSize = size;
    // Only wide text, boolean and date get their own class; every other type, GUID and the two
    // unsigned codes included, falls to Integer.
    switch (type) {
    case adVarWChar:
    case adLongVarWChar:
        c.typeClass = tsql::TypeClass::Text;
        break;
    case adBoolean:
        c.typeClass = tsql::TypeClass::Bit;
        break;
    case adDate:
        c.typeClass = tsql::TypeClass::Date;
        break;
    default:
        c.typeClass = tsql::TypeClass::Integer;
        break;
    }
    return c;
}

ColumnInfo text(const char* name)
{
    return col(name, adVarWChar, 128);
}

} // namespace

std::vector<ColumnInfo> schemaTablesColumns()
{
    // The order of this list is the column order of the rowset, so rows built for it must give
    // their values in the same order.
    return {text("TABLE_CATALOG"), text("TABLE_SCHEMA"), text("TABLE_NAME"),  text("TABLE_TYPE"),
            col("TABLE_GUID", adGUID, 16), col("DESCRIPTION", adLongVarWChar, 1073741823),
            col("TABLE_PROPID", adUnsignedInt, 4), col("DATE_CREATED", adDate, 8),
            col("DATE_MODIFIED", adDate, 8)};
}

std::vector<ColumnInfo> schemaColumnsColumns()
{
    return {text("TABLE_CATALOG"), text("TABLE_SCHEMA"), text("TABLE_NAME"), text("COLUMN_NAME"),
            col("COLUMN_GUID", adGUID, 16), col("COLUMN_PROPID", adUnsignedInt, 4),
            col("ORDINAL_POSITION", adUnsignedInt, 4), col("COLUMN_HASDEFAULT", adBoolean, 2),
            col("COLUMN_DEFAULT", adLongVarWChar, 1073741823), col("COLUMN_FLAGS", adUnsignedInt, 4),
            col("IS_NULLABLE", adBoolean, 2), col("DATA_TYPE", adUnsignedSmallInt, 2),
            col("TYPE_GUID", adGUID, 16), col("CHARACTER_MAXIMUM_LENGTH", adUnsignedInt, 4),
            col("CHARACTER_OCTET_LENGTH", adUnsignedInt, 4), col("NUMERIC_PRECISION", adUnsignedSmallInt, 2),
            col("NUMERIC_SCALE", adSmallInt, 2), col("DATETIME_PRECISION", adUnsignedInt, 4),
            text("CHARACTER_SET_CATALOG"), text("CHARACTER_SET_SCHEMA"), text("CHARACTER_SET_NAME"),
            text("COLLATION_CATALOG"), text("COLLATION_SCHEMA"), text("COLLATION_NAME"),
            text("DOMAIN_CATALOG"), text("DOMAIN_SCHEMA"), text("DOMAIN_NAME"),
            col("DESCRIPTION", adLongVarWChar, 1073741823)};
}

bool passesRestriction(const std::vector<vb::Variant>& restrictions, std::size_t index, const QString& value)
{
    // An index past the end of the list means the caller gave no restriction for that column.
    if (index >= restrictions.size())
        return true;
    const vb::Variant& r = restrictions[index];
    // A restriction of any non-string type, such as a number, is ignored rather than compared.
    if (r.isEmpty() || r.isNull() || r.type() != vb::VarType::String)
        return true;
    // Both sides are trimmed and compared without case, so a restriction " dbo " matches the value
    // "DBO".
    return r.stringValue().trimmed().compare(value.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace ado
