#include "platform/engine/SchemaRowsetColumns.h"

namespace ado {

namespace {

constexpr auto adUnsignedSmallInt = static_cast<DataTypeEnum>(18);
constexpr auto adUnsignedInt = static_cast<DataTypeEnum>(19);

ColumnInfo col(const char* name, DataTypeEnum type, long size)
{
    ColumnInfo c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.definedSize = size;
    switch (type) {
    case adVarWChar:
    case adLongVarWChar: c.typeClass = tsql::TypeClass::Text; break;
    case adBoolean: c.typeClass = tsql::TypeClass::Bit; break;
    case adDate: c.typeClass = tsql::TypeClass::Date; break;
    default: c.typeClass = tsql::TypeClass::Integer; break;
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
    return {text("TABLE_CATALOG"),
            text("TABLE_SCHEMA"),
            text("TABLE_NAME"),
            text("TABLE_TYPE"),
            col("TABLE_GUID", adGUID, 16),
            col("DESCRIPTION", adLongVarWChar, 1073741823),
            col("TABLE_PROPID", adUnsignedInt, 4),
            col("DATE_CREATED", adDate, 8),
            col("DATE_MODIFIED", adDate, 8)};
}

std::vector<ColumnInfo> schemaColumnsColumns()
{
    return {text("TABLE_CATALOG"),
            text("TABLE_SCHEMA"),
            text("TABLE_NAME"),
            text("COLUMN_NAME"),
            col("COLUMN_GUID", adGUID, 16),
            col("COLUMN_PROPID", adUnsignedInt, 4),
            col("ORDINAL_POSITION", adUnsignedInt, 4),
            col("COLUMN_HASDEFAULT", adBoolean, 2),
            col("COLUMN_DEFAULT", adLongVarWChar, 1073741823),
            col("COLUMN_FLAGS", adUnsignedInt, 4),
            col("IS_NULLABLE", adBoolean, 2),
            col("DATA_TYPE", adUnsignedSmallInt, 2),
            col("TYPE_GUID", adGUID, 16),
            col("CHARACTER_MAXIMUM_LENGTH", adUnsignedInt, 4),
            col("CHARACTER_OCTET_LENGTH", adUnsignedInt, 4),
            col("NUMERIC_PRECISION", adUnsignedSmallInt, 2),
            col("NUMERIC_SCALE", adSmallInt, 2),
            col("DATETIME_PRECISION", adUnsignedInt, 4),
            text("CHARACTER_SET_CATALOG"),
            text("CHARACTER_SET_SCHEMA"),
            text("CHARACTER_SET_NAME"),
            text("COLLATION_CATALOG"),
            text("COLLATION_SCHEMA"),
            text("COLLATION_NAME"),
            text("DOMAIN_CATALOG"),
            text("DOMAIN_SCHEMA"),
            text("DOMAIN_NAME"),
            col("DESCRIPTION", adLongVarWChar, 1073741823)};
}

Row schemaTablesRow(const QString& catalog, const QString& schema, const QString& table, const QString& type)
{
    return {vb::Variant(catalog), vb::Variant(schema), vb::Variant(table),  vb::Variant(type),  vb::Variant::null(),
            vb::Variant::null(),  vb::Variant::null(), vb::Variant::null(), vb::Variant::null()};
}

Row schemaColumnsRow(const SchemaColumnFacts& f)
{
    using tsql::TypeClass;
    const bool hasDefault = !f.defaultValue.isNull() && !f.defaultValue.isEmpty();
    const bool isText = f.typeClass == TypeClass::Text;
    const bool isNumber
        = f.typeClass == TypeClass::Integer || f.typeClass == TypeClass::Real || f.typeClass == TypeClass::Money;
    Row row;
    row.reserve(28);
    row.push_back(vb::Variant(f.catalog));
    row.push_back(vb::Variant(f.schema));
    row.push_back(vb::Variant(f.table));
    row.push_back(vb::Variant(f.column));
    row.push_back(vb::Variant::null());
    row.push_back(vb::Variant::null());
    row.push_back(vb::Variant(f.ordinal));
    row.push_back(vb::Variant(hasDefault));
    row.push_back(hasDefault ? f.defaultValue : vb::Variant::null());
    row.push_back(vb::Variant(0));
    row.push_back(vb::Variant(f.nullable));
    row.push_back(vb::Variant(static_cast<int>(f.type)));
    row.push_back(vb::Variant::null());
    row.push_back(isText ? vb::Variant(static_cast<int>(f.definedSize)) : vb::Variant::null());
    row.push_back(isText ? vb::Variant(static_cast<int>(std::min<long>(f.definedSize * 2, 2147483647L)))
                         : vb::Variant::null());
    row.push_back(isNumber ? vb::Variant(f.precision) : vb::Variant::null());
    row.push_back(isNumber && f.scale != 255 ? vb::Variant(f.scale) : vb::Variant::null());
    row.push_back(f.typeClass == TypeClass::Date ? vb::Variant(3) : vb::Variant::null());
    for (int k = 0; k < 5; ++k)
        row.push_back(vb::Variant::null());
    row.push_back(isText && !f.collation.isEmpty() ? vb::Variant(f.collation) : vb::Variant::null());
    for (int k = 0; k < 4; ++k)
        row.push_back(vb::Variant::null());
    return row;
}

bool passesRestriction(const std::vector<vb::Variant>& restrictions, std::size_t index, const QString& value)
{
    if (index >= restrictions.size())
        return true;
    const vb::Variant& r = restrictions[index];
    if (r.isEmpty() || r.isNull() || r.type() != vb::VarType::String)
        return true;
    return r.stringValue().trimmed().compare(value.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace ado
