#include "platform/tsql/PostgresValues.h"

namespace tsql {

QString postgresValueFunctions()
{
    return QString::fromUtf8(R"sql(
-- float in CONVERT's style 3: seventeen significant digits, as C's %.17g
-- (to_char's EEEE rounds the double itself), the exponent with three digits.
CREATE OR REPLACE FUNCTION ss_float_text17(v double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    t text := btrim(to_char(v, '9.9999999999999999EEEE'));
    m numeric := CAST(split_part(t, 'e', 1) AS numeric);
    e int := CAST(split_part(t, 'e', 2) AS int);
BEGIN
    IF e < -4 OR e >= 17 THEN
        RETURN rtrim(rtrim(CAST(m AS text), '0'), '.') || 'e' || CASE WHEN e < 0 THEN '-' ELSE '+' END
            || lpad(CAST(abs(e) AS text), 3, '0');
    END IF;
    t := CAST(m * power(10::numeric, e) AS text);
    IF strpos(t, '.') > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
    RETURN t;
END $$;

-- A datetime as the datetime2(7) it is exactly: its 1/300 s steps to the
-- tick (.333 is .3333333, .007 is .0066667).
CREATE OR REPLACE FUNCTION ss_dt300(d timestamp) RETURNS ss_datetime2
LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $$
SELECT ss_dt7(date_trunc('second', d),
              CAST(round(round(mod(extract(microseconds FROM d), 1000000) / 1000 * 0.3) * 100000 / 3.0) AS bigint)) $$;

-- A decimal(p, s) as bytes: p, s, the sign (1 for positive), then its
-- units little-endian in 4, 8, 12 or 16 bytes as p asks (the file's
-- ss_decbin); cut or padded with zeros on the left to n bytes.
CREATE OR REPLACE FUNCTION ss_decbin(x numeric, p integer, s integer, n integer, fixed integer) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    m numeric := abs(round(x, s)) * power(10::numeric, s);
    w int := CASE WHEN p <= 9 THEN 4 WHEN p <= 19 THEN 8 WHEN p <= 28 THEN 12 ELSE 16 END;
    b bytea := decode(lpad(to_hex(p), 2, '0') || lpad(to_hex(s), 2, '0') || CASE WHEN x < 0 THEN '00' ELSE '01' END, 'hex');
BEGIN
    FOR i IN 1..w LOOP
        b := b || decode(lpad(to_hex(CAST(mod(m, 256) AS integer)), 2, '0'), 'hex');
        m := div(m, 256);
    END LOOP;
    IF n >= 0 AND length(b) > n THEN
        b := substr(b, length(b) - n + 1);
    ELSIF fixed = 1 AND n > length(b) THEN
        b := decode(repeat('00', n - length(b)), 'hex') || b;
    END IF;
    RETURN b;
END $$;
-- The decimal those bytes hold; 8114 for bytes of no decimal.
CREATE OR REPLACE FUNCTION ss_bindec(b bytea) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    p int := CASE WHEN length(b) > 0 THEN get_byte(b, 0) ELSE 0 END;
    s int := CASE WHEN length(b) > 1 THEN get_byte(b, 1) ELSE 0 END;
    w int := CASE WHEN p <= 9 THEN 4 WHEN p <= 19 THEN 8 WHEN p <= 28 THEN 12 ELSE 16 END;
    m numeric := 0;
BEGIN
    IF p < 1 OR p > 38 OR s > p OR length(b) <> 3 + w THEN
        RAISE EXCEPTION 'Error converting data type varbinary to numeric.' USING ERRCODE = 'ZS114';
    END IF;
    FOR i IN REVERSE w - 1..0 LOOP
        m := m * 256 + get_byte(b, 3 + i);
    END LOOP;
    RETURN CAST(CASE WHEN get_byte(b, 2) = 0 THEN '-' ELSE '' END || CAST(m AS text) || 'e-' || s AS numeric);
END $$;

-- EOMONTH: the last day of the month n months after d's (517 beyond years 1-9999).
CREATE OR REPLACE FUNCTION ss_eomonth(d date, n integer) RETURNS date
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    m bigint := extract(year FROM d)::bigint * 12 + extract(month FROM d)::bigint - 1 + n;
BEGIN
    IF m < 12 OR m > 9999 * 12 + 11 THEN
        RAISE EXCEPTION 'Adding a value to a ''date'' column caused an overflow.' USING ERRCODE = 'ZS517';
    END IF;
    RETURN CAST(make_date(CAST(m / 12 AS integer), CAST(m % 12 AS integer) + 1, 1) + interval '1 month' - interval '1 day' AS date);
END $$;

-- DATEDIFF_BIG: DATEDIFF's boundaries counted in a bigint (535 beyond it).
CREATE OR REPLACE FUNCTION ss_datediff_fit(n numeric) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF n < -9223372036854775808 OR n > 9223372036854775807 THEN
        RAISE EXCEPTION 'The datediff_big function resulted in an overflow. The number of dateparts separating two date/time instances is too large. Try to use datediff with a less precise datepart.' USING ERRCODE = 'ZS535';
    END IF;
    RETURN CAST(n AS bigint);
END $$;
CREATE OR REPLACE FUNCTION ss_datediff_big(part text, a timestamp, b timestamp) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT ss_datediff_fit(ss_datediff_count(part, a, b)) $$;
CREATE OR REPLACE FUNCTION ss_datediff7_big(part text, a numeric, b numeric, sa timestamp, sb timestamp) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE part
    WHEN 'millisecond' THEN ss_datediff_fit(floor(b / 10000) - floor(a / 10000))
    WHEN 'microsecond' THEN ss_datediff_fit(floor(b / 10) - floor(a / 10))
    WHEN 'nanosecond' THEN ss_datediff_fit((b - a) * 100)
    ELSE ss_datediff_big(part, sa, sb) END $$;
CREATE OR REPLACE FUNCTION ss_datediff_big(part text, a ss_datetime2, b ss_datetime2) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ss_datediff7_big(part, ss_ticks(a), ss_ticks(b), ss_dt7ts(a), ss_dt7ts(b)) $$;
CREATE OR REPLACE FUNCTION ss_datediff_big(part text, a ss_datetime2, b timestamp) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ss_datediff7_big(part, ss_ticks(a), ss_ticks(b), ss_dt7ts(a), b) $$;
CREATE OR REPLACE FUNCTION ss_datediff_big(part text, a timestamp, b ss_datetime2) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ss_datediff7_big(part, ss_ticks(a), ss_ticks(b), a, ss_dt7ts(b)) $$;
)sql");
}

} // namespace tsql
