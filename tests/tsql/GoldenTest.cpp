// Golden cases: SQL Server text in, rows (or SQL Server's error) out, run on
// a real database file made from the golden schema.
#include "GoldenCase.h"
#include "GoldenSchema.h"
#include "TranslatedDatabase.h"

#include <gtest/gtest.h>

TEST_P(GoldenCase, GivesSqlServerResult)
{
    const Golden& g = GetParam();
    TranslatedDatabase db;
    db.setUp(goldenSchema());
    db.setUp(goldenRows());
    if (::testing::Test::HasFatalFailure())
        return;
    TranslatedDatabase::Outcome o = db.run(QString::fromUtf8(g.batch));
    const QString expected = QString::fromUtf8(g.expected);
    if (expected.startsWith(QLatin1Char('#'))) {
        EXPECT_FALSE(o.ok) << "rows: " << joinRows(o.rows).toStdString() << "\n" << o.sqlite.toStdString();
        EXPECT_EQ(o.error, expected.mid(1).toLong()) << o.message.toStdString() << "\n" << o.sqlite.toStdString();
        return;
    }
    ASSERT_TRUE(o.ok) << o.error << " " << o.message.toStdString() << "\n" << o.sqlite.toStdString();
    if (g.check && *g.check) {
        const QString ran = o.sqlite;
        o = db.run(QString::fromUtf8(g.check));
        ASSERT_TRUE(o.ok) << o.message.toStdString() << "\n" << o.sqlite.toStdString();
        o.sqlite = ran + o.sqlite;
    }
    EXPECT_EQ(joinRows(o.rows).toStdString(), expected.toStdString()) << o.sqlite.toStdString();
}

