// SQL Server's column types and values as scripts of real databases carry
// them: each case is T-SQL, the value SQL Server gives for it (Microsoft's
// documentation of CAST and CONVERT, datetime, datetime2, uniqueidentifier,
// rowversion and computed columns), and what the engine reads back, on the
// embedded file and on the PostgreSQL server.
#include "db/ZeltoSqlRun.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const char* const kSchema = "CREATE TABLE [dbo].[ZT_TIPOS](\n"
                            "  [ID] [int] NOT NULL,\n"
                            "  [D] [datetime] NULL,\n"
                            "  [D2] [datetime2](7) NULL,\n"
                            "  [D3] [datetime2](3) NULL,\n"
                            "  [S] [smalldatetime] NULL,\n"
                            "  [DTO] [datetimeoffset](7) NULL,\n"
                            "  [G] [uniqueidentifier] NULL,\n"
                            "  [NG] [uniqueidentifier] NOT NULL DEFAULT (newid()),\n"
                            "  [SG] [uniqueidentifier] NULL DEFAULT (newsequentialid()),\n"
                            "  [Amount] [money] NULL,\n"
                            "  [Discount] [money] NULL,\n"
                            "  [Total]  AS ([Amount]-[Discount]),\n"
                            "  [Kept]  AS ([Amount]*(2)) PERSISTED,\n"
                            "  [Price] [decimal](19, 4) NULL,\n"
                            "  [Version] [timestamp] NOT NULL,\n"
                            "  [Units] [int] NULL,\n"
                            "  [Remaining]  AS ([Units]-[ID]),\n"
                            "  [Third]  AS ([Price]/(3)),\n"
                            "  [Doubled]  AS ([Price]*(2)) PERSISTED,\n"
                            "  [NV] [nvarchar](10) NULL,\n"
                            "  [NC] [nchar](4) NULL,\n"
                            "  [VC] [varchar](10) NULL,\n"
                            "  [CH] [char](5) NULL,\n"
                            "  [T] [time](7) NULL,\n"
                            "  [T3] [time](3) NULL,\n"
                            "  [Wide] [decimal](38, 10) NULL,\n"
                            "  [D52] [decimal](5, 2) NULL,\n"
                            "  [Bin] [binary](4) NULL,\n"
                            " CONSTRAINT [PK_ZT_TIPOS] PRIMARY KEY CLUSTERED ([ID] ASC))\n"
                            "GO\n";

struct TypeCase {
    const char* name;
    const char* batch;    // run first (may be empty)
    const char* query;    // its first row is read back
    const char* expected; // the row's values joined by '|'; "~regex" to match; "#n" for SQL Server's error n
    const char* onServer; // what PostgreSQL keeps where it cannot keep SQL Server's value; nullptr when alike
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.name;
}

// GUIDs as SQL Server shows them: capitals.
constexpr const char* kGuid = "~^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$";

