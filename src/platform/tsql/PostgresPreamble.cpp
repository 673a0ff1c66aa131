#include "platform/tsql/PostgresBinary.h"
#include "platform/tsql/PostgresDates.h"
#include "platform/tsql/PostgresTicks.h"
#include "platform/tsql/PostgresTypes.h"
#include "platform/tsql/PostgresValues.h"
#include "platform/tsql/Translator.h"

#include <QCryptographicHash>

// The collation, domains and functions the PostgreSQL form of a statement
// counts on: what PostgreSQL lacks of SQL Server, written once per database.
namespace tsql {
namespace {

const QString& preambleBody()
{
    static const QString text = QString::fromUtf8(R"sql(
-- A backslash in a text literal is an ordinary character, as on SQL Server:
-- no value can leave its quotes through one.
DO $$ BEGIN
    EXECUTE format('ALTER DATABASE %I SET standard_conforming_strings = on', current_database());
END $$;
SET standard_conforming_strings = on;

-- Texts compare blind to case, accents significant.
DO $$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'ss_ci') THEN
        CREATE COLLATION ss_ci (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
    END IF;
END $$;

-- A number written into a tinyint or smallint: beyond the type's range it
-- fails as on SQL Server (220, raised here as SQLSTATE ZS220); a fraction is cut.
CREATE OR REPLACE FUNCTION ss_fit_smallint(v numeric, type text) RETURNS smallint
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    lowest int := -32768;
    highest int := 32767;
BEGIN
    IF v IS NULL THEN RETURN NULL; END IF;
    IF type = 'tinyint' THEN lowest := 0; highest := 255; END IF;
    IF trunc(v) < lowest OR trunc(v) > highest THEN
        RAISE EXCEPTION 'Arithmetic overflow error for data type %, value = %.', type, trunc(v) USING ERRCODE = 'ZS220';
    END IF;
    RETURN trunc(v);
END $$;

-- SQL Server's types the program tells apart by name.
DO $$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'ss_bit') THEN
        CREATE DOMAIN ss_bit AS smallint CHECK (VALUE IN (0, 1));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'ss_tinyint') THEN
        CREATE DOMAIN ss_tinyint AS smallint CHECK (ss_fit_smallint(VALUE, 'tinyint') = VALUE);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'ss_money') THEN
        CREATE DOMAIN ss_money AS numeric(19,4);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'ss_smallmoney') THEN
        CREATE DOMAIN ss_smallmoney AS numeric(10,4);
    END IF;
END $$;

-- A recursive common table that went beyond its MAXRECURSION (530). Not
-- immutable: it is called only where that level is reached.
CREATE OR REPLACE FUNCTION ss_recursion(recursion_limit integer, level integer) RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION 'The statement terminated. The maximum recursion % has been exhausted before statement completion.',
        recursion_limit USING ERRCODE = 'ZS530';
END $$;

-- CREATE OR ALTER VIEW that changes a view's columns: SQL Server keeps the
-- views that read it, PostgreSQL drops none of them with it. Those views
-- (and the views that read them) are dropped and made again from their
-- definitions around the new one, each after what it reads, all in this one
-- statement: should any fail (it reads a column the new one lacks), all
-- stays as it was.
CREATE OR REPLACE PROCEDURE ss_replace_view(target text, definition text)
LANGUAGE plpgsql AS $$
DECLARE
    view_oid oid := to_regclass(target);
    r record;
    names text[] := '{}';
    defs text[] := '{}';
    notes text[] := '{}';
    note text;
