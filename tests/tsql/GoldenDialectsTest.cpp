// One SQL Server statement, the text each target gets, and the rows both
// give: on SQLite always, on PostgreSQL when the tests have a server.
#include "GoldenSchema.h"
#include "GoldenServer.h"
#include "TranslatedDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct DialectCase {
    const char* name;
    const char* batch;    // SQL Server text
    const char* sqlite;   // the SQLite statements, joined by ";\n"
    const char* postgres; // the PostgreSQL statements, joined so
    const char* rows;     // rows "a|b;c|d" of the batch's last query, "#" for a refusal
    const char* pgRows;   // the same on PostgreSQL where it writes values otherwise; nullptr when alike
};

void PrintTo(const DialectCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string dialectCaseName(const ::testing::TestParamInfo<DialectCase>& p)
{
    return p.param.name;
}

const DialectCase kDialectCases[] = {
    // Names and literals
    {"BracketedNamesAndUnicodeLiterals", "SELECT [ID], [NOMBRE] FROM [dbo].[ma_x] WHERE [Nombre] = N'Uno'",

     "SELECT ID, NOMBRE FROM MA_X WHERE NOMBRE = 'Uno'",
     "SELECT \"ID\", \"NOMBRE\" FROM \"MA_X\" WHERE \"NOMBRE\" = 'Uno'", "1|uno", nullptr},
    {"BackslashIsAnOrdinaryCharacter", "SELECT 'C:\\' + NOMBRE, N'O''Brien\\' FROM MA_X WHERE ID = 1",
     "SELECT 'C:\\' || NOMBRE AS \"\", 'O''Brien\\' AS \"\" FROM MA_X WHERE ID = 1",
     "SELECT 'C:\\' || \"NOMBRE\" AS \"?column?\", 'O''Brien\\' AS \"?column?\" FROM \"MA_X\" WHERE \"ID\" = 1",
     "C:\\uno|O'Brien\\", nullptr},
    {"TopIsLimit", "SELECT TOP 2 ID FROM MA_X ORDER BY ID DESC", "SELECT ID FROM MA_X ORDER BY ID DESC LIMIT 2",
     "SELECT \"ID\" FROM \"MA_X\" ORDER BY \"ID\" DESC LIMIT 2", "9;5", nullptr},
    // Texts compare blind to case and trailing blanks, also in LIKE, IN, ORDER BY, GROUP BY and DISTINCT.
    {"TextsEqualBlindToCaseAndTrailingBlanks",
     "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = 'CAJA  ' OR TIPOVISTA = '' ORDER BY CODIGO",
     "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = 'CAJA  ' OR TIPOVISTA = '' ORDER BY CODIGO",
     "SELECT \"CODIGO\" FROM \"MA_CUENTAS\" WHERE \"DESCRIPCION\" = 'CAJA' OR \"TIPOVISTA\" = '' ORDER BY \"CODIGO\"",
     "1.1;1.3", nullptr},
    {"LikeByItsStartUsesTheRange", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'BANCO N%'",
     "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'BANCO N%'",
     "SELECT \"CODIGO\" FROM \"MA_CUENTAS\" WHERE \"DESCRIPCION\" >= 'BANCO N' AND \"DESCRIPCION\" < 'BANCO N' || "
     "U&'\\FFFF' AND \"DESCRIPCION\" COLLATE \"und-x-icu\" ILIKE 'BANCO N%' ESCAPE ''",
     "1.2", nullptr},
    {"LikeAnywhereAndNotLike",
     "SELECT COUNT(*) FROM MA_CUENTAS WHERE DESCRIPCION LIKE '%ACI%' AND DESCRIPCION NOT LIKE 'x\\%'",
     "SELECT count(*) AS \"\" FROM MA_CUENTAS WHERE DESCRIPCION LIKE '%ACI%' AND DESCRIPCION NOT LIKE 'x\\%'",
     "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"MA_CUENTAS\" WHERE \"DESCRIPCION\" COLLATE \"und-x-icu\" "
     "ILIKE '%ACI%' ESCAPE '' AND \"DESCRIPCION\" COLLATE \"und-x-icu\" NOT ILIKE 'x\\%' ESCAPE ''",
     "1", nullptr},
    {"InOrderGroupDistinctBlindToCase",
     "SELECT DISTINCT UPPER(TC), COUNT(*) FROM MV_ASIENTOS WHERE TC IN ('fa', 'RC ') GROUP BY UPPER(TC) ORDER BY "
     "UPPER(TC)",
     "SELECT DISTINCT ss_upper(TC) AS \"\", count(*) AS \"\" FROM MV_ASIENTOS WHERE TC IN ('fa', 'RC ') GROUP BY "
     "ss_upper(TC) ORDER BY ss_upper(TC) COLLATE SSCI",
     "SELECT DISTINCT upper(\"TC\") AS \"?column?\", CAST(count(*) AS integer) AS \"?column?\" FROM \"MV_ASIENTOS\" "
     "WHERE \"TC\" IN ('fa', 'RC') GROUP BY upper(\"TC\") ORDER BY upper(\"TC\") NULLS FIRST",
     "FA|3;RC|1", nullptr},
    {"OrderByTextExpression", "SELECT TOP 2 NOMBRE FROM MA_X ORDER BY 'z' + NOMBRE DESC",
     "SELECT NOMBRE FROM MA_X ORDER BY ('z' || NOMBRE) COLLATE SSCI DESC LIMIT 2",
     "SELECT \"NOMBRE\" FROM \"MA_X\" ORDER BY ('z' || \"NOMBRE\") COLLATE ss_ci DESC NULLS LAST LIMIT 2", "uno;tres",
     nullptr},
    // + of texts and numbers
    {"PlusOfTextsAndNumbers", "SELECT NOMBRE + '!', ID + 1, '1' + ID, NOMBRE + NULL FROM MA_X WHERE ID = 2",
     "SELECT NOMBRE || '!' AS \"\", ss_int(ID + 1) AS \"\", ss_int(1 + ID) AS \"\", NOMBRE || NULL AS \"\" FROM MA_X "
     "WHERE ID = 2",
     "SELECT \"NOMBRE\" || '!' AS \"?column?\", \"ID\" + 1 AS \"?column?\", 1 + \"ID\" AS \"?column?\", \"NOMBRE\" || "
     "NULL AS \"?column?\" FROM \"MA_X\" WHERE \"ID\" = 2",
     "dos!|3|3|NULL", "dos!|3|3|"},
    {"IsNullAndCoalesce",
     "SELECT ISNULL(TIPOVISTA, 'x'), COALESCE(MEDIODEPAGO, TIPOVISTA, 'y'), ISNULL(TIPOVISTA, 0), ISNULL(SALDO, '7') "
     "FROM MA_CUENTAS "
     "WHERE CODIGO = '2'",

     "SELECT ifnull(TIPOVISTA, 'x') AS \"\", coalesce(MEDIODEPAGO, TIPOVISTA, 'y') AS \"\", ifnull(TIPOVISTA, '0') AS "
     "\"\", ifnull(SALDO, 7) AS \"\" FROM MA_CUENTAS WHERE CODIGO = '2'",
     "SELECT coalesce(\"TIPOVISTA\", 'x') AS \"?column?\", coalesce(\"MEDIODEPAGO\", \"TIPOVISTA\", 'y') AS "
     "\"?column?\", coalesce(\"TIPOVISTA\", '0') AS \"?column?\", coalesce(\"SALDO\", 7) AS \"?column?\" FROM "
     "\"MA_CUENTAS\" WHERE \"CODIGO\" = '2'",
     "x|y|0|7", nullptr},
    {"GetDateAndDateArithmetic",
     "SELECT COUNT(*) FROM TA_FERIADOS WHERE FECHA < GETDATE() + 3650 AND FECHA > GETDATE() - 36500",

     "SELECT count(*) AS \"\" FROM TA_FERIADOS WHERE FECHA < ss_dateadd('day', 3650, ss_getdate()) AND FECHA > "
     "ss_dateadd('day', -(36500), ss_getdate())",
     "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"TA_FERIADOS\" WHERE \"FECHA\" < ss_dateadd('day', 3650, "
     "ss_getdate()) AND \"FECHA\" > ss_dateadd('day', -(36500), "
     "ss_getdate())",
     "2", nullptr},
    {"ConvertWithStyles",
     "SELECT CONVERT(varchar(10), FECHA, 103), CONVERT(varchar(8), FECHA, 112), CONVERT(varchar(8), FECHA, 108), "
     "CONVERT(NVARCHAR, [IMPORTE]) FROM MV_ASIENTOS WHERE NUMERO = '00000002'",

     "SELECT ss_convert('varchar(10)', FECHA, 103) AS \"\", ss_convert('varchar(8)', FECHA, 112) AS \"\", "
     "ss_convert('varchar(8)', FECHA, 108) AS \"\", ss_numtext(IMPORTE, 'money', 0, 'nvarchar') AS \"\" FROM "
     "MV_ASIENTOS WHERE NUMERO = '00000002'",
     "SELECT CAST(ss_datetext(\"FECHA\", 103) AS varchar(10)) AS \"?column?\", CAST(ss_datetext(\"FECHA\", 112) AS "
     "varchar(8)) AS \"?column?\", CAST(ss_datetext(\"FECHA\", 108) AS varchar(8)) AS \"?column?\", "
     "CAST(ss_money_text(\"IMPORTE\", 0) AS varchar(30)) AS \"?column?\" FROM \"MV_ASIENTOS\" WHERE \"NUMERO\" = "
     "'00000002'",
     "15/01/2026|20260115|10:30:00|40.00", nullptr},
    {"ConvertForTheGridSearch",
     "SELECT ID FROM MA_X WHERE CONVERT(NVARCHAR,[ID]) LIKE '%9%' OR CONVERT(NVARCHAR,[NOMBRE]) LIKE '%ATR%'",

     "SELECT ID FROM MA_X WHERE ss_convert('nvarchar', ID) LIKE '%9%' OR ss_cast(NOMBRE, 'nvarchar', 'text') LIKE "
     "'%ATR%'",
     "SELECT \"ID\" FROM \"MA_X\" WHERE CAST(\"ID\" AS varchar(30)) COLLATE \"und-x-icu\" ILIKE '%9%' ESCAPE '' OR "
     "CAST(\"NOMBRE\" AS varchar(30)) COLLATE \"und-x-icu\" ILIKE '%ATR%' ESCAPE ''",
     "4;9", nullptr},
    {"TextFunctions",
     "SELECT CHARINDEX('A', NOMBRE), LEN(NOMBRE + '  '), SUBSTRING(NOMBRE, 2, 2), LEFT(NOMBRE, 1), RIGHT(NOMBRE, 2), "
     "LTRIM('  a'), RTRIM('b  ') + '|', UPPER(NOMBRE), LOWER(N'ÑA'), REPLACE(NOMBRE, 'U', 'o') FROM MA_X WHERE ID = 4",

     "SELECT ss_charindex('A', NOMBRE) AS \"\", ss_len(NOMBRE || '  ') AS \"\", ss_substring(NOMBRE, 2, 2) AS \"\", "
     "ss_left(NOMBRE, 1) AS \"\", ss_right(NOMBRE, 2) AS \"\", ss_ltrim('  a') AS \"\", ss_rtrim('b  ') || '|' AS "
     "\"\", ss_upper(NOMBRE) AS \"\", ss_lower('ÑA') AS \"\", ss_replace(NOMBRE, 'U', 'o') AS \"\" FROM MA_X WHERE ID "
     "= 4",
     "SELECT ss_charindex('A', \"NOMBRE\") AS \"?column?\", ss_len(\"NOMBRE\" || '  ') AS \"?column?\", "
     "substr(\"NOMBRE\", 2, 2) AS \"?column?\", left(\"NOMBRE\", 1) AS \"?column?\", right(\"NOMBRE\", 2) AS "
     "\"?column?\", ltrim('  a', ' ') AS \"?column?\", rtrim('b  ', ' ') || '|' AS \"?column?\", upper(\"NOMBRE\") AS "
     "\"?column?\", lower('ÑA') AS \"?column?\", ss_replace(\"NOMBRE\", 'U', 'o') AS \"?column?\" FROM \"MA_X\" WHERE "
     "\"ID\" = 4",
     "3|6|ua|c|ro|a|b||CUATRO|ña|coatro", nullptr},
    {"DateFunctions",
     "SELECT DATEADD(month, 1, '31/01/2026'), DATEDIFF(day, '31/12/2025', FECHA), DATEPART(weekday, FECHA), "
     "YEAR(FECHA), "
     "MONTH(FECHA), DAY(FECHA) FROM MV_ASIENTOS WHERE NUMERO = '00000001'",

     "SELECT ss_dateadd('month', 1, ss_todate('31/01/2026'), 'datetime') AS \"\", ss_datediff('day', "
     "ss_todatetime2('31/12/2025', 7), "
     "FECHA) AS \"\", ss_datepart('weekday', FECHA) AS \"\", ss_datepart('year', FECHA) AS \"\", ss_datepart('month', "
     "FECHA) AS \"\", ss_datepart('day', FECHA) AS \"\" FROM MV_ASIENTOS WHERE NUMERO = '00000001'",
     "SELECT ss_dateadd_range(ss_dateadd('month', 1, ss_todate('31/01/2026')), 'datetime') AS \"?column?\", "
     "ss_datediff('day', "
     "ss_dt7('31/12/2025'), \"FECHA\") AS \"?column?\", ss_datepart('weekday', \"FECHA\") AS \"?column?\", "
     "ss_datepart('year', \"FECHA\") AS \"?column?\", ss_datepart('month', \"FECHA\") AS \"?column?\", "
     "ss_datepart('day', \"FECHA\") AS \"?column?\" FROM \"MV_ASIENTOS\" WHERE \"NUMERO\" = '00000001'",
     "2026-02-28 00:00:00|5|2|2026|1|5", nullptr},
    {"RoundAndAbs",
     "SELECT ROUND(IMPORTE / 3, 2), ABS(-IMPORTE), ROUND(2.5, 0) FROM MV_ASIENTOS WHERE NUMERO = '00000003'",
     "SELECT ss_round(ss_money_quotient(ss_ddiv(IMPORTE, 3, 4)), 2) AS \"\", abs(ss_dneg(IMPORTE)) AS \"\", "
     "ss_cast(ss_round(2.5, 0), 'decimal(2,1)') AS \"\" FROM MV_ASIENTOS WHERE NUMERO = '00000003'",
     "SELECT ss_round(CAST(CAST(trunc(trunc(div(CAST(\"IMPORTE\" AS numeric) * 10000, 3) * 0.0001, 4), 4) AS ss_money) "
     "AS numeric(19,4)), 2) AS \"?column?\", "
     "abs((-\"IMPORTE\")) AS "
     "\"?column?\", CAST(ss_round(2.5, 0) AS numeric(2,1)) AS \"?column?\" FROM \"MV_ASIENTOS\" WHERE \"NUMERO\" = "
     "'00000003'",
     "83.5|250.5|3", "83.50|250.5000|3.0"},
    {"CastToTheSchemasTypes",
     "SELECT CAST('12' AS int), CAST(12.7 AS int), CAST('2.5' AS money), CAST('3.14159' AS decimal(18,4)), "
     "CAST('31/12/2026' AS datetime), CAST(5 AS bit), CAST(ID AS varchar(5)) + '|', CAST(ID AS smallint) FROM MA_X "
     "WHERE ID = 1",

     "SELECT ss_cast('12', 'int') AS \"\", ss_cast(12.7, 'int') AS \"\", ss_cast('2.5', 'money') AS \"\", "
     "ss_cast('3.14159', 'decimal(18,4)') AS \"\", ss_cast('31/12/2026', 'datetime') AS \"\", ss_cast(5, 'bit') AS "
     "\"\", ss_cast(ID, 'varchar(5)') || '|' AS \"\", ss_cast(ID, 'smallint') AS \"\" FROM MA_X WHERE ID = 1",
     "SELECT CAST('12' AS integer) AS \"?column?\", CAST(trunc(12.7) AS integer) AS \"?column?\", CAST('2.5' AS "
     "ss_money) AS \"?column?\", CAST('3.14159' AS numeric(18,4)) AS \"?column?\", ss_todate('31/12/2026') AS "
     "\"?column?\", CAST(CASE WHEN 5 IS NULL THEN NULL WHEN 5 <> 0 THEN 1 ELSE 0 END AS smallint) AS \"?column?\", "
     "CAST(ss_int_text(\"ID\", 5, 'varchar') AS varchar(5)) || '|' AS \"?column?\", ss_fit_smallint(CAST(\"ID\" AS "
     "numeric), 'smallint') AS "
     "\"?column?\" FROM \"MA_X\" WHERE \"ID\" = 1",
     "12|12|2.5|3.1416|2026-12-31 00:00:00|1|1||1", "12|12|2.5000|3.1416|2026-12-31 00:00:00|1|1||1"},
    {"DayMonthYearTexts",
     "SELECT COUNT(*) FROM TA_FERIADOS WHERE FECHA BETWEEN '01/01/2026' AND '31/12/26 10:30' AND FECHA <> '20261225'",
     "SELECT count(*) AS \"\" FROM TA_FERIADOS WHERE FECHA BETWEEN ss_todate('01/01/2026') AND ss_todate('31/12/26 "
     "10:30') AND FECHA <> ss_todate('20261225')",
     "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"TA_FERIADOS\" WHERE \"FECHA\" BETWEEN "
     "ss_todate('01/01/2026') AND ss_todate('31/12/26 10:30') AND \"FECHA\" <> ss_todate('20261225')",
     "1", nullptr},
    {"IntegerDivision", "SELECT 7 / 2, -7 / 2, 7 % 3, IMPORTE / 3 FROM MV_ASIENTOS WHERE NUMERO = '00000001'",
     "SELECT ss_div(7, 2) AS \"\", ss_div((-7), 2) AS \"\", ss_mod(7, 3) AS \"\", "
     "ss_money_quotient(ss_ddiv(IMPORTE, 3, 4)) AS \"\" FROM MV_ASIENTOS WHERE NUMERO = '00000001'",
     "SELECT 7 / 2 AS \"?column?\", (-7) / 2 AS \"?column?\", 7 % 3 AS \"?column?\", CAST(CAST(trunc(trunc(div(CAST("
     "\"IMPORTE\" AS numeric) * 10000, 3) * 0.0001, 4), 4) AS ss_money) AS numeric(19,4)) AS \"?column?\" FROM "
     "\"MV_ASIENTOS\" WHERE \"NUMERO\" = '00000001'",
     "3|-3|1|33.3333", nullptr},
    // Paging, its keyset form, and changes
    {"PageOfNotInTopIsASeek",
     "SELECT  NOMBRE, ID FROM (SELECT TOP 2 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 2 ID FROM MA_X   ORDER BY ID) "
     "ORDER BY ID) AS Paginacion",

     "SELECT NOMBRE, ID FROM MA_X WHERE ID > (SELECT ID FROM MA_X ORDER BY ID LIMIT 1 OFFSET 1) ORDER BY MA_X.ID "
     "LIMIT 2",
     "SELECT \"NOMBRE\", \"ID\" FROM (SELECT * FROM \"MA_X\" WHERE \"ID\" > (SELECT \"ID\" FROM \"MA_X\" ORDER BY "
     "\"ID\" LIMIT 1 OFFSET 1) ORDER BY \"ID\" LIMIT 2) AS \"Paginacion\"",
     "tres|3;cuatro|4", nullptr},
    {"UpdateFromJoinOfTarget",
     "UPDATE AUX_MAYORES SET DETALLE = A.DETALLE FROM AUX_MAYORES M INNER JOIN MV_ASIENTOS A ON M.NUMERO = A.NUMERO "
     "WHERE M.USUARIO = 'PC|JUAN'\r\nSELECT NUMERO, Detalle FROM AUX_MAYORES ORDER BY ID",

     "UPDATE AUX_MAYORES SET Detalle = zt_src.zt_v0 FROM (SELECT M.rowid AS zt_rowid, A.DETALLE AS zt_v0 FROM "
     "AUX_MAYORES AS M INNER JOIN MV_ASIENTOS AS A ON M.NUMERO = A.NUMERO WHERE M.USUARIO = 'PC|JUAN') AS zt_src WHERE "
     "AUX_MAYORES.rowid = zt_src.zt_rowid;\n"
     "SELECT NUMERO, Detalle FROM AUX_MAYORES ORDER BY ID",
     "UPDATE \"AUX_MAYORES\" SET \"Detalle\" = zt_src.zt_v0 FROM (SELECT \"M\".ctid AS zt_rowid, \"A\".\"DETALLE\" AS "
     "zt_v0 FROM \"AUX_MAYORES\" AS \"M\" INNER JOIN \"MV_ASIENTOS\" AS \"A\" ON \"M\".\"NUMERO\" = \"A\".\"NUMERO\" "
     "WHERE \"M\".\"USUARIO\" = 'PC|JUAN') AS zt_src WHERE \"AUX_MAYORES\".ctid = zt_src.zt_rowid;\n"
     "SELECT \"NUMERO\", \"Detalle\" FROM \"AUX_MAYORES\" ORDER BY \"ID\"",
     "00000001|Venta uno;00000002|Cobro;00000003|Venta dos;00000004|;NULL|NULL",
     "00000001|Venta uno;00000002|Cobro;00000003|Venta dos;00000004|;|"},
    {"InsertSelectAndSelectInto",
     "INSERT INTO AUX_TMP (USUARIO, Cuenta) SELECT 'U', CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE '1%'\r\n"
     "SELECT USUARIO, COUNT(*) AS N INTO #T FROM AUX_TMP GROUP BY USUARIO\r\nSELECT USUARIO + '|', N FROM #T",

     "INSERT INTO AUX_TMP (USUARIO, Cuenta) SELECT 'U', CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE '1%';\n"
     "CREATE TEMP TABLE \"#T\" (USUARIO varchar(50) COLLATE SSCI, N int);\n"
     "INSERT INTO \"#T\" (USUARIO, N) SELECT USUARIO, count(*) AS N FROM AUX_TMP GROUP BY USUARIO;\n"
     "SELECT USUARIO || '|' AS \"\", N FROM \"#T\"",
     "INSERT INTO \"AUX_TMP\" (\"USUARIO\", \"Cuenta\") SELECT 'U', \"CODIGO\" FROM \"MA_CUENTAS\" WHERE \"CODIGO\" >= "
     "'1' AND \"CODIGO\" < '1' || U&'\\FFFF' AND \"CODIGO\" COLLATE \"und-x-icu\" ILIKE '1%' ESCAPE '';\n"
     "CREATE TEMP TABLE \"#T\" (\"USUARIO\" varchar(50) COLLATE ss_ci, \"N\" integer);\n"
     "INSERT INTO \"#T\" (\"USUARIO\", \"N\") SELECT \"USUARIO\", CAST(count(*) AS integer) AS \"N\" FROM \"AUX_TMP\" "
     "GROUP BY \"USUARIO\";\n"
     "SELECT \"USUARIO\" || '|' AS \"?column?\", \"N\" FROM \"#T\"",
     "U||4", nullptr},
    {"IfExistsSetNoCountAndTransactions",
     "SET NOCOUNT ON\r\nBEGIN TRAN\r\nIF EXISTS (SELECT * FROM MA_X WHERE ID = 1) UPDATE MA_X SET NOMBRE = 'UNO' WHERE "
     "ID = 1\r\n"
     "IF NOT EXISTS (SELECT * FROM MA_X WHERE ID = 1) DELETE FROM MA_X\r\nCOMMIT TRAN\r\nSELECT COUNT(*) FROM MA_X "
     "WHERE NOMBRE = 'UNO'",

     "BEGIN;\n"
     "UPDATE MA_X SET NOMBRE = 'UNO' WHERE (ID = 1) AND EXISTS (SELECT * FROM MA_X WHERE ID = 1);\n"
     "DELETE FROM MA_X WHERE NOT EXISTS (SELECT * FROM MA_X WHERE ID = 1);\n"
     "COMMIT;\n"
     "SELECT count(*) AS \"\" FROM MA_X WHERE NOMBRE = 'UNO'",
     "BEGIN;\n"
     "UPDATE \"MA_X\" SET \"NOMBRE\" = 'UNO' WHERE (\"ID\" = 1) AND EXISTS (SELECT * FROM \"MA_X\" WHERE \"ID\" = 1);\n"
     "DELETE FROM \"MA_X\" WHERE NOT EXISTS (SELECT * FROM \"MA_X\" WHERE \"ID\" = 1);\n"
     "COMMIT;\n"
     "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"MA_X\" WHERE \"NOMBRE\" = 'UNO'",
     "1", nullptr},
    {"IdentityAndItsLastValue",
     "INSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('a', 1)\r\nINSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('b', "
     "0)\r\n"
     "SELECT @@IDENTITY",
     "INSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('a', 1);\n"
     "INSERT INTO MV_ALERTA (MENSAJE, ACTIVO) VALUES ('b', 0);\n"
     "SELECT last_insert_rowid() AS \"\"",
     "INSERT INTO \"MV_ALERTA\" (\"MENSAJE\", \"ACTIVO\") VALUES ('a', 1);\n"
     "INSERT INTO \"MV_ALERTA\" (\"MENSAJE\", \"ACTIVO\") VALUES ('b', 0);\n"
     "SELECT ss_identity() AS \"?column?\"",
     "2", nullptr},
    {"DuplicateKeyBlindToCaseAndBlanks", "INSERT INTO TA_CONFIGURACION (CLAVE) VALUES ('TOPCONSART ')",
     "INSERT INTO TA_CONFIGURACION (CLAVE) VALUES ('TOPCONSART ')",
     "INSERT INTO \"TA_CONFIGURACION\" (\"CLAVE\") VALUES ('TOPCONSART')", "#", nullptr},
    // Definitions
    {"CreateTableMapsTheTypes",
     "CREATE TABLE T1 (ID int IDENTITY(1,1) PRIMARY KEY, N varchar(10) NOT NULL, M money, B bit DEFAULT 0, F datetime "
     "DEFAULT (getdate()), D decimal(18,4), S smallint, X tinyint, R float, C char(3))\r\n"
     "INSERT INTO T1 (N, M, B, D, S, X, R, C) VALUES ('a', 1.23456, 1, 2.5, 3, 4, 0.5, 'x')\r\nSELECT N, M, B, D, S, "
     "X, R FROM T1",

     "CREATE TABLE T1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, N varchar(10) COLLATE SSCI NOT NULL CONSTRAINT "
     "ZTSIZE_T1_N CHECK (length(rtrim(N)) <= 10), M money, B bit DEFAULT (0), F datetime DEFAULT (ss_getdate()), D "
     "decimal(18,4), S smallint, X tinyint, R float, C char(3) COLLATE SSCI CONSTRAINT ZTSIZE_T1_C CHECK "
     "(length(rtrim(C)) <= 3));\n"
     "INSERT INTO T1 (N, M, B, D, S, X, R, C) VALUES ('a', ss_money(1.23456), 1, ss_decimal18_4(2.5), ss_smallint(3), "
     "ss_tinyint(4), 0.5, 'x  ');\n"
     "SELECT N, M, B, D, S, X, R FROM T1",
     "CREATE TABLE \"T1\" (\"ID\" integer GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, \"N\" varchar(10) "
     "COLLATE ss_ci NOT NULL, \"M\" ss_money, \"B\" ss_bit DEFAULT (0), \"F\" timestamp(3) DEFAULT "
     "(ss_getdate()), \"D\" numeric(18,4), \"S\" smallint, \"X\" ss_tinyint, \"R\" "
     "double precision, \"C\" char(3) COLLATE ss_ci);\n"
     "INSERT INTO \"T1\" (\"N\", \"M\", \"B\", \"D\", \"S\", \"X\", \"R\", \"C\") VALUES ('a', 1.23456, 1, 2.5, 3, 4, "
     "0.5, 'x');\n"
     "SELECT \"N\", \"M\", \"B\", \"D\", \"S\", \"X\", \"R\" FROM \"T1\"",
     "a|1.2346|1|2.5|3|4|0.5", "a|1.2346|1|2.5000|3|4|0.5"},
    {"CreateViewAndIndex",
     "CREATE VIEW V_X AS SELECT ID, NOMBRE FROM MA_X WHERE ID < 5\r\nCREATE INDEX IX_MA_X_NOMBRE ON MA_X (NOMBRE "
     "DESC)\r\n"
     "UPDATE V_X SET NOMBRE = 'UNO' WHERE ID = 1\r\nSELECT NOMBRE FROM MA_X WHERE ID = 1",

     "CREATE VIEW V_X /* column types: INT;varchar(30) */ AS SELECT ID, NOMBRE FROM MA_X WHERE ID < 5;\n"
     "CREATE TRIGGER ZTINS_V_X INSTEAD OF INSERT ON V_X BEGIN INSERT INTO MA_X (ID, NOMBRE) VALUES (NEW.ID, "
     "NEW.NOMBRE); END;\n"
     "CREATE TRIGGER ZTUPD_V_X INSTEAD OF UPDATE ON V_X BEGIN UPDATE MA_X SET ID = NEW.ID, NOMBRE = NEW.NOMBRE WHERE "
     "ID IS OLD.ID AND NOMBRE IS OLD.NOMBRE; END;\n"
     "CREATE TRIGGER ZTDEL_V_X INSTEAD OF DELETE ON V_X BEGIN DELETE FROM MA_X WHERE ID IS OLD.ID AND NOMBRE IS "
     "OLD.NOMBRE; END;\n"
     "CREATE INDEX IX_MA_X_NOMBRE ON MA_X (NOMBRE DESC);\n"
     "UPDATE V_X SET NOMBRE = 'UNO' WHERE ID = 1;\n"
     "SELECT NOMBRE FROM MA_X WHERE ID = 1",
     "CREATE VIEW \"V_X\" AS SELECT \"ID\", \"NOMBRE\" FROM \"MA_X\" WHERE \"ID\" < 5;\n"
     "DO $zt$DECLARE owner text; BEGIN SELECT t.relname INTO owner FROM pg_index i JOIN pg_class c ON c.oid = "
     "i.indexrelid JOIN pg_class t ON t.oid = i.indrelid WHERE lower(c.relname) IN (lower('IX_MA_X_NOMBRE'), "
     "lower('MA_X$IX_MA_X_NOMBRE')) AND lower(t.relname) = lower('MA_X') AND pg_table_is_visible(c.oid) LIMIT 1; IF "
     "owner IS NOT NULL THEN RAISE EXCEPTION 'The operation failed because an index or statistics with name ''%'' "
     "already exists on table ''dbo.%''.', 'IX_MA_X_NOMBRE', owner USING ERRCODE = 'ZS913'; END IF; "
     "IF EXISTS (SELECT 1 FROM pg_class c WHERE c.relname = 'IX_MA_X_NOMBRE' AND "
     "pg_table_is_visible(c.oid) AND NOT EXISTS (SELECT 1 FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
     "WHERE i.indexrelid = c.oid AND lower(t.relname) = lower('MA_X'))) THEN EXECUTE 'CREATE INDEX "
     "\"MA_X$IX_MA_X_NOMBRE\" ON \"MA_X\" (\"NOMBRE\" DESC NULLS LAST)'; ELSE EXECUTE 'CREATE INDEX "
     "\"IX_MA_X_NOMBRE\" ON \"MA_X\" (\"NOMBRE\" DESC NULLS LAST)'; END IF; END$zt$;\n"
     "UPDATE \"V_X\" SET \"NOMBRE\" = 'UNO' WHERE \"ID\" = 1;\n"
     "SELECT \"NOMBRE\" FROM \"MA_X\" WHERE \"ID\" = 1",
     "UNO", nullptr},
    {"GuardedCreateOfAView",
     "IF NOT EXISTS (SELECT * FROM sysobjects WHERE name = 'V_Y') CREATE VIEW V_Y AS SELECT ID FROM MA_X\r\nSELECT "
     "COUNT(*) FROM V_Y",

     "CREATE VIEW IF NOT EXISTS V_Y /* column types: INT */ AS SELECT ID FROM MA_X;\n"
     "CREATE TRIGGER IF NOT EXISTS ZTINS_V_Y INSTEAD OF INSERT ON V_Y BEGIN INSERT INTO MA_X (ID) VALUES (NEW.ID); "
     "END;\n"
     "CREATE TRIGGER IF NOT EXISTS ZTUPD_V_Y INSTEAD OF UPDATE ON V_Y BEGIN UPDATE MA_X SET ID = NEW.ID WHERE ID IS "
     "OLD.ID; END;\n"
     "CREATE TRIGGER IF NOT EXISTS ZTDEL_V_Y INSTEAD OF DELETE ON V_Y BEGIN DELETE FROM MA_X WHERE ID IS OLD.ID; END;\n"
     "SELECT count(*) AS \"\" FROM V_Y",
     "CREATE OR REPLACE VIEW \"V_Y\" AS SELECT \"ID\" FROM \"MA_X\";\n"
     "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"V_Y\"",
     "6", nullptr},
    // What SQL Server's tools write around the data: file groups, index options, identity
    // inserts, constraints added afterwards, binary and money literals.
    {"SessionWordsOfGeneratedScriptsRunNothing",
     "USE [zelto]\nSET ANSI_NULLS ON\nSET QUOTED_IDENTIFIER ON\nSET NUMERIC_ROUNDABORT OFF\nSET ROWCOUNT "
     "0\nCHECKPOINT\nUPDATE STATISTICS [dbo].[MA_X] WITH FULLSCAN\n"
     "SELECT COUNT(*) FROM [dbo].[MA_X]",
     "SELECT count(*) AS \"\" FROM MA_X", "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"MA_X\"", "6",
     nullptr},
    {"TableOnFileGroupsWithIndexOptionsAndMaxTypes",
     "CREATE TABLE [dbo].[T_FOTOS](\n\t[ID] [int] IDENTITY(1,1) NOT NULL,\n\t[NOTA] [varchar](max) NULL,\n\t[FOTO] "
     "[varbinary](max) NULL,\n"
     " CONSTRAINT [PK_T_FOTOS] PRIMARY KEY CLUSTERED \n(\n\t[ID] ASC\n)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = "
     "OFF, "
     "IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]\n) ON [PRIMARY] TEXTIMAGE_ON "
     "[PRIMARY]\n"
     "INSERT [dbo].[T_FOTOS] ([NOTA], [FOTO]) VALUES (N'uno', 0x00FF10)\n"
     "SELECT ID, NOTA, DATALENGTH(FOTO) FROM T_FOTOS WHERE FOTO = 0x00FF10",
     "CREATE TABLE T_FOTOS (ID INTEGER CONSTRAINT PK_T_FOTOS PRIMARY KEY AUTOINCREMENT, NOTA \"varchar(max)\" "
     "COLLATE SSCI, FOTO \"varbinary(max)\");\n"
     "INSERT INTO T_FOTOS (NOTA, FOTO) VALUES ('uno', X'00FF10');\n"
     "SELECT ID, NOTA, ss_datalength(FOTO) AS \"\" FROM T_FOTOS WHERE (FOTO >= ss_bintrim(X'00FF10') AND FOTO < "
     "CAST(ss_bintrim(X'00FF10') || X'01' AS BLOB) AND ss_bintrim(FOTO) = ss_bintrim(X'00FF10'))",
     "CREATE TABLE \"T_FOTOS\" (\"ID\" integer GENERATED BY DEFAULT AS IDENTITY NOT NULL, \"NOTA\" text COLLATE ss_ci, "
     "\"FOTO\" bytea, "
     "CONSTRAINT \"PK_T_FOTOS\" PRIMARY KEY (\"ID\"));\n"
     "COMMENT ON COLUMN \"T_FOTOS\".\"NOTA\" IS 'varchar(max)';\n"
     "COMMENT ON COLUMN \"T_FOTOS\".\"FOTO\" IS 'varbinary(max)';\n"
     "INSERT INTO \"T_FOTOS\" (\"NOTA\", \"FOTO\") VALUES ('uno', '\\x00FF10'::bytea);\n"
     "SELECT \"ID\", \"NOTA\", octet_length(\"FOTO\") AS \"?column?\" FROM \"T_FOTOS\" WHERE (\"FOTO\" >= "
     "ss_bintrim('\\x00FF10'::bytea) AND \"FOTO\" < (ss_bintrim('\\x00FF10'::bytea) || '\\x01'::bytea) AND "
     "ss_bintrim(\"FOTO\") = ss_bintrim('\\x00FF10'::bytea))",
     "1|uno|3", nullptr},
    {"BinaryLiteralsAreBytesNotNumbers", "SELECT DATALENGTH(0x0102030405060708), DATALENGTH(0x1), DATALENGTH(0x)",
     "SELECT ss_datalength(X'0102030405060708') AS \"\", ss_datalength(X'01') AS \"\", ss_datalength(X'') AS \"\"",
     "SELECT octet_length('\\x0102030405060708'::bytea) AS \"?column?\", octet_length('\\x01'::bytea) AS \"?column?\", "
     "octet_length('\\x'::bytea) AS \"?column?\"",
     "8|1|0", nullptr},
    // binary values (Microsoft's binary and varbinary, "+ (String Concatenation)", SUBSTRING and CAST and
    // CONVERT pages): + joins bytes, SUBSTRING counts bytes, integers are big-endian bytes cut or padded on
    // the left, texts their bytes, styles 1 and 2 hexadecimal digits, binary(n) padded with zeros, trailing
    // zero bytes left out of comparisons.
    {"BinaryConcatenation", "SELECT CONVERT(varchar(30), 0x01 + 0x02, 1)",
     "SELECT ss_cast(ss_binhex(CAST(X'01' || X'02' AS BLOB), 1), 'varchar(30)', 'text') AS \"\"",
     "SELECT CAST(ss_binhex('\\x01'::bytea || '\\x02'::bytea, 1) AS varchar(30)) AS \"?column?\"", "0x0102", nullptr},
    {"SubstringOfBinaryIsBinary",
     "SELECT CONVERT(varchar(30), SUBSTRING(0x010203, 2, 2), 1), LEN(0x0102), "
     "DATALENGTH(SUBSTRING(0x010203, 0, 3))",
     "SELECT ss_cast(ss_binhex(ss_substring(X'010203', 2, 2), 1), 'varchar(30)', 'text') AS \"\", ss_len(X'0102') "
     "AS \"\", ss_datalength(ss_substring(X'010203', 0, 3)) AS \"\"",
     "SELECT CAST(ss_binhex(substr('\\x010203'::bytea, 2, 2), 1) AS varchar(30)) AS \"?column?\", "
     "ss_len('\\x0102'::bytea) AS \"?column?\", octet_length(substr('\\x010203'::bytea, 0, 3)) AS "
     "\"?column?\"",
     "0x0203|2|2", nullptr},
    {"BinaryAsIntegers", "SELECT CAST(0x0102 AS int), CAST(0x0102030405 AS int), CAST(0x0001E240 AS bigint)",
     "SELECT CAST(ss_binint(X'0102', 4) AS integer) AS \"\", CAST(ss_binint(X'0102030405', 4) AS integer) "
     "AS \"\", CAST(ss_binint(X'0001E240', 8) AS bigint) AS \"\"",
     "SELECT CAST(ss_binint('\\x0102'::bytea, 4) AS integer) AS \"?column?\", "
     "CAST(ss_binint('\\x0102030405'::bytea, 4) AS integer) AS \"?column?\", "
     "CAST(ss_binint('\\x0001E240'::bytea, 8) AS bigint) AS \"?column?\"",
     "258|33752069|123456", nullptr},
    {"IntegersAsBinary",
     "SELECT CONVERT(varchar(30), CAST(123456 AS binary(2)), 1), CONVERT(varchar(30), CAST(123456 AS "
     "binary(6)), 2)",
     "SELECT ss_cast(ss_binhex(ss_intbin(123456, 4, 2, 1), 1), 'varchar(30)', 'text') AS \"\", "
     "ss_cast(ss_binhex(ss_intbin(123456, 4, 6, 1), 0), 'varchar(30)', 'text') AS \"\"",
     "SELECT CAST(ss_binhex(ss_intbin(123456, 4, 2, 1), 1) AS varchar(30)) AS \"?column?\", "
     "CAST(ss_binhex(ss_intbin(123456, 4, 6, 1), 0) AS varchar(30)) AS \"?column?\"",
     "0xE240|00000001E240", nullptr},
    {"TextsAsBinaryAndBack",
     "SELECT CONVERT(varchar(30), CAST(N'ab' AS varbinary(10)), 1), CAST(0x53514C AS varchar(10)), "
     "CONVERT(varchar(30), CONVERT(varbinary(3), '0x53514C', 1), 2)",
     "SELECT ss_cast(ss_binhex(substr(ss_textbin('ab', 1), 1, 10), 1), 'varchar(30)', 'text') AS \"\", "
     "ss_cast(ss_bintext(X'53514C', 0), 'varchar(10)', 'text') AS \"\", "
     "ss_cast(ss_binhex(substr(ss_hexbin('0x53514C', 1), 1, 3), 0), 'varchar(30)', 'text') AS \"\"",
     "SELECT CAST(ss_binhex(substr(ss_textbin('ab', 1), 1, 10), 1) AS varchar(30)) AS \"?column?\", "
     "CAST(ss_bintext('\\x53514C'::bytea, 0) AS varchar(10)) AS \"?column?\", "
     "CAST(ss_binhex(substr(ss_hexbin('0x53514C', 1), 1, 3), 0) AS varchar(30)) AS \"?column?\"",
     "0x61006200|SQL|53514C", nullptr},
    {"BinaryPaddedAndComparedWithoutTrailingZeros",
     "CREATE TABLE ZT_B (ID int, B binary(3))\nINSERT INTO ZT_B VALUES (1, 0x01)\nSELECT "
     "CONVERT(varchar(30), B, 1), CASE WHEN 0x01 < 0x0101 THEN 1 ELSE 0 END FROM ZT_B WHERE B = 0x01",
     "CREATE TABLE ZT_B (ID int, B binary(3) CONSTRAINT ZTSIZE_ZT_B_B CHECK (length(B) <= 3));\nINSERT "
     "INTO ZT_B (ID, B) VALUES (1, ss_binpad(X'01', 3));\nSELECT ss_cast(ss_binhex(B, 1), 'varchar(30)', 'text') "
     "AS \"\", CASE WHEN ss_bintrim(X'01') < ss_bintrim(X'0101') THEN 1 ELSE 0 END AS \"\" FROM ZT_B "
     "WHERE (B >= ss_bintrim(X'01') AND B < CAST(ss_bintrim(X'01') || X'01' AS BLOB) AND ss_bintrim(B) = "
     "ss_bintrim(X'01'))",
     "CREATE TABLE \"ZT_B\" (\"ID\" integer, \"B\" bytea CONSTRAINT \"ZTSIZE_ZT_B_B\" CHECK "
     "(ss_fit_bytes(\"B\", 3)));\nCOMMENT ON COLUMN \"ZT_B\".\"B\" IS 'binary(3)';\nINSERT INTO \"ZT_B\" "
     "(\"ID\", \"B\") VALUES (1, ss_binpad('\\x01'::bytea, 3));\nSELECT CAST(ss_binhex(\"B\", 1) AS "
     "varchar(30)) AS \"?column?\", CASE WHEN ss_bintrim('\\x01'::bytea) < ss_bintrim('\\x0101'::bytea) "
     "THEN 1 ELSE 0 END AS \"?column?\" FROM \"ZT_B\" WHERE (\"B\" >= ss_bintrim('\\x01'::bytea) AND \"B\" < "
     "(ss_bintrim('\\x01'::bytea) || '\\x01'::bytea) AND ss_bintrim(\"B\") = ss_bintrim('\\x01'::bytea))",
     "0x010000|1", nullptr},
    {"MoneyLiterals", "SELECT $20.00 + 1, -$1.5, $.25",
     "SELECT ss_money(ss_dadd(ss_cast(20.00, 'money'), 1, 4)) AS \"\", ss_dneg(ss_cast(1.5, 'money')) AS \"\", "
     "ss_cast(.25, 'money') AS "
     "\"\"",
     "SELECT CAST(CAST(CAST(20.00 AS ss_money) + 1 AS ss_money) AS numeric(19,4)) AS \"?column?\", (-CAST(1.5 AS "
     "ss_money)) AS "
     "\"?column?\", "
     "CAST(.25 AS ss_money) AS \"?column?\"",
     "21|-1.5|0.25", "21.0000|-1.5000|0.2500"},
    {"CastsAsGeneratedScriptsWriteThem",
     "SELECT CAST(N'2016-01-31T13:45:10.000' AS DateTime), CAST(12.5 AS Decimal(18, 4)), CAST(N'7' AS Int), CAST(1 AS "
     "Bit)",
     "SELECT ss_cast('2016-01-31T13:45:10.000', 'datetime') AS \"\", ss_cast(12.5, 'decimal(18,4)') AS \"\", "
     "ss_cast('7', 'int') AS \"\", "
     "ss_cast(1, 'bit') AS \"\"",
     "SELECT ss_todate('2016-01-31T13:45:10.000') AS \"?column?\", CAST(12.5 AS numeric(18,4)) AS \"?column?\", "
     "CAST('7' AS integer) AS "
     "\"?column?\", CAST(CASE WHEN 1 IS NULL THEN NULL WHEN 1 <> 0 THEN 1 ELSE 0 END AS smallint) AS \"?column?\"",
     "2016-01-31 13:45:10|12.5|7|1", "2016-01-31 13:45:10|12.5000|7|1"},
    {"ExplicitIdentityValuesAndTheNextOne",
     "SET IDENTITY_INSERT [dbo].[MV_ALERTA] ON\nINSERT [dbo].[MV_ALERTA] ([ID], [USUARIO]) VALUES (40, N'a')\n"
     "SET IDENTITY_INSERT [dbo].[MV_ALERTA] OFF\nINSERT [dbo].[MV_ALERTA] ([USUARIO]) VALUES (N'b')\n"
     "SELECT ID, USUARIO FROM MV_ALERTA WHERE USUARIO IN ('a', 'b') ORDER BY ID",
     "INSERT INTO MV_ALERTA (ID, USUARIO) VALUES (40, 'a');\nINSERT INTO MV_ALERTA (USUARIO) VALUES ('b');\n"
     "SELECT ID, USUARIO FROM MV_ALERTA WHERE USUARIO IN ('a', 'b') ORDER BY ID",
     "INSERT INTO \"MV_ALERTA\" (\"ID\", \"USUARIO\") VALUES (40, 'a');\n"
     "DO $zt$DECLARE s regclass := pg_get_serial_sequence('\"MV_ALERTA\"', 'ID')::regclass; i bigint; m bigint; "
     "l bigint; BEGIN SELECT seqincrement INTO i FROM pg_sequence WHERE seqrelid = s; l := "
     "pg_sequence_last_value(s); IF i > 0 THEN SELECT max(\"ID\") INTO m FROM \"MV_ALERTA\"; ELSE SELECT "
     "min(\"ID\") INTO m FROM \"MV_ALERTA\"; END IF; IF m IS NOT NULL AND (l IS NULL OR (i > 0 AND m > l) OR "
     "(i < 0 AND m < l)) THEN PERFORM setval(s, m, true); END IF; END$zt$;\n"
     "INSERT INTO \"MV_ALERTA\" (\"USUARIO\") VALUES ('b');\n"
     "SELECT \"ID\", \"USUARIO\" FROM \"MV_ALERTA\" WHERE \"USUARIO\" IN ('a', 'b') ORDER BY \"ID\"",
     "40|a;41|b", nullptr},
    {"DatePartsGroupAsTheSameExpression",
     "SELECT DATEPART(quarter, FECHA) AS q, DATEDIFF(dd, FECHA, '20270101') AS d, COUNT(*) FROM TA_FERIADOS "
     "GROUP BY DATEPART(qq, FECHA), DATEDIFF(day, FECHA, '20270101') ORDER BY 1",
     "SELECT ss_datepart('quarter', FECHA) AS q, ss_datediff('day', FECHA, ss_todatetime2('20270101', 7)) AS d, "
     "count(*) AS "
     "\"\" FROM TA_FERIADOS "
     "GROUP BY ss_datepart('quarter', FECHA), ss_datediff('day', FECHA, ss_todatetime2('20270101', 7)) ORDER BY 1",
     "SELECT ss_datepart('quarter', \"FECHA\") AS \"q\", ss_datediff('day', \"FECHA\", ss_dt7('20270101')) AS "
     "\"d\", "
     "CAST(count(*) AS integer) AS \"?column?\" FROM \"TA_FERIADOS\" GROUP BY ss_datepart('quarter', \"FECHA\"), "
     "ss_datediff('day', \"FECHA\", ss_dt7('20270101')) ORDER BY 1 NULLS FIRST",
     "2|245|1;4|7|1", nullptr},
    {"DateNamesOfMonthsAndWeekdaysInEnglish",
     "SELECT DATENAME(month, FECHA) AS m, DATENAME(dw, FECHA), DATENAME(yy, FECHA), DATENAME(d, '20260103'), "
     "DATENAME(weekday, '20260103'), DATENAME(mm, NULL) FROM TA_FERIADOS ORDER BY FECHA",
     "SELECT ss_datename('month', FECHA) AS m, ss_datename('weekday', FECHA) AS \"\", ss_datename('year', FECHA) AS "
     "\"\", ss_datename('day', ss_todate('20260103')) AS \"\", ss_datename('weekday', ss_todate('20260103')) AS \"\", "
     "ss_datename('month', NULL) AS \"\" FROM TA_FERIADOS ORDER BY FECHA",
     "SELECT ss_datename('month', \"FECHA\") AS \"m\", ss_datename('weekday', \"FECHA\") AS \"?column?\", "
     "ss_datename('year', \"FECHA\") AS \"?column?\", ss_datename('day', ss_todate('20260103')) AS \"?column?\", "
     "ss_datename('weekday', ss_todate('20260103')) AS \"?column?\", ss_datename('month', NULL) AS \"?column?\" FROM "
     "\"TA_FERIADOS\" ORDER BY \"FECHA\"",
     "May|Friday|2026|3|Saturday|NULL;December|Friday|2026|3|Saturday|NULL",
     "May|Friday|2026|3|Saturday|;December|Friday|2026|3|Saturday|"},
    // Below the millisecond: a text is read with its seven digits (Microsoft's DATEPART page gives 123456700).
    {"DatePartsBelowTheMillisecond",
     "SELECT DATEPART(ns, '00:00:01.1234567'), DATEPART(mcs, FECHA) FROM TA_FERIADOS ORDER BY FECHA",
     "SELECT ss_datepart('nanosecond', ss_todatetime2('00:00:01.1234567', 7)) AS \"\", ss_datepart('microsecond', "
     "FECHA) AS \"\" FROM TA_FERIADOS ORDER BY FECHA",
     "SELECT ss_datepart('nanosecond', ss_dt7('00:00:01.1234567')) AS \"?column?\", ss_datepart('microsecond', "
     "\"FECHA\") AS \"?column?\" FROM \"TA_FERIADOS\" ORDER BY \"FECHA\"",
     "123456700|0;123456700|0", nullptr},
    {"DateNamesGroupAsTheSameExpression",
     "SELECT DATENAME(mm, FECHA), COUNT(*) FROM TA_FERIADOS GROUP BY DATENAME(month, FECHA) ORDER BY 1",
     "SELECT ss_datename('month', FECHA) AS \"\", count(*) AS \"\" FROM TA_FERIADOS GROUP BY ss_datename('month', "
     "FECHA) ORDER BY 1",
     "SELECT ss_datename('month', \"FECHA\") AS \"?column?\", CAST(count(*) AS integer) AS \"?column?\" FROM "
     "\"TA_FERIADOS\" GROUP BY ss_datename('month', \"FECHA\") ORDER BY 1 NULLS FIRST",
     "December|1;May|1", nullptr},
    {"ObjectIdOfTablesAndViews",
     "SELECT CASE WHEN OBJECT_ID('TA_FERIADOS') IS NOT NULL THEN 1 ELSE 0 END, "
     "CASE WHEN OBJECT_ID(N'[dbo].[ta_feriados]', 'U') = OBJECT_ID('dbo.TA_FERIADOS') THEN 1 ELSE 0 END, "
     "CASE WHEN OBJECT_ID('V_MA_ARTICULOS', 'V') IS NOT NULL THEN 1 ELSE 0 END, "
     "OBJECT_ID('NADA'), OBJECT_ID('TA_FERIADOS', 'V'), OBJECT_ID('V_MA_ARTICULOS', N'U')",
     "SELECT CASE WHEN ss_object_id('TA_FERIADOS') IS NOT NULL THEN 1 ELSE 0 END AS \"\", CASE WHEN "
     "ss_object_id('[dbo].[ta_feriados]', 'U') = ss_object_id('dbo.TA_FERIADOS') THEN 1 ELSE 0 END AS \"\", CASE WHEN "
     "ss_object_id('V_MA_ARTICULOS', 'V') IS NOT NULL THEN 1 ELSE 0 END AS \"\", ss_object_id('NADA') AS \"\", "
     "ss_object_id('TA_FERIADOS', 'V') AS \"\", ss_object_id('V_MA_ARTICULOS', 'U') AS \"\"",
     "SELECT CASE WHEN (SELECT ss_object_id('TA_FERIADOS')) IS NOT NULL THEN 1 ELSE 0 END AS \"?column?\", CASE WHEN "
     "(SELECT ss_object_id('[dbo].[ta_feriados]', 'U')) = (SELECT ss_object_id('dbo.TA_FERIADOS')) THEN 1 ELSE 0 END "
     "AS \"?column?\", "
     "CASE WHEN (SELECT ss_object_id('V_MA_ARTICULOS', 'V')) IS NOT NULL THEN 1 ELSE 0 END AS \"?column?\", "
     "(SELECT ss_object_id('NADA')) AS \"?column?\", (SELECT ss_object_id('TA_FERIADOS', 'V')) AS \"?column?\", "
     "(SELECT ss_object_id('V_MA_ARTICULOS', 'U')) AS \"?column?\"",
     "1|1|1|NULL|NULL|NULL", "1|1|1|||"},
    {"ObjectIdInAWhere", "SELECT NOMBRE FROM TA_FERIADOS WHERE OBJECT_ID('TA_FERIADOS') IS NOT NULL ORDER BY FECHA",
     "SELECT NOMBRE FROM TA_FERIADOS WHERE ss_object_id('TA_FERIADOS') IS NOT NULL ORDER BY FECHA",
     "SELECT \"NOMBRE\" FROM \"TA_FERIADOS\" WHERE (SELECT ss_object_id('TA_FERIADOS')) IS NOT NULL ORDER BY \"FECHA\"",
     "Trabajo;Navidad", nullptr},
    // WITH ROLLUP: PostgreSQL's own; on SQLite one query per level, the rolled-up values NULL.
    {"RollupGivesSubtotalsAndTheTotal",
     "SELECT TITULO, DADA_DE_BAJA AS baja, COUNT(*) AS n, SUM(SALDO) FROM MA_CUENTAS GROUP BY TITULO, DADA_DE_BAJA "
     "WITH ROLLUP ORDER BY 1, 2",
     "SELECT TITULO, DADA_DE_BAJA AS baja, count(*) AS n, ss_money(ss_dsum(SALDO)) AS \"\" FROM MA_CUENTAS GROUP BY "
     "TITULO, DADA_DE_BAJA UNION ALL SELECT TITULO, NULL AS baja, count(*) AS n, ss_money(ss_dsum(SALDO)) FROM "
     "MA_CUENTAS "
     "GROUP BY TITULO UNION ALL SELECT NULL, NULL AS baja, count(*) AS n, ss_money(ss_dsum(SALDO)) FROM MA_CUENTAS "
     "ORDER "
     "BY 1, 2",
     "SELECT \"TITULO\", \"DADA_DE_BAJA\" AS \"baja\", CAST(count(*) AS integer) AS \"n\", CAST(CAST(sum(\"SALDO\") AS "
     "ss_money) AS numeric(19,4)) AS \"?column?\" FROM \"MA_CUENTAS\" GROUP BY ROLLUP (\"TITULO\", \"DADA_DE_BAJA\") "
     "ORDER BY 1 "
     "NULLS FIRST, 2 NULLS FIRST",
     "NULL|NULL|6|2050.5;0|NULL|4|2050.5;0|0|3|2100.5;0|1|1|-50;1|NULL|2|0;1|0|2|0",
     "||6|2050.5000;0||4|2050.5000;0|0|3|2100.5000;0|1|1|-50.0000;1||2|0.0000;1|0|2|0.0000"},
    // GROUPING: PostgreSQL's own; on SQLite 1 at the levels that roll the value up.
    {"GroupingMarksTheRolledUpRows",
     "SELECT TITULO, GROUPING(TITULO) AS g, COUNT(*) AS n FROM MA_CUENTAS GROUP BY ROLLUP (TITULO) ORDER BY 2, 1",
     "SELECT TITULO, 0 AS g, count(*) AS n FROM MA_CUENTAS GROUP BY TITULO UNION ALL SELECT NULL, 1 AS g, count(*) "
     "AS n FROM MA_CUENTAS ORDER BY 2, 1",
     "SELECT \"TITULO\", GROUPING(\"TITULO\") AS \"g\", CAST(count(*) AS integer) AS \"n\" FROM \"MA_CUENTAS\" GROUP "
     "BY ROLLUP (\"TITULO\") ORDER BY 2 NULLS FIRST, 1 NULLS FIRST",
     "0|0|4;1|0|2;NULL|1|6", "0|0|4;1|0|2;|1|6"},
    // A rolled-up value read inside another one is NULL there too.
    {"RolledUpValuesInsideOthers",
     "SELECT TITULO + 1 AS t, CASE WHEN GROUPING(TITULO) = 1 THEN -1 ELSE TITULO END AS c, COUNT(*) AS n FROM "
     "MA_CUENTAS GROUP BY TITULO WITH ROLLUP ORDER BY n, t",
     "SELECT ss_int(TITULO + 1) AS t, CASE WHEN 0 = 1 THEN (-1) ELSE TITULO END AS c, count(*) AS n FROM MA_CUENTAS "
     "GROUP BY TITULO UNION ALL SELECT ss_int(NULL + 1) AS t, CASE WHEN 1 = 1 THEN (-1) ELSE NULL END AS c, count(*) "
     "AS n FROM MA_CUENTAS ORDER BY n, t",
     "SELECT \"TITULO\" + 1 AS \"t\", CASE WHEN GROUPING(\"TITULO\") = 1 THEN (-1) ELSE \"TITULO\" END AS \"c\", "
     "CAST(count(*) AS integer) AS \"n\" FROM \"MA_CUENTAS\" GROUP BY ROLLUP (\"TITULO\") ORDER BY \"n\" NULLS FIRST, "
     "\"t\" NULLS FIRST",
     "2|1|2;1|0|4;NULL|-1|6", "2|1|2;1|0|4;|-1|6"},
    {"CharCodesAndVersion",
     "SELECT CHAR(65) + CHAR(241) + CHAR(9), CHAR(256), CHAR(-1), CASE WHEN @@VERSION LIKE '%SQL%' THEN 1 ELSE 0 END",
     "SELECT ss_char(65) || ss_char(241) || ss_char(9) AS \"\", ss_char(256) AS \"\", ss_char((-1)) AS \"\", "
     "CASE WHEN ('SQLite ' || sqlite_version()) LIKE '%SQL%' THEN 1 ELSE 0 END AS \"\"",
     "SELECT (SELECT CASE WHEN c BETWEEN 1 AND 255 THEN chr(c) END FROM (SELECT CAST(65 AS integer) AS c) AS n) || "
     "(SELECT CASE WHEN c BETWEEN 1 AND 255 THEN chr(c) END FROM (SELECT CAST(241 AS integer) AS c) AS n) || "
     "(SELECT CASE WHEN c BETWEEN 1 AND 255 THEN chr(c) END FROM (SELECT CAST(9 AS integer) AS c) AS n) AS "
     "\"?column?\", "
     "(SELECT CASE WHEN c BETWEEN 1 AND 255 THEN chr(c) END FROM (SELECT CAST(256 AS integer) AS c) AS n) AS "
     "\"?column?\", "
     "(SELECT CASE WHEN c BETWEEN 1 AND 255 THEN chr(c) END FROM (SELECT CAST((-1) AS integer) AS c) AS n) AS "
     "\"?column?\", "
     "CASE WHEN version() COLLATE \"und-x-icu\" ILIKE '%SQL%' ESCAPE '' THEN 1 ELSE 0 END AS "
     "\"?column?\"",
     "Añ\t|NULL|NULL|1", "Añ\t|||1"},
    // A foreign key added afterwards: on SQLite written into the table's stored
    // definition (this bare file does not enforce keys; the engine does, see
    // the engine's added-constraints tests), so the row without its account
    // goes in only here.
    {"ForeignKeyAddedAfterwards",
     "ALTER TABLE [dbo].[MA_CUENTASADIC]  WITH CHECK ADD  CONSTRAINT [FK_ADIC_CUENTAS] FOREIGN KEY([CODIGO])\n"
     "REFERENCES [dbo].[MA_CUENTAS] ([CODIGO])\nALTER TABLE [dbo].[MA_CUENTASADIC] CHECK CONSTRAINT [FK_ADIC_CUENTAS]\n"
     "INSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('2')\nINSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('9.9')\n"
     "SELECT COUNT(*) FROM MA_CUENTASADIC",
     "UPDATE sqlite_master SET sql = ss_schema_add(sql, 'CONSTRAINT FK_ADIC_CUENTAS FOREIGN KEY (CODIGO) REFERENCES "
     "MA_CUENTAS (CODIGO)', '') WHERE type = 'table' AND name = 'MA_CUENTASADIC' COLLATE NOCASE "
     "AND ss_refuse(EXISTS (SELECT 1 FROM main.sqlite_master m WHERE lower(m.name) = 'fk_adic_cuentas' AND (m.type IN "
     "('table', 'view') OR instr(m.sql, '/*ss_key:') > 0) UNION ALL SELECT 1 FROM main.sqlite_master m JOIN "
     "json_each(ss_constraints(m.sql, m.name, m.rowid)) j WHERE m.type = 'table' AND lower(json_extract(j.value, "
     "'$.name')) = 'fk_adic_cuentas'), 2714, 'There is already an object named ''FK_ADIC_CUENTAS'' in the database.\x1f"
     "[SS1750] Could not create constraint or index. See previous errors.') = 0 AND NOT EXISTS (SELECT "
     "1 FROM MA_CUENTASADIC WHERE ss_conflict(MA_CUENTASADIC.CODIGO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
     "MA_CUENTAS AS p WHERE p.CODIGO = MA_CUENTASADIC.CODIGO), 'The ALTER TABLE statement conflicted with the FOREIGN "
     "KEY constraint \"FK_ADIC_CUENTAS\". The conflict occurred in database \"' || ss_db_name() || '\", table "
     "\"dbo.MA_CUENTAS\", column ''CODIGO''.'));\nUPDATE sqlite_master SET sql = ss_schema_recheck(sql, "
     "'FK_ADIC_CUENTAS', 1) WHERE type = 'table' AND name = 'MA_CUENTASADIC' COLLATE NOCASE;\nINSERT INTO "
     "MA_CUENTASADIC "
     "(CODIGO) VALUES ('2');\nINSERT INTO "
     "MA_CUENTASADIC (CODIGO) VALUES ('9.9');\nSELECT count(*) AS \"\" FROM MA_CUENTASADIC",
     "ALTER TABLE \"MA_CUENTASADIC\" ADD CONSTRAINT \"FK_ADIC_CUENTAS\" FOREIGN KEY (\"CODIGO\") REFERENCES "
     "\"MA_CUENTAS\" (\"CODIGO\");\n"
     "DO $zt$DECLARE r record; BEGIN IF to_regclass('zelto_nocheck') IS NOT NULL THEN FOR r IN SELECT constraint_name, "
     "definition FROM zelto_nocheck WHERE table_name = 'ma_cuentasadic' AND lower(constraint_name) IN "
     "('fk_adic_cuentas') LOOP EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s NOT VALID', '\"MA_CUENTASADIC\"', "
     "r.constraint_name, r.definition); DELETE FROM zelto_nocheck WHERE table_name = 'ma_cuentasadic' AND "
     "constraint_name = r.constraint_name; END LOOP; END IF; END$zt$;\n"
     "INSERT INTO \"MA_CUENTASADIC\" (\"CODIGO\") VALUES ('2');\nINSERT INTO \"MA_CUENTASADIC\" (\"CODIGO\") VALUES "
     "('9.9');\n"
     "SELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"MA_CUENTASADIC\"",
     "4", "#"},
    {"ForeignKeyWithNocheckLeavesTheRowsThere",
     "ALTER TABLE [dbo].[MA_CUENTASADIC] WITH NOCHECK ADD CONSTRAINT [FK_ADIC_IMPUTACION] FOREIGN "
     "KEY([CodigoImputacion])\n"
     "REFERENCES [dbo].[MA_CUENTAS] ([CODIGO])\nSELECT COUNT(*) FROM MA_CUENTASADIC WHERE CodigoImputacion = '4.1'",
     "UPDATE sqlite_master SET sql = ss_schema_add(sql, 'CONSTRAINT FK_ADIC_IMPUTACION FOREIGN KEY /*ss_untrusted*/ "
     "(CodigoImputacion) "
     "REFERENCES MA_CUENTAS (CODIGO)', '') WHERE type = 'table' AND name = 'MA_CUENTASADIC' COLLATE NOCASE "
     "AND ss_refuse(EXISTS (SELECT 1 FROM main.sqlite_master m WHERE lower(m.name) = 'fk_adic_imputacion' AND (m.type "
     "IN "
     "('table', 'view') OR instr(m.sql, '/*ss_key:') > 0) UNION ALL SELECT 1 FROM main.sqlite_master m JOIN "
     "json_each(ss_constraints(m.sql, m.name, m.rowid)) j WHERE m.type = 'table' AND lower(json_extract(j.value, "
     "'$.name')) = 'fk_adic_imputacion'), 2714, 'There is already an object named ''FK_ADIC_IMPUTACION'' in the "
     "database.\x1f"
     "[SS1750] Could not create constraint or index. See previous errors.') = 0;\nSELECT "
     "count(*) AS \"\" FROM MA_CUENTASADIC WHERE CodigoImputacion = '4.1'",
     "ALTER TABLE \"MA_CUENTASADIC\" ADD CONSTRAINT \"FK_ADIC_IMPUTACION\" FOREIGN KEY (\"CodigoImputacion\") "
     "REFERENCES \"MA_CUENTAS\" "
     "(\"CODIGO\") NOT VALID;\nSELECT CAST(count(*) AS integer) AS \"?column?\" FROM \"MA_CUENTASADIC\" WHERE "
     "\"CodigoImputacion\" = '4.1'",
     "1", nullptr},
    // A default added afterwards, on SQLite written into the table's stored definition.
    {"DefaultAddedAfterwards",
     "ALTER TABLE [dbo].[MA_X] ADD  DEFAULT (N'sin nombre') FOR [NOMBRE]\nINSERT INTO MA_X (ID) VALUES (77)\n"
     "SELECT NOMBRE FROM MA_X WHERE ID = 77",
     "UPDATE MA_X SET NOMBRE = NOMBRE;\nUPDATE sqlite_master SET sql = ss_schema_add(sql, 'DEFAULT (''sin nombre'')', "
     "'NOMBRE') WHERE type = 'table' AND name = 'MA_X' COLLATE NOCASE;\nINSERT INTO MA_X (ID) VALUES (77);\nSELECT "
     "NOMBRE FROM MA_X WHERE ID = 77",
     "DO $zt$BEGIN IF EXISTS (SELECT 1 FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = "
     "d.adnum WHERE d.adrelid = '\"MA_X\"'::regclass AND lower(a.attname) = lower('NOMBRE')) THEN RAISE EXCEPTION "
     "'Column already has a DEFAULT bound to it.' USING ERRCODE = 'ZS781'; END IF; END$zt$;\n"
     "ALTER TABLE \"MA_X\" ALTER COLUMN \"NOMBRE\" SET DEFAULT ('sin nombre');\nINSERT INTO \"MA_X\" (\"ID\") VALUES "
     "(77);\n"
     "SELECT \"NOMBRE\" FROM \"MA_X\" WHERE \"ID\" = 77",
     "sin nombre", nullptr},
};

class GoldenDialects : public ::testing::TestWithParam<DialectCase> {
protected:
    static void SetUpTestSuite()
    {
        catalog = std::make_unique<TranslatedDatabase>();
        catalog->setUp(goldenSchema());
        catalog->setUp(goldenRows());
    }
    static void TearDownTestSuite() { catalog.reset(); }
    static std::unique_ptr<TranslatedDatabase> catalog;
};

std::unique_ptr<TranslatedDatabase> GoldenDialects::catalog;

TEST_P(GoldenDialects, WriteEachTargetsText)
{
    const DialectCase& c = GetParam();
    const QString batch = QString::fromUtf8(c.batch);
    for (const auto& [target, expected] :
         {std::pair{tsql::Target::Sqlite, c.sqlite}, std::pair{tsql::Target::Postgres, c.postgres}}) {
        const tsql::Translation t = tsql::translate(batch, *catalog, target);
        ASSERT_TRUE(t.ok) << t.failure.message.toStdString();
        // A check of the names the statement's constraints take reads the
        // whole catalogue: the database tests run it, it is left out here.
        QStringList texts;
        for (const tsql::Statement& st : t.statements)
            if (!st.text.isEmpty() && !st.guard)
                texts << st.text;
        EXPECT_EQ(texts.join(QStringLiteral(";\n")).toStdString(), std::string(expected))
            << (target == tsql::Target::Sqlite ? "SQLite" : "PostgreSQL");
    }
}

TEST_P(GoldenDialects, GiveTheSameRowsOnSqlite)
{
    const DialectCase& c = GetParam();
    TranslatedDatabase db;
    db.setUp(goldenSchema());
    db.setUp(goldenRows());
    if (::testing::Test::HasFatalFailure())
        return;
    const TranslatedDatabase::Outcome o = db.run(QString::fromUtf8(c.batch));
    if (QString::fromUtf8(c.rows) == QLatin1String("#")) {
        EXPECT_FALSE(o.ok);
        return;
    }
    ASSERT_TRUE(o.ok) << o.error << " " << o.message.toStdString() << "\n" << o.sqlite.toStdString();
    EXPECT_EQ(joinRows(o.rows).toStdString(), std::string(c.rows)) << o.sqlite.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Translation, GoldenDialects, ::testing::ValuesIn(kDialectCases), dialectCaseName);

// The PostgreSQL text of every case, run on a real server against the same
// schema and rows, each case in a transaction of its own that is rolled back.
TEST(GoldenDialectsOnPostgres, GiveTheSameRows)
{
    if (PostgresServer::address().isEmpty())
        GTEST_SKIP() << "ZELTO_TEST_SERVER names no PostgreSQL server";
    GoldenServer server;
    ASSERT_TRUE(server.loaded) << server.problem.toStdString();
    const PostgresServer& pg = server.pg;
    for (const DialectCase& c : kDialectCases) {
        const tsql::Translation t = tsql::translate(QString::fromUtf8(c.batch), server.catalog, tsql::Target::Postgres);
        ASSERT_TRUE(t.ok) << c.name;
        // A batch with transactions of its own keeps what it commits.
        const bool ownTransaction = PostgresServer::hasTransaction(t);
        const QString script = PostgresServer::script(t);
        const auto ran
            = pg.run(ownTransaction ? script : QStringLiteral("BEGIN;\n") + script + QStringLiteral("ROLLBACK;\n"));
        const QString expected = QString::fromUtf8(c.pgRows ? c.pgRows : c.rows);
        if (expected == QLatin1String("#")) {
            EXPECT_FALSE(ran.ok) << c.name;
            continue;
        }
        EXPECT_TRUE(ran.ok) << c.name << ": " << ran.errors.toStdString() << "\n"
                            << PostgresServer::script(t).toStdString();
        QString got = ran.output;
        got.replace(QLatin1Char('\n'), QLatin1Char(';'));
        if (got.endsWith(QLatin1Char(';')))
            got.chop(1);
        EXPECT_EQ(got.toStdString(), expected.toStdString()) << c.name << "\n"
                                                             << PostgresServer::script(t).toStdString();
    }
}

} // namespace