const TypeCase kCases[] = {
    // datetime keeps 1/300 s: .000, .003, .007 (Microsoft's datetime page, "Rounding of datetime fractional
    // second precision").
    {"DatetimeMilliseconds", "", "SELECT DATEPART(millisecond, CAST('2023-07-11 21:17:22.783' AS datetime))", "783",
     nullptr},
    {"DatetimeStyle121", "",
     "SELECT '[' + CONVERT(varchar(23), CAST('2023-07-11 21:17:22.783' AS datetime), 121) + ']'",
     "[2023-07-11 21:17:22.783]", nullptr},
    {"DatetimeRoundsTo300ths", "",
     "SELECT CONVERT(varchar(23), CAST('1998-01-01 23:59:59.999' AS datetime), 121) + '|'"
     " + CONVERT(varchar(23), CAST('1998-01-01 23:59:59.995' AS datetime), 121) + '|'"
     " + CONVERT(varchar(23), CAST('1998-01-01 23:59:59.992' AS datetime), 121) + '|'"
     " + CONVERT(varchar(23), CAST('1998-01-01 23:59:59.991' AS datetime), 121)",
     "1998-01-02 00:00:00.000|1998-01-01 23:59:59.997|1998-01-01 23:59:59.993|1998-01-01 23:59:59.990", nullptr},
    {"DatetimeColumnKeepsMilliseconds", "INSERT INTO ZT_TIPOS (ID, D) VALUES (1, '2023-07-11T21:17:22.783')",
     "SELECT CONVERT(varchar(23), D, 121), DATEPART(ms, D) FROM ZT_TIPOS WHERE ID = 1", "2023-07-11 21:17:22.783|783",
     nullptr},
    // datetime2(n) keeps n digits; CAST to datetime2 as text is style 121 with all of them.
    {"Datetime2CastKeepsTheFraction", "",
     "SELECT CONVERT(varchar(27), CAST(N'2023-07-11T21:17:22.783' AS DateTime2), 121)", "2023-07-11 21:17:22.7830000",
     nullptr},
    {"Datetime2SevenDigits", "",
     "SELECT CONVERT(varchar(27), CAST(N'2023-07-11T21:17:22.7833333' AS datetime2(7)), 121)",
     "2023-07-11 21:17:22.7833333", nullptr},
    {"Datetime2ColumnKeepsItsDigits",
     "INSERT INTO ZT_TIPOS (ID, D2, D3) VALUES (1, '2023-07-11T21:17:22.7833333', '2023-07-11T21:17:22.7835')",
     "SELECT CONVERT(varchar(27), D2, 121), CONVERT(varchar(23), D3, 121) FROM ZT_TIPOS WHERE ID = 1",
     "2023-07-11 21:17:22.7833333|2023-07-11 21:17:22.784", nullptr},
    // datetime2(7) compares, sorts and counts to the 100-nanosecond tick; DATEADD keeps the ticks.
    {"Datetime2TicksCompareAndSort",
     "INSERT INTO ZT_TIPOS (ID, D2) VALUES (1, '2023-07-11T21:17:22.7833333')\n"
     "INSERT INTO ZT_TIPOS (ID, D2) VALUES (2, '2023-07-11T21:17:22.7833334')\n"
     "INSERT INTO ZT_TIPOS (ID, D2) VALUES (3, '2023-07-11T21:17:22.7833332')",
     "SELECT (SELECT COUNT(*) FROM ZT_TIPOS WHERE D2 > '2023-07-11 21:17:22.7833333'),"
     " (SELECT ID FROM ZT_TIPOS WHERE D2 = '2023-07-11T21:17:22.7833333'),"
     " (SELECT CONVERT(varchar(27), MAX(D2), 121) FROM ZT_TIPOS),"
     " (SELECT COUNT(*) FROM ZT_TIPOS WHERE D2 < CAST('2023-07-11 21:17:22.787' AS datetime))",
     "1|1|2023-07-11 21:17:22.7833334|3", nullptr},
    {"Datetime2TicksDateaddDatediff", "INSERT INTO ZT_TIPOS (ID, D2) VALUES (1, '2023-07-11T21:17:22.7833333')",
     "SELECT CONVERT(varchar(27), DATEADD(day, 1, D2), 121), CONVERT(varchar(27), DATEADD(ns, 100, D2), 121),"
     " CONVERT(varchar(27), DATEADD(mcs, 700, D2), 121), DATEDIFF(ns, D2, DATEADD(mcs, 1, D2)),"
     " DATEDIFF(mcs, '2023-07-11 21:17:22.7833339', D2) FROM ZT_TIPOS",
     "2023-07-12 21:17:22.7833333|2023-07-11 21:17:22.7833334|2023-07-11 21:17:22.7840333|1000|0", nullptr},
    // smalldatetime holds 1900-01-01 through 2079-06-06 23:59 (Microsoft's smalldatetime page); a text beyond
    // it is 242, as is a date of another type, a number 8115; 23:59:30 on the last day rounds beyond it.
    {"SmalldatetimeAtItsEnds", "INSERT INTO ZT_TIPOS (ID, S) VALUES (1, '2079-06-06 23:59:29')",
     "SELECT CONVERT(varchar(16), CAST('1900-01-01 00:00' AS smalldatetime), 120),"
     " CONVERT(varchar(16), S, 120) FROM ZT_TIPOS",
     "1900-01-01 00:00|2079-06-06 23:59", nullptr},
    {"SmalldatetimeTextBefore1900", "", "SELECT CAST('1899-12-31 23:59' AS smalldatetime)", "#242", nullptr},
    {"SmalldatetimeTextAfter2079", "", "SELECT CAST('2079-06-06 23:59:30' AS smalldatetime)", "#242", nullptr},
    {"SmalldatetimeColumnRefusesAnOldDate", "INSERT INTO ZT_TIPOS (ID, S) VALUES (1, '1850-05-05')",
     "SELECT COUNT(*) FROM ZT_TIPOS", "#242", nullptr},
    {"SmalldatetimeColumnRefusesALateDate", "INSERT INTO ZT_TIPOS (ID, S) VALUES (1, '2079-06-07')",
     "SELECT COUNT(*) FROM ZT_TIPOS", "#242", nullptr},
    {"SmalldatetimeOfAnOldDatetime", "", "SELECT CAST(CAST('1800-01-01' AS datetime) AS smalldatetime)", "#242",
     nullptr},
    {"SmalldatetimeOfANumberBefore1900", "", "SELECT CAST(-1 AS smalldatetime)", "#8115", nullptr},
    // date and datetime2 go back to year 1 (Microsoft's date and datetime2 pages): DATEADD, DATEDIFF and DATEPART
    // of them before 1753 count on that calendar; DATEADD keeps its date's type and refuses to leave its range
    // (517, Microsoft's DATEADD page), a datetime's from 1753.
    {"DatesBefore1753", "",
     "SELECT CONVERT(varchar(10), DATEADD(day, 1, CAST('0500-02-28' AS date)), 23),"
     " CONVERT(varchar(10), DATEADD(month, 1, CAST('1600-01-31' AS date)), 23),"
     " CONVERT(varchar(10), DATEADD(day, -1, CAST('0001-01-02' AS date)), 23),"
     " CONVERT(varchar(27), DATEADD(hour, 25, CAST('1700-02-28 10:00' AS datetime2)), 121),"
     " DATEDIFF(day, CAST('0001-01-01' AS date), CAST('2000-01-01' AS date)),"
     " DATEPART(weekday, CAST('0001-01-01' AS date)), DATEPART(dayofyear, CAST('1600-12-31' AS date)),"
     " DATENAME(month, CAST('0500-03-01' AS date))",
     "0500-03-01|1600-02-29|0001-01-01|1700-03-01 11:00:00.0000000|730119|2|366|March", nullptr},
    {"DateaddBeforeYearOne", "", "SELECT DATEADD(day, -1, CAST('0001-01-01' AS date))", "#517", nullptr},
    {"DateaddAfter9999", "", "SELECT DATEADD(year, 1, CAST('9999-03-01' AS date))", "#517", nullptr},
    {"DateaddOfADatetime2After9999", "", "SELECT DATEADD(month, 12, CAST('9999-01-01 10:00' AS datetime2))", "#517",
     nullptr},
    {"DateaddOfADatetimeBefore1753", "", "SELECT DATEADD(day, -1, CAST('1753-01-01' AS datetime))", "#517", nullptr},
    // DATEPART and DATENAME below the millisecond (Microsoft's DATEPART page: a text is read with its seven
    // digits; a datetime holds milliseconds).
    {"DatepartMicrosecondsAndNanoseconds", "",
     "SELECT DATEPART(millisecond, '00:00:01.1234567'), DATEPART(microsecond, '00:00:01.1234567'),"
     " DATEPART(nanosecond, '00:00:01.1234567'), DATENAME(ns, '00:00:01.1234567'),"
     " DATEPART(mcs, CAST('2023-07-11 21:17:22.783' AS datetime)),"
     " DATEPART(ns, CAST('2023-07-11 21:17:22.783' AS datetime))",
     "123|123456|123456700|123456700|783000|783000000", nullptr},
    {"DatepartTicksOfAColumn",
     "INSERT INTO ZT_TIPOS (ID, D2, D3) VALUES (1, '2023-07-11T21:17:22.7833333', "
     "'2023-07-11T21:17:22.7835')",
     "SELECT DATEPART(ns, D2), DATEPART(mcs, D2), DATENAME(mcs, D2), DATEPART(ns, D3) FROM ZT_TIPOS",
     "783333300|783333|783333|784000000", nullptr},
    // CONVERT's date styles (Microsoft's CAST and CONVERT page, "Date and time styles").
    {"DateStylesWithoutCentury", "",
     "SELECT CONVERT(varchar(30), d, 1), CONVERT(varchar(30), d, 2), CONVERT(varchar(30), d, 3),"
     " CONVERT(varchar(30), d, 4), CONVERT(varchar(30), d, 5), CONVERT(varchar(30), d, 6),"
     " CONVERT(varchar(30), d, 7), CONVERT(varchar(30), d, 8), CONVERT(varchar(30), d, 10),"
     " CONVERT(varchar(30), d, 11), CONVERT(varchar(30), d, 12), CONVERT(varchar(30), d, 14),"
     " CONVERT(varchar(30), d, 22), CONVERT(varchar(30), d, 23)"
     " FROM (SELECT CAST('2023-07-11 23:17:22.783' AS datetime) AS d) AS t",
     "07/11/23|23.07.11|11/07/23|11.07.23|11-07-23|11 Jul 23|Jul 11, 23|23:17:22|07-11-23|23/07/11|230711|"
     "23:17:22:783|07/11/23 11:17:22 PM|2023-07-11",
     nullptr},
    {"DateStylesWithCentury", "",
     "SELECT CONVERT(varchar(30), d, 101), CONVERT(varchar(30), d, 102), CONVERT(varchar(30), d, 103),"
     " CONVERT(varchar(30), d, 104), CONVERT(varchar(30), d, 105), CONVERT(varchar(30), d, 106),"
     " CONVERT(varchar(30), d, 107), CONVERT(varchar(30), d, 108), CONVERT(varchar(30), d, 110),"
     " CONVERT(varchar(30), d, 111), CONVERT(varchar(30), d, 112), CONVERT(varchar(30), d, 114)"
     " FROM (SELECT CAST('2023-07-11 23:17:22.783' AS datetime) AS d) AS t",
     "07/11/2023|2023.07.11|11/07/2023|11.07.2023|11-07-2023|11 Jul 2023|Jul 11, 2023|23:17:22|07-11-2023|"
     "2023/07/11|20230711|23:17:22:783",
     nullptr},
    {"DateStylesWithTime", "",
     "SELECT CONVERT(varchar(30), d, 0), CONVERT(varchar(30), d, 100), CONVERT(varchar(30), d, 9),"
     " CONVERT(varchar(30), d, 109), CONVERT(varchar(30), d, 13), CONVERT(varchar(30), d, 113),"
     " CONVERT(varchar(30), d, 20), CONVERT(varchar(30), d, 120), CONVERT(varchar(30), d, 21),"
     " CONVERT(varchar(30), d, 121), CONVERT(varchar(30), d, 126), CONVERT(varchar(30), d, 127)"
     " FROM (SELECT CAST('2023-07-11 23:17:22.783' AS datetime) AS d) AS t",
     "Jul 11 2023 11:17PM|Jul 11 2023 11:17PM|Jul 11 2023 11:17:22:783PM|Jul 11 2023 11:17:22:783PM|"
     "11 Jul 2023 23:17:22:783|11 Jul 2023 23:17:22:783|2023-07-11 23:17:22|2023-07-11 23:17:22|"
     "2023-07-11 23:17:22.783|2023-07-11 23:17:22.783|2023-07-11T23:17:22.783|2023-07-11T23:17:22.783",
     nullptr},
    // Day and hour take two places, a blank before one digit; 126 leaves out a fraction of 0.
    {"DateStylesPadded", "",
     "SELECT '[' + CONVERT(varchar(30), d, 100) + ']', '[' + CONVERT(varchar(30), d, 109) + ']',"
     " CONVERT(varchar(30), d, 126) FROM (SELECT CAST('2023-07-04 09:05:06' AS datetime) AS d) AS t",
     "[Jul  4 2023  9:05AM]|[Jul  4 2023  9:05:06:000AM]|2023-07-04T09:05:06", nullptr},
    // datetime2(n) and time(n) of more than three digits reach the recordset as their text with the type's n
    // digits (SQL Server's older clients get them so), from the first to the last moment they hold.
    {"FineDatesReadAsTheirText",
     "CREATE TABLE ZT_FINAS (A datetime2(7), B datetime2(5), T time(7), U time(4), A2 datetime2(7), B2 datetime2(5),"
     " T2 time(7), U2 time(4))\n"
     "INSERT INTO ZT_FINAS VALUES ('0001-01-01 00:00:00', '9999-12-31 23:59:59.99999', '23:59:59.9999999',"
     " '00:00:00.0001', '2023-07-11 21:17:22.7833333', '2023-07-11 21:17:22.78333', '09:05:06.05', '09:05:06')",
     "SELECT A, B, T, U, A2, B2, T2, U2 FROM ZT_FINAS",
     "0001-01-01 00:00:00.0000000|9999-12-31 23:59:59.99999|23:59:59.9999999|00:00:00.0001|"
     "2023-07-11 21:17:22.7833333|2023-07-11 21:17:22.78333|09:05:06.0500000|09:05:06.0000",
     nullptr},
    {"Datetime2Style126", "", "SELECT CONVERT(varchar(30), CAST('2023-07-11 21:17:22.5' AS datetime2(3)), 126)",
     "2023-07-11T21:17:22.500", nullptr},
    // date and datetime2 run from 0001-01-01 through 9999-12-31, datetime from 1753 (Microsoft's date, datetime2
    // and datetime pages): kept, compared and read back whole.
    {"DateAndDatetime2FromYearOne",
     "CREATE TABLE ZT_FECHAS (ID int, F date, F2 datetime2(7), F3 datetime2(3))\n"
     "INSERT INTO ZT_FECHAS VALUES (1, '0001-01-01', '0001-01-01 00:00:00', '0001-01-01 00:00:00'),"
     " (2, '1752-12-31', '1752-12-31 23:59:59.1234567', '1752-12-31 23:59:59.123'),"
     " (3, '9999-12-31', '9999-12-31 23:59:59.9999999', '1753-01-01')",
     "SELECT CONVERT(varchar(10), CAST('0001-01-01' AS date), 120),"
     " CONVERT(varchar(27), CAST('0001-01-01 00:00:00' AS datetime2), 121),"
     " (SELECT CONVERT(varchar(10), F, 120) + ' ' + CONVERT(varchar(27), F2, 121) FROM ZT_FECHAS WHERE ID = 1),"
     " (SELECT CONVERT(varchar(27), F2, 121) FROM ZT_FECHAS WHERE ID = 2),"
     " (SELECT CONVERT(varchar(27), F2, 121) FROM ZT_FECHAS WHERE ID = 3),"
     " (SELECT COUNT(*) FROM ZT_FECHAS WHERE F < '1753-01-01'), (SELECT ID FROM ZT_FECHAS WHERE F = '0001-01-01'),"
     " (SELECT COUNT(*) FROM ZT_FECHAS WHERE F3 < '1753-01-01'),"
     " (SELECT DATEPART(year, F) FROM ZT_FECHAS WHERE ID = 1),"
     " (SELECT CONVERT(varchar(10), MIN(F), 120) FROM ZT_FECHAS)",
     "0001-01-01|0001-01-01 00:00:00.0000000|0001-01-01 0001-01-01 00:00:00.0000000|1752-12-31 23:59:59.1234567|"
     "9999-12-31 23:59:59.9999999|2|1|2|1|0001-01-01",
     nullptr},
    {"DatetimeStartsIn1753", "", "SELECT CAST('1752-12-31' AS datetime)", "#242", nullptr},
    {"DatetimeColumnStartsIn1753", "INSERT INTO ZT_TIPOS (ID, D) VALUES (1, '1752-12-31 23:59:59')",
     "SELECT COUNT(*) FROM ZT_TIPOS", "#242", nullptr},
    // A value longer than binary(n) / varbinary(n) is refused as a text too long for its column is: 8152 "String
    // or binary data would be truncated." (Microsoft's binary and varbinary page); one that fits is kept whole.
    {"BytesThatFitAreKept",
     "CREATE TABLE ZT_BYTES (ID int, B binary(3), V varbinary(3))\n"
     "INSERT INTO ZT_BYTES (ID, B, V) VALUES (1, 0x010203, 0x010203), (2, NULL, 0x01)",
     "SELECT DATALENGTH(V), (SELECT COUNT(*) FROM ZT_BYTES WHERE V = 0x010203 AND B = 0x010203) FROM ZT_BYTES"
     " WHERE ID = 1",
     "3|1", nullptr},
    {"VarbinaryBeyondItsSizeIsRefused",
     "CREATE TABLE ZT_BYTES (ID int, V varbinary(3))\nINSERT INTO ZT_BYTES (ID, V) VALUES (1, 0x0102030405)",
     "SELECT COUNT(*) FROM ZT_BYTES", "#8152", nullptr},
    {"VarbinaryUpdatedBeyondItsSizeIsRefused",
     "CREATE TABLE ZT_BYTES (ID int, V varbinary(3))\nINSERT INTO ZT_BYTES (ID, V) VALUES (1, 0x01)\n"
     "UPDATE ZT_BYTES SET V = 0x01020304",
     "SELECT COUNT(*) FROM ZT_BYTES", "#8152", nullptr},
    {"BinaryBeyondItsSizeIsRefused",
     "CREATE TABLE ZT_BYTES (ID int, B binary(3))\nINSERT INTO ZT_BYTES (ID, B) VALUES (1, 0x01020304)",
     "SELECT COUNT(*) FROM ZT_BYTES", "#8152", nullptr},
    // binary(n) holds n bytes, a shorter value padded on the right with zeros; varbinary keeps what it is
    // given; an integer written into either is its bytes (Microsoft's binary and varbinary page). Two binary
    // values compare and sort byte by byte, trailing zero bytes left out (0x01 = 0x0100).
    {"BinaryIsPaddedVarbinaryIsNot",
     "CREATE TABLE ZT_BYTES (ID int, B binary(4), V varbinary(10))\n"
     "INSERT INTO ZT_BYTES (ID, B, V) VALUES (1, 0x01, 0x0100), (2, 0x0102, 0xFF), (3, 123456, 0x01)\n"
     "UPDATE ZT_BYTES SET B = 0x07 WHERE ID = 2\nINSERT INTO ZT_BYTES (ID, B, V) SELECT 4, V, V FROM ZT_BYTES WHERE ID "
     "= 2",
     "SELECT (SELECT B FROM ZT_BYTES WHERE ID = 1), (SELECT B FROM ZT_BYTES WHERE ID = 2),"
     " (SELECT B FROM ZT_BYTES WHERE ID = 3), (SELECT B FROM ZT_BYTES WHERE ID = 4), (SELECT V FROM ZT_BYTES WHERE ID"
     " = 1), (SELECT DATALENGTH(B) + DATALENGTH(V) FROM ZT_BYTES WHERE ID = 1),"
     " (SELECT COUNT(*) FROM ZT_BYTES WHERE V = 0x01), (SELECT ID FROM ZT_BYTES WHERE B = 0x07),"
     " (SELECT TOP 1 ID FROM ZT_BYTES ORDER BY V DESC, ID), (SELECT TOP 1 ID FROM ZT_BYTES ORDER BY B),"
     " (SELECT COUNT(*) FROM ZT_BYTES WHERE V < 0x02 AND V > 0x00), CASE WHEN 0x = 0x00 THEN 1 ELSE 0 END,"
     " (SELECT COUNT(*) FROM ZT_BYTES WHERE B IN (0x07, 0x01)), (SELECT COUNT(*) FROM ZT_BYTES WHERE V BETWEEN 0x01"
     " AND 0x0100), (SELECT CASE B WHEN 0x07 THEN 'siete' ELSE 'otro' END FROM ZT_BYTES WHERE ID = 2)",
     "0x01000000|0x07000000|0x0001E240|0xFF000000|0x0100|6|2|2|2|3|2|1|2|2|siete", nullptr},
    // + of two binary values joins their bytes into a varbinary ("+ (String Concatenation)"); SUBSTRING of a
    // binary value is varbinary, counted in bytes, a start before the first byte counting toward the length
    // (SUBSTRING page); LEN counts the bytes as characters without trailing blanks, DATALENGTH every byte.
    {"BinaryConcatenationAndSubstring", "",
     "SELECT 0x01 + 0x02, 0x4E61 + SUBSTRING(0x6D6566, 2, 2), SUBSTRING(0x010203, 0, 3), SUBSTRING(0x010203, 3, 5),"
     " LEN(0x2020), DATALENGTH(0x2020), LEN(0x0102), DATALENGTH(0x01 + NULL)",
     "0x0102|0x4E616566|0x0102|0x03|0|2|2|NULL", nullptr},
    // An integer as binary is its bytes, big-endian, cut or padded on the left; a binary value as an integer
    // its rightmost bytes (Microsoft's binary and varbinary page: 123456 is 0x0001E240, as binary(2) 0xE240, and
    // that binary(2) plus 1 is 57921).
    {"BinaryAndIntegers", "",
     "SELECT CAST(123456 AS binary(4)), CAST(123456 AS binary(2)), CAST(123456 AS binary(6)),"
     " CAST(123456 AS varbinary(10)), CAST(CAST(1 AS bigint) AS varbinary(8)), CAST(CAST(123456 AS binary(2)) + 1 AS"
     " int), CAST(0x0001E240 AS int), CAST(0x0102030405 AS int), CAST(0xFFFFFFFF AS int), CAST(0xFF AS tinyint),"
     " CAST(0x8000 AS smallint), CAST(0x0102 AS bigint), CAST(0x AS int)",
     "0x0001E240|0xE240|0x00000001E240|0x0001E240|0x0000000000000001|57921|123456|33752069|-1|255|-32768|258|0",
     nullptr},
    // Texts as binary and back (Microsoft's CAST and CONVERT page, binary styles): style 0 the text's own bytes
    // (a varchar's one a character, an nvarchar's two), 1 hexadecimal digits after 0x, 2 the digits alone; a
    // text cut to its length, a binary(n) padded with zeros.
    {"BinaryAndTexts", "",
     "SELECT CONVERT(varchar(3), 0x53514C, 0), CONVERT(varbinary(3), 'SQL', 0), CONVERT(varchar(8), 0x53514C, 1),"
     " CONVERT(varbinary(3), '0x53514C', 1), CONVERT(varchar(6), 0x53514C, 2), CONVERT(varbinary(3), '53514C', 2),"
     " CONVERT(char(8), 0x4E616D65, 1), CONVERT(binary(8), 'Name', 0), CAST(N'ab' AS varbinary(10)),"
     " CAST('año' AS varbinary(10)), CAST(0x61F16F AS varchar(10)), CAST(0x61006200 AS nvarchar(10)),"
     " CONVERT(varchar(30), 0x01 + 0xAB, 1), CAST('€中' AS varbinary(4))",
     "SQL|0x53514C|0x53514C|0x53514C|53514C|0x53514C|0x4E616D|0x4E616D6500000000|0x61006200|0x61F16F|año|ab|0x01AB|"
     "0x803F",
     nullptr},
    {"BinaryStyleNeedsHexadecimalDigits", "", "SELECT CONVERT(varbinary(3), '0x5G', 1)", "#8114", nullptr},
    // A time alone is on 1900-01-01.
    {"SmalldatetimeFromATime", "INSERT INTO ZT_TIPOS (ID, S) VALUES (1, '11:30')",
     "SELECT CONVERT(varchar(16), S, 120) FROM ZT_TIPOS WHERE ID = 1", "1900-01-01 11:30", nullptr},
    // smalldatetime keeps whole minutes: 29.998 seconds or less go down, 29.999 or more up (Microsoft's
    // smalldatetime page).
    {"SmalldatetimeRoundsToTheMinute",
     "INSERT INTO ZT_TIPOS (ID, S) VALUES (1, '2007-05-09 23:39:29.998')\n"
     "INSERT INTO ZT_TIPOS (ID, S) VALUES (2, '2007-05-09 23:39:29.999')\n"
     "INSERT INTO ZT_TIPOS (ID, S) VALUES (3, '2007-05-09 23:59:59')\n"
     "INSERT INTO ZT_TIPOS (ID, S) SELECT 4, CAST('2007-05-09 23:39:29' AS datetime)",
     "SELECT MAX(CASE WHEN ID = 1 THEN CONVERT(varchar(19), S, 120) END), MAX(CASE WHEN ID = 2 THEN "
     "CONVERT(varchar(19), S, "
     "120) END), MAX(CASE WHEN ID = 3 THEN CONVERT(varchar(19), S, 120) END), MAX(CASE WHEN ID = 4 THEN "
     "CONVERT(varchar(19), S, 120) END), CONVERT(varchar(19), CAST('2007-05-09 23:39:45' AS smalldatetime), 120), "
     "CONVERT(varchar(19), CAST('2007-05-09 23:39:29.998' AS smalldatetime), 120) FROM ZT_TIPOS",
     "2007-05-09 23:39:00|2007-05-09 23:40:00|2007-05-10 00:00:00|2007-05-09 23:39:00|2007-05-09 23:40:00|"
     "2007-05-09 23:39:00",
     nullptr},
    // time(n) keeps n digits of the second, rounded (Microsoft's time page: hh:mm:ss[.nnnnnnn]); as text it is
    // its clock reading.
    {"TimeKeepsItsDigits", "INSERT INTO ZT_TIPOS (ID, T, T3) VALUES (1, '12:34:56.1234567', '12:34:56.1234567')",
     "SELECT T, T3, CAST(T AS varchar(20)), CAST(T3 AS varchar(20)), CAST('12:34:56.1234567' AS time(2)),"
     " CAST('12:34:56.1235' AS time(3)), LEN(T3) FROM ZT_TIPOS",
     "12:34:56.1234567|12:34:56.123|12:34:56.1234567|12:34:56.123|12:34:56.12|12:34:56.124|12", nullptr},
    // A time compares and sorts as a time of day, not as its text ('12:34' is after '9:30').
    {"TimeComparesAsATime",
     "INSERT INTO ZT_TIPOS (ID, T3) VALUES (1, '09:05:01.5'), (2, '12:34:56.123'), (3, '23:00')\n"
     "INSERT INTO ZT_TIPOS (ID, T) SELECT 4, T3 FROM ZT_TIPOS WHERE ID = 2",
     "SELECT (SELECT COUNT(*) FROM ZT_TIPOS WHERE T3 < '9:30'), (SELECT ID FROM ZT_TIPOS WHERE T3 = '12:34:56.123'),"
     " (SELECT MAX(T3) FROM ZT_TIPOS), (SELECT COUNT(*) FROM ZT_TIPOS WHERE T3 BETWEEN '09:00' AND '12:35'),"
     " (SELECT COUNT(*) FROM ZT_TIPOS a JOIN ZT_TIPOS b ON a.T3 = b.T), (SELECT MIN(T3) FROM ZT_TIPOS)",
     "1|2|23:00:00.000|2|1|09:05:01.500", nullptr},
    // DATEPART, DATEADD (a time goes round past midnight) and DATEDIFF of a time, to its digits.
    {"TimeDatepartDateaddDatediff", "INSERT INTO ZT_TIPOS (ID, T, T3) VALUES (1, '12:34:56.1234567', '12:34:56.123')",
     "SELECT DATEPART(hour, T), DATEPART(ms, T3), DATEPART(ns, T), DATEADD(hour, 13, T), DATEADD(ms, 5, T3),"
     " DATEDIFF(mcs, T3, T), DATEDIFF(second, '12:00', T) FROM ZT_TIPOS",
     "12|123|123456700|01:34:56.1234567|12:34:56.128|456|2096", nullptr},
    // CONVERT's time styles 8, 108 (hh:mi:ss) and 114 (hh:mi:ss:mmm); a time as a datetime is on 1900-01-01
    // (Microsoft's time page: time(4) '12:15:04.1237' is the datetime 1900-01-01 12:15:04.123).
    {"TimeStylesAndDatetime", "INSERT INTO ZT_TIPOS (ID, T, T3) VALUES (1, '12:34:56.1234567', '12:34:56.123')",
     "SELECT CONVERT(varchar(20), T, 8), CONVERT(varchar(20), T, 108), CONVERT(varchar(20), T3, 114),"
     " CONVERT(varchar(23), CAST(T3 AS datetime), 121),"
     " CONVERT(varchar(23), CAST(CAST('12:15:04.1237' AS time(4)) AS datetime), 121) FROM ZT_TIPOS",
     "12:34:56|12:34:56|12:34:56:123|1900-01-01 12:34:56.123|1900-01-01 12:15:04.123", nullptr},
    // In a style of a date and a time, a time(n) is written as the style's time part alone (its layouts in
    // Microsoft's CAST and CONVERT page: 0 and 100 "hh:miAM", 120 "hh:mi:ss", 121 "hh:mi:ss.mmm", 126), with
    // its own digits; a time made by CAST as well as a column.
    {"TimeInStylesOfADateAndATime", "INSERT INTO ZT_TIPOS (ID, T, T3) VALUES (1, '17:30:01.1234567', '08:01:02.123')",
     "SELECT CONVERT(varchar(30), T, 0), CONVERT(varchar(30), T, 100), CONVERT(varchar(30), T3, 100),"
     " CONVERT(varchar(30), T, 120), CONVERT(varchar(30), T, 121), CONVERT(varchar(30), T3, 121),"
     " CONVERT(varchar(40), T, 126), CONVERT(varchar(20), CAST('08:01:02.1234567' AS time(7)), 108),"
     " CONVERT(varchar(30), CAST('08:01:02.1234567' AS time(7)), 100) FROM ZT_TIPOS",
     "5:30PM|5:30PM|8:01AM|17:30:01|17:30:01.1234567|08:01:02.123|17:30:01.1234567|08:01:02|8:01AM", nullptr},
    // datetimeoffset(n): the moment with its offset, as SQL Server writes it.
    {"DatetimeoffsetColumn", "INSERT INTO ZT_TIPOS (ID, DTO) VALUES (1, '2023-07-11T21:17:22.7833333+02:00')",
     "SELECT DTO, SWITCHOFFSET(DTO, '-05:00') FROM ZT_TIPOS WHERE ID = 1",
     "2023-07-11 21:17:22.7833333 +02:00|2023-07-11 14:17:22.7833333 -05:00", nullptr},
    {"TodatetimeoffsetAndCast", "",
     "SELECT TODATETIMEOFFSET(CAST('2023-07-11 21:17:22' AS datetime), '+05:30'),"
     " CAST('2023-07-11T21:17:22.5-03:30' AS datetimeoffset(0)), LEN(SYSDATETIMEOFFSET())",
     "2023-07-11 21:17:22.0000000 +05:30|2023-07-11 21:17:23 -03:30|34", nullptr},
    // A datetimeoffset made another date or time is its clock reading, the offset dropped; DATEPART and
    // YEAR read that clock, DATEADD keeps the offset (Microsoft's datetimeoffset page, with its offset
    // minutes written with one digit).
    {"DatetimeoffsetIntoOtherDates", "INSERT INTO ZT_TIPOS (ID, DTO) VALUES (1, '2016-10-23 12:45:37.1234567 +10:0')",
     "SELECT CAST(DTO AS datetime2), CONVERT(varchar(10), CAST(DTO AS date), 23), CAST(DTO AS time),"
     " CONVERT(varchar(23), CAST(DTO AS datetime), 121), CONVERT(varchar(16), CAST(DTO AS smalldatetime), 120),"
     " YEAR(DTO), DATEPART(hour, DTO), DATEADD(hour, 1, DTO) FROM ZT_TIPOS",
     "2016-10-23 12:45:37.1234567|2016-10-23|12:45:37.1234567|2016-10-23 12:45:37.123|2016-10-23 12:46|2016|12|"
     "2016-10-23 13:45:37.1234567 +10:00",
     nullptr},
    {"DatetimeoffsetVariableIntoDatetime2",
     "DECLARE @o datetimeoffset(7) = '2016-10-23 12:45:37.1234567 +10:00'; DECLARE @d datetime2(7) = @o;"
     " INSERT INTO ZT_TIPOS (ID, D2) VALUES (1, @d)",
     "SELECT D2 FROM ZT_TIPOS", "2016-10-23 12:45:37.1234567", nullptr},
    // DATEDIFF of two datetimeoffsets counts in UTC: the same moment in two offsets is 0 apart.
    {"DatediffOfDatetimeoffsetsInUtc",
     "INSERT INTO ZT_TIPOS (ID, DTO) VALUES (1, '2023-07-11 21:17:22.7833333 -03:00')",
     "SELECT DATEDIFF(hour, DTO, SWITCHOFFSET(DTO, '+05:00')),"
     " DATEDIFF(minute, DTO, CAST('2023-07-12 00:17:22.7833333 +00:00' AS datetimeoffset)),"
     " DATEDIFF(hour, CAST('2023-07-12 00:00 +02:00' AS datetimeoffset), CAST('2023-07-12 00:00 +00:00' AS "
     "datetimeoffset)) FROM ZT_TIPOS",
     "0|0|2", nullptr},
    // A text with an offset read as time, date or datetime2: its clock reading (Microsoft's datetime2 page).
    {"TextWithOffsetIntoOtherDates", "",
     "SELECT CAST('2007-05-08 12:35:29.1234567 +12:15' AS time(7)),"
     " CONVERT(varchar(10), CAST('2007-05-08 12:35:29.1234567 +12:15' AS date), 23),"
     " CAST('2007-05-08 12:35:29.1234567 +12:15' AS datetime2(7)),"
     " CAST('2016-10-23 12:45:37.1234567 +10:0' AS datetimeoffset(7))",
     "12:35:29.1234567|2007-05-08|2007-05-08 12:35:29.1234567|2016-10-23 12:45:37.1234567 +10:00", nullptr},
    // datetimeoffsets compare as the moments they are, in UTC.
    {"DatetimeoffsetComparesInUtc",
     "INSERT INTO ZT_TIPOS (ID, DTO) VALUES (1, '2023-07-11 21:17:22.7833333 -03:00');"
     " INSERT INTO ZT_TIPOS (ID, DTO) VALUES (2, '2023-07-11 22:30:00 +00:00')",
     "SELECT (SELECT ID FROM ZT_TIPOS WHERE DTO = CAST('2023-07-12 00:17:22.7833333 +00:00' AS datetimeoffset)),"
     " (SELECT COUNT(*) FROM ZT_TIPOS WHERE DTO > '2023-07-11 23:00 +00:00'),"
     " (SELECT MIN(ID) FROM ZT_TIPOS WHERE DTO < SWITCHOFFSET('2023-07-11 22:45 +00:00', '-08:00')),"
     " (SELECT COUNT(*) FROM ZT_TIPOS WHERE DTO > CAST('2023-07-11 23:00' AS datetime2))",
     "1|1|2|1", nullptr},
    {"DatetimeoffsetSortsInUtc",
     "INSERT INTO ZT_TIPOS (ID, DTO) VALUES (1, '2023-07-11 21:17:22.7833333 -03:00');"
     " INSERT INTO ZT_TIPOS (ID, DTO) VALUES (2, '2023-07-11 22:30:00 +00:00')",
     "SELECT TOP 1 ID FROM ZT_TIPOS ORDER BY DTO", "2", nullptr},
    // The offset as DATEPART and DATENAME give it, the ISO week (Microsoft's DATEPART and DATENAME pages).
    {"OffsetAndIsoWeekParts", "",
     "SELECT DATEPART(tzoffset, CAST('2007-05-10 00:00:01.1234567 +05:10' AS datetimeoffset)),"
     " DATENAME(tzoffset, CAST('2007-05-10 00:00:01.1234567 +05:10' AS datetimeoffset)),"
     " DATEPART(tz, CAST('2007-05-10 00:00 -08:00' AS datetimeoffset)), DATEPART(iso_week, '2005-01-01'),"
     " DATEPART(isowk, '2008-12-29'), DATEPART(isoww, '2010-01-04')",
     "310|+05:10|-480|53|1|1", nullptr},
    // DATEDIFF reads a text as a datetime2: from year 1 (Microsoft's DATEDIFF page).
    {"DatediffOfTextsAsDatetime2", "", "SELECT DATEDIFF(day, '0001-01-01', '9999-12-31')", "3652058", nullptr},
    // uniqueidentifier: made by the server, read as text, shown in capitals.
    {"NewIdDefault", "INSERT INTO ZT_TIPOS (ID) VALUES (1)", "SELECT NG FROM ZT_TIPOS WHERE ID = 1", kGuid, nullptr},
    {"NewSequentialIdDefault", "INSERT INTO ZT_TIPOS (ID) VALUES (1)", "SELECT SG FROM ZT_TIPOS WHERE ID = 1", kGuid,
     nullptr},
    {"NewIdInAQuery", "", "SELECT NEWID()", kGuid, nullptr},
    {"CastToUniqueidentifier", "", "SELECT CAST('6f9619ff-8b86-d011-b42d-00c04fc964ff' AS uniqueidentifier)",
     "6F9619FF-8B86-D011-B42D-00C04FC964FF", nullptr},
    {"GuidWrittenInSmallLettersReadsInCapitals",
     "INSERT INTO ZT_TIPOS (ID, G) VALUES (1, '{6f9619ff-8b86-d011-b42d-00c04fc964ff}')",
     "SELECT G FROM ZT_TIPOS WHERE G = '6F9619FF-8B86-D011-B42D-00C04FC964FF'", "6F9619FF-8B86-D011-B42D-00C04FC964FF",
     nullptr},
    {"TextThatIsNoGuid", "", "SELECT CAST('6f9619ff' AS uniqueidentifier)", "#8169", nullptr},
    // Computed columns, kept or computed on reading.
    {"ComputedColumns", "INSERT INTO ZT_TIPOS (ID, Amount, Discount) VALUES (1, 350000, 0.5)",
     "SELECT Total, Kept FROM ZT_TIPOS WHERE ID = 1", "349999.5000|700000.0000", nullptr},
    {"ComputedColumnFollowsAnUpdate",
     "INSERT INTO ZT_TIPOS (ID, Amount, Discount) VALUES (1, 10, 1)\nUPDATE ZT_TIPOS SET Discount = 4 WHERE ID = 1",
     "SELECT Total FROM ZT_TIPOS WHERE ID = 1", "6.0000", nullptr},
    // ALTER TABLE ... ADD name AS (value) [PERSISTED], as SQL Server's scripts write it: the value of every
    // row, those there before and those after, computed from the row (by hand: 350000 - 0.5, 350000 * 2;
    // 10 - 4, 10 * 2 after the update).
    {"ComputedColumnsAddedByAlter",
     "INSERT INTO ZT_TIPOS (ID, Amount, Discount) VALUES (1, 350000, 0.5)\n"
     "ALTER TABLE [dbo].[ZT_TIPOS] ADD [Net] AS ([Amount]-[Discount]) PERSISTED\n"
     "ALTER TABLE [dbo].[ZT_TIPOS] ADD [Twice] AS ([Amount]*(2)), [Gross] AS ([Amount]+[Discount])\n"
     "INSERT INTO ZT_TIPOS (ID, Amount, Discount) VALUES (2, 10, 1)\nUPDATE ZT_TIPOS SET Discount = 4 WHERE ID = 2",
     "SELECT a.Net, a.Twice, a.Gross, b.Net, b.Twice, b.Gross FROM ZT_TIPOS a, ZT_TIPOS b WHERE a.ID = 1 AND b.ID = 2",
     "349999.5000|700000.0000|350000.5000|6.0000|20.0000|14.0000", nullptr},
    {"ComputedColumnAddedByAlterReadsOnlyItsRow", "ALTER TABLE ZT_TIPOS ADD [Bad] AS ([Nope]*(2))", "SELECT 1", "#207",
     nullptr},
    {"ComputedColumnAddedByAlterTakesNoSubquery", "ALTER TABLE ZT_TIPOS ADD [Bad] AS ((SELECT COUNT(*) FROM ZT_TIPOS))",
     "SELECT 1", "#1046", nullptr},
    // rowversion: NOT NULL as Generate Scripts writes it, eight bytes from the server, new with every update.
    {"RowversionOnInsert", "INSERT INTO ZT_TIPOS (ID) VALUES (1)",
     "SELECT DATALENGTH(Version), COUNT(*) FROM ZT_TIPOS WHERE Version IS NOT NULL GROUP BY DATALENGTH(Version)", "8|1",
     nullptr},
    {"RowversionOnUpdate",
     "INSERT INTO ZT_TIPOS (ID) VALUES (1)\nINSERT INTO ZT_TIPOS (ID) VALUES (2)\n"
     "CREATE TABLE ZT_ANTES (ID int, V binary(8))\nINSERT INTO ZT_ANTES SELECT ID, Version FROM ZT_TIPOS\n"
     "UPDATE ZT_TIPOS SET Amount = 1 WHERE ID = 1",
     "SELECT (SELECT COUNT(*) FROM ZT_TIPOS t JOIN ZT_ANTES a ON a.ID = t.ID WHERE t.Version > a.V),"
     " (SELECT COUNT(*) FROM ZT_TIPOS t JOIN ZT_ANTES a ON a.ID = t.ID WHERE t.Version = a.V)",
     "1|1", nullptr},
    // CONVERT's styles of money and float (Microsoft's CAST and CONVERT page); a decimal keeps its scale as text.
    {"MoneyStyles", "",
     "SELECT CONVERT(varchar(20), CAST(350000 AS money), 0), CONVERT(varchar(20), CAST(350000 AS money), 1),"
     " CONVERT(varchar(20), CAST(350000 AS money), 2), CONVERT(varchar(20), CAST(-1234567.891 AS money), 1)",
     "350000.00|350,000.00|350000.0000|-1,234,567.89", nullptr},
    {"MoneyColumnAsText", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 1234.5)",
     "SELECT CAST(Amount AS varchar(20)), CONVERT(varchar(20), Amount, 1) FROM ZT_TIPOS", "1234.50|1,234.50", nullptr},
    {"FloatStyles", "",
     "SELECT CONVERT(varchar(30), CAST(1234.5678 AS float), 0), CONVERT(varchar(30), CAST(1234.5678 AS float), 1),"
     " CONVERT(varchar(30), CAST(1234.5678 AS float), 2), CONVERT(varchar(30), CAST(1234567 AS float), 0)",
     "1234.57|1.2345678e+003|1.234567800000000e+003|1.23457e+006", nullptr},
    {"DecimalKeepsItsScaleAsText", "INSERT INTO ZT_TIPOS (ID, Price) VALUES (1, 3.5)",
     "SELECT CAST(CAST(3.5 AS decimal(3,2)) AS varchar(10)), CAST(Price AS varchar(20)) FROM ZT_TIPOS", "3.50|3.5000",
     nullptr},
    // SUM and AVG of a decimal(p, s) are decimal(38, s) and decimal(38, max(6, s)); of money, money, whose text
    // has two places (Microsoft's SUM, AVG, and CAST and CONVERT pages).
    {"DecimalAggregatesKeepSqlServersScale", "INSERT INTO ZT_TIPOS (ID, Price) VALUES (1, 1.5), (2, 2.25)",
     "SELECT CAST(AVG(Price) AS varchar(40)), CAST(SUM(Price) AS varchar(40)),"
     " CAST(AVG(CAST(Price AS decimal(10,8))) AS varchar(40)), CAST(SUM(CAST(Price AS decimal(5,1))) AS varchar(40))"
     " FROM ZT_TIPOS",
     "1.875000|3.7500|1.87500000|3.8", nullptr},
    // e1 + e2 has scale max(s1, s2), e1 * e2 scale s1 + s2; an int counts as decimal(10,0) (Microsoft's
    // "Precision, scale, and length" page).
    {"DecimalArithmeticKeepsSqlServersScale", "INSERT INTO ZT_TIPOS (ID, Price) VALUES (1, 1.5)",
     "SELECT CAST(Price + 1 AS varchar(30)), CAST(Price * CAST(2.5 AS decimal(3,1)) AS varchar(30)),"
     " CAST(Price - 0.25 AS varchar(30)), CAST(Price * 2 AS varchar(30)), CAST(2.50 * 2 AS varchar(10))"
     " FROM ZT_TIPOS",
     "2.5000|3.75000|1.2500|3.0000|5.00", nullptr},
    // e1 / e2 has scale max(6, s1 + p2 + 1) and precision p1 - s1 + s2 + that scale, an integer literal counting
    // its own digits (3 is decimal(1,0)); beyond 38 digits with a whole part of 32 or more the scale is 6, and the
    // quotient is cut to it: 1.67574 / 10000 as decimal(38,10) is decimal(38,6), 0.000167.
    {"DecimalQuotientsKeepSqlServersScale", "INSERT INTO ZT_TIPOS (ID, Units) VALUES (1, 4)",
     "SELECT CAST(7/2.0 AS varchar(20)), CAST(Remaining*1.0/3 AS varchar(30)), CAST(1.0/3 AS varchar(20)),"
     " CAST(CAST(1.67574 AS decimal(38,10)) / CAST(10000 AS decimal(38,10)) AS varchar(40)),"
     " CAST(CAST(1 AS decimal(5,2)) / 8 AS varchar(20)), CAST(Remaining / 2 AS varchar(10)) FROM ZT_TIPOS",
     "3.500000|1.000000|0.333333|0.000167|0.125000|1", nullptr},
    // A computed column's value has the same type: decimal(19,4) / 3 is decimal(21,6), * 2 decimal(21,4).
    {"DecimalComputedColumnsKeepTheirScale", "INSERT INTO ZT_TIPOS (ID, Price) VALUES (1, 1)",
     "SELECT CAST(Third AS varchar(30)), CAST(Doubled AS varchar(30)), CAST(Third * 3 AS varchar(30)) FROM ZT_TIPOS",
     "0.333333|2.0000|0.999999", nullptr},
    // AVG of a decimal(p, s) is decimal(38, max(6, s)) (Microsoft's AVG page): six decimals, not every one.
    {"AverageOfADecimalHasItsScale", "INSERT INTO ZT_TIPOS (ID, Price) VALUES (1, 1.5), (2, 1.75)",
     "SELECT CAST(AVG(Price) AS varchar(40)), CAST(AVG(Price * 2) AS varchar(40)) FROM ZT_TIPOS", "1.625000|3.250000",
     nullptr},
    // decimal ranks above money (Microsoft's "Data type precedence"): money joins decimal arithmetic as
    // decimal(19,4), so decimal(9,3) * money is decimal(29,7), and a computed column of it keeps every digit.
    {"DecimalWithMoneyIsADecimal",
     "CREATE TABLE ZT_LINEA (Qty decimal(9,3), Price money, Disc decimal(5,4), Net AS ((Qty*Price)*(1-Disc)) "
     "PERSISTED)\nINSERT INTO ZT_LINEA (Qty, Price, Disc) VALUES (-0.001, 922337203.6854, 0.0001)",
     "SELECT CAST(Net AS varchar(40)), CAST(Net + 0 AS varchar(40)), CAST(CAST(3.333 AS decimal(9,3)) * CAST(19.99 "
     "AS money) AS varchar(20)), CAST(CAST(7 AS money) / CAST(2 AS decimal(3,1)) AS varchar(20)) FROM ZT_LINEA",
     "-922244.96996503146|-922244.96996503146|66.6266700|3.50000000", nullptr},
    // A view's column keeps its expression's type (money * int is money, decimal(10,2) * decimal(5,3) is
    // decimal(16,5), decimal(10,2) / 3 is decimal(14,6)), also in a view over it and in a copy SELECT INTO makes.
    {"ViewColumnsKeepTheirExpressionsTypes",
     "CREATE TABLE ZT_PRECIOS (Price money, Qty int, D decimal(10,2), E decimal(5,3))\n"
     "INSERT INTO ZT_PRECIOS VALUES (2.5, 3, 1.50, 2.125)\nGO\n"
     "CREATE VIEW ZT_V AS SELECT Price * Qty AS Total, D * E AS Prod, D / 3 AS Quo FROM ZT_PRECIOS\nGO\n"
     "CREATE VIEW ZT_VV AS SELECT Total, Prod, Quo, Total * 2 AS T2 FROM ZT_V\nGO\n"
     "SELECT Total, Prod INTO ZT_COPIA FROM ZT_V",
     "SELECT v.Total, v.Prod, v.Quo, v.T2, c.Total, c.Prod, DATALENGTH(v.T2), DATALENGTH(v.Prod)"
     " FROM ZT_VV v CROSS JOIN ZT_COPIA c",
     "7.5000|3.18750|0.500000|15.0000|7.5000|3.18750|8|9", nullptr},
    // datetime, datetime2 and smalldatetime rank above time (Microsoft's "Data type precedence"): a time compared
    // with them is converted, its date 1900-01-01 (Microsoft's time page), so 12:00 equals 1900-01-01 12:00 and
    // not 2020-05-01 12:00; a text compared with a time is read as a time.
    {"TimeComparedWithOtherDates",
     "INSERT INTO ZT_TIPOS (ID, T, D) VALUES (1, '12:00', '1900-01-01 12:00'), (2, '12:00', '2020-05-01 12:00')",
     "SELECT CASE WHEN CAST('12:00' AS time) = CAST('1900-01-01 12:00' AS datetime) THEN 1 ELSE 0 END,"
     " CASE WHEN CAST('12:00' AS time) = CAST('2020-05-01 12:00' AS datetime) THEN 1 ELSE 0 END,"
     " CASE WHEN CAST('12:00' AS time) < CAST('1900-01-02 00:00' AS datetime) THEN 1 ELSE 0 END,"
     " CASE WHEN CAST('1900-01-01 12:00' AS datetime2) = CAST('12:00' AS time) THEN 1 ELSE 0 END,"
     " CASE WHEN CAST('12:00' AS time) = CAST('1900-01-01 12:00' AS smalldatetime) THEN 1 ELSE 0 END,"
     " CASE WHEN CAST('12:00' AS time) = '12:00' THEN 1 ELSE 0 END,"
     " (SELECT ID FROM ZT_TIPOS WHERE T = D), (SELECT COUNT(*) FROM ZT_TIPOS WHERE T = CAST('12:00' AS time(3)))",
     "1|0|1|1|1|1|1|2", nullptr},
    // A time as text without a style is its hh:mm:ss and n digits (Microsoft's time page: the default string
    // literal format hh:mm:ss[.nnnnnnn]), a column's and a CAST's alike, also beside '+' and as nvarchar.
    {"TimeAsTextKeepsItsDigits", "INSERT INTO ZT_TIPOS (ID, T) VALUES (1, '21:17:22.7833333')",
     "SELECT CAST(T AS varchar(40)), CAST(CAST('21:17:22.5' AS time) AS varchar(40)), 'x' + CAST(T AS nvarchar(40)),"
     " CAST(CAST('21:17:22.5' AS time(3)) AS varchar(40)) FROM ZT_TIPOS",
     "21:17:22.7833333|21:17:22.5000000|x21:17:22.7833333|21:17:22.500", nullptr},
    // A datetime2(n) column rounds what it is given to n digits (Microsoft's datetime2 page: converting to a
    // lower precision rounds), from a CAST in an INSERT and from a finer column in an UPDATE.
    {"DatetimeTwoColumnRoundsWhatItIsGiven",
     "INSERT INTO ZT_TIPOS (ID, D3) VALUES (1, CAST(N'2023-07-11T21:17:22.7835' AS DateTime2))",
     "SELECT CONVERT(varchar(27), D3, 121) FROM ZT_TIPOS", "2023-07-11 21:17:22.784", nullptr},
    {"DatetimeTwoColumnRoundsAFinerColumn",
     "INSERT INTO ZT_TIPOS (ID, D2) VALUES (1, '2023-07-11T21:17:22.9999996')\nUPDATE ZT_TIPOS SET D3 = D2",
     "SELECT CONVERT(varchar(27), D3, 121) FROM ZT_TIPOS", "2023-07-11 21:17:23.000", nullptr},
    // DATEADD of a datetime gives a datetime, kept in 1/300 s: .997 + 2 ms rounds to the next second, and past
    // 9999-12-31 23:59:59.997 that is an overflow (517).
    {"DateaddOfADatetimeRoundsToItsSteps", "",
     "SELECT CONVERT(varchar(23), DATEADD(ms, 2, CAST('2023-01-01 10:00:00.997' AS datetime)), 121),"
     " CONVERT(varchar(23), DATEADD(ms, 1, CAST('2023-01-01 10:00:00.003' AS datetime)), 121),"
     " CONVERT(varchar(23), DATEADD(ms, 3, CAST('2023-01-01 10:00:00.003' AS datetime)), 121)",
     "2023-01-01 10:00:01.000|2023-01-01 10:00:00.003|2023-01-01 10:00:00.007", nullptr},
    {"DateaddOfADatetimeRoundedPastItsEnd", "", "SELECT DATEADD(ms, 2, CAST('9999-12-31 23:59:59.997' AS datetime))",
     "#517", nullptr},
    // money and smallmoney made an integer are rounded, a decimal is cut (Microsoft's CAST and CONVERT page,
    // "Truncating and rounding results").
    {"MoneyToIntRoundsDecimalCuts", "INSERT INTO ZT_TIPOS (ID, Amount, Price) VALUES (1, -2.5, -2.5)",
     "SELECT CAST(CAST(2.5 AS money) AS int), CAST(Amount AS int), CAST(CAST(2.5 AS smallmoney) AS int),"
     " CAST(CAST(-2.5 AS smallmoney) AS bigint), CAST(Price AS int), CAST(CAST(2.5 AS decimal(5,1)) AS int)"
     " FROM ZT_TIPOS",
     "3|-3|3|-3|-2|2", nullptr},
    // An integer too long for a char or varchar is '*', for an nchar or nvarchar an overflow (Microsoft's CAST and
    // CONVERT page, "Truncating and rounding results").
    {"IntegerTooLongForAText", "", "SELECT CAST(123 AS varchar(2)), CAST(123 AS char(2)), CAST(123 AS nvarchar(3))",
     "*|* |123", nullptr},
    {"IntegerTooLongForAnNvarcharOverflows", "", "SELECT CAST(123 AS nvarchar(2))", "#8115", nullptr},
    // A decimal, money or float too long for any text is an overflow (8115); one that fits is written whole.
    {"DecimalTooLongForAVarcharOverflows", "", "SELECT CAST(1234.5 AS varchar(3))", "#8115", nullptr},
    {"DecimalOfNoScaleTooLongForAVarcharOverflows", "", "SELECT CAST(CAST(123 AS decimal(5,0)) AS varchar(2))", "#8115",
     nullptr},
    {"MoneyTooLongForAVarcharOverflows", "", "SELECT CAST(CAST(1234.5 AS money) AS varchar(3))", "#8115", nullptr},
    {"NumbersThatFitATextAreWrittenWhole", "",
     "SELECT CAST(1234.5 AS varchar(6)), CAST(CAST(1234.5 AS money) AS varchar(7)), CONVERT(varchar(4), CAST(12.5 AS "
     "float)), CAST(12.25 AS nvarchar), CAST(CAST(123 AS decimal(5,0)) AS varchar(3))",
     "1234.5|1234.50|12.5|12.25|123", nullptr},
    // A float beyond a real's range made a real is an overflow (8115).
    {"FloatBeyondRealOverflows", "", "SELECT CAST(CAST(1.7976931348623157E+308 AS float) AS real)", "#8115", nullptr},
    // A char, varchar, nchar or nvarchar variable declared without a length holds one character (Microsoft's
    // char and varchar page: 1 in a declaration, 30 in CAST and CONVERT).
    {"TextVariableWithoutLengthHoldsOne", "",
     "DECLARE @v varchar = 'abc'\nDECLARE @n nvarchar = N'xyz'\nDECLARE @c char = 'qr'\n"
     "SET @n = N'uvw'\nSELECT @v, @n, @c, CAST('abcdefghijklmnopqrstuvwxyz0123456789' AS varchar)",
     "a|u|q|abcdefghijklmnopqrstuvwxyz0123", nullptr},
    // A comparison with a variable converts by type precedence (Microsoft's "Data type precedence"): a varchar
    // column beside an int variable is read as an int ('10' and '010' are 10), a datetime2 column beside a
    // varchar variable reads the text as a date; money and decimal variables compare as their types; a varchar
    // variable holding a date's text keeps the text as written.
    {"VariablesCompareByTheirDeclaredTypes",
     "INSERT INTO ZT_TIPOS (ID, VC, D, D3, Amount, Price) VALUES (1, '10', '2020-01-01', '2020-01-01 10:00:00.123',"
     " 2.5, 1.5), (2, '010', '2020-01-02', '2020-01-02', 2.25, 1.25), (3, '9', '2020-01-03', '2020-01-03', 3, 2)",
     "DECLARE @i int = 10\nDECLARE @s varchar(30) = '2020-01-01 10:00:00.123'\nDECLARE @d datetime = '2020-01-02'\n"
     "DECLARE @m money = 2.25\nDECLARE @dec decimal(10,2) = 2\n"
     "SELECT (SELECT COUNT(*) FROM ZT_TIPOS WHERE VC = @i), (SELECT ID FROM ZT_TIPOS WHERE D3 = @s),"
     " (SELECT ID FROM ZT_TIPOS WHERE D = @d), (SELECT ID FROM ZT_TIPOS WHERE Amount = @m),"
     " (SELECT ID FROM ZT_TIPOS WHERE Price = @dec), @s + '|', CAST(@s AS varchar(10))",
     "2|1|2|2|3|2020-01-01 10:00:00.123||2020-01-01", nullptr},
    // A varchar column holding dates compared with a datetime is read as dates (precedence), also on PostgreSQL
    // where the column compares blind to case.
    {"TextColumnOfDatesComparedWithADatetime",
     "INSERT INTO ZT_TIPOS (ID, VC) VALUES (1, '2020-01-01'), (2, '2021-06-01')",
     "DECLARE @dt datetime = '2020-06-01'\n"
     "SELECT (SELECT ID FROM ZT_TIPOS WHERE VC > @dt), (SELECT ID FROM ZT_TIPOS WHERE CAST(VC AS datetime) < @dt)",
     "2|1", nullptr},
    // DATALENGTH counts bytes: nchar, nvarchar and N'...' two a character, char and varchar one, a char(n) its
    // full width, a uniqueidentifier 16; LEN counts characters without the trailing blanks.
    {"DatalengthCountsBytes",
     "INSERT INTO ZT_TIPOS (ID, NV, NC, VC, CH, G) VALUES (1, N'abc', N'ab', 'año', 'ab', NEWID())",
     "SELECT DATALENGTH(N'abc'), DATALENGTH('abc'), DATALENGTH(NV), DATALENGTH(NC), DATALENGTH(VC), DATALENGTH(CH),"
     " DATALENGTH(CAST('ab' AS nvarchar(10))), LEN(NV), LEN(N'abc  '), DATALENGTH(N'ñ '), DATALENGTH(G)"
     " FROM ZT_TIPOS",
     "6|3|6|8|3|5|4|3|3|4|16", nullptr},
    // DATALENGTH of values that are not texts: the storage size on each type's page (time(n) 3 to 5 bytes,
    // datetime2(n) 6 to 8, decimal(p, s) 5, 9, 13 or 17 by p); NULL gives NULL.
    {"DatalengthOfEveryType",
     "INSERT INTO ZT_TIPOS (ID, D, D2, D3, S, Amount, Price, T, T3, DTO, Bin) VALUES (1, '2023-07-11 21:17:22.783',"
     " '2023-07-11T21:17:22.7833333', '2023-07-11T21:17:22.783', '2023-07-11 21:17', 350.5, 12.5,"
     " '21:17:22.7833333', '21:17:22.783', '2023-07-11 21:17:22.1234567 +02:00', 0x01)",
     "SELECT DATALENGTH(CAST(1 AS bigint)), DATALENGTH(CAST(1 AS smallint)), DATALENGTH(CAST(1 AS tinyint)),"
     " DATALENGTH(CAST(1 AS bit)), DATALENGTH(Amount), DATALENGTH(CAST(1 AS smallmoney)), DATALENGTH(ID),"
     " DATALENGTH(CAST(1 AS real)), DATALENGTH(CAST(1 AS float)), DATALENGTH(CAST('2023-07-11' AS date)),"
     " DATALENGTH(D), DATALENGTH(S), DATALENGTH(CAST('10:00' AS time(0))), DATALENGTH(T3), DATALENGTH(T),"
     " DATALENGTH(D2), DATALENGTH(D3), DATALENGTH(SYSDATETIME()), DATALENGTH(Price),"
     " DATALENGTH(CAST(1 AS decimal(5, 2))), DATALENGTH(CAST(1 AS numeric(28, 2))), DATALENGTH(CAST(1 AS decimal(38, "
     "2))),"
     " DATALENGTH(12.5), DATALENGTH(0x0102), DATALENGTH(NG), DATALENGTH(Units), DATALENGTH(NULL), "
     "DATALENGTH(GETDATE()),"
     " DATALENGTH(DTO), DATALENGTH(CAST('2023-07-11 21:17 +02:00' AS datetimeoffset(0))),"
     " DATALENGTH(Bin), DATALENGTH(CAST(1 AS float(10))) FROM ZT_TIPOS",
     "8|2|1|1|8|4|4|4|8|3|8|4|3|4|5|8|7|8|9|5|13|17|5|2|16|NULL|NULL|8|10|8|4|4", nullptr},
    // DATALENGTH of what the clock and GUID functions give: SYSDATETIMEOFFSET is a datetimeoffset(7) (10 bytes),
    // GETDATE and GETUTCDATE datetimes (8), SYSDATETIME a datetime2(7) (8), NEWID a uniqueidentifier (16); a bare
    // NULL before them gives way to their type.
    {"DatalengthOfFunctionResults", "",
     "SELECT DATALENGTH(SYSDATETIMEOFFSET()), DATALENGTH(GETDATE()), DATALENGTH(SYSDATETIME()),"
     " DATALENGTH(GETUTCDATE()), DATALENGTH(NEWID()), DATALENGTH(CAST('2023-07-11 21:17 +02:00' AS datetimeoffset(3))),"
     " DATALENGTH(COALESCE(NULL, SYSDATETIMEOFFSET())), DATALENGTH(ISNULL(NULL, GETDATE())),"
     " CASE WHEN ABS(DATEDIFF(second, GETUTCDATE(), SYSUTCDATETIME())) <= 1 THEN 1 ELSE 0 END",
     "10|8|8|8|16|9|10|8|1", nullptr},
    // ROUND of a decimal(p, s) is that decimal(p, s); ISNULL gives its first argument's type, the replacement
    // rounded to its scale (Microsoft's ROUND and ISNULL pages).
    {"RoundAndIsnullKeepTheDecimalType", "INSERT INTO ZT_TIPOS (ID, Wide, Price) VALUES (1, 1.0099999999, 12.555)",
     "SELECT ROUND(Wide, 2), ROUND(Price, 1), ROUND(Wide, 2, 1), ISNULL(D52, 1.005), ISNULL(D52, 7),"
     " ISNULL(Wide, 2.5), CAST(ROUND(Wide, 2) AS varchar(40)) FROM ZT_TIPOS",
     "1.0100000000|12.6000|1.0000000000|1.01|7.00|1.0099999999|1.0100000000", nullptr},
    {"MoneyAggregatesStayMoney", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 100.5), (2, 22.95)",
     "SELECT CAST(SUM(Amount) AS varchar(30)), CONVERT(varchar(30), SUM(Amount), 2), CAST(AVG(Amount) AS varchar(30)),"
     " SUM(Amount) FROM ZT_TIPOS",
     "123.45|123.4500|61.73|123.4500", nullptr},
    // float and real as text: style 0 (six digits, a three-digit exponent), 1 and 2, also without CONVERT.
    {"FloatAsTextInEveryStyle", "",
     "SELECT CAST(1e20 AS varchar(30)), CONVERT(varchar(30), 1e20, 1), CONVERT(varchar(30), 1e20, 2),"
     " CONVERT(varchar, CAST(0.1 AS float)), CAST(CAST(1234.5678 AS float) AS varchar(20)),"
     " CAST(CAST(3.14159265 AS real) AS varchar(20)), CAST(CAST(-1e-20 AS float) AS varchar(20))",
     "1e+020|1.0000000e+020|1.000000000000000e+020|0.1|1234.57|3.14159|-1e-020", nullptr},
    // TOP (n) PERCENT: n per cent of the rows, a part of a row rounded up to a row; WITH TIES adds the rows
    // equal to the last in the ORDER BY, which it needs (1062); above 100 per cent is 1031 (Microsoft's TOP page).
    {"TopPercent", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 10), (2, 20), (3, 20), (4, 30), (5, 40)",
     "SELECT (SELECT COUNT(*) FROM (SELECT TOP (50) PERCENT ID FROM ZT_TIPOS ORDER BY ID) a),"
     " (SELECT MAX(ID) FROM (SELECT TOP 50 PERCENT ID FROM ZT_TIPOS ORDER BY ID DESC) b),"
     " (SELECT COUNT(*) FROM (SELECT TOP (10) PERCENT ID FROM ZT_TIPOS) c),"
     " (SELECT COUNT(*) FROM (SELECT TOP (100) PERCENT ID FROM ZT_TIPOS) d),"
     " (SELECT COUNT(*) FROM (SELECT TOP (0) PERCENT ID FROM ZT_TIPOS) e)",
     "3|5|1|5|0", nullptr},
    {"TopWithTies", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 10), (2, 20), (3, 20), (4, 30), (5, 40)",
     "SELECT (SELECT COUNT(*) FROM (SELECT TOP (2) WITH TIES ID, Amount FROM ZT_TIPOS ORDER BY Amount) a),"
     " (SELECT COUNT(*) FROM (SELECT TOP 1 WITH TIES Amount FROM ZT_TIPOS ORDER BY Amount DESC) b),"
     " (SELECT SUM(ID) FROM (SELECT TOP (40) PERCENT WITH TIES ID, Amount AS A FROM ZT_TIPOS ORDER BY A) c),"
     " (SELECT COUNT(*) FROM (SELECT TOP (3) WITH TIES ID, Amount FROM ZT_TIPOS ORDER BY 2 DESC) d)",
     "3|1|6|4", nullptr},
    {"TopWithTiesNeedsAnOrder", "", "SELECT TOP 1 WITH TIES ID FROM ZT_TIPOS", "#1062", nullptr},
    {"TopPercentAboveAHundred", "", "SELECT TOP 101 PERCENT ID FROM ZT_TIPOS", "#1031", nullptr},
    // money and decimal keep every digit.
    {"MoneyKeepsItsLastDigit", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 922337203685.4775)",
     "SELECT Amount FROM ZT_TIPOS WHERE ID = 1", "922337203685.4775", nullptr},
    // money's ends read back and as text as they were written (Microsoft's money page).
    {"MoneyAtItsEnds",
     "INSERT INTO ZT_TIPOS (ID, Discount) VALUES (1, 922337203685477.5807), (2, -922337203685477.5808)",
     "SELECT (SELECT Discount FROM ZT_TIPOS WHERE ID = 1), (SELECT CAST(Discount AS varchar(30)) FROM ZT_TIPOS WHERE "
     "ID = 1),"
     " (SELECT Discount FROM ZT_TIPOS WHERE ID = 2), (SELECT CONVERT(varchar(30), Discount, 2) FROM ZT_TIPOS WHERE ID "
     "= 2),"
     " (SELECT CONVERT(varchar(30), Discount, 1) FROM ZT_TIPOS WHERE ID = 2)",
     "922337203685477.5807|922337203685477.58|-922337203685477.5808|-922337203685477.5808|-922,337,203,685,477.58",
     nullptr},
    {"DecimalKeepsItsDigits", "INSERT INTO ZT_TIPOS (ID, Price) VALUES (1, 922337203685.4775)",
     "SELECT CAST(Price AS varchar(30)) FROM ZT_TIPOS WHERE ID = 1", "922337203685.4775", nullptr},
    // decimal(38, s) keeps its 38 digits stored, read back, in + - * (scale by Microsoft's "Precision, scale, and
    // length" page: decimal(38,10) * int is decimal(38,6)), compared, sorted, summed; values PostgreSQL's numeric
    // computes for the same expressions.
    {"WideDecimalReadsBackEveryDigit",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1234567890123456789012345678.0123456789, 1)",
     "SELECT D, CAST(D AS varchar(50)), CAST(3.5 AS decimal(3,2)) FROM ZT_ANCHO",
     "1234567890123456789012345678.0123456789|1234567890123456789012345678.0123456789|3.50", nullptr},
    // D * 2: the literal 2 is decimal(1,0), so decimal(40,10) with 30 whole digits keeps min(10, 38 - 30) = 8
    // decimals, rounded ("Precision, scale, and length").
    {"WideDecimalArithmetic",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1234567890123456789012345678.0123456789, 1)",
     "SELECT D + 1, D - 0.5, D * 2, -D FROM ZT_ANCHO",
     "1234567890123456789012345679.0123456789|1234567890123456789012345677.5123456789|"
     "2469135780246913578024691356.02469136|-1234567890123456789012345678.0123456789",
     nullptr},
    // A quotient is cut to its scale: D / 3 is decimal(40,12) with 28 whole digits, so min(12, 38 - 28) = 10
    // decimals; money / int is money, four decimals cut.
    {"WideDecimalDivision",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int, M money)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1234567890123456789012345678.0123456789, 7, 922337203685.4775)",
     "SELECT D / 3, -D / N, M / 3, 2.0 / 3,"
     " CAST(12345678901234567890.12345678 AS decimal(38,8)) / CAST(7 AS decimal(10,0)) FROM ZT_ANCHO",
     "411522630041152263004115226.0041152263|-176366841446208112716049382.5731922398|307445734561.8258|0.666666|"
     "1763668414462081127.16049382",
     nullptr},
    {"WideDecimalFunctions",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, -1234567890123456789012345678.0123456789, 1)",
     "SELECT FLOOR(D), CEILING(D), CASE WHEN ABS(D) = -D THEN 1 ELSE 0 END,"
     " CASE WHEN ROUND(D, 2) = -1234567890123456789012345678.01 THEN 1 ELSE 0 END FROM ZT_ANCHO",
     "-1234567890123456789012345679|-1234567890123456789012345678|1|1", nullptr},
    {"WideDecimalComparesSortsAndSums",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1234567890123456789012345678.0123456789, 1),"
     " (2, -1234567890123456789012345678.0123456789, 2), (3, 5.5, 3), (4, 12345678901234567890, 4), (5, 100, 100)",
     "SELECT (SELECT COUNT(*) FROM ZT_ANCHO WHERE D > 100), (SELECT COUNT(*) FROM ZT_ANCHO WHERE D < -5),"
     " (SELECT TOP 1 ID FROM ZT_ANCHO ORDER BY D), (SELECT TOP 1 ID FROM ZT_ANCHO ORDER BY D DESC),"
     " (SELECT TOP 1 ID FROM ZT_ANCHO WHERE D > 5.5 ORDER BY D), (SELECT MIN(D) FROM ZT_ANCHO),"
     " (SELECT MAX(D) FROM ZT_ANCHO), (SELECT COUNT(*) FROM ZT_ANCHO a JOIN ZT_ANCHO b ON a.D = b.N),"
     " (SELECT ID FROM ZT_ANCHO WHERE D = 1234567890123456789012345678.0123456789),"
     " (SELECT COUNT(*) FROM ZT_ANCHO WHERE D BETWEEN -1 AND 1e20),"
     " (SELECT SUM(D) FROM ZT_ANCHO WHERE ID IN (1, 3, 5)), (SELECT AVG(D) FROM ZT_ANCHO WHERE ID IN (1, 3, 5))",
     "2|1|2|1|5|-1234567890123456789012345678.0123456789|1234567890123456789012345678.0123456789|1|1|3|"
     "1234567890123456789012345783.5123456789|411522630041152263004115261.1707818929",
     nullptr},
    // AVG of decimal(p,s) is decimal(38,s) divided by decimal(10,0) (Microsoft's AVG page): decimal(38, max(s,6)),
    // the quotient cut as every decimal quotient; money's average is money, four decimals cut.
    {"DecimalAverageIsACutQuotient",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(10,2), N int, M money)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1.00, 1, 1), (2, 2.00, 2, 2), (3, 2.00, 3, 2)",
     "SELECT AVG(D), AVG(DISTINCT D), AVG(-D), AVG(M) FROM ZT_ANCHO", "1.666666|1.500000|-1.666666|1.6666", nullptr},
    // SUM and AVG of decimals over a window keep one value a row.
    {"DecimalWindowAggregatesKeepTheirRows",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(10,2), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1.50, 1), (2, 2.25, 2), (3, 3.00, 3)",
     "SELECT COUNT(*), SUM(CASE WHEN S = 6.75 THEN 1 ELSE 0 END), SUM(CASE WHEN A = 2.25 THEN 1 ELSE 0 END)"
     " FROM (SELECT SUM(D) OVER (ORDER BY ID) AS S, AVG(D) OVER () AS A FROM ZT_ANCHO) AS w",
     "3|1|3", nullptr},
    // Over a window the average of a decimal(10,2) is decimal(38,6) and of money money, cut as the plain AVG
    // (Microsoft's AVG page): 5/3 is 1.666666 and 1.6666, also over a running frame.
    {"DecimalWindowAverageIsACutQuotient",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(10,2), N int, M money)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1.00, 1, 1), (2, 2.00, 1, 2), (3, 2.00, 1, 2), (4, 5.55, 2, 5)",
     "SELECT AVG(D) OVER (PARTITION BY N), AVG(M) OVER (PARTITION BY N),"
     " CAST(AVG(D) OVER (ORDER BY ID ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS varchar(40)),"
     " AVG(-D) OVER () FROM ZT_ANCHO WHERE ID IN (1, 2, 3) ORDER BY ID DESC",
     "1.666666|1.6666|1.666666|-1.666666", nullptr},
    // A UNION orders by number whatever form each value is kept in (by name and by position).
    {"WideDecimalUnionOrdersByNumber",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 99999999999999999999.5, 1), (2, 5, 2),"
     " (3, -1234567890123456789012345678.0123456789, 3), (4, 1234567890123456789012345678.0123456789, 4)",
     "SELECT ID, D FROM ZT_ANCHO WHERE ID < 3 UNION ALL SELECT ID, D FROM ZT_ANCHO WHERE ID >= 3 ORDER BY D",
     "3|-1234567890123456789012345678.0123456789", nullptr},
    {"WideDecimalUnionOrdersByPosition",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 99999999999999999999.5, 1), (2, 5, 2),"
     " (3, -1234567890123456789012345678.0123456789, 3), (4, 1234567890123456789012345678.0123456789, 4)",
     "SELECT ID, D FROM ZT_ANCHO WHERE ID < 4 UNION SELECT ID, D FROM ZT_ANCHO WHERE ID >= 2 ORDER BY 2 DESC, 1",
     "4|1234567890123456789012345678.0123456789", nullptr},
    // ROUND to tens and hundreds, and cut (a third argument not 0), by every digit.
    {"WideDecimalRoundsToTensAndCuts",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, -1234567890123456789012345678.0123456789, 1)",
     "SELECT CAST(ROUND(D, -2) AS decimal(38,0)), CAST(ROUND(D, -1) AS decimal(38,0)),"
     " CAST(ROUND(D, 2, 1) AS decimal(38,2)), CAST(ROUND(D, 9, 1) AS decimal(38,9)) FROM ZT_ANCHO",
     "-1234567890123456789012345700|-1234567890123456789012345680|-1234567890123456789012345678.01|"
     "-1234567890123456789012345678.012345678",
     nullptr},
    // An index over both stored forms: the order and the comparisons stay by number, and a unique index refuses
    // the same number written with another scale (2601, Microsoft's "Create unique indexes" page).
    {"WideDecimalUnderAnIndex",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "CREATE UNIQUE INDEX IX_ANCHO ON ZT_ANCHO (D)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1234567890123456789012345678.0123456789, 1), (2, -5, 2), (3, 7.25, 3),"
     " (4, -1234567890123456789012345678.0123456789, 4)",
     "SELECT (SELECT TOP 1 ID FROM ZT_ANCHO WHERE D > -6 ORDER BY D), (SELECT TOP 1 ID FROM ZT_ANCHO WHERE D < 0"
     " ORDER BY D DESC), (SELECT ID FROM ZT_ANCHO WHERE D = 7.25),"
     " (SELECT ID FROM ZT_ANCHO WHERE D = -1234567890123456789012345678.0123456789)",
     "2|2|3|4", nullptr},
    // ISNULL, ABS and ROUND give their first argument's type, negation its operand's, CASE and COALESCE the
    // decimal that holds every result (Microsoft's ISNULL, ABS, ROUND, CASE and COALESCE pages): computed
    // columns of them keep every digit, as a copy made by SELECT INTO does.
    {"WideDecimalComputedColumns",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int, I AS (ISNULL(D, 0)), A AS (ABS(D)), M AS (-D),"
     " R AS (ROUND(D, 2)), C AS (CASE WHEN N > 0 THEN D ELSE 0 END), K AS (COALESCE(NULL, D, 1.5)))\n"
     "INSERT INTO ZT_ANCHO (ID, D, N) VALUES (1, -1234567890123456789012345678.0123456789, 1)\n"
     "SELECT COALESCE(D, 0) AS X INTO ZT_COPIA FROM ZT_ANCHO",
     "SELECT I, A, M, R, C, K, (SELECT X FROM ZT_COPIA) FROM ZT_ANCHO",
     "-1234567890123456789012345678.0123456789|1234567890123456789012345678.0123456789|"
     "1234567890123456789012345678.0123456789|-1234567890123456789012345678.0100000000|"
     "-1234567890123456789012345678.0123456789|-1234567890123456789012345678.0123456789|"
     "-1234567890123456789012345678.0123456789",
     nullptr},
    {"WideDecimalUniqueIndexRefusesTheSameNumber",
     "CREATE TABLE ZT_ANCHO (ID int, D decimal(38,10), N int)\n"
     "CREATE UNIQUE INDEX IX_ANCHO ON ZT_ANCHO (D)\n"
     "INSERT INTO ZT_ANCHO VALUES (1, 1234567890123456789012345678.0123456789, 1)\n"
     "INSERT INTO ZT_ANCHO VALUES (2, 1234567890123456789012345678.01234567890, 2)",
     "SELECT COUNT(*) FROM ZT_ANCHO", "#2601", nullptr},
    // money beyond 15 digits in arithmetic and SUM; beyond its range, 8115.
    {"MoneyArithmeticKeepsEveryDigit", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 922337203685.4775), (2, 0.0001)",
     "SELECT (SELECT Amount + 1 FROM ZT_TIPOS WHERE ID = 1), (SELECT Amount * 2 FROM ZT_TIPOS WHERE ID = 1),"
     " (SELECT SUM(Amount) FROM ZT_TIPOS), (SELECT MAX(Amount) FROM ZT_TIPOS),"
     " (SELECT COUNT(*) FROM ZT_TIPOS WHERE Amount > 922337203685.4774)",
     "922337203686.4775|1844674407370.9550|922337203685.4776|922337203685.4775|1", nullptr},
    // CONVERT of money in styles 2 and 126 writes its four places (Microsoft's CAST and CONVERT page) to the last
    // unit, also one unit from money's ends.
    {"MoneyNearItsEndsAsText",
     "CREATE TABLE ZT_CAJA (ID int, Amount money)\n"
     "INSERT INTO ZT_CAJA (ID, Amount) VALUES (1, 922337203685477.5806), (2, -922337203685477.5807)",
     "SELECT (SELECT CONVERT(varchar(30), Amount, 2) FROM ZT_CAJA WHERE ID = 1), (SELECT CONVERT(varchar(30),"
     " Amount, 126) FROM ZT_CAJA WHERE ID = 2), (SELECT CONVERT(varchar(30), Amount, 1) FROM ZT_CAJA WHERE ID = 1)",
     "922337203685477.5806|-922337203685477.5807|922,337,203,685,477.58", nullptr},
    // A datetime written as text in its own stored shape still keeps 1/300 s (Microsoft's datetime page: .001 is
    // .000, .002 is .003, 23:59:59.999 the next day).
    {"DatetimeTextTakesItsSteps",
     "INSERT INTO ZT_TIPOS (ID, D) VALUES (1, '2023-01-01 10:00:00.001'), (2, '2023-01-01 10:00:00.002'),"
     " (3, '2023-01-01 23:59:59.999')\nUPDATE ZT_TIPOS SET D = '2023-01-01 10:00:00.005' WHERE ID = 2",
     "SELECT (SELECT CONVERT(varchar(23), D, 121) FROM ZT_TIPOS WHERE ID = 1), (SELECT CONVERT(varchar(23), D, 121)"
     " FROM ZT_TIPOS WHERE ID = 2), (SELECT CONVERT(varchar(23), D, 121) FROM ZT_TIPOS WHERE ID = 3)",
     "2023-01-01 10:00:00.000|2023-01-01 10:00:00.007|2023-01-02 00:00:00.000", nullptr},
    {"MoneyBeyondItsRangeOverflows", "INSERT INTO ZT_TIPOS (ID, Amount) VALUES (1, 922337203685.4775)",
     "SELECT Amount * 10000 FROM ZT_TIPOS", "#8115", nullptr},
    {"MoneySumBeyondItsRangeOverflows", "", "SELECT CAST(922337203685477.5807 AS money) + 1", "#8115", nullptr},
    // A datetime2 value, as a generated script writes it, goes into a column of fewer digits rounded to them;
    // into a datetime to 1/300 s (Microsoft's datetime2 and CAST and CONVERT pages).
    {"Datetime2ValueIntoFewerDigits",
     "CREATE TABLE ZT_D2 (ID int, C0 datetime2(0), C3 datetime2(3), C7 datetime2(7), D datetime)\n"
     "INSERT INTO ZT_D2 (ID, C0, C3, C7, D) VALUES (1, CAST(N'2023-07-11T21:17:22.4833333' AS DateTime2),"
     " CAST(N'2023-07-11T21:17:22.7833333' AS DateTime2), CAST(N'2023-07-11T21:17:22.7833333' AS DateTime2),"
     " CAST(N'2023-07-11T21:17:22.7833333' AS DateTime2))\n"
     "INSERT INTO ZT_D2 (ID, C7) VALUES (2, '2023-07-11T21:17:22.4833333')\n"
     "UPDATE ZT_D2 SET C0 = C7, C3 = C7, D = C7 WHERE ID = 2",
     "SELECT CONVERT(varchar(30), C0, 121), CONVERT(varchar(30), C3, 121), CONVERT(varchar(30), C7, 121),"
     " CONVERT(varchar(30), D, 121), (SELECT CONVERT(varchar(30), C0, 121) + ' ' + CONVERT(varchar(30), C3, 121)"
     " + ' ' + CONVERT(varchar(30), D, 121) FROM ZT_D2 WHERE ID = 2) FROM ZT_D2 WHERE ID = 1",
     "2023-07-11 21:17:22|2023-07-11 21:17:22.783|2023-07-11 21:17:22.7833333|2023-07-11 21:17:22.783|"
     "2023-07-11 21:17:22 2023-07-11 21:17:22.483 2023-07-11 21:17:22.483",
     nullptr},
    {"Datetime2ValueRoundsToTheColumnsDigits",
     "CREATE TABLE ZT_D2 (ID int, C0 datetime2(0), C3 datetime2(3), C7 datetime2(7))\n"
     "INSERT INTO ZT_D2 (ID, C0, C3) VALUES (1, CAST(N'2023-07-11T21:17:22.7833333' AS DateTime2),"
     " CAST(N'2023-07-11T21:17:22.7835' AS DateTime2))\n"
     "INSERT INTO ZT_D2 (ID, C7) VALUES (2, '2023-07-11T21:17:22.9995')\n"
     "UPDATE ZT_D2 SET C0 = C7, C3 = C7 WHERE ID = 2",
     "SELECT CONVERT(varchar(30), C0, 121), CONVERT(varchar(30), C3, 121), (SELECT CONVERT(varchar(30), C0, 121)"
     " + ' ' + CONVERT(varchar(30), C3, 121) FROM ZT_D2 WHERE ID = 2) FROM ZT_D2 WHERE ID = 1",
     "2023-07-11 21:17:23|2023-07-11 21:17:22.784|2023-07-11 21:17:23 2023-07-11 21:17:23.000", nullptr},
    // A value past 9999-12-31 23:59:59 once rounded, or a date before 1753 made a datetime, is out of range (242),
    // never another date.
    {"Datetime2TextRoundingPast9999", "INSERT INTO ZT_TIPOS (ID, D3) VALUES (1, N'9999-12-31 23:59:59.9999')",
     "SELECT COUNT(*) FROM ZT_TIPOS", "#242", nullptr},
    {"DatetimeTextRoundingPast9999", "INSERT INTO ZT_TIPOS (ID, D) VALUES (1, N'9999-12-31 23:59:59.999')",
     "SELECT COUNT(*) FROM ZT_TIPOS", "#242", nullptr},
    {"DatetimeCastRoundingPast9999", "", "SELECT CAST(N'9999-12-31 23:59:59.999' AS datetime)", "#242", nullptr},
    {"DatetimeOfTheLastDatetime2Tick", "", "SELECT CAST(CAST('9999-12-31 23:59:59.9999999' AS datetime2) AS datetime)",
     "#242", nullptr},
    {"DatetimeOfADateBefore1753", "", "SELECT CAST(CAST('0001-01-01' AS date) AS datetime)", "#242", nullptr},
    // decimal results keep 38 digits at most: beyond them 8115 (Microsoft's precision, scale and length page).
    {"DecimalSumPast38Digits", "", "SELECT CAST(99999999999999999999999999999999999999 AS decimal(38,0)) + 1", "#8115",
     nullptr},
    {"DecimalAggregatePast38Digits",
     "CREATE TABLE ZT_ANCHO (ID int, W decimal(38, 0))\n"
     "INSERT INTO ZT_ANCHO (ID, W) VALUES (1, 99999999999999999999999999999999999999),"
     " (2, 99999999999999999999999999999999999999)",
     "SELECT SUM(W) FROM ZT_ANCHO", "#8115", nullptr},
    {"DecimalColumnsAddedPast38Digits", "INSERT INTO ZT_TIPOS (ID, Wide) VALUES (1, 9999999999999999999999999999.5)",
     "SELECT Wide + Wide FROM ZT_TIPOS", "#8115", nullptr},
    // As text a datetime2 or a time shows the digits of its style, the rest cut (Microsoft's CAST and CONVERT page).
    {"TimeAsTextCutsItsFraction", "",
     "SELECT CONVERT(varchar, CAST('23:59:59.9999999' AS time), 108), CONVERT(varchar, CAST('23:59:59.9999999' AS"
     " time), 120), CONVERT(varchar, CAST('23:59:59.9999999' AS time), 0), CONVERT(varchar, CAST('2023-07-11"
     " 23:59:59.9999999' AS datetime2), 120)",
     "23:59:59|23:59:59|11:59PM|2023-07-11 23:59:59", nullptr},
    {"Datetime2ConvertKeepsItsTicks", "",
     "SELECT CONVERT(varchar(27), CONVERT(datetime2, '2023-07-11T21:17:22.7833333', 126), 121)",
     "2023-07-11 21:17:22.7833333", nullptr},
    // money reads a currency sign and thousands' commas; a datetime made an int is its days from 1900-01-01
    // rounded (Microsoft's CAST and CONVERT and money pages).
    {"MoneyTextWithSignAndCommas", "", "SELECT CAST('$1,234.56' AS money), CAST('1,234.56' AS money)",
     "1234.5600|1234.5600", nullptr},
    {"DatetimeAsIntRoundsToDays", "", "SELECT CAST(CAST('2023-07-11 21:17' AS datetime) AS int)", "45117", nullptr},
    // A datetime made a datetime2 or a time is its 1/300 s step exactly, rounded to the type's digits (Microsoft's
    // datetime page: from compatibility level 130 on, .333 converts to .3333333).
    {"DatetimeToDatetime2IsExact", "",
     "SELECT CONVERT(varchar(30), CAST(CAST('2023-07-11 21:17:22.333' AS datetime) AS datetime2), 121),"
     " CONVERT(varchar(30), CAST(CAST('2023-07-11 21:17:22.997' AS datetime) AS datetime2(7)), 121),"
     " CONVERT(varchar(30), CONVERT(datetime2(4), CAST('2023-07-11 21:17:22.007' AS datetime)), 121),"
     " CONVERT(varchar(30), CAST(CAST('2023-07-11 21:17:22.003' AS datetime) AS time), 121)",
     "2023-07-11 21:17:22.3333333|2023-07-11 21:17:22.9966667|2023-07-11 21:17:22.0067|21:17:22.0033333", nullptr},
    {"DatetimeIntoDatetime2ColumnsAndVariablesIsExact",
     "INSERT INTO ZT_TIPOS (ID, D) VALUES (1, '2023-07-11 21:17:22.333')\n"
     "DECLARE @x datetime = '2023-07-11 21:17:22.997'\n"
     "DECLARE @y datetime2 = @x\n"
     "UPDATE ZT_TIPOS SET D2 = D, T = @y, D3 = @x",
     "SELECT CONVERT(varchar(30), D2, 121), CONVERT(varchar(30), T, 121), CONVERT(varchar(30), D3, 121)"
     " FROM ZT_TIPOS",
     "2023-07-11 21:17:22.3333333|21:17:22.9966667|2023-07-11 21:17:22.997", nullptr},
    // A time written into a datetime or datetime2(n) column is that time on 1900-01-01 (Microsoft's time page).
    {"TimeIntoDatetimeColumns",
     "INSERT INTO ZT_TIPOS (ID, T) VALUES (1, '10:00:00.1234567')\n"
     "UPDATE ZT_TIPOS SET D = T, D3 = T, D2 = T",
     "SELECT CONVERT(varchar(30), D, 121), CONVERT(varchar(30), D3, 121), CONVERT(varchar(30), D2, 121) FROM ZT_TIPOS",
     "1900-01-01 10:00:00.123|1900-01-01 10:00:00.123|1900-01-01 10:00:00.1234567", nullptr},
    // A datetime2(7) given to a datetime2(3) variable or column is rounded to three digits, into the next
    // day too (Microsoft's datetime2 page).
    {"Datetime2IntoFewerDigitsRounds",
     "DECLARE @a datetime2(7) = '2023-07-11 21:17:22.7835'\n"
     "DECLARE @b datetime2(3) = @a\n"
     "DECLARE @y datetime2(7) = '2023-12-31 23:59:59.9996'\n"
     "DECLARE @c datetime2(3)\n"
     "SET @c = @y\n"
     "INSERT INTO ZT_TIPOS (ID, D3, D) VALUES (1, @a, @b)\n"
     "INSERT INTO ZT_TIPOS (ID, D3, D) VALUES (2, @c, @c)",
     "SELECT (SELECT CONVERT(varchar(23), D3, 121) + '|' + CONVERT(varchar(23), D, 121) FROM ZT_TIPOS WHERE ID = 1),"
     " (SELECT CONVERT(varchar(23), D3, 121) FROM ZT_TIPOS WHERE ID = 2)",
     "2023-07-11 21:17:22.784|2023-07-11 21:17:22.783|2024-01-01 00:00:00.000", nullptr},
    // An nchar(n) or char(n) made binary is its n characters, blanks included; money is its ten-thousandths, 8
    // bytes (smallmoney 4), and back (Microsoft's binary and varbinary and CAST and CONVERT pages).
    {"FixedTextsAndMoneyAsBytes",
     "CREATE TABLE ZT_BYTES (ID int, NC nchar(3), C char(3), A money, S smallmoney)\n"
     "INSERT INTO ZT_BYTES (ID, NC, C, A, S) VALUES (1, N'A', 'B', 1.5, -2.25)",
     "SELECT CAST(NC AS varbinary(20)), CAST(C AS varbinary(20)), CAST(A AS varbinary(20)), CAST(S AS varbinary(20)),"
     " CAST(A AS binary(4)), CAST(CAST(S AS varbinary(8)) AS smallmoney), CAST(0x0000000000003A98 AS money),"
     " CAST(CAST(N'Añ' AS varbinary(10)) AS nvarchar(10)) FROM ZT_BYTES",
     "0x410020002000|0x422020|0x0000000000003A98|0xFFFFA81C|0x00003A98|-2.2500|1.5000|Añ", nullptr},
    // A decimal made binary and back is the same value (Microsoft's binary and varbinary page documents that,
    // not the bytes); made back into fewer digits it is rounded; bytes of no decimal are 8114.
    {"DecimalThroughBytesKeepsItsValue",
     "CREATE TABLE ZT_DECIMALES (ID int, P decimal(19, 4), W decimal(38, 4))\n"
     "INSERT INTO ZT_DECIMALES (ID, P, W) VALUES (1, 1234.5678, -123456789012345678901234.5678)",
     "SELECT CAST(CAST(P AS varbinary(20)) AS decimal(19, 4)), CAST(CAST(W AS varbinary(30)) AS decimal(38, 4)),"
     " CAST(CAST(P AS varbinary(20)) AS decimal(5, 1)), CAST(CAST(CAST(12.5 AS numeric(5, 2)) AS varbinary) AS"
     " numeric(5, 2)) FROM ZT_DECIMALES",
     "1234.5678|-123456789012345678901234.5678|1234.6|12.50", nullptr},
    {"BytesOfNoDecimal", "", "SELECT CAST(0x01 AS decimal(5, 2))", "#8114", nullptr},
    // Binary values that differ only in trailing zero bytes are equal, so one group in GROUP BY, DISTINCT and
    // COUNT(DISTINCT), shown as one of its values (Microsoft's binary and varbinary page: shorter values are
    // padded with zeros to compare).
    {"BinaryGroupsBlindToTrailingZeros",
     "CREATE TABLE ZT_GRUPOS (ID int, V varbinary(4))\n"
     "INSERT INTO ZT_GRUPOS (ID, V) VALUES (1, 0x0100), (2, 0x01), (3, 0x02), (4, 0x010000), (5, NULL)",
     "SELECT (SELECT COUNT(*) FROM (SELECT DISTINCT V FROM ZT_GRUPOS) AS d),"
     " (SELECT COUNT(*) FROM (SELECT V FROM ZT_GRUPOS GROUP BY V) AS g), (SELECT COUNT(DISTINCT V) FROM ZT_GRUPOS),"
     " (SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM ZT_GRUPOS GROUP BY V) AS c),"
     " (SELECT TOP 1 V FROM ZT_GRUPOS GROUP BY V ORDER BY COUNT(*) DESC)",
     "~^3\\|3\\|2\\|3\\|0x01(00)*$", nullptr},
    // CONVERT's float style 3 writes seventeen significant digits, a text of its own for every float (Microsoft's
    // CAST and CONVERT page); too long for the text is 8115.
    {"FloatStyle3KeepsEveryDigit", "",
     "SELECT CONVERT(varchar(30), CAST(0.1 AS float), 3), CONVERT(varchar(30), CAST(1 AS float) / 3, 3),"
     " CONVERT(varchar(30), 1e300, 3), CONVERT(varchar(30), CAST(-123.5 AS float), 3)",
     "0.10000000000000001|0.33333333333333331|1.0000000000000001e+300|-123.5", nullptr},
    {"FloatStyle3TooLongForItsText", "", "SELECT CONVERT(varchar(10), CAST(0.1 AS float), 3)", "#8115", nullptr},
    // LEN and DATALENGTH of a column count a character beyond the first plane as two UTF-16 code units
    // (Microsoft's LEN and DATALENGTH pages: nvarchar keeps two bytes a code unit).
    {"CharactersBeyondTheFirstPlaneInColumns", "INSERT INTO ZT_TIPOS (ID, NV, NC) VALUES (1, N'a😀b', N'😀')",
     "SELECT LEN(NV), DATALENGTH(NV), LEN(NC), DATALENGTH(NC) FROM ZT_TIPOS", "4|8|2|8", nullptr},
    // EOMONTH: the last day of the month, months added first; a date, 517 past year 9999 (Microsoft's EOMONTH
    // page).
    {"EndOfMonth", "",
     "SELECT CONVERT(varchar(10), EOMONTH('2024-02-10'), 120), CONVERT(varchar(10), EOMONTH('2024-01-31', 1), 120),"
     " CONVERT(varchar(30), EOMONTH(CAST('2024-01-31 10:00' AS datetime), -1), 121),"
     " CONVERT(varchar(10), EOMONTH(CAST('2024-03-31' AS datetime2(7)), -13), 120), EOMONTH(NULL)",
     "2024-02-29|2024-02-29|2023-12-31|2023-02-28|NULL", nullptr},
    {"EndOfMonthPastYear9999", "", "SELECT EOMONTH('9999-12-01', 1)", "#517", nullptr},
    // DATEDIFF_BIG counts in a bigint: only nanoseconds beyond 292 years overflow (535) (Microsoft's
    // DATEDIFF_BIG page).
    {"DatediffBig", "",
     "SELECT DATEDIFF_BIG(ns, '2000-01-01', '2200-01-01'), DATEDIFF_BIG(second, '0001-01-01', '9999-12-31'),"
     " DATEDIFF_BIG(ns, CAST('2020-01-01' AS datetime2), CAST('2020-01-01 00:00:00.0000001' AS datetime2)),"
     " DATEDIFF_BIG(day, '2020-01-01', '2021-01-01')",
     "6311433600000000000|315537811200|100|366", nullptr},
    {"DatediffBigNanosecondsPast292Years", "", "SELECT DATEDIFF_BIG(ns, '0001-01-01', '9999-12-31')", "#535", nullptr},
    // @@DBTS is the database's last rowversion: the one the last row written took (Microsoft's @@DBTS page).
    {"DbtsIsTheLastRowversion",
     "CREATE TABLE ZT_VERSIONES (ID int, V rowversion)\n"
     "INSERT INTO ZT_VERSIONES (ID) VALUES (1)\n"
     "INSERT INTO ZT_VERSIONES (ID) VALUES (2)",
     "SELECT CASE WHEN @@DBTS = (SELECT V FROM ZT_VERSIONES WHERE ID = 2) THEN 'last' ELSE 'other' END,"
     " DATALENGTH(@@DBTS)",
     "last|8", nullptr},
};