BEGIN
    FOR r IN
        WITH RECURSIVE readers(oid, depth) AS (
            SELECT DISTINCT w.ev_class, 1 FROM pg_depend d JOIN pg_rewrite w ON w.oid = d.objid
            WHERE d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass
              AND d.refobjid = view_oid AND w.ev_class <> view_oid
            UNION ALL
            SELECT w.ev_class, readers.depth + 1 FROM readers
            JOIN pg_depend d ON d.refobjid = readers.oid AND d.classid = 'pg_rewrite'::regclass
                AND d.refclassid = 'pg_class'::regclass
            JOIN pg_rewrite w ON w.oid = d.objid AND w.ev_class <> readers.oid
        )
        SELECT format('%I.%I', n.nspname, c.relname) AS name, pg_get_viewdef(c.oid) AS def,
            -- its comments (the declared types of its columns), made again with it
            (SELECT coalesce(array_agg(CASE WHEN d.objsubid = 0
                        THEN format('COMMENT ON VIEW %I.%I IS %L', n.nspname, c.relname, d.description)
                        ELSE format('COMMENT ON COLUMN %I.%I.%I IS %L', n.nspname, c.relname, a.attname,
                                    d.description) END), '{}')
             FROM pg_description d LEFT JOIN pg_attribute a ON a.attrelid = d.objoid AND a.attnum = d.objsubid
             WHERE d.objoid = c.oid AND d.classoid = 'pg_class'::regclass) AS comments
        FROM readers JOIN pg_class c ON c.oid = readers.oid JOIN pg_namespace n ON n.oid = c.relnamespace
        WHERE c.relkind = 'v'
        GROUP BY c.oid, n.nspname, c.relname ORDER BY max(readers.depth), c.oid
    LOOP
        names := names || r.name;
        defs := defs || r.def;
        notes := notes || array_to_string(r.comments, chr(1));
    END LOOP;
    EXECUTE format('DROP VIEW %s CASCADE', view_oid::regclass);
    EXECUTE definition;
    FOR i IN 1 .. coalesce(array_length(names, 1), 0) LOOP
        BEGIN
            EXECUTE format('CREATE VIEW %s AS %s', names[i], defs[i]);
            FOREACH note IN ARRAY coalesce(string_to_array(nullif(notes[i], ''), chr(1)), '{}') LOOP
                EXECUTE note;
            END LOOP;
        EXCEPTION WHEN undefined_column THEN
            RAISE EXCEPTION USING ERRCODE = '42703', MESSAGE = format('column "%s" does not exist: the view %s reads it',
                substring(SQLERRM from 'column (?:\S*[.])?"?([^"\s]+)"? does not exist'), names[i]);
        END;
    END LOOP;
END $$;

