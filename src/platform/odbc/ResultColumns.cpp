#include "platform/odbc/ResultColumns.h"

namespace ado::odbc {

namespace {

constexpr long kLongText = 2147483647;

QString textAttribute(SQLHSTMT stmt, SQLUSMALLINT index, SQLUSMALLINT field)
{
    SQLWCHAR buffer[256] = {};
    SQLSMALLINT bytes = 0;
    if (!succeeded(SQLColAttributeW(stmt, index, field, buffer, sizeof buffer, &bytes, nullptr)))
        return {};
    return fromWide(buffer, std::min<qsizetype>(bytes / 2, 255));
}

SQLLEN numberAttribute(SQLHSTMT stmt, SQLUSMALLINT index, SQLUSMALLINT field)
{
    SQLLEN value = 0;
    if (!succeeded(SQLColAttributeW(stmt, index, field, nullptr, 0, nullptr, &value)))
        return 0;
    return value;
}

ColumnInfo typed(DataTypeEnum type, long size, int precision, int scale, tsql::TypeClass cls)
{
    ColumnInfo c;
    c.type = type;
    c.definedSize = size;
    c.precision = precision;
    c.scale = scale;
    c.typeClass = cls;
    return c;
}

} // namespace

ColumnInfo adoColumn(const DriverColumn& d)
{
    using tsql::TypeClass;
    const long size = d.size == 0 || d.size > static_cast<SQLULEN>(kLongText) ? kLongText : static_cast<long>(d.size);
    const QString typeName = d.typeName.toLower();
    ColumnInfo c;
    switch (d.sqlType) {
    case SQL_CHAR: c = typed(adChar, size, 255, 255, TypeClass::Text); break;
    case SQL_VARCHAR: c = typed(adVarChar, size, 255, 255, TypeClass::Text); break;
    case SQL_WCHAR: c = typed(adWChar, size, 255, 255, TypeClass::Text); break;
    case SQL_WVARCHAR: c = typed(adVarWChar, size, 255, 255, TypeClass::Text); break;
    case SQL_LONGVARCHAR: c = typed(adLongVarChar, kLongText, 255, 255, TypeClass::Text); break;
    case SQL_WLONGVARCHAR: c = typed(adLongVarWChar, kLongText, 255, 255, TypeClass::Text); break;
    case SQL_GUID: c = typed(adGUID, 16, 255, 255, TypeClass::Text); break;
    case SQL_BIT: c = typed(adBoolean, 2, 255, 255, TypeClass::Bit); break;
    case SQL_TINYINT:
        c = typed(d.isUnsigned || typeName == QLatin1String("tinyint") ? adUnsignedTinyInt : adTinyInt, 1, 3, 255,
                  TypeClass::Integer);
        break;
    case SQL_SMALLINT: c = typed(adSmallInt, 2, 5, 255, TypeClass::Integer); break;
    case SQL_INTEGER: c = typed(adInteger, 4, 10, 255, TypeClass::Integer); break;
    case SQL_BIGINT: c = typed(adBigInt, 8, 19, 255, TypeClass::Integer); break;
    case SQL_REAL: c = typed(adSingle, 4, 7, 255, TypeClass::Real); break;
    case SQL_FLOAT:
    case SQL_DOUBLE: c = typed(adDouble, 8, 15, 255, TypeClass::Real); break;
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
        const int precision = d.size > 0 && d.size <= 38 ? static_cast<int>(d.size) : 38;
        // SQL Server's money and smallmoney, and numeric(19,4) on other
        // servers, hold amounts: Currency.
        if (typeName.contains(QLatin1String("money")) || (precision == 19 && d.decimals == 4))
            c = typed(adCurrency, 8, precision, 4, TypeClass::Money);
        else
            c = typed(adNumeric, 19, precision, d.decimals, TypeClass::Real);
        break;
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: c = typed(adDBDate, 3, 10, 255, TypeClass::Date); break;
    case SQL_TYPE_TIME:
    case SQL_TIME: c = typed(adDBTime, 5, 16, 7, TypeClass::Date); break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: c = typed(adDBTimeStamp, 16, 23, 3, TypeClass::Date); break;
    case SQL_BINARY: c = typed(adBinary, size, 255, 255, TypeClass::Binary); break;
    case SQL_VARBINARY: c = typed(adVarBinary, size, 255, 255, TypeClass::Binary); break;
    case SQL_LONGVARBINARY: c = typed(adLongVarBinary, kLongText, 255, 255, TypeClass::Binary); break;
    default: c = typed(adVarWChar, size, 255, 255, TypeClass::Text); break;
    }
    c.name = d.name;
    c.nullable = d.nullable;
    c.baseTable = d.baseTable;
    c.baseColumn = d.baseColumn;
    return c;
}

std::vector<ColumnInfo> describeColumns(const Session& session, SQLHSTMT stmt)
{
    SQLSMALLINT count = 0;
    session.check(SQLNumResultCols(stmt, &count), SQL_HANDLE_STMT, stmt);
    std::vector<ColumnInfo> columns;
    columns.reserve(static_cast<std::size_t>(count));
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        DriverColumn d;
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
        session.check(SQLDescribeColW(stmt, i, name, 256, &nameLength, &d.sqlType, &d.size, &d.decimals, &nullable),
                      SQL_HANDLE_STMT, stmt);
        d.name = fromWide(name, std::min<qsizetype>(nameLength, 255));
        d.nullable = nullable != SQL_NO_NULLS;
        d.isUnsigned = numberAttribute(stmt, i, SQL_DESC_UNSIGNED) == SQL_TRUE;
        d.typeName = textAttribute(stmt, i, SQL_DESC_TYPE_NAME);
        d.baseTable = textAttribute(stmt, i, SQL_DESC_BASE_TABLE_NAME);
        d.baseColumn = textAttribute(stmt, i, SQL_DESC_BASE_COLUMN_NAME);
        columns.push_back(adoColumn(d));
    }
    session.applyColumnTypes(columns);
    return columns;
}

} // namespace ado::odbc