// A value as SQL Server's tools show it: money with its four places, a
// time to the millisecond with its field's digits, a binary value as 0x and
// its bytes in capitals (it arrives one character a byte).
QString shown(const vb::Variant& v, const ado::Field* field = nullptr)
{
    if (field && v.type() == vb::VarType::String
        && (field->Type() == ado::adBinary || field->Type() == ado::adVarBinary
            || field->Type() == ado::adLongVarBinary))
        return QStringLiteral("0x") + QString::fromLatin1(v.stringValue().toLatin1().toHex().toUpper());
    switch (v.type()) {
    case vb::VarType::Date:
        if (field && field->Type() == ado::adDBTime) {
            const QTime t = vb::fromOleDate(v.doubleValue()).time();
            const int digits = field->NumericScale();
            return t.toString(QStringLiteral("HH:mm:ss"))
                + (digits > 0 ? QLatin1Char('.')
                           + QStringLiteral("%1")
                                 .arg(t.msec(), 3, 10, QLatin1Char('0'))
                                 .leftJustified(digits, QLatin1Char('0'))
                                 .left(digits)
                              : QString());
        }
        return QString::number(v.doubleValue(), 'g', 17);
    case vb::VarType::Null:
    case vb::VarType::Empty: return QStringLiteral("NULL");
    case vb::VarType::Currency: {
        const std::int64_t s = v.currencyValue().scaled;
        const std::uint64_t m = s < 0 ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
        return (s < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 10000) + QLatin1Char('.')
            + QStringLiteral("%1").arg(m % 10000, 4, 10, QLatin1Char('0'));
    }
    case vb::VarType::Boolean: return v.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    case vb::VarType::Integer:
    case vb::VarType::Long: return QString::number(v.intValue());
    case vb::VarType::Decimal: return QString::fromStdString(v.decimalValue().text()); // with its scale
    case vb::VarType::String: return v.stringValue();
    default: return QString::number(v.doubleValue(), 'g', 17);
    }
}

