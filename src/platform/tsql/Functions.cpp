#include "platform/tsql/Functions.h"

#include <QHash>

namespace tsql {

namespace {

using R = FunctionRule::Result;
constexpr TypeClass Txt = TypeClass::Text;
constexpr TypeClass Int = TypeClass::Integer;
constexpr TypeClass Dt = TypeClass::Date;
constexpr TypeClass Rl = TypeClass::Real;
constexpr TypeClass Oth = TypeClass::Other;

constexpr const char* kPostgresChar
    = "(SELECT CASE WHEN c BETWEEN 1 AND 255 THEN chr(c) END FROM (SELECT CAST(%1 AS integer) AS c) AS n)";

// SQL Server's functions: name, forms (SQLite, PostgreSQL), arguments, result.
const FunctionRule rules[] = {
    {"ISNULL", {"ifnull(%*)", "coalesce(%*)"}, 2, 2, R::FirstArgument, Oth, -1, nullptr, 0},
    {"COALESCE", {"coalesce(%*)", "coalesce(%*)"}, 2, 64, R::FirstArgument, Oth, -1, nullptr, 0},
    {"NULLIF", {"nullif(%*)", "nullif(%*)"}, 2, 2, R::FirstArgument, Oth, -1, nullptr, 0},
    // PostgreSQL: once per statement, as SQL Server reads it.
    {"GETDATE", {"ss_getdate(%*)", "ss_getdate()"}, 0, 0, R::Fixed, Dt, -1, nullptr, 0},
    {"CHARINDEX", {"ss_charindex(%*)", "ss_charindex(%*)"}, 2, 3, R::Fixed, Int, -1, nullptr, 0},
    {"LEN", {"ss_len(%*)", "ss_len(%1)"}, 1, 1, R::Fixed, Int, -1, nullptr, 0},
    // PostgreSQL: chr(0) has no text there: NULL, as outside 0..255.
    {"CHAR", {"ss_char(%*)", kPostgresChar}, 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"DATALENGTH", {"ss_datalength(%*)", "octet_length(%1)"}, 1, 1, R::Fixed, Int, -1, nullptr, 0},
    {"SUBSTRING", {"ss_substring(%*)", "substr(%*)"}, 3, 3, R::Fixed, Txt, -1, nullptr, 0},
    {"LEFT", {"ss_left(%*)", "left(%*)"}, 2, 2, R::Fixed, Txt, -1, nullptr, 0},
    {"RIGHT", {"ss_right(%*)", "right(%*)"}, 2, 2, R::Fixed, Txt, -1, nullptr, 0},
    {"LTRIM", {"ss_ltrim(%*)", "ltrim(%1, ' ')"}, 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"RTRIM", {"ss_rtrim(%*)", "rtrim(%1, ' ')"}, 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"UPPER", {"ss_upper(%*)", "upper(%1)"}, 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"LOWER", {"ss_lower(%*)", "lower(%1)"}, 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"REPLACE", {"ss_replace(%*)", "ss_replace(%*)"}, 3, 3, R::Fixed, Txt, -1, nullptr, 0},
    {"STR", {"ss_str(%*)", "ss_str(%*)"}, 1, 3, R::Fixed, Txt, -1, nullptr, 0},
    {"STUFF", {"ss_stuff(%*)", "ss_stuff(%*)"}, 4, 4, R::Fixed, Txt, -1, nullptr, 0},
    {"ABS", {"abs(%*)", "abs(%1)"}, 1, 1, R::FirstArgument, Oth, -1, nullptr, 0},
    {"ROUND", {"ss_round(%*)", "ss_round(%*)"}, 2, 3, R::FirstArgument, Oth, -1, nullptr, 0},
    {"FLOOR", {"ss_floor(%*)", "floor(%1)"}, 1, 1, R::FirstArgument, Oth, -1, nullptr, 0},
    {"CEILING", {"ss_ceiling(%*)", "ceil(%1)"}, 1, 1, R::FirstArgument, Oth, -1, nullptr, 0},
    {"DATEADD", {"ss_dateadd(%*)", "ss_dateadd(%*)"}, 3, 3, R::Fixed, Dt, 0, nullptr, 1u << 2},
    {"DATEDIFF", {"ss_datediff(%*)", "ss_datediff(%*)"}, 3, 3, R::Fixed, Int, 0, nullptr, (1u << 1) | (1u << 2)},
    {"DATEDIFF_BIG",
     {"ss_datediff_big(%*)", "ss_datediff_big(%*)"},
     3,
     3,
     R::Fixed,
     Int,
     0,
     nullptr,
     (1u << 1) | (1u << 2)},
    {"DATEPART", {"ss_datepart(%*)", "ss_datepart(%*)"}, 2, 2, R::Fixed, Int, 0, nullptr, 1u << 1},
    {"YEAR", {"ss_datepart(%*)", "ss_datepart(%*)"}, 1, 1, R::Fixed, Int, -1, "year", 1u},
    {"MONTH", {"ss_datepart(%*)", "ss_datepart(%*)"}, 1, 1, R::Fixed, Int, -1, "month", 1u},
    {"DAY", {"ss_datepart(%*)", "ss_datepart(%*)"}, 1, 1, R::Fixed, Int, -1, "day", 1u},
    {"DATENAME", {"ss_datename(%*)", "ss_datename(%*)"}, 2, 2, R::Fixed, Txt, 0, nullptr, 1u << 1},
    {"OBJECT_ID", {"ss_object_id(%*)", "(SELECT ss_object_id(%*))"}, 1, 2, R::Fixed, Int, -1, nullptr, 0},
    {"DB_NAME", {"ss_db_name(%*)", "CAST(current_database() AS text)"}, 0, 0, R::Fixed, Txt, -1, nullptr, 0},
    // PostgreSQL: COUNT is an int on SQL Server, a bigint there.
    {"COUNT", {"count(%*)", "CAST(count(%*) AS integer)"}, 1, 1, R::Aggregate, Int, -1, nullptr, 0},
    {"COUNT_BIG", {"count(%*)", "count(%*)"}, 1, 1, R::Aggregate, Int, -1, nullptr, 0},
    {"SUM", {"sum(%*)", "sum(%*)"}, 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"MIN", {"min(%*)", "min(%*)"}, 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"MAX", {"max(%*)", "max(%*)"}, 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"AVG", {"avg(%*)", "avg(%*)"}, 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"STDEV", {"ss_stdev(%*)", "CAST(stddev_samp(%*) AS double precision)"}, 1, 1, R::Aggregate, Rl, -1, nullptr, 0},
    {"STDEVP", {"ss_stdevp(%*)", "CAST(stddev_pop(%*) AS double precision)"}, 1, 1, R::Aggregate, Rl, -1, nullptr, 0},
    {"VAR", {"ss_var(%*)", "CAST(var_samp(%*) AS double precision)"}, 1, 1, R::Aggregate, Rl, -1, nullptr, 0},
    {"VARP", {"ss_varp(%*)", "CAST(var_pop(%*) AS double precision)"}, 1, 1, R::Aggregate, Rl, -1, nullptr, 0},
    // WITHIN GROUP (ORDER BY ...) is added by the generator (WindowFunctions.cpp).
    {"STRING_AGG", {"group_concat(%*)", "string_agg(%*)"}, 2, 2, R::Aggregate, Txt, -1, nullptr, 0},
    // GUIDs in capitals, as SQL Server shows them (NEWSEQUENTIALID: each greater than the last).
    {"NEWID", {"ss_newid(%*)", "upper(CAST(gen_random_uuid() AS text))"}, 0, 0, R::Fixed, Txt, -1, nullptr, 0},
    {"NEWSEQUENTIALID", {"ss_newsequentialid(%*)", "ss_newsequentialid()"}, 0, 0, R::Fixed, Txt, -1, nullptr, 0},
    // datetimeoffset as SQL Server writes it: 'YYYY-MM-DD hh:mm:ss.nnnnnnn +hh:mm'.
    {"SYSDATETIMEOFFSET", {"ss_sysdatetimeoffset(%*)", "ss_sysdatetimeoffset()"}, 0, 0, R::Fixed, Txt, -1, nullptr, 0},
    {"TODATETIMEOFFSET", {"ss_todatetimeoffset(%*)", "ss_todatetimeoffset(%*)"}, 2, 2, R::Fixed, Txt, -1, nullptr, 0},
    {"SWITCHOFFSET", {"ss_switchoffset(%*)", "ss_switchoffset(%*)"}, 2, 2, R::Fixed, Txt, -1, nullptr, 0},
    {"SCOPE_IDENTITY", {"last_insert_rowid(%*)", "ss_identity()"}, 0, 0, R::Fixed, Int, -1, nullptr, 0},
    // Any session's last value for the table (SqlServerIdentityFunctions.cpp, PostgresPreamble.cpp).
    {"IDENT_CURRENT",
     {"ss_ident_current(ss_object_id(%1))", "ss_ident_current(ss_object_id(%1))"},
     1,
     1,
     R::Fixed,
     Int,
     -1,
     nullptr,
     0},
};

} // namespace

const FunctionRule* findFunction(const QString& name)
{
    static const QHash<QString, const FunctionRule*> byName = [] {
        QHash<QString, const FunctionRule*> h;
        for (const FunctionRule& r : rules)
            h.insert(QString::fromLatin1(r.name), &r);
        return h;
    }();
    return byName.value(name, nullptr);
}

QString datePartName(const QString& word)
{
    static const QHash<QString, QString> parts = {{QStringLiteral("year"), QStringLiteral("year")},
                                                  {QStringLiteral("yy"), QStringLiteral("year")},
                                                  {QStringLiteral("yyyy"), QStringLiteral("year")},
                                                  {QStringLiteral("quarter"), QStringLiteral("quarter")},
                                                  {QStringLiteral("qq"), QStringLiteral("quarter")},
                                                  {QStringLiteral("q"), QStringLiteral("quarter")},
                                                  {QStringLiteral("month"), QStringLiteral("month")},
                                                  {QStringLiteral("mm"), QStringLiteral("month")},
                                                  {QStringLiteral("m"), QStringLiteral("month")},
                                                  {QStringLiteral("dayofyear"), QStringLiteral("dayofyear")},
                                                  {QStringLiteral("dy"), QStringLiteral("dayofyear")},
                                                  {QStringLiteral("y"), QStringLiteral("dayofyear")},
                                                  {QStringLiteral("day"), QStringLiteral("day")},
                                                  {QStringLiteral("dd"), QStringLiteral("day")},
                                                  {QStringLiteral("d"), QStringLiteral("day")},
                                                  {QStringLiteral("week"), QStringLiteral("week")},
                                                  {QStringLiteral("wk"), QStringLiteral("week")},
                                                  {QStringLiteral("ww"), QStringLiteral("week")},
                                                  {QStringLiteral("weekday"), QStringLiteral("weekday")},
                                                  {QStringLiteral("dw"), QStringLiteral("weekday")},
                                                  {QStringLiteral("hour"), QStringLiteral("hour")},
                                                  {QStringLiteral("hh"), QStringLiteral("hour")},
                                                  {QStringLiteral("minute"), QStringLiteral("minute")},
                                                  {QStringLiteral("mi"), QStringLiteral("minute")},
                                                  {QStringLiteral("n"), QStringLiteral("minute")},
                                                  {QStringLiteral("second"), QStringLiteral("second")},
                                                  {QStringLiteral("ss"), QStringLiteral("second")},
                                                  {QStringLiteral("s"), QStringLiteral("second")},
                                                  {QStringLiteral("millisecond"), QStringLiteral("millisecond")},
                                                  {QStringLiteral("ms"), QStringLiteral("millisecond")},
                                                  {QStringLiteral("microsecond"), QStringLiteral("microsecond")},
                                                  {QStringLiteral("mcs"), QStringLiteral("microsecond")},
                                                  {QStringLiteral("nanosecond"), QStringLiteral("nanosecond")},
                                                  {QStringLiteral("ns"), QStringLiteral("nanosecond")},
                                                  {QStringLiteral("iso_week"), QStringLiteral("iso_week")},
                                                  {QStringLiteral("isowk"), QStringLiteral("iso_week")},
                                                  {QStringLiteral("isoww"), QStringLiteral("iso_week")},
                                                  {QStringLiteral("tzoffset"), QStringLiteral("tzoffset")},
                                                  {QStringLiteral("tz"), QStringLiteral("tzoffset")}};
    return parts.value(word.toLower());
}

} // namespace tsql
