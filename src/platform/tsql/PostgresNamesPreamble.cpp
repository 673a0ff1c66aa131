#include "platform/tsql/DateNames.h"
#include "platform/tsql/Names.h"
#include "platform/tsql/Translator.h"

#include <QStringList>

// DATENAME, OBJECT_ID and what they read, as functions of the database.
namespace tsql {

namespace {

QString textArray(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << sqlQuote(n);
    return QStringLiteral("ARRAY[") + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString postgresNamesPreamble()
{
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << monthName(m);
    QStringList weekdays;
    for (int d = 1; d <= 7; ++d)
        weekdays << weekdayName(d);
    return QStringLiteral(R"sql(
-- DATENAME: months and weekdays by name, any other part in digits.
CREATE OR REPLACE FUNCTION ss_datename(part text, d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE part
    WHEN 'month' THEN (%1)[extract(month FROM d)::int]
    WHEN 'weekday' THEN (%2)[extract(dow FROM d)::int + 1]
    ELSE ss_datepart(part, d)::text END $$;

-- OBJECT_ID('[dbo].[name]' [, type]): the number of a table (type U) or a
-- view (V) this session sees, NULL when there is none of that name.
CREATE OR REPLACE FUNCTION ss_object_id(name text, kind text DEFAULT NULL) RETURNS integer
LANGUAGE sql STABLE AS $$
SELECT (c.oid::bigint & 2147483647)::integer FROM pg_class c
WHERE lower(c.relname) = lower(btrim(regexp_replace(btrim(name), '^.*[.]', ''), '[]"'))
  AND pg_table_is_visible(c.oid)
  AND c.relkind::text = ANY (CASE upper(btrim(coalesce(kind, '')))
                                 WHEN '' THEN ARRAY['r', 'p', 'v']
                                 WHEN 'U' THEN ARRAY['r', 'p']
                                 WHEN 'V' THEN ARRAY['v']
                                 ELSE ARRAY[]::text[] END)
LIMIT 1 $$;
)sql")
        .arg(textArray(months), textArray(weekdays));
}

} // namespace tsql