// Each row's values as shown, separated by |; rows one a line.
QString shownRows(ado::Recordset& rs)
{
    QStringList rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList values;
        const ado::Fields fields = rs.fields();
        for (int i = 0; i < fields.Count(); ++i)
            values << shown(fields[i].Value());
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

class SqlServerTypes : public ::testing::TestWithParam<TypeCase> { };

TEST_P(SqlServerTypes, ReadBackAsSqlServerGivesThem)
{
    const TypeCase& c = GetParam();
    testsupport::TestDatabase db{QString::fromUtf8(kSchema)};
    ado::Connection& cn = *db.connection();
    const QString expected = QString::fromUtf8(c.onServer && db.path().isEmpty() ? c.onServer : c.expected);
    try {
        if (*c.batch)
            cn.Execute(QString::fromUtf8(c.batch));
        const auto rs = cn.Execute(QString::fromUtf8(c.query));
        ASSERT_FALSE(rs->EOF_());
        QStringList values;
        const ado::Fields fields = rs->fields();
        for (int i = 0; i < fields.Count(); ++i) {
            const ado::Field field = fields[i];
            values << shown(field.Value(), &field);
        }
        const QString got = values.join(QLatin1Char('|'));
        if (expected.startsWith(QLatin1Char('~')))
            EXPECT_TRUE(QRegularExpression(expected.mid(1)).match(got).hasMatch()) << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), expected.toStdString());
    } catch (const vb::VbError& e) {
        const QString refused
            = QStringLiteral("#%1").arg(cn.errors().Count() > 0 ? cn.errors().Item(0).NativeError : 0);
        EXPECT_EQ(refused.toStdString(), expected.toStdString()) << e.Description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Types, SqlServerTypes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TypeCase>& p) { return std::string(p.param.name); });