namespace {

const Golden topCases[] = {
    {"TopWithOrder", "SELECT TOP 2 CUENTA, IMPORTE FROM MV_ASIENTOS ORDER BY IMPORTE DESC", "", "1.2|250.5;1.1|100"},
    {"TopLowerCaseParenthesised", "select top(1) CUENTA from MV_ASIENTOS order by FECHA", "", "1.2"},
    {"TopZero", "SELECT TOP 0 * FROM MA_X", "", ""},
    {"TopStarNoBlank", "SELECT TOP 1* FROM MA_X ORDER BY ID DESC", "", "9|nueve"},
    {"TopTwoBlanksBeforeStar", "SELECT TOP 1  * FROM TA_CONFIGURACION WHERE LTRIM(RTRIM(CLAVE)) ='TopConsArt'", "",
     "TopConsArt|250|NULL"},
    {"TopGroupHaving",
     "SELECT TOP 1 CUENTA, SUM(IMPORTE) AS TOTAL FROM MV_ASIENTOS GROUP BY CUENTA HAVING SUM(IMPORTE) > 100 ORDER BY "
     "CUENTA",
     "", "1.1|150"},
    // NULL sorts before every value ascending, after every value descending.
    {"NullFirstAscending", "SELECT CODIGO FROM MA_CUENTAS ORDER BY SALDO, CODIGO", "", "1.3;2;2.1;1;1.1;1.2"},
    {"NullLastDescending", "SELECT CODIGO FROM MA_CUENTAS ORDER BY SALDO DESC, CODIGO DESC", "", "1.2;1.1;1;2.1;2;1.3"},
    {"NullFirstInAUnion",
     "SELECT CODIGO, SALDO FROM MA_CUENTAS WHERE TITULO = 1 UNION ALL SELECT CUENTA, NULL FROM "
     "MV_ASIENTOS WHERE NUMERO = '00000001' ORDER BY SALDO, CODIGO",
     "", "1.1|NULL;2|NULL;1|0"},
    {"Distinct", "SELECT DISTINCT CUENTA FROM MV_ASIENTOS ORDER BY CUENTA", "", "1.1;1.2"},
    {"DistinctTop", "SELECT DISTINCT TOP 1 CUENTA FROM MV_ASIENTOS ORDER BY CUENTA DESC", "", "1.2"},
    // The data grid's page query: page 2 of 2 rows, then with its own WHERE part.
    {"GridPage",
     "SELECT  NOMBRE, ID FROM (SELECT TOP 2 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 2 ID FROM MA_X   ) ) AS "
     "Paginacion   ",
     "", "tres|3;cuatro|4"},
    {"GridPageOrderedFiltered",
     "SELECT  NOMBRE, ID FROM (SELECT TOP 2 *  FROM MA_X WHERE ID NOT IN (SELECT TOP 2 ID FROM MA_X WHERE NOMBRE LIKE "
     "'%o%' ORDER BY NOMBRE) and NOMBRE LIKE '%o%' ORDER BY NOMBRE) AS Paginacion WHERE NOMBRE LIKE '%o%' ORDER BY "
     "NOMBRE",
     "", "dos|2;uno|1"},
    // A page read as one query on the file gives the rows and order it gave
    // apart: the order reads the column, not a list value of its name; a
    // condition or an order that is not the page's own keeps it apart.
    {"PageOrderedByTheColumnNotItsNamesake", "SELECT NOMBRE AS ID FROM (SELECT TOP 3 * FROM MA_X ORDER BY ID) AS P", "",
     "uno;dos;tres"},
    {"PageReorderedByANamesakeAround",
     "SELECT NOMBRE AS ID, ID AS NOMBRE FROM (SELECT TOP 3 * FROM MA_X ORDER BY ID DESC) AS P ORDER BY ID DESC", "",
     "nueve|9;cuatro|4;cinco|5"},
    {"PageFilteredAround", "SELECT ID FROM (SELECT TOP 3 * FROM MA_X ORDER BY ID) AS P WHERE ID > 1", "", "2;3"},
    {"PageCountedAround", "SELECT COUNT(*) FROM (SELECT TOP 3 * FROM MA_X ORDER BY ID) AS P", "", "3"},
    {"TopInCorrelatedSubquery",
     "SELECT NUMERO, (Select TOP 1 Tco_Origen + IdComprobante_origen From Mv_Aplicacion P Where P.NUMERO = A.NUMERO) "
     "FROM MV_ASIENTOS A ORDER BY NUMERO",
     "", "00000001|RMR-0001;00000002|NULL;00000003|PEP-1;00000004|NULL"},
    // n per cent of the rows, a part of a row counted as a row; WITH TIES adds the rows equal to the last in the
    // ORDER BY (their order among themselves is SQL Server's to choose, so they are counted).
    {"TopPercentRoundsUp", "SELECT TOP 34 PERCENT ID, NOMBRE FROM MA_X ORDER BY ID DESC", "",
     "9|nueve;5|cinco;4|cuatro"},
    {"TopPercentPage", "SELECT NOMBRE FROM (SELECT TOP 50 PERCENT * FROM MA_X ORDER BY ID) AS P", "", "uno;dos;tres"},
    {"TopWithTies",
     "SELECT COUNT(*), SUM(ID) FROM (SELECT TOP 2 WITH TIES LEN(NOMBRE) AS L, ID FROM MA_X ORDER BY L DESC) AS T", "",
     "3|18"},
    {"TopPercentWithTies",
     "SELECT COUNT(*) FROM (SELECT TOP 10 PERCENT WITH TIES NOMBRE, LEN(NOMBRE) AS L FROM MA_X ORDER BY L) AS T", "",
     "2"},
};
INSTANTIATE_TEST_SUITE_P(Top, GoldenCase, ::testing::ValuesIn(topCases), caseName);

const Golden joinCases[] = {
    {"InnerJoinAliases",
     "SELECT A.NUMERO, C.DESCRIPCION FROM MV_ASIENTOS A INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE A.TC = "
     "'fa' "
     "ORDER BY A.NUMERO",
     "", "00000001|Caja;00000003|Banco Nación;00000004|Caja"},
    {"LeftJoinCount",
     "SELECT C.CODIGO, COUNT(A.ID) FROM MA_CUENTAS C LEFT OUTER JOIN MV_ASIENTOS A ON A.CUENTA = C.CODIGO GROUP BY "
     "C.CODIGO "
     "ORDER BY C.CODIGO",
     "", "1|0;1.1|3;1.2|1;1.3|0;2|0;2.1|0"},
    {"RightJoin",
     "SELECT C.CODIGO FROM MV_ASIENTOS A RIGHT JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE A.ID IS NULL ORDER BY "
     "C.CODIGO",
     "", "1;1.3;2;2.1"},
    {"NestedParenthesisedJoin",
     "SELECT A.NUMERO, P.Tco_Origen FROM MV_ASIENTOS A LEFT OUTER JOIN (MV_APLICACION P INNER JOIN MA_CUENTAS C ON "
     "P.CUENTA "
     "= C.CODIGO) ON A.TC = P.TC AND A.NUMERO = P.NUMERO ORDER BY A.NUMERO",
     "", "00000001|RM;00000002|NULL;00000003|PE;00000004|NULL"},
    {"DerivedTableWithAlias",
     "SELECT T.CUENTA, T.TOTAL FROM (SELECT CUENTA, SUM(IMPORTE) AS TOTAL FROM MV_ASIENTOS GROUP BY CUENTA) T WHERE "
     "T.TOTAL > 200",
     "", "1.2|250.5"},
    {"CommaJoin",
     "SELECT MA_CUENTAS.DESCRIPCION FROM MA_CUENTAS, MA_CUENTASADIC WHERE MA_CUENTASADIC.CODIGO = MA_CUENTAS.CODIGO "
     "AND "
     "MA_CUENTASADIC.IdVendedor = 'v8'",
     "", "Banco Nación"},
};
INSTANTIATE_TEST_SUITE_P(Joins, GoldenCase, ::testing::ValuesIn(joinCases), caseName);

const Golden predicateCases[] = {
    // The imputation account look-up: blanks-only texts equal '', NOT col IN (...).
    {"NotColumnInList",
     "SELECT CODIGO,DESCRIPCION FROM MA_CUENTAS WHERE  (TIPOVISTA IS NULL OR TIPOVISTA = '') AND  (MEDIODEPAGO IS NULL "
     "OR "
     "MEDIODEPAGO = '') AND (TITULO = 0) AND (NOT CODIGO IN ('2.1' ))",
     "", "1.1|Caja;1.3|Valores a depositar"},
    {"NotInList", "SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO NOT IN ('1', '1.1', '1.2') ORDER BY CODIGO", "",
     "1.3;2;2.1"},
    {"InSubquery", "SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO IN (SELECT CUENTA FROM MV_ASIENTOS WHERE TC = 'rc')", "",
     "1.1"},
    {"NotInSubquery",
     "SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO NOT IN (SELECT CUENTA FROM MV_ASIENTOS) AND TITULO = 0 ORDER BY "
     "CODIGO",
     "", "1.3;2.1"},
    {"ExistsCorrelated",
     "SELECT CODIGO FROM MA_CUENTAS C WHERE EXISTS (SELECT * FROM MV_ASIENTOS A WHERE A.CUENTA = C.CODIGO AND "
     "A.IMPORTE > 200)",
     "", "1.2"},
    {"NotExists",
     "SELECT COUNT(*) FROM MA_CUENTAS C WHERE NOT EXISTS (SELECT 1 FROM MV_ASIENTOS A WHERE A.CUENTA = C.CODIGO)", "",
     "4"},
    {"CaseWithOperand",
     "SELECT NUMERO, CASE [DEBE-HABER] WHEN 'd' THEN IMPORTE ELSE -IMPORTE END FROM MV_ASIENTOS ORDER BY NUMERO", "",
     "00000001|100;00000002|-40;00000003|250.5;00000004|10"},
    {"SearchedCase",
     "SELECT CASE WHEN SALDO > 1000 THEN 'alto' WHEN SALDO > 0 THEN 'bajo' ELSE 'nada' END FROM MA_CUENTAS "
     "WHERE CODIGO IN ('1', '1.1', '1.2') ORDER BY CODIGO",
     "", "nada;bajo;alto"},
    {"UnionOrdered",
     "SELECT CODIGO FROM MA_CUENTAS WHERE TITULO = 1 UNION SELECT CUENTA FROM MV_ASIENTOS WHERE TC = 'RC' ORDER BY "
     "CODIGO",
     "", "1;1.1;2"},
    {"UnionAllWithTopMember", "SELECT TOP 1 ID FROM MA_X UNION ALL SELECT ID FROM MA_X WHERE ID > 3 ORDER BY ID DESC",
     "", "9;5;4;1"},
    {"ParenthesisedUnionMembers",
     "(SELECT TOP 1 ID FROM MA_X ORDER BY ID DESC) UNION ALL (SELECT TOP 2 ID FROM MA_X ORDER BY ID) UNION ALL (SELECT "
     "7 "
     "UNION SELECT 8) ORDER BY 1",
     "", "1;2;7;8;9"},
    {"OrderByInsideUnionMember", "SELECT TOP 1 ID FROM MA_X ORDER BY ID UNION ALL SELECT ID FROM MA_X", "", "#156"},
    {"Between", "SELECT NUMERO FROM MV_ASIENTOS WHERE FECHA BETWEEN '01/01/2026' AND '31/01/2026' ORDER BY NUMERO", "",
     "00000001;00000002"},
    {"IsNotNull", "SELECT COUNT(*) FROM MV_ASIENTOS WHERE VENCIMIENTO IS NOT NULL", "", "2"},
};
INSTANTIATE_TEST_SUITE_P(Predicates, GoldenCase, ::testing::ValuesIn(predicateCases), caseName);

// A subquery used as a value gives one row or none; more is SQL Server's 512.
const Golden subqueryCases[] = {
    {"ScalarSubqueryOfOneRowOrNone",
     "SELECT (SELECT NOMBRE FROM MA_X WHERE ID = 2), (SELECT NOMBRE FROM MA_X WHERE ID = 7), "
     "(SELECT TOP 1 NOMBRE FROM MA_X ORDER BY ID DESC), (SELECT MAX(ID) FROM MA_X)",
     "", "dos|NULL|nueve|9"},
    {"CorrelatedScalarSubquery",
     "SELECT NUMERO, (SELECT IdVendedor FROM MA_CUENTASADIC C WHERE C.CODIGO = A.CUENTA) FROM MV_ASIENTOS A ORDER BY "
     "NUMERO",
     "", "00000001|V9;00000002|V9;00000003|V8;00000004|V9"},
    {"ScalarSubqueryOfManyRowsFails", "SELECT (SELECT NOMBRE FROM MA_X)", "", "#512"},
    {"ComparedSubqueryOfManyRowsFails",
     "SELECT COUNT(*) FROM MA_X WHERE NOMBRE = (SELECT NOMBRE FROM MA_X WHERE ID > 4)", "", "#512"},
    {"UpdateFromSubqueryOfManyRowsFails",
     "INSERT INTO MV_APLICACION (TC, CUENTA, Tco_Origen) VALUES ('FA', '1.1', 'PE')\r\n"
     "UPDATE AUX_MAYORES SET DETALLE = (SELECT Tco_Origen FROM MV_APLICACION P WHERE P.CUENTA = AUX_MAYORES.CUENTA)",
     "", "#512"},
};
INSTANTIATE_TEST_SUITE_P(Subqueries, GoldenCase, ::testing::ValuesIn(subqueryCases), caseName);

const Golden plusCases[] = {
    {"TextsConcatenateNumbersAdd", "SELECT 'a' + 'b', 1 + 2, '5' + 3, NULL + 'x', 2 + NULL", "", "ab|3|8|NULL|NULL"},
    {"TextColumnsConcatenate",
     "Select TOP 1 Tco_Origen + IdComprobante_origen From Mv_Aplicacion Where tco_origen = 'RM'", "", "RMR-0001"},
    {"NumericTextColumnPlusNumber", "SELECT NUMERO + 1 FROM MV_ASIENTOS WHERE ID = 1", "", "2"},
    {"TextThatIsNoNumberFails", "SELECT DETALLE + 1 FROM MV_ASIENTOS WHERE ID = 1", "", "#245"},
    {"NumberColumnsAdd", "SELECT [IMPORTE-DEBE] + SALDO_ACTUAL FROM AUX_MAYORES WHERE NUMERO = '00000001'", "", "100"},
    {"MoneyDivides", "SELECT IMPORTE / 8 FROM MV_ASIENTOS WHERE ID = 1", "", "12.5"},
    {"IntegersDivideAsIntegers", "SELECT 7 / 2, ID / 2 FROM MA_X WHERE ID = 5", "", "3|2"},
    {"DivisionAndModuloTruncateTowardZero", "SELECT -7 / 2, 7 % 3, -7 % 3, NULL / 0", "", "-3|1|-1|NULL"},
    {"DivisionByZeroFails", "SELECT ID / (ID - 5) FROM MA_X", "", "#8134"},
    {"MoneyDivisionByZeroFails", "SELECT IMPORTE / 0 FROM MV_ASIENTOS WHERE ID = 1", "", "#8134"},
    {"ModuloByZeroFails", "SELECT ID % 0 FROM MA_X", "", "#8134"},
    {"UnaryMinusAfterTimes", "SELECT IMPORTE * - 1 FROM MV_ASIENTOS WHERE ID = 2", "", "-40"},
};
INSTANTIATE_TEST_SUITE_P(Plus, GoldenCase, ::testing::ValuesIn(plusCases), caseName);

const Golden functionCases[] = {
    {"TextFunctions",
     "SELECT ISNULL(TIPOVISTA, 'x'), LEN('ab  '), DATALENGTH('ab  '), CHARINDEX('b', 'abc'), SUBSTRING('abcdef', 2, "
     "3), "
     "LEFT('abc', 2), RIGHT('abc', 2), LTRIM('  a'), RTRIM('a  ') + '#' FROM MA_CUENTAS WHERE CODIGO = '1'",
     "", "x|2|4|2|bcd|ab|bc|a|a#"},
    // A character beyond the first plane is two UTF-16 code units: LEN counts both, DATALENGTH 4 bytes.
    {"CharactersBeyondTheFirstPlaneCountTwo",
     "SELECT LEN(N'a😀b'), DATALENGTH(N'a😀b'), DATALENGTH(CAST(N'😀' AS nvarchar(10))), LEN(N'😀  ')", "", "4|8|4|2"},
    {"CaseAndReplace", "SELECT UPPER('ñandú'), LOWER('ABC'), REPLACE('a-b-c', '-', '+'), CHARINDEX('c', 'abcabc', 4)",
     "", "ÑANDÚ|abc|a+b+c|6"},
    {"Numbers", "SELECT STR(12.5, 6, 1), ABS(-3), ROUND(2.567, 2), FLOOR(2.7), CEILING(2.1)", "", "  12.5|3|2.57|2|3"},
    // 748.58 is decimal(5,2): rounded to 1000.00 it overflows.
    {"RoundBeyondTheLiteralsPrecision", "SELECT ROUND(748.58, -3)", "", "#8115"},
    // ISNULL gives its first argument's type: a longer replacement is cut to it.
    {"IsNullTakesTheFirstArgumentsLength",
     "SELECT ISNULL(CAST(NULL AS varchar(2)), 'abcdef'), ISNULL(CAST('x' AS varchar(2)), 'abcdef'), "
     "ISNULL(CAST(NULL AS nvarchar(3)), N'abcdef')",
     "", "ab|x|abc"},
    {"ConvertStyles",
     "SELECT CONVERT(varchar(10), FECHA, 103), CONVERT(varchar(10), FECHA, 112), CONVERT(varchar(10), FECHA, 101), "
     "CONVERT(varchar(19), FECHA, 120) FROM MV_ASIENTOS WHERE ID = 3",
     "", "31/12/2025|20251231|12/31/2025|2025-12-31 00:00:00"},
    {"ConvertNvarcharOfDate", "SELECT CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], ID FROM MV_ASIENTOS WHERE ID = 1", "",
     "05/01/2026|1"},
    {"ConvertTextToDate", "SELECT CONVERT(datetime, '31/12/2026', 103), CAST('12' AS int) + 1", "",
     "2026-12-31 00:00:00|13"},
    {"DateFunctions",
     "SELECT DATEADD(day, 1, FECHA), DATEDIFF(day, FECHA, '05/01/2026'), DATEPART(month, FECHA), YEAR(FECHA), "
     "MONTH(FECHA), "
     "DAY(FECHA) FROM MV_ASIENTOS WHERE ID = 3",
     "", "2026-01-01 00:00:00|5|12|2025|12|31"},
    {"Aggregates",
     "SELECT COUNT(*), COUNT(DISTINCT CUENTA), SUM(IMPORTE), MIN(FECHA), MAX(IMPORTE), AVG(ID) FROM MV_ASIENTOS", "",
     "4|2|400.5|2025-12-31 00:00:00|250.5|2"},
    {"SumDistinct", "SELECT SUM(DISTINCT IDEVENTO), COUNT(IDEVENTO) FROM MV_EVENTOSEP", "", "15|3"},
    {"GetDateIsNow", "SELECT CASE WHEN GETDATE() > '01/01/2020' AND YEAR(GETDATE()) < 2200 THEN 1 ELSE 0 END", "", "1"},
    {"IsNullOfSum",
     "SELECT ISNULL((SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE CUENTA = '2.1'),0), isnull(sum(IMPORTE),0) FROM "
     "MV_ASIENTOS",
     "", "0|400.5"},
    {"UnknownFunction", "SELECT NOSUCHFUNCTION(1)", "", "#195"},
    // A time as text is hh:mm:ss and its n digits; DATEADD of a datetime keeps its 1/300 s steps (.997 + 2 ms
    // is the next second); money to int rounds, a decimal is cut; a float beyond a real overflows (8115).
    {"TimeCastAsTextKeepsItsDigits",
     "SELECT CAST(CAST('21:17:22.5' AS time) AS varchar(40)), 'x' + CAST(CAST('21:17:22.7833333' AS time) AS "
     "nvarchar(40))",
     "", "21:17:22.5000000|x21:17:22.7833333"},
    {"DateaddOfADatetimeRounds",
     "SELECT CONVERT(varchar(23), DATEADD(ms, 2, CAST('2023-01-01 10:00:00.997' AS datetime)), 121)", "",
     "2023-01-01 10:00:01.000"},
    {"MoneyToIntRounds",
     "SELECT CAST(CAST(2.5 AS money) AS int), CAST(CAST(-2.5 AS smallmoney) AS int), CAST(-2.5 AS int)", "", "3|-3|-2"},
    {"FloatBeyondRealOverflows", "SELECT CAST(CAST(1.7976931348623157E+308 AS float) AS real)", "", "#8115"},
    // A datetime2(n) column rounds a finer date to its n digits.
    {"DatetimeTwoColumnsRound",
     "CREATE TABLE ZG_FINE (A datetime2(0), B datetime2(3))\r\nINSERT INTO ZG_FINE VALUES "
     "(CAST(N'2023-07-11T21:17:22.7833333' AS DateTime2), CAST(N'2023-07-11T21:17:22.7835' AS DateTime2))",
     "SELECT CONVERT(varchar(27), A, 121), CONVERT(varchar(27), B, 121) FROM ZG_FINE",
     "2023-07-11 21:17:23|2023-07-11 21:17:22.784"},
};
INSTANTIATE_TEST_SUITE_P(Functions, GoldenCase, ::testing::ValuesIn(functionCases), caseName);

const Golden likeCases[] = {
    {"Percent", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'ban%'", "", "1.2"},
    {"Underscore", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'c_ja'", "", "1.1"},
    {"Set", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE '[bc]%' ORDER BY CODIGO", "", "1.1;1.2"},
    {"Range", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE '[a-b]%' ORDER BY CODIGO", "", "1;1.2"},
    {"NegatedSet", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE '[^abcv]%' ORDER BY CODIGO", "", "2;2.1"},
    {"NotLike", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION NOT LIKE '%a%'", "", "2.1"},
    {"CaseBlindOnExpression", "SELECT CODIGO FROM MA_CUENTAS WHERE UPPER(DESCRIPCION) LIKE '%nación'", "", "1.2"},
};
INSTANTIATE_TEST_SUITE_P(Like, GoldenCase, ::testing::ValuesIn(likeCases), caseName);

const Golden comparisonCases[] = {
    {"EmptyEqualsBlanks", "SELECT COUNT(*) FROM MA_CUENTAS WHERE TIPOVISTA = ''", "", "2"},
    {"CaseBlind", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = 'CAJA'", "", "1.1"},
    {"TrailingBlanksIgnored", "SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = 'caja   '", "", "1.1"},
    {"ExpressionsCompareCaseBlind", "SELECT CODIGO FROM MA_CUENTAS WHERE LTRIM(RTRIM(DESCRIPCION)) = 'CAJA  '", "",
     "1.1"},
    {"LiteralsCompareCaseBlind", "SELECT CASE WHEN 'abc' = 'ABC ' THEN 1 ELSE 0 END", "", "1"},
    {"AccentsMatter", "SELECT COUNT(*) FROM MA_CUENTAS WHERE DESCRIPCION = 'Banco Nacion'", "", "0"},
    {"QuotedNumberAgainstNumber", "SELECT COUNT(*) FROM MV_ASIENTOS WHERE IMPORTE = '100'", "", "1"},
    {"QuotedNumberOrdersAsNumber", "SELECT COUNT(*) FROM MV_ASIENTOS WHERE IMPORTE > '99.5'", "", "2"},
    {"MaxOverQuotedNumbers", "SELECT MAX(ID) AS MAYOR FROM MA_X", "", "9"},
    {"MinWithCondition", "SELECT MIN(ID) AS MENOR FROM MA_X WHERE NOMBRE <> 'uno'", "", "2"},
    {"TextOrderCaseBlind", "SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO IN ('1', '2', '1.1') ORDER BY DESCRIPCION",
     "", "ACTIVO;Caja;pasivo"},
    // money of 19 digits (beyond what a double tells apart) beside money of few: compared, sorted, its MIN and
    // MAX, its arithmetic, by every digit.
    {"MoneyOfEveryDigitComparesAndSorts",
     "UPDATE MA_ARTICULOS SET COSTO = 922337203685477.5807 WHERE IDARTICULO = 'A1'\r\n"
     "UPDATE MA_ARTICULOS SET COSTO = -922337203685477.5808 WHERE IDARTICULO = 'A2'\r\n"
     "INSERT INTO MA_ARTICULOS (IDARTICULO, COSTO) VALUES ('A3', 922337203685477.5806)\r\n"
     "INSERT INTO MA_ARTICULOS (IDARTICULO, COSTO) VALUES ('A4', 150)",
     "SELECT IDARTICULO, (SELECT COUNT(*) FROM MA_ARTICULOS WHERE COSTO > 922337203685477.5806),"
     " (SELECT COUNT(*) FROM MA_ARTICULOS WHERE COSTO < 0),"
     " (SELECT IDARTICULO FROM MA_ARTICULOS WHERE COSTO = (SELECT MAX(COSTO) FROM MA_ARTICULOS)),"
     " (SELECT IDARTICULO FROM MA_ARTICULOS WHERE COSTO = (SELECT MIN(COSTO) FROM MA_ARTICULOS)),"
     " (SELECT IDARTICULO FROM MA_ARTICULOS WHERE COSTO - 0.0001 = 922337203685477.5806)"
     " FROM MA_ARTICULOS ORDER BY COSTO",
     "A2|1|1|A1|A2|A1;A4|1|1|A1|A2|A1;A3|1|1|A1|A2|A1;A1|1|1|A1|A2|A1"},
};
INSTANTIATE_TEST_SUITE_P(Comparison, GoldenCase, ::testing::ValuesIn(comparisonCases), caseName);

const Golden dateCases[] = {
    {"DayMonthYear", "SELECT NUMERO FROM MV_ASIENTOS WHERE FECHA >= '01/01/2026' ORDER BY FECHA", "",
     "00000001;00000002;00000004"},
    {"Compact", "SELECT NUMERO FROM MV_ASIENTOS WHERE FECHA < '20260101'", "", "00000003"},
    {"IsoWithTime", "SELECT NUMERO FROM MV_ASIENTOS WHERE FECHA = '2026-01-15 10:30:00'", "", "00000002"},
    {"DayMonthYearWithTime", "SELECT NUMERO FROM MV_ASIENTOS WHERE FECHA > '15/01/2026 10:29:59' ORDER BY FECHA", "",
     "00000002;00000004"},
    {"ShortYearWithMinutes", "INSERT INTO TA_FERIADOS (FECHA, NOMBRE) VALUES ('12/12/26 14:05', 'x')",
     "SELECT FECHA FROM TA_FERIADOS WHERE NOMBRE = 'x'", "2026-12-12 14:05:00"},
    {"AccessForm", "SELECT TOP 1 * FROM TA_FERIADOS WHERE FECHA = #25/12/2026# ", "", "2026-12-25 00:00:00|Navidad"},
    {"StoredAsDates", "SELECT FECHA, VENCIMIENTO FROM MV_ASIENTOS WHERE ID = 3", "",
     "2025-12-31 00:00:00|2026-01-31 00:00:00"},
    {"SortAsDates", "SELECT NUMERO FROM MV_ASIENTOS ORDER BY FECHA DESC", "", "00000004;00000002;00000001;00000003"},
    {"NoDateFails", "SELECT * FROM TA_FERIADOS WHERE FECHA = 'mañana'", "", "#241"},
    {"NoDateFailsOnInsert", "INSERT INTO TA_FERIADOS (FECHA, NOMBRE) VALUES ('32/13/2026', 'x')", "", "#242"},
    // 25/12/2026 unquoted is integer arithmetic: 0, day 0 being 1900-01-01.
    {"UnquotedDateIsArithmetic", "INSERT INTO TA_FERIADOS (FECHA, NOMBRE) VALUES ('19000101', 'cero')",
     "SELECT NOMBRE FROM TA_FERIADOS WHERE FECHA = 25/12/2026", "cero"},
    {"InListOfDates", "SELECT NOMBRE FROM TA_FERIADOS WHERE FECHA IN ('25/12/2026', '20260102')", "", "Navidad"},
    // A datetimeoffset read as another date is its clock reading; two compare and
    // count apart in UTC (Microsoft's datetimeoffset, datetime2 and DATEDIFF pages).
    {"DatetimeoffsetAsItsClockReading",
     "SELECT CAST(CAST('2016-10-23 12:45:37.1234567 +10:0' AS datetimeoffset) AS datetime2),"
     " CAST('2007-05-08 12:35:29.1234567 +12:15' AS time(7)), DATEPART(hour, CAST('2016-10-23 12:45 +10:00' AS "
     "datetimeoffset))",
     "", "2016-10-23 12:45:37.1234567|12:35:29.1234567|12"},
    {"DatetimeoffsetInUtc",
     "SELECT CASE WHEN CAST('2023-07-11 21:17:22.7833333 -03:00' AS datetimeoffset) = CAST('2023-07-12 "
     "00:17:22.7833333 +00:00' AS datetimeoffset) THEN 1 ELSE 0 END, DATEDIFF(hour, CAST('2023-07-12 00:00 +02:00' AS "
     "datetimeoffset), CAST('2023-07-12 00:00 +00:00' AS datetimeoffset)), DATEDIFF(day, '0001-01-01', '9999-12-31')",
     "", "1|2|3652058"},
};
INSTANTIATE_TEST_SUITE_P(Dates, GoldenCase, ::testing::ValuesIn(dateCases), caseName);

} // namespace