-- The limit of a view's recursive table: the MAXRECURSION of the statement
-- that reads it, set by the connection around that statement, else the
-- default the view was made with.
CREATE OR REPLACE FUNCTION ss_maxrecursion(default_limit integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(CAST(nullif(current_setting('zelto.maxrecursion', true), '') AS integer), default_limit)
$$;

-- DATEFROMPARTS: NULL for a NULL part, 289 for parts that make no date
-- (stable, not immutable: never run ahead for a branch not taken).
CREATE OR REPLACE FUNCTION ss_date_parts(y integer, m integer, d integer) RETURNS date
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    IF y IS NULL OR m IS NULL OR d IS NULL THEN RETURN NULL; END IF;
    IF y < 1 OR y > 9999 OR m < 1 OR m > 12 OR d < 1
       OR d > extract(day FROM (make_date(y, m, 1) + interval '1 month' - interval '1 day')) THEN
        RAISE EXCEPTION 'Cannot construct data type date, some of the arguments have values which are not valid.'
            USING ERRCODE = 'ZS289';
    END IF;
    RETURN make_date(y, m, d);
END $$;

-- The result of tinyint arithmetic keeps the type's range (8115 beyond it).
CREATE OR REPLACE FUNCTION ss_tinyint_result(v integer) RETURNS smallint
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF v < 0 OR v > 255 THEN
        RAISE EXCEPTION 'Arithmetic overflow error converting expression to data type tinyint.' USING ERRCODE = '22003';
    END IF;
    RETURN v;
END $$;

-- A binary(n) / varbinary(n) value fits in its n bytes (8152 beyond them).
CREATE OR REPLACE FUNCTION ss_fit_bytes(v bytea, n integer) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF v IS NOT NULL AND length(v) > n THEN
        RAISE EXCEPTION 'String or binary data would be truncated.' USING ERRCODE = '22001';
    END IF;
    RETURN true;
END $$;

-- money and smallmoney keep SQL Server's ranges (8115 beyond them); a
-- database made before the check keeps its rows as they are.
-- An integer as a text of n characters: '*' in a char or varchar too short
-- for it, an overflow in an nchar or nvarchar.
CREATE OR REPLACE FUNCTION ss_int_text(v bigint, n integer, type text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF length(v::text) <= n THEN RETURN v::text; END IF;
    IF type IN ('nchar', 'nvarchar') THEN
        RAISE EXCEPTION 'Arithmetic overflow error converting expression to data type %.', type USING ERRCODE = '22003';
    END IF;
    RETURN '*';
END $$;
-- A number's text in a text of n characters: too long is an overflow
-- (a decimal's names numeric, money's and float's the expression).
CREATE OR REPLACE FUNCTION ss_num_text(t text, n integer, type text, source text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF length(t) > n THEN
        RAISE EXCEPTION 'Arithmetic overflow error converting % to data type %.', source, type USING ERRCODE = '22003';
    END IF;
    RETURN t;
END $$;
CREATE OR REPLACE FUNCTION ss_fit_money(v numeric, type text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF v IS NULL THEN RETURN true; END IF;
    IF (type = 'money' AND (v < -922337203685477.5808 OR v > 922337203685477.5807))
       OR (type = 'smallmoney' AND (v < -214748.3648 OR v > 214748.3647)) THEN
        RAISE EXCEPTION 'Arithmetic overflow error converting expression to data type %.', type USING ERRCODE = '22003';
    END IF;
    RETURN true;
END $$;
DO $$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ss_money_range') THEN
        ALTER DOMAIN ss_money ADD CONSTRAINT ss_money_range CHECK (ss_fit_money(VALUE, 'money')) NOT VALID;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ss_smallmoney_range') THEN
        ALTER DOMAIN ss_smallmoney ADD CONSTRAINT ss_smallmoney_range CHECK (ss_fit_money(VALUE, 'smallmoney')) NOT VALID;
    END IF;
END $$;

)sql") + postgresDateReading()
        + QString::fromUtf8(R"sql(
CREATE OR REPLACE FUNCTION ss_todate(t timestamp) RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT t::timestamp(3) $$;
CREATE OR REPLACE FUNCTION ss_todate(t date) RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT t::timestamp(3) $$;
-- A number counts days from 1900-01-01.
CREATE OR REPLACE FUNCTION ss_todate(n numeric) RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT (timestamp '1900-01-01' + n * interval '1 day')::timestamp(3) $$;

-- A date as text in CONVERT's styles. Neither STRICT nor IMMUTABLE (to_char
-- is STABLE): so PostgreSQL inlines it, and a constant style leaves just
-- the one to_char in the statement instead of a function call per row.
-- A style no date text has: SQL Server's 281.
CREATE OR REPLACE FUNCTION ss_nodatestyle(style int) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
BEGIN
    RAISE EXCEPTION '% is not a valid style number when converting from datetime to a character string.', style
        USING ERRCODE = 'ZS281';
END $f$;
CREATE OR REPLACE FUNCTION ss_datetext(d timestamp, style int) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT CASE WHEN style IS NULL THEN NULL ELSE CASE style
    WHEN 1 THEN to_char(d, 'MM/DD/YY')       WHEN 101 THEN to_char(d, 'MM/DD/YYYY')
    WHEN 2 THEN to_char(d, 'YY.MM.DD')       WHEN 102 THEN to_char(d, 'YYYY.MM.DD')
    WHEN 3 THEN to_char(d, 'DD/MM/YY')       WHEN 103 THEN to_char(d, 'DD/MM/YYYY')
    WHEN 4 THEN to_char(d, 'DD.MM.YY')       WHEN 104 THEN to_char(d, 'DD.MM.YYYY')
    WHEN 5 THEN to_char(d, 'DD-MM-YY')       WHEN 105 THEN to_char(d, 'DD-MM-YYYY')
    WHEN 6 THEN to_char(d, 'DD Mon YY')      WHEN 106 THEN to_char(d, 'DD Mon YYYY')
    WHEN 7 THEN to_char(d, 'Mon DD, YY')     WHEN 107 THEN to_char(d, 'Mon DD, YYYY')
    WHEN 8 THEN to_char(d, 'HH24:MI:SS')     WHEN 108 THEN to_char(d, 'HH24:MI:SS')
    WHEN 24 THEN to_char(d, 'HH24:MI:SS')
    WHEN 10 THEN to_char(d, 'MM-DD-YY')      WHEN 110 THEN to_char(d, 'MM-DD-YYYY')
    WHEN 11 THEN to_char(d, 'YY/MM/DD')      WHEN 111 THEN to_char(d, 'YYYY/MM/DD')
    WHEN 12 THEN to_char(d, 'YYMMDD')        WHEN 112 THEN to_char(d, 'YYYYMMDD')
    WHEN 14 THEN to_char(d, 'HH24:MI:SS:MS') WHEN 114 THEN to_char(d, 'HH24:MI:SS:MS')
    WHEN 20 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS')    WHEN 120 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS')
    WHEN 21 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS.MS') WHEN 121 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS.MS')
    WHEN 25 THEN to_char(d, 'YYYY-MM-DD HH24:MI:SS.MS')
    WHEN 23 THEN to_char(d, 'YYYY-MM-DD')
    -- 126 and 127: no fraction when the milliseconds are 0
    WHEN 126 THEN to_char(d, 'YYYY-MM-DD"T"HH24:MI:SS')
                  || CASE WHEN date_trunc('second', d) = d THEN '' ELSE to_char(d, '.MS') END
    WHEN 127 THEN to_char(d, 'YYYY-MM-DD"T"HH24:MI:SS')
                  || CASE WHEN date_trunc('second', d) = d THEN '' ELSE to_char(d, '.MS') END
    WHEN 13 THEN to_char(d, 'DD Mon YYYY HH24:MI:SS:MS') WHEN 113 THEN to_char(d, 'DD Mon YYYY HH24:MI:SS:MS')
    -- 0 and 100: "Dec 31 2026 10:30AM", day and hour padded with a blank;
    -- 9 and 109 with the seconds and milliseconds: "Dec 31 2026 10:30:05:120AM"
    WHEN 0 THEN to_char(d, 'Mon ') || lpad(to_char(d, 'FMDD'), 2) || to_char(d, ' YYYY ')
                || lpad(to_char(d, 'FMHH12'), 2) || to_char(d, ':MIAM')
    WHEN 100 THEN to_char(d, 'Mon ') || lpad(to_char(d, 'FMDD'), 2) || to_char(d, ' YYYY ')
                  || lpad(to_char(d, 'FMHH12'), 2) || to_char(d, ':MIAM')
    WHEN 9 THEN to_char(d, 'Mon ') || lpad(to_char(d, 'FMDD'), 2) || to_char(d, ' YYYY ')
                || lpad(to_char(d, 'FMHH12'), 2) || to_char(d, ':MI:SS:MSAM')
    WHEN 109 THEN to_char(d, 'Mon ') || lpad(to_char(d, 'FMDD'), 2) || to_char(d, ' YYYY ')
                  || lpad(to_char(d, 'FMHH12'), 2) || to_char(d, ':MI:SS:MSAM')
    -- 22: "12/31/26 10:30:05 AM"
    WHEN 22 THEN to_char(d, 'MM/DD/YY ') || lpad(to_char(d, 'FMHH12'), 2) || to_char(d, ':MI:SS AM')
    ELSE ss_nodatestyle(style)
END END $$;

-- LEN: characters without the trailing blanks.
-- A text's UTF-16 code units, as SQL Server counts an nvarchar: a character beyond the first plane is two.
CREATE OR REPLACE FUNCTION ss_len16(t text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN octet_length(t) = length(t) THEN length(t)
            ELSE length(t) + length(regexp_replace(t COLLATE "C", '[^\U00010000-\U0010FFFF]', '', 'g')) END $$;
CREATE OR REPLACE FUNCTION ss_len(t text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_len16(rtrim(t, ' ')) $$;

-- CHARINDEX and REPLACE find texts blind to case, as the texts compare.
CREATE OR REPLACE FUNCTION ss_charindex(f text, t text, start integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN f = '' THEN 0
            ELSE coalesce(nullif(strpos(lower(substr(t COLLATE "und-x-icu", greatest(start, 1))),
                                        lower(f COLLATE "und-x-icu")), 0) + greatest(start, 1) - 1, 0) END $$;
CREATE OR REPLACE FUNCTION ss_replace(t text, f text, r text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN f = '' THEN t
            ELSE regexp_replace(t COLLATE "und-x-icu",
                                regexp_replace(f COLLATE "und-x-icu", '([^[:alnum:][:space:]])', '\\\1', 'g'),
                                replace(r COLLATE "und-x-icu", '\', '\\'), 'gi') END $$;

-- TRY_CAST, TRY_CONVERT and ISDATE: 1 when the conversion (its SQL over $1)
-- gives v's value, 0 when v does not convert; any other failure stands.
CREATE OR REPLACE FUNCTION ss_convertible(v anyelement, conversion text) RETURNS integer
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    IF v IS NULL THEN
        RETURN 0;
    END IF;
    EXECUTE 'SELECT ' || conversion USING v;
    RETURN 1;
EXCEPTION WHEN data_exception OR SQLSTATE 'ZS242' OR SQLSTATE 'ZS220' OR SQLSTATE 'ZS114' THEN
    RETURN 0;
END $$;

-- The value as it is, in PL/pgSQL: a conversion of it is not made while the
-- statement is planned (TRY_CAST converts only a value it knows converts).
CREATE OR REPLACE FUNCTION ss_unfolded(v anyelement) RETURNS anyelement
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RETURN v;
END $$;

-- IDENT_CURRENT: the last identity value made for the table (object id) in
-- any session, its sequence's start before any; NULL without an identity.
CREATE OR REPLACE FUNCTION ss_ident_current(id integer) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    seq text;
    v numeric;
BEGIN
    SELECT pg_get_serial_sequence(c.oid::regclass::text, a.attname) INTO seq
    FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
    WHERE (c.oid::bigint & 2147483647)::integer = id AND c.relkind IN ('r', 'p')
      AND pg_get_serial_sequence(c.oid::regclass::text, a.attname) IS NOT NULL
    LIMIT 1;
    IF seq IS NULL THEN
        RETURN NULL;
    END IF;
    -- A counter set back (setval(..., false)) stands one step before its next value.
    EXECUTE format('SELECT CASE WHEN q.is_called OR q.last_value = s.seqstart THEN q.last_value '
                   'ELSE q.last_value - s.seqincrement END FROM %s q, pg_sequence s WHERE s.seqrelid = %L::regclass',
                   seq, seq) INTO v;
    RETURN v;
END $$;

-- STUFF(text, start, length, insert): NULL for a start outside the text or a
-- negative length; a NULL insert deletes without inserting.
CREATE OR REPLACE FUNCTION ss_stuff(t text, start integer, n integer, ins text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN start < 1 OR start > length(t) OR n < 0 THEN NULL
            ELSE left(t, start - 1) || coalesce(ins, '') || substr(t, start + n) END $$;

-- STR(number[, length[, decimals]]): right-aligned, "*" when it does not fit.
CREATE OR REPLACE FUNCTION ss_str(x double precision, l integer DEFAULT 10, places integer DEFAULT 0) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN length(v) > l THEN repeat('*', l) ELSE lpad(v, l) END
FROM (SELECT round(x::numeric, least(greatest(places, 0), 16))::text AS v) s $$;

-- FORMAT's digits of a number (en-US): times 10^shift, rounded half away
-- from zero to maxd decimals, trailing zeros dropped down to mind, the
-- integer part padded to minint digits and grouped by thousands when grp
-- is 1; '-' before a number not zero once rounded.
CREATE OR REPLACE FUNCTION ss_format_number(v numeric, mind integer, maxd integer, grp integer, minint integer,
                                            shift integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    r numeric := round(v * power(10::numeric, shift), maxd);
    ip text;
    fp text;
BEGIN
    IF r IS NULL THEN RETURN NULL; END IF;
    ip := ltrim(split_part(abs(r)::text, '.', 1), '0');
    fp := split_part(abs(r)::text, '.', 2);
    IF length(ip) < minint THEN ip := lpad(ip, minint, '0'); END IF;
    WHILE length(fp) > mind AND right(fp, 1) = '0' LOOP fp := left(fp, -1); END LOOP;
    IF grp <> 0 THEN ip := reverse(regexp_replace(reverse(ip), '(\d{3})(?=\d)', '\1,', 'g')); END IF;
    RETURN CASE WHEN r < 0 THEN '-' ELSE '' END || ip || CASE WHEN fp = '' THEN '' ELSE '.' || fp END;
END $$;
CREATE OR REPLACE FUNCTION ss_format_number(v double precision, mind integer, maxd integer, grp integer,
                                            minint integer, shift integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_format_number(v::numeric, mind, maxd, grp, minint, shift) $$;

-- ROUND(x, n[, cut]): a cut when the third argument is not 0.
CREATE OR REPLACE FUNCTION ss_round(x numeric, n integer, cut integer DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN cut <> 0 THEN trunc(x, n) ELSE round(x, n) END $$;
CREATE OR REPLACE FUNCTION ss_round(x double precision, n integer, cut integer DEFAULT 0) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_round(x::numeric, n, cut)::double precision $$;
CREATE OR REPLACE FUNCTION ss_round(x integer, n integer, cut integer DEFAULT 0) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_round(x::numeric, n, cut)::integer $$;

-- DATEADD, DATEDIFF (boundaries crossed) and DATEPART with SQL Server's
-- week (Sunday first, the week of 1 January is week 1).
CREATE OR REPLACE FUNCTION ss_dateadd(part text, n numeric, d timestamp) RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT (CASE part
    WHEN 'year' THEN d + make_interval(years => trunc(n)::int)
    WHEN 'quarter' THEN d + make_interval(months => 3 * trunc(n)::int)
    WHEN 'month' THEN d + make_interval(months => trunc(n)::int)
    WHEN 'week' THEN d + make_interval(days => 7 * trunc(n)::int)
    WHEN 'hour' THEN d + trunc(n) * interval '1 hour'
    WHEN 'minute' THEN d + trunc(n) * interval '1 minute'
    WHEN 'second' THEN d + trunc(n) * interval '1 second'
    WHEN 'millisecond' THEN d + trunc(n) * interval '1 millisecond'
    WHEN 'microsecond' THEN d + trunc(n) * interval '1 microsecond'
    WHEN 'nanosecond' THEN d + round(trunc(n) / 1000) * interval '1 microsecond'
    ELSE d + make_interval(days => trunc(n)::int) END)::timestamp(3) $$;

-- DATEADD's result within its type's range: date from year 1, datetime from
-- 1753, smalldatetime 1900-01-01 to 2079-06-06 23:59, none beyond 9999 (517);
-- a datetime's sum is rounded to its 1/300 s first.
CREATE OR REPLACE FUNCTION ss_dateadd_range(d timestamp, type text) RETURNS timestamp(3)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF type = 'datetime' THEN
        d := ss_dtround(d);
    END IF;
    IF d >= timestamp '10000-01-01' OR d < timestamp '0001-01-01'
       OR (type = 'datetime' AND d < timestamp '1753-01-01')
       OR (type = 'smalldatetime' AND (d < timestamp '1900-01-01' OR d >= timestamp '2079-06-07')) THEN
        RAISE EXCEPTION 'Adding a value to a ''%'' column caused an overflow.', type USING ERRCODE = 'ZS517';
    END IF;
    RETURN d;
END $$;

-- A value made a smalldatetime, within 1900-01-01 .. 2079-06-06 23:59:
-- beyond it 242 naming the type it came from, 8115 from a number.
CREATE OR REPLACE FUNCTION ss_smalldatetime(d timestamp, source text) RETURNS timestamp(3)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF d < timestamp '1900-01-01' OR d >= timestamp '2079-06-07' THEN
        IF source = 'number' THEN
            RAISE EXCEPTION 'Arithmetic overflow error converting expression to data type smalldatetime.' USING ERRCODE = '22003';
        END IF;
        RAISE EXCEPTION 'The conversion of a % data type to a smalldatetime data type resulted in an out-of-range value.', source USING ERRCODE = 'ZS242';
    END IF;
    RETURN d;
END $$;

-- The boundaries of a date part crossed from a to b, as a number: DATEDIFF
-- counts them in an int, DATEDIFF_BIG in a bigint.
CREATE OR REPLACE FUNCTION ss_datediff_count(part text, a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE part
    WHEN 'year' THEN extract(year FROM b) - extract(year FROM a)
    WHEN 'quarter' THEN (extract(year FROM b) * 4 + extract(quarter FROM b)) - (extract(year FROM a) * 4 + extract(quarter FROM a))
    WHEN 'month' THEN (extract(year FROM b) * 12 + extract(month FROM b)) - (extract(year FROM a) * 12 + extract(month FROM a))
    WHEN 'week' THEN floor((b::date - date '1900-01-07') / 7.0) - floor((a::date - date '1900-01-07') / 7.0)
    WHEN 'hour' THEN floor(extract(epoch FROM date_trunc('hour', b)) / 3600) - floor(extract(epoch FROM date_trunc('hour', a)) / 3600)
    WHEN 'minute' THEN floor(extract(epoch FROM date_trunc('minute', b)) / 60) - floor(extract(epoch FROM date_trunc('minute', a)) / 60)
    WHEN 'second' THEN floor(extract(epoch FROM date_trunc('second', b))) - floor(extract(epoch FROM date_trunc('second', a)))
    WHEN 'millisecond' THEN round((extract(epoch FROM b) - extract(epoch FROM a)) * 1000)
    WHEN 'microsecond' THEN round((extract(epoch FROM b) - extract(epoch FROM a)) * 1000000)
    WHEN 'nanosecond' THEN round((extract(epoch FROM b) - extract(epoch FROM a)) * 1000000000)
    ELSE b::date - a::date END $$;

CREATE OR REPLACE FUNCTION ss_datediff(part text, a timestamp, b timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_datediff_count(part, a, b)::integer $$;

CREATE OR REPLACE FUNCTION ss_datepart(part text, d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT (CASE part
    WHEN 'year' THEN extract(year FROM d)
    WHEN 'quarter' THEN extract(quarter FROM d)
    WHEN 'month' THEN extract(month FROM d)
    WHEN 'dayofyear' THEN extract(doy FROM d)
    WHEN 'week' THEN (extract(doy FROM d)::int + extract(dow FROM date_trunc('year', d))::int - 1) / 7 + 1
    WHEN 'weekday' THEN extract(dow FROM d) + 1
    WHEN 'iso_week' THEN extract(week FROM d)
    WHEN 'hour' THEN extract(hour FROM d)
    WHEN 'minute' THEN extract(minute FROM d)
    WHEN 'second' THEN floor(extract(second FROM d))
    WHEN 'millisecond' THEN floor(extract(milliseconds FROM d)) - floor(extract(second FROM d)) * 1000
    WHEN 'microsecond' THEN mod(extract(microseconds FROM d), 1000000)
    WHEN 'nanosecond' THEN mod(extract(microseconds FROM d), 1000000) * 1000
    ELSE extract(day FROM d) END)::integer $$;

-- A text read as a bit: 'true'/'false' or a number, any number but 0 is 1.
CREATE OR REPLACE FUNCTION ss_tobit(t text) RETURNS smallint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE lower(btrim(t)) WHEN 'true' THEN 1 WHEN 'false' THEN 0
            ELSE CASE WHEN btrim(t)::numeric <> 0 THEN 1 ELSE 0 END END::smallint $$;

-- @@IDENTITY: the last identity value this session made, NULL before any.
CREATE OR REPLACE FUNCTION ss_identity() RETURNS bigint
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RETURN lastval();
EXCEPTION WHEN object_not_in_prerequisite_state THEN
    RETURN NULL;
END $$;

-- The server procedures the balances report calls, with the embedded
-- engine's results (src/platform/sqlite/ServerProcedures.cpp); each gives
-- the rows it added. Called with their arguments as texts; the parameters
-- carry SQL Server's names (without the @), which a call with too few
-- arguments reports. An argument written "'x'" (a quoted text inside a
-- double-quoted name, as the report passes its dates) comes with its
-- apostrophes, which are not part of the value.
CREATE OR REPLACE FUNCTION ss_procarg(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT CASE WHEN length(btrim(t)) >= 2 AND left(btrim(t), 1) = '''' AND right(btrim(t), 1) = ''''
            THEN replace(substr(btrim(t), 2, length(btrim(t)) - 2), '''''', '''')
            ELSE btrim(t) END $$;
DROP FUNCTION IF EXISTS "VMInsertaDetalleCobranzas"(text);
CREATE FUNCTION "VMInsertaDetalleCobranzas"("Usuario" text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    added integer;
    usuario text := ss_procarg("Usuario");
BEGIN
    -- under each document line of the user, one row per collection applied to it
    INSERT INTO "AUX_MAYORES" ("USUARIO", "CUENTA", "FECHA", "TC", "SUCURSAL", "NUMERO", "LETRA", "SALDO_PARCIAL", "DETALLE")
    SELECT usuario, a."CUENTA",
           (SELECT min(m."FECHA") FROM "MV_ASIENTOS" m WHERE m."CUENTA" = a."CUENTA" AND m."TC" = a."TC"
               AND m."SUCURSAL" = a."SUCURSAL" AND m."NUMERO" = a."NUMERO" AND m."LETRA" = a."Letra"),
           a."TC", a."SUCURSAL", a."NUMERO", a."Letra", 0,
           substr('Aplicado a ' || x."TC" || ' ' || coalesce(x."SUCURSAL", '') || '-' || coalesce(x."NUMERO", '') || ' '
                  || coalesce(x."LETRA", '') || ': ' || to_char(a."IMPORTE", 'FM999999999999990.00'), 1, 100)
    FROM "AUX_MAYORES" x
    JOIN "MV_APLICACION" a ON a."CUENTA" = x."CUENTA" AND a."TCO_ORIGEN" = x."TC" AND a."SUCURSAL_ORIGEN" = x."SUCURSAL"
        AND a."NUMERO_ORIGEN" = x."NUMERO" AND a."LETRA_ORIGEN" = x."LETRA"
    WHERE x."USUARIO" = usuario AND x."IMPORTE-DEBE" > 0
    ORDER BY x."ID", a."ID";
    GET DIAGNOSTICS added = ROW_COUNT;
    RETURN added;
END $$;
-- the pending delivery notes are read from MV_REMITOS directly: these check
-- their arguments (241, 245 as on SQL Server) and add no row
DROP FUNCTION IF EXISTS "VMInsertaRemitosSF"(text, text, text, text);
CREATE FUNCTION "VMInsertaRemitosSF"("Desde" text, "Hasta" text, "Usuario" text, "Circuito" text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    BEGIN
        PERFORM ss_todate(ss_procarg("Desde")), ss_todate(ss_procarg("Hasta"));
    EXCEPTION WHEN SQLSTATE 'ZS242' THEN -- a parameter that is no date, whatever the reason
        RAISE EXCEPTION 'Conversion failed when converting date and/or time from character string.' USING ERRCODE = '22007';
    END;
    PERFORM CAST(ss_procarg("Circuito") AS integer);
    RETURN 0;
END $$;
DROP FUNCTION IF EXISTS "VMInsertaDetalleArticulos"(text, text);
CREATE FUNCTION "VMInsertaDetalleArticulos"("Usuario" text, "Circuito" text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM CAST(ss_procarg("Circuito") AS integer);
    RETURN 0;
END $$;
)sql") + postgresNamesPreamble()
        + postgresTypeFunctions() + postgresTickFunctions() + postgresBinaryFunctions() + postgresCatalogFunctions()
        + postgresValueFunctions();
    return text;
}

} // namespace

QString postgresPreambleMark()
{
    // Named after what the preamble holds, so a database made by an earlier
    // build lacks the mark of this one.
    static const QString mark
        = QStringLiteral("ss_preamble_")
        + QString::fromLatin1(
              QCryptographicHash::hash(preambleBody().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    return mark;
}

QString postgresPreamble()
{
    // The mark is written last: a database that has it holds all that comes before.
    return preambleBody()
        + QStringLiteral("\nCREATE OR REPLACE FUNCTION %1() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 1';\n")
              .arg(postgresPreambleMark());
}

} // namespace tsql