// Changes that differ only in a binary value share one translation: each
// still compares without trailing zero bytes, whatever bytes the first had
// (0x01 = 0x0100 on SQL Server).
TEST(SqlServerTypesBinary, ChangesOfOneShapeCompareEveryValueAlike)
{
    testsupport::TestDatabase db{QString::fromUtf8(kSchema)};
    ado::Connection& cn = *db.connection();
    cn.Execute(QStringLiteral("CREATE TABLE ZT_BYTES (ID int, N int, V varbinary(4))\n"
                              "INSERT INTO ZT_BYTES (ID, N, V) VALUES (1, 0, 0x01), (2, 0, 0x0100), (3, 0, 0x02)"));
    for (const char* value : {"0x01", "0x0100", "0x010000", "0x02"})
        cn.Execute(QStringLiteral("UPDATE ZT_BYTES SET N = N + 1 WHERE V = %1").arg(QLatin1String(value)));
    const auto rs = cn.Execute(QStringLiteral("SELECT N FROM ZT_BYTES ORDER BY ID"));
    QStringList counts;
    for (; !rs->EOF_(); rs->MoveNext())
        counts << shown(rs->fields()[0].Value());
    EXPECT_EQ(counts.join(QLatin1Char('|')).toStdString(), "3|3|1");
}

