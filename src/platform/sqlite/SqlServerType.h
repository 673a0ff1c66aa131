#pragma once

#include <cstdint>
#include <string_view>

// A SQL Server type as CONVERT and CAST name it: 'varchar(10)',
// 'nvarchar(max)', 'numeric(18,2)', 'int', 'datetime', ...
namespace ado::sqlite {

enum class SsTypeKind {
    Text,    // char, varchar, nchar, nvarchar, text, ntext
    Integer, // bigint, int, smallint, tinyint
    Bit,
    Decimal,  // numeric, decimal
    Money,    // money, smallmoney
    Float,    // float, real
    DateTime, // datetime, datetime2
    SmallDateTime,
    Date,
    Time,
    Guid, // uniqueidentifier
    Unknown
};

struct SsType {
    SsTypeKind kind = SsTypeKind::Unknown;
    bool fixedLength = false; // char / nchar: padded with blanks
    bool unicode = false;     // nchar / nvarchar / ntext
    int length = 30;          // text: characters; -1 for max
    int precision = 18;       // numeric / decimal
    int scale = 0;            // datetime2(n) and time(n): n; datetime: -1 (1/300 s)
    std::int64_t minimum = 0; // integer kinds
    std::int64_t maximum = 0;
    const char* baseName = ""; // the plain type name, lower case, for messages
};

// False when the text names no type this engine knows.
bool parseType(std::string_view text, SsType& out);

} // namespace ado::sqlite
