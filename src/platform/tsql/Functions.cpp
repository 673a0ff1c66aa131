#include "platform/tsql/Functions.h"

#include <QHash>

namespace tsql {

namespace {

using R = FunctionRule::Result;
constexpr TypeClass Txt = TypeClass::Text;
constexpr TypeClass Int = TypeClass::Integer;
constexpr TypeClass Dt = TypeClass::Date;
constexpr TypeClass Oth = TypeClass::Other;

const FunctionRule rules[] = {
    {"ISNULL", "ifnull", 2, 2, R::FirstArgument, Oth, -1, nullptr, 0},
    {"COALESCE", "coalesce", 2, 64, R::FirstArgument, Oth, -1, nullptr, 0},
    {"NULLIF", "nullif", 2, 2, R::FirstArgument, Oth, -1, nullptr, 0},
    {"GETDATE", "ss_getdate", 0, 0, R::Fixed, Dt, -1, nullptr, 0},
    {"CHARINDEX", "ss_charindex", 2, 3, R::Fixed, Int, -1, nullptr, 0},
    {"LEN", "ss_len", 1, 1, R::Fixed, Int, -1, nullptr, 0},
    {"CHAR", "ss_char", 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"DATALENGTH", "ss_datalength", 1, 1, R::Fixed, Int, -1, nullptr, 0},
    {"SUBSTRING", "ss_substring", 3, 3, R::Fixed, Txt, -1, nullptr, 0},
    {"LEFT", "ss_left", 2, 2, R::Fixed, Txt, -1, nullptr, 0},
    {"RIGHT", "ss_right", 2, 2, R::Fixed, Txt, -1, nullptr, 0},
    {"LTRIM", "ss_ltrim", 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"RTRIM", "ss_rtrim", 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"UPPER", "ss_upper", 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"LOWER", "ss_lower", 1, 1, R::Fixed, Txt, -1, nullptr, 0},
    {"REPLACE", "ss_replace", 3, 3, R::Fixed, Txt, -1, nullptr, 0},
    {"STR", "ss_str", 1, 3, R::Fixed, Txt, -1, nullptr, 0},
    {"ABS", "abs", 1, 1, R::FirstArgument, Oth, -1, nullptr, 0},
    {"ROUND", "ss_round", 2, 3, R::FirstArgument, Oth, -1, nullptr, 0},
    {"FLOOR", "ss_floor", 1, 1, R::FirstArgument, Oth, -1, nullptr, 0},
    {"CEILING", "ss_ceiling", 1, 1, R::FirstArgument, Oth, -1, nullptr, 0},
    {"DATEADD", "ss_dateadd", 3, 3, R::Fixed, Dt, 0, nullptr, 1u << 2},
    {"DATEDIFF", "ss_datediff", 3, 3, R::Fixed, Int, 0, nullptr, (1u << 1) | (1u << 2)},
    {"DATEPART", "ss_datepart", 2, 2, R::Fixed, Int, 0, nullptr, 1u << 1},
    {"YEAR", "ss_datepart", 1, 1, R::Fixed, Int, -1, "year", 1u},
    {"MONTH", "ss_datepart", 1, 1, R::Fixed, Int, -1, "month", 1u},
    {"DAY", "ss_datepart", 1, 1, R::Fixed, Int, -1, "day", 1u},
    {"DATENAME", "ss_datename", 2, 2, R::Fixed, Txt, 0, nullptr, 1u << 1},
    {"OBJECT_ID", "ss_object_id", 1, 2, R::Fixed, Int, -1, nullptr, 0},
    {"DB_NAME", "ss_db_name", 0, 0, R::Fixed, Txt, -1, nullptr, 0},
    {"COUNT", "count", 1, 1, R::Aggregate, Int, -1, nullptr, 0},
    {"SUM", "sum", 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"MIN", "min", 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"MAX", "max", 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"AVG", "avg", 1, 1, R::Aggregate, Oth, -1, nullptr, 0},
    {"SCOPE_IDENTITY", "last_insert_rowid", 0, 0, R::Fixed, Int, -1, nullptr, 0},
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
                                                  {QStringLiteral("ms"), QStringLiteral("millisecond")}};
    return parts.value(word.toLower());
}

} // namespace tsql