// GETDATE() and CURRENT_TIMESTAMP are datetimes read off the clock: their
// milliseconds in SQL Server's 1/300 s steps (ending in 0, 3 or 7), not
// always .000 (read until one is not: almost always the first reading; the
// minute's bound is only there so that a fault cannot hang the run).
TEST(SqlServerTypesClock, GetdateKeepsMillisecondsInDatetimeSteps)
{
    testsupport::TestDatabase db{QString()};
    ado::Connection& cn = *db.connection();
    bool sawMilliseconds = false;
    QElapsedTimer waited;
    waited.start();
    while (!sawMilliseconds && waited.elapsed() < 60000) {
        const auto rs = cn.Execute(QStringLiteral(
            "SELECT CONVERT(varchar(23), GETDATE(), 121), CONVERT(varchar(23), CURRENT_TIMESTAMP, 121)"));
        const ado::Fields fields = rs->fields();
        for (int i = 0; i < fields.Count(); ++i) {
            const QString text = shown(fields[i].Value());
            ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d[037]$"))
                            .match(text)
                            .hasMatch())
                << text.toStdString();
            sawMilliseconds = sawMilliseconds || !text.endsWith(QLatin1String(".000"));
        }
    }
    EXPECT_TRUE(sawMilliseconds);
}

// A table scripted as SQL Server's "Generate Scripts" writes it (types,
// defaults, computed columns, a rowversion, and its rows' values in the
// CAST(N'...' AS ...) form), loaded by `zelto-sql --migrar`.
const char* const kGeneratedScript
    = "SET ANSI_NULLS ON\r\nGO\r\nSET QUOTED_IDENTIFIER ON\r\nGO\r\n"
      "CREATE TABLE [dbo].[Pedidos](\r\n"
      "\t[Id] [int] IDENTITY(1,1) NOT NULL,\r\n"
      "\t[Fecha] [datetime] NOT NULL,\r\n"
      "\t[Alta] [datetime2](7) NULL,\r\n"
      "\t[Turno] [smalldatetime] NULL,\r\n"
      "\t[Clave] [uniqueidentifier] NOT NULL,\r\n"
      "\t[Importe] [money] NOT NULL,\r\n"
      "\t[Descuento] [money] NOT NULL,\r\n"
      "\t[Tasa] [decimal](3, 2) NULL,\r\n"
      "\t[Neto]  AS ([Importe]-[Descuento]),\r\n"
      "\t[Doble]  AS ([Importe]*(2)) PERSISTED,\r\n"
      "\t[Version] [timestamp] NOT NULL,\r\n"
      " CONSTRAINT [PK_Pedidos] PRIMARY KEY CLUSTERED \r\n(\r\n\t[Id] ASC\r\n)WITH (PAD_INDEX = OFF, "
      "STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON "
      "[PRIMARY]\r\n) ON [PRIMARY]\r\nGO\r\n"
      "ALTER TABLE [dbo].[Pedidos] ADD  CONSTRAINT [DF_Pedidos_Clave]  DEFAULT (newid()) FOR [Clave]\r\nGO\r\n"
      "SET IDENTITY_INSERT [dbo].[Pedidos] ON \r\nGO\r\n"
      "INSERT [dbo].[Pedidos] ([Id], [Fecha], [Alta], [Turno], [Clave], [Importe], [Descuento], [Tasa]) VALUES (1, "
      "CAST(N'2023-07-11T21:17:22.783' AS DateTime), CAST(N'2023-07-11T21:17:22.7833333' AS DateTime2), "
      "CAST(N'1900-01-01T11:30:00' AS SmallDateTime), N'6f9619ff-8b86-d011-b42d-00c04fc964ff', "
      "922337203685.4775, 0.5000, CAST(3.50 AS Decimal(3, 2)))\r\nGO\r\n"
      "INSERT [dbo].[Pedidos] ([Id], [Fecha], [Alta], [Turno], [Clave], [Importe], [Descuento], [Tasa]) VALUES (2, "
      "CAST(N'2023-07-12T00:00:00.000' AS DateTime), NULL, NULL, N'A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11', "
      "350000.0000, 0.0000, NULL)\r\nGO\r\n"
      "SET IDENTITY_INSERT [dbo].[Pedidos] OFF\r\nGO\r\n";

