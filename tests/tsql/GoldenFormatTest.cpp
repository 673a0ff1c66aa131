// Golden cases for FORMAT: the .NET Framework's en-US formats of numbers and
// dates as SQL Server's FORMAT page and .NET's format pages give them
// (7/31/2016, "Sunday, July 31, 2016", ($12,345.68)), NULL for a format
// .NET does not read, 9818 for a culture not held, 8116 for a text.
#include "GoldenCase.h"

namespace {

const Golden formatCases[] = {
    {"FormatNumbersStandard", "",
     "SELECT FORMAT(12345.6789, 'N'), FORMAT(123456789, 'N4'), FORMAT(12345.6789, 'C'), FORMAT(-12345.6789, 'C', "
     "'en-US'), FORMAT(12345, 'D8'), FORMAT(-42, 'D5'), FORMAT(12345.6789, 'F0'), FORMAT(0.1234, 'P')",
     "12,345.68|123,456,789.0000|$12,345.68|($12,345.68)|00012345|-00042|12346|12.34 %"},
    {"FormatNumbersCustom", "",
     "SELECT FORMAT(1234567.891, '#,##0.00'), FORMAT(7, '000'), FORMAT(0.5, '0.0%'), FORMAT(-3.14159, "
     "'$0.###'), FORMAT(2.5, '0.##'), FORMAT(999.995, 'N2')",
     "1,234,567.89|007|50.0%|-$3.142|2.5|1,000.00"},
    {"FormatOfColumnsKeepsEveryDigit", "", "SELECT FORMAT(IMPORTE, 'N2') FROM MV_ASIENTOS WHERE ID = 1", "100.00"},
    {"FormatDates", "",
     "SELECT FORMAT(d, 'yyyy-MM-dd'), FORMAT(d, 'dd/MM/yyyy HH:mm'), FORMAT(d, 'd'), FORMAT(d, 'D', 'en-US'), "
     "FORMAT(d, 'dddd, MMMM dd, yyyy hh:mm:ss tt'), FORMAT(d, 'MMM d, yy h:m:s.fff') FROM (SELECT "
     "CAST('2016-07-31T14:05:09.250' AS datetime) AS d) AS x",
     "2016-07-31|31/07/2016 14:05|7/31/2016|Sunday, July 31, 2016|Sunday, July 31, 2016 02:05:09 PM|Jul 31, 16 "
     "2:5:9.250"},
    {"FormatOfADateColumnAtMidnight", "",
     "SELECT FORMAT(CAST('2016-07-31' AS date), 'dddd, MMMM dd, yyyy hh:mm:ss tt')",
     "Sunday, July 31, 2016 12:00:00 AM"},
    // A datetime2 and a datetimeoffset as dates (zzz its offset); a time as
    // a .NET TimeSpan, its colon or period escaped (the FORMAT page:
    // 'hh\.mm' is 07.35, 'hh:mm' NULL), no 'tt' in a TimeSpan.
    {"FormatOfDatetime2TimeAndOffset", "",
     "SELECT FORMAT(CAST('2024-01-02 07:35:10.1234567' AS datetime2), 'yyyy-MM-dd HH:mm:ss.fff'), "
     "FORMAT(CAST('07:35' AS time), N'hh\\.mm'), FORMAT(CAST('17:05:09.25' AS time), N'hh\\:m\\:ss\\.ff'), "
     "FORMAT(CAST('07:35' AS time), N'hh.mm'), FORMAT(CAST('07:35' AS time), N'hh:mm'), "
     "FORMAT(CAST('07:35' AS time), 'hh:mm tt'), "
     "FORMAT(CAST('2024-01-02 07:35 +02:00' AS datetimeoffset), 'yyyy-MM-dd HH:mm zzz'), "
     "CASE WHEN FORMAT(SYSDATETIME(), 'yyyy') = CAST(YEAR(SYSDATETIME()) AS varchar(4)) THEN 1 ELSE 0 END",
     "2024-01-02 07:35:10.123|07.35|17:5:09.25|NULL|NULL|NULL|2024-01-02 07:35 +02:00|1"},
    {"FormatNullAndUnreadFormats", "", "SELECT FORMAT(CAST(NULL AS int), 'N'), FORMAT(1, 'Q'), FORMAT(1.5, 'D')",
     "NULL|NULL|NULL"},
    {"FormatCultureNotHeld", "SELECT FORMAT(1, 'N', 'de-DE')", "", "#9818"},
    {"FormatOfAText", "SELECT FORMAT('x', 'N')", "", "#8116"},
    // Refused rather than written without what .NET does with it.
    {"FormatScalingCommaIsRefused", "SELECT FORMAT(1234567, '#,##0,')", "", "#102"},
};
INSTANTIATE_TEST_SUITE_P(Format, GoldenCase, ::testing::ValuesIn(formatCases), caseName);

} // namespace
