#include "platform/tsql/PostgresTypes.h"

namespace tsql {

QString postgresTypeFunctions()
{
    return QString::fromUtf8(R"sql(
-- A text read as a uniqueidentifier: 8-4-4-4-12 hexadecimal digits,
-- braces and blanks around allowed, kept in capitals as SQL Server shows
-- it; anything else is SQL Server's 8169.
CREATE OR REPLACE FUNCTION ss_guid(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    g text COLLATE "C" := btrim(t, ' ');
BEGIN
    IF g ~ '^\{.*\}$' THEN g := substr(g, 2, length(g) - 2); END IF;
    IF g !~ '^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$' THEN
        RAISE EXCEPTION 'Conversion failed when converting from a character string to uniqueidentifier.' USING ERRCODE = 'ZS169';
    END IF;
    RETURN upper(g);
END $$;

-- NEWSEQUENTIALID(): a random GUID whose last twelve digits (the ones SQL
-- Server orders uniqueidentifiers by first) count up database-wide.
CREATE SEQUENCE IF NOT EXISTS ss_guid_sequence;
CREATE OR REPLACE FUNCTION ss_newsequentialid() RETURNS text
LANGUAGE sql VOLATILE AS $$
SELECT upper(left(CAST(gen_random_uuid() AS text), 24) || lpad(to_hex(nextval('ss_guid_sequence')), 12, '0')) $$;

-- rowversion: eight bytes, greater for every row written, database-wide.
CREATE SEQUENCE IF NOT EXISTS ss_rowversion_sequence;
CREATE OR REPLACE FUNCTION ss_rowversion() RETURNS bytea
LANGUAGE sql VOLATILE AS $$ SELECT int8send(nextval('ss_rowversion_sequence')) $$;

-- A datetime2(n) as text: the styles that show a fraction (21, 25, 121,
-- 126, 127) show its n digits (the seventh always 0 here); the others as a
-- datetime's.
CREATE OR REPLACE FUNCTION ss_datetext(d timestamp, style integer, n integer) RETURNS text
LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $$
SELECT CASE
    WHEN style IN (21, 25, 121) THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS')
    WHEN style IN (126, 127) THEN to_char(d, 'YYYY-MM-DD"T"HH24:MI:SS')
    ELSE ss_datetext(d, style) END
    || CASE WHEN style IN (21, 25, 121, 126, 127) AND n > 0
                 AND NOT (style IN (126, 127) AND extract(microseconds FROM d)::numeric % 1000000 = 0)
            THEN '.' || left(to_char(d, 'US') || '0', n) ELSE '' END $$;

-- money as CONVERT writes it: style 0 two places, 1 with a comma every
-- three digits, 2 and 126 four places.
CREATE OR REPLACE FUNCTION ss_money_text(v numeric, style integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE WHEN style = 1 THEN to_char(round(v, 2), 'FM999,999,999,999,990.00')
            WHEN style IN (2, 126) THEN CAST(round(v, 4) AS text)
            ELSE CAST(round(v, 2) AS text) END $$;

-- A text read as money: a currency sign before the digits and commas
-- between them are allowed, as SQL Server reads '$1,234.56'.
CREATE OR REPLACE FUNCTION ss_moneytext(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CAST(regexp_replace(replace(btrim(t) COLLATE "C", ',', ''), '^([+-]?)\s*[$€£¥]\s*', '\1') AS numeric) $$;

-- float as CONVERT writes it: style 0 six significant digits (scientific
-- below 1e-4 or from 1e6 on), 1 eight and 2 sixteen in scientific notation,
-- the exponent with three digits (1.2345678e+003).
CREATE OR REPLACE FUNCTION ss_float_text(v double precision, style integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    digits int := CASE WHEN style = 1 THEN 8 WHEN style = 2 THEN 16 ELSE 6 END;
    e int;
    m numeric;
    t text;
BEGIN
    IF style = 3 THEN
        RETURN ss_float_text17(v);
    END IF;
    IF v = 0 THEN
        RETURN CASE WHEN style IN (1, 2) THEN '0.' || repeat('0', digits - 1) || 'e+000' ELSE '0' END;
    END IF;
    e := floor(log(abs(v::numeric)));
    -- A power of ten below one is multiplied by, not divided by: numeric
    -- keeps too few places for 10^-20.
    m := round(CASE WHEN e >= 0 THEN v::numeric / power(10::numeric, e) ELSE v::numeric * power(10::numeric, -e) END,
               digits - 1);
    IF abs(m) >= 10 THEN
        e := e + 1;
        m := round(CASE WHEN e >= 0 THEN v::numeric / power(10::numeric, e) ELSE v::numeric * power(10::numeric, -e) END,
                   digits - 1);
    END IF;
    IF style IN (1, 2) OR e < -4 OR e >= digits THEN
        t := CAST(m AS text);
        IF style NOT IN (1, 2) THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
        RETURN t || 'e' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(CAST(abs(e) AS text), 3, '0');
    END IF;
    t := CAST(round(v::numeric, digits - 1 - e) AS text);
    IF strpos(t, '.') > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
    RETURN t;
END $$;

-- A text or a date as datetime2(n): PostgreSQL keeps microseconds, so the
-- fraction is rounded to min(n, 6) digits (242 when that passes 9999).
CREATE OR REPLACE FUNCTION ss_todatetime2(t text, n integer) RETURNS timestamp
LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $$
SELECT ss_daterange(date_trunc('second', d) + round(mod(extract(microseconds FROM d)::numeric, 1000000), least(n, 6) - 6)
       * interval '1 microsecond', 'varchar', 'datetime2')
FROM (SELECT ss_readdate(t, coalesce(nullif(lower(current_setting('zelto.dateformat', true)), ''), 'dmy'),
                         coalesce(current_setting('zelto.dateformat', true), '') <> '') AS d) AS r $$;
CREATE OR REPLACE FUNCTION ss_todatetime2(t timestamp, n integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT ss_daterange(date_trunc('second', t) + round(mod(extract(microseconds FROM t)::numeric, 1000000), least(n, 6) - 6)
       * interval '1 microsecond', 'datetime2', 'datetime2') $$;

-- datetimeoffset(n) as SQL Server writes it, 'YYYY-MM-DD hh:mm:ss.nnnnnnn
-- +hh:mm' (kept as that text: PostgreSQL's timestamptz forgets the offset),
-- the fraction of a date kept to the microsecond (a text's to the tick:
-- postgresTickFunctions()).
CREATE OR REPLACE FUNCTION ss_dtotext(d timestamp, n integer, minutes integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT to_char(d, 'YYYY-MM-DD HH24:MI:SS')
       || CASE WHEN n > 0 THEN '.' || left(to_char(d, 'US') || '0', n) ELSE '' END
       || ' ' || CASE WHEN minutes < 0 THEN '-' ELSE '+' END
       || lpad(CAST(abs(minutes) / 60 AS text), 2, '0') || ':' || lpad(CAST(abs(minutes) % 60 AS text), 2, '0') $$;

-- An offset '+hh:mm' / 'Z' (or minutes) in minutes; SQL Server's 9812 beyond +-14:00.
CREATE OR REPLACE FUNCTION ss_offset(o text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    m text[] := regexp_match(btrim(o) COLLATE "C", '^([+-])(\d{1,2}):(\d{1,2})$');
    r integer;
BEGIN
    IF upper(btrim(o)) = 'Z' THEN RETURN 0; END IF;
    IF m IS NULL THEN
        IF btrim(o) COLLATE "C" ~ '^[+-]?\d+$' THEN r := CAST(btrim(o) AS integer);
        ELSE RAISE EXCEPTION 'The timezone provided to builtin function todatetimeoffset is invalid.' USING ERRCODE = 'ZS812';
        END IF;
    ELSE
        r := (CASE WHEN m[1] = '-' THEN -1 ELSE 1 END) * (CAST(m[2] AS integer) * 60 + CAST(m[3] AS integer));
    END IF;
    IF abs(r) > 840 OR (m IS NOT NULL AND CAST(m[3] AS integer) > 59) THEN
        RAISE EXCEPTION 'The timezone provided to builtin function todatetimeoffset is invalid.' USING ERRCODE = 'ZS812';
    END IF;
    RETURN r;
END $$;

CREATE OR REPLACE FUNCTION ss_todto(t timestamp, n integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT ss_dtotext(ss_todatetime2(t, n), n, 0) $$;

CREATE OR REPLACE FUNCTION ss_todatetimeoffset(t timestamp, o text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT ss_dtotext(t, 7, ss_offset(o)) $$;
CREATE OR REPLACE FUNCTION ss_todatetimeoffset(t timestamp, o integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT ss_dtotext(t, 7, ss_offset(CAST(o AS text))) $$;

CREATE OR REPLACE FUNCTION ss_sysdatetimeoffset() RETURNS text
LANGUAGE sql STABLE AS $$
SELECT ss_dtotext(CAST(clock_timestamp() AS timestamp), 7,
                  CAST(extract(timezone FROM clock_timestamp()) / 60 AS integer)) $$;

)sql");
}

} // namespace tsql