// A date DATEADD, CAST or CONVERT made is a date, read as one; in a style of a date and a time, a date is
// written without a time (Microsoft's DATEADD and CAST and CONVERT pages).
TEST(SqlServerTypesDates, ADateMadeByAnExpressionIsADate)
{
    testsupport::TestDatabase db{QString::fromUtf8(kSchema)};
    const auto rs = db.connection()->Execute(
        QStringLiteral("SELECT DATEADD(day, 1, CAST('9999-12-30' AS date)), CAST(CAST('2020-01-05 10:30' AS datetime) "
                       "AS date), CONVERT(date, '01/05/20', 1), CONVERT(varchar(30), CAST('9999-12-31' AS date), 121),"
                       " CONVERT(varchar(30), CAST('9999-12-31' AS date), 120)"));
    ASSERT_FALSE(rs->EOF_());
    const ado::Fields fields = rs->fields();
    const QDate expected[] = {QDate(9999, 12, 31), QDate(2020, 1, 5), QDate(2020, 1, 5)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields[i].Type(), ado::adDBDate) << i;
        EXPECT_EQ(vb::fromOleDate(fields[i].Value().doubleValue()), QDateTime(expected[i], QTime(0, 0))) << i;
    }
    EXPECT_EQ(fields[3].Value().stringValue(), QStringLiteral("9999-12-31"));
    EXPECT_EQ(fields[4].Value().stringValue(), QStringLiteral("9999-12-31"));
}

TEST(SqlServerTypesScript, AGeneratedScriptWithEveryTypeLoadsAndReadsBackEqual)
{
    testsupport::TestDatabase target{QString()};
    const QString file = target.folder().write(QStringLiteral("pedidos.sql"), QByteArray(kGeneratedScript));
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--migrar"), file});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Pedidos\t2\t2\t0\n"))) << run.output.toStdString();
    ado::Connection& db = *target.connection();
    const auto rs = db.Execute(QStringLiteral(
        "SELECT CONVERT(varchar(23), Fecha, 121), CONVERT(varchar(27), Alta, 121), CONVERT(varchar(16), Turno, 120), "
        "Clave, Importe, Neto, Doble, DATALENGTH(Version) FROM Pedidos ORDER BY Id"));
    // money arithmetic keeps every digit on both engines (1844674407370.9550).
    const QString alta = QStringLiteral("2023-07-11 21:17:22.7833333");
    const QString doble = QStringLiteral("1844674407370.9550");
    EXPECT_EQ(shownRows(*rs).toStdString(),
              (QStringLiteral("2023-07-11 21:17:22.783|") + alta
               + QStringLiteral("|1900-01-01 11:30|6F9619FF-8B86-D011-B42D-00C04FC964FF|922337203685.4775|"
                                "922337203684.9775|")
               + doble
               + QStringLiteral("|8\n"
                                "2023-07-12 00:00:00.000|NULL|NULL|A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11|350000.0000|"
                                "350000.0000|700000.0000|8"))
                  .toStdString());
}

// A script loaded by `zelto-sql --migrar` takes the same values: a datetime
// made a datetime2 is its 1/300 s step exactly, EOMONTH, characters beyond
// the first plane counted as two, and binary values blind to trailing zero
// bytes (Microsoft's datetime, EOMONTH, LEN and binary pages).
TEST(SqlServerTypesScript, AScriptLoadedByMigrarTakesSqlServersValues)
{
    testsupport::TestDatabase target{QString()};
    const QString file = target.folder().write(
        QStringLiteral("turnos.sql"),
        QByteArray(
            "\xEF\xBB\xBF" // UTF-8, as SQL Server's tools save a script with characters beyond Latin-1
            "CREATE TABLE [dbo].[Turnos]([Id] [int] NOT NULL, [Inicio] [datetime] NOT NULL, [Exacto] "
            "[datetime2](7) NULL, [Fin] [date] NULL, [Marca] [varbinary](4) NULL, [Nombre] [nvarchar](20) NULL,"
            " CONSTRAINT [PK_Turnos] PRIMARY KEY CLUSTERED ([Id] ASC))\r\nGO\r\n"
            "INSERT [dbo].[Turnos] ([Id], [Inicio], [Marca], [Nombre]) VALUES (1, CAST(N'2023-07-11T21:17:22.333' "
            "AS DateTime), 0x0100, N'a😀b')\r\nGO\r\n"
            "INSERT [dbo].[Turnos] ([Id], [Inicio], [Marca], [Nombre]) VALUES (2, CAST(N'2024-01-31T08:00:00.007' "
            "AS DateTime), 0x01, N'c')\r\nGO\r\n"
            "UPDATE [dbo].[Turnos] SET [Exacto] = [Inicio], [Fin] = EOMONTH([Inicio], 1)\r\nGO\r\n"));
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--migrar"), file});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const auto rs = target.connection()->Execute(
        QStringLiteral("SELECT CONVERT(varchar(27), Exacto, 121), CONVERT(varchar(10), Fin, 120), LEN(Nombre), "
                       "DATALENGTH(Nombre), (SELECT COUNT(DISTINCT Marca) FROM Turnos) FROM Turnos ORDER BY Id"));
    EXPECT_EQ(shownRows(*rs).toStdString(),
              "2023-07-11 21:17:22.3333333|2023-08-31|4|8|1\n"
              "2024-01-31 08:00:00.0066667|2024-02-29|1|2|1");
}

} // namespace
