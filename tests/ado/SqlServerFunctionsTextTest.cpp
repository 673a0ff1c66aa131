#include "ado/SqlServerFunctionsTest.h"

using sqlfn_test::expectCases;
using sqlfn_test::FunctionsDb;

TEST(SqlServerCollation, ComparesBlindToCaseAndTrailingBlanksButNotToAccents)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"'abc' = 'ABC' COLLATE SSCI", "1"},
                    {"'ñandú' = 'ÑANDÚ' COLLATE SSCI", "1"},
                    {"'árbol' = 'ÁRBOL' COLLATE SSCI", "1"},
                    {"'a' = 'á' COLLATE SSCI", "0"},
                    {"'pena' = 'peña' COLLATE SSCI", "0"},
                    {"'' = '   ' COLLATE SSCI", "1"},
                    {"'abc' = 'abc   ' COLLATE SSCI", "1"},
                    {"' abc' = 'abc' COLLATE SSCI", "0"},
                    {"'abc' < 'ABD' COLLATE SSCI", "1"},
                    {"'ab' > 'A' COLLATE SSCI", "1"},
                    {"'a b' > 'a' COLLATE SSCI", "1"},
                    // Accented letters sort beside their base letter, "ñ" after "n".
                    {"'á' < 'b' COLLATE SSCI", "1"},
                    {"'a' < 'á' COLLATE SSCI", "1"},
                    {"'nz' < 'ña' COLLATE SSCI", "1"},
                    {"'ñz' < 'oa' COLLATE SSCI", "1"},
                    {"'Ábaco' < 'abeja' COLLATE SSCI", "1"},
                    {"'_x' < 'ax' COLLATE SSCI", "1"},
                });
}

TEST(SqlServerCollation, OrdersGroupsAndKeysTextColumns)
{
    FunctionsDb db;
    db.exec("CREATE TABLE people (name varchar(20) COLLATE SSCI)");
    db.exec("INSERT INTO people VALUES ('peña'), ('Pena'), ('PEÑA  '), ('pérez'), ('Perez'),"
            " ('oso'), ('Nube'), ('árbol'), ('Zorro'), ('abeja')");
    EXPECT_EQ(db.column("SELECT name FROM people ORDER BY name, rowid"),
              "abeja|árbol|Nube|oso|Pena|peña|PEÑA  |Perez|pérez|Zorro");
    EXPECT_EQ(db.column("SELECT count(*) FROM people WHERE name = 'PEÑA'"), "2");
    EXPECT_EQ(db.column("SELECT count(*) || ':' || min(rowid) FROM people GROUP BY name ORDER BY name"),
              "1:10|1:8|1:7|1:6|1:2|2:1|1:5|1:4|1:9");

    // A key blind to case and trailing blanks refuses a second "ABC ".
    db.exec("CREATE TABLE codes (code varchar(10) COLLATE SSCI PRIMARY KEY)");
    db.exec("INSERT INTO codes VALUES ('abc')");
    EXPECT_THROW(db.exec("INSERT INTO codes VALUES ('ABC ')"), std::runtime_error);
    EXPECT_NO_THROW(db.exec("INSERT INTO codes VALUES ('ábc')"));
}

TEST(SqlServerLike, MatchesWildcardsAndClassesBlindToCase)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"'Juan Pérez' LIKE '%PÉREZ%'", "1"},
                    {"'Juan PEREZ' LIKE '%pérez%'", "0"},
                    {"'ÑANDÚ' LIKE 'ñ%'", "1"},
                    {"'abc' LIKE 'a_c'", "1"},
                    {"'ac' LIKE 'a_c'", "0"},
                    {"'abc' LIKE '%'", "1"},
                    {"'' LIKE '%'", "1"},
                    {"'' LIKE '_'", "0"},
                    {"'abc' LIKE '%b%'", "1"},
                    {"'abcabd' LIKE '%ab_'", "1"},
                    {"'aXbXc' LIKE 'a%b%c'", "1"},
                    {"'aXbXd' LIKE 'a%b%c'", "0"},
                    {"'Bcd' LIKE '[a-c]cd'", "1"},
                    {"'dcd' LIKE '[a-c]cd'", "0"},
                    {"'ácd' LIKE '[a-c]cd'", "1"},
                    {"'bcd' LIKE '[abc]cd'", "1"},
                    {"'xcd' LIKE '[^a]cd'", "1"},
                    {"'Acd' LIKE '[^a]cd'", "0"},
                    {"'-' LIKE '[a-]'", "1"},
                    {"'50%' LIKE '50[%]'", "1"},
                    {"'50x' LIKE '50[%]'", "0"},
                    {"'a_b' LIKE 'a[_]b'", "1"},
                    {"'[x' LIKE '[[]x'", "1"},
                    {"'a[' LIKE 'a['", "0"},
                    {"'C01' LIKE 'C%' ", "1"},
                    {"'ABC1' LIKE 'abc[0-9]'", "1"},
                    {"'ABCx' LIKE 'abc[0-9]'", "0"},
                    {"12345 LIKE '123%'", "1"},
                    {"NULL LIKE 'a'", "NULL"},
                    {"'a' LIKE NULL", "NULL"},
                    {"'ab' NOT LIKE 'a%'", "0"},
                });
}

TEST(SqlServerLike, TrailingBlanksOfTheTextAreOptionalThoseOfThePatternAreNot)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"'abc   ' LIKE 'abc'", "1"},
                    {"'abc   ' LIKE '%c'", "1"},
                    {"'abc ' LIKE 'abc '", "1"},
                    {"'abc' LIKE 'abc '", "0"},
                    {"'abc d' LIKE 'abc'", "0"},
                    {"'   ' LIKE ''", "1"},
                });
}

TEST(SqlServerLike, EscapeMakesTheNextCharacterPlain)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"'a_b' LIKE 'a!_b' ESCAPE '!'", "1"},
                    {"'axb' LIKE 'a!_b' ESCAPE '!'", "0"},
                    {"'10%' LIKE '10!%' ESCAPE '!'", "1"},
                    {"'10%x' LIKE '10!%' ESCAPE '!'", "0"},
                    {"'a!' LIKE 'a!!' ESCAPE '!'", "1"},
                    {"'a' LIKE 'a!' ESCAPE '!'", "0"},
                    {"'a' LIKE 'a' ESCAPE NULL", "NULL"},
                    {"'a' LIKE 'a' ESCAPE 'xy'",
                     "error: [SS506] The invalid escape character \"xy\" was specified in a LIKE predicate."},
                });
}

TEST(SqlServerLike, FiltersATextColumn)
{
    FunctionsDb db;
    db.exec("CREATE TABLE clients (name varchar(30) COLLATE SSCI)");
    db.exec("INSERT INTO clients VALUES ('PEREZ JUAN'), ('Pérez Ana'), ('gomez perez'), ('Lopez')");
    EXPECT_EQ(db.column("SELECT name FROM clients WHERE name LIKE '%perez%' ORDER BY name"), "gomez perez|PEREZ JUAN");
    // Accents count only where the letters before them tie: "Pérez Ana" before "PEREZ JUAN".
    EXPECT_EQ(db.column("SELECT name FROM clients WHERE name LIKE 'P[eé]rez%' ORDER BY name"), "Pérez Ana|PEREZ JUAN");
}

TEST(SqlServerStrings, CharindexFindsBlindToCaseFromAStart)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"ss_charindex('B', 'abc')", "2"},
                    {"ss_charindex('b', 'abcb', 3)", "4"},
                    {"ss_charindex('b', 'abcb', 5)", "0"},
                    {"ss_charindex('a', 'abc', 0)", "1"},
                    {"ss_charindex('a', 'abc', -4)", "1"},
                    {"ss_charindex('x', 'abc')", "0"},
                    {"ss_charindex('', 'abc')", "0"},
                    {"ss_charindex('Ñ', 'año')", "2"},
                    {"ss_charindex('o', 'ñandú o')", "7"},
                    {"ss_charindex('á', 'a')", "0"},
                    {"ss_charindex('V', NULL)", "NULL"},
                    {"ss_charindex(NULL, 'abc')", "NULL"},
                    {"ss_charindex('C', 'ABC', NULL)", "NULL"},
                    {"ss_charindex('2', 123)", "2"},
                });
}

TEST(SqlServerStrings, LengthsIgnoreTrailingBlanksButDatalengthCountsThem)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"ss_len('abc  ')", "3"},
                    {"ss_len('  abc')", "5"},
                    {"ss_len('')", "0"},
                    {"ss_len('   ')", "0"},
                    {"ss_len('ñandú')", "5"},
                    {"ss_len(12345)", "5"},
                    {"ss_len(12.5)", "4"},
                    {"ss_len(NULL)", "NULL"},
                    {"ss_datalength('abc  ')", "5"},
                    {"ss_datalength('ñandú')", "5"},
                    {"ss_datalength(12)", "4"},
                    {"ss_datalength(12000000000)", "8"},
                    {"ss_datalength(1.5)", "8"},
                    {"ss_datalength(NULL)", "NULL"},
                });
}

TEST(SqlServerStrings, SubstringLeftAndRightCountCharacters)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"ss_substring('abcdef', 2, 3)", "bcd"},
                    {"ss_substring('abcdef', 0, 3)", "ab"},
                    {"ss_substring('abcdef', -1, 3)", "a"},
                    {"ss_substring('abcdef', -5, 3)", ""},
                    {"ss_substring('abcdef', 5, 10)", "ef"},
                    {"ss_substring('abcdef', 9, 2)", ""},
                    {"ss_substring('abcdef', 2, 0)", ""},
                    {"ss_substring('ñandú', 4, 2)", "dú"},
                    {"ss_substring(20261231, 5, 2)", "12"},
                    {"ss_substring(NULL, 1, 2)", "NULL"},
                    {"ss_substring('abc', NULL, 2)", "NULL"},
                    {"ss_substring('abc', 1, -1)",
                     "error: [SS537] Invalid length parameter passed to the LEFT or SUBSTRING function."},
                    {"ss_left('abc', 2)", "ab"},
                    {"ss_left('abc', 10)", "abc"},
                    {"ss_left('ñandú', 1)", "ñ"},
                    {"ss_left('abc', 0)", ""},
                    {"ss_left('abc', -1)", "error: [SS536] Invalid length parameter passed to the left function."},
                    {"ss_right('abcdef', 2)", "ef"},
                    {"ss_right('ab', 5)", "ab"},
                    {"ss_right('ñandú', 2)", "dú"},
                    {"ss_right('abc', -1)", "error: [SS536] Invalid length parameter passed to the right function."},
                    {"ss_right(NULL, 1)", "NULL"},
                });
}

TEST(SqlServerStrings, TrimCaseAndReplace)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"'[' || ss_ltrim('  a b  ') || ']'", "[a b  ]"},
                    {"'[' || ss_rtrim('  a b  ') || ']'", "[  a b]"},
                    {"ss_rtrim(NULL)", "NULL"},
                    {"ss_upper('ñandú árbol')", "ÑANDÚ ÁRBOL"},
                    {"ss_lower('ÑANDÚ ÁRBOL')", "ñandú árbol"},
                    {"ss_upper(NULL)", "NULL"},
                    {"ss_replace('Abc abc ABC', 'abc', 'x')", "x x x"},
                    {"ss_replace('aaa', 'aa', 'b')", "ba"},
                    {"ss_replace('abc', '', 'x')", "abc"},
                    {"ss_replace('año', 'Ñ', 'n')", "ano"},
                    {"ss_replace('ab', 'á', 'x')", "ab"},
                    {"ss_replace('a b c', ' ', '')", "abc"},
                    {"ss_replace('abc', 'b', NULL)", "NULL"},
                });
}

TEST(SqlServerStrings, StrRightAlignsRoundsAndOverflowsToStars)
{
    FunctionsDb db;
    expectCases(db,
                {
                    {"ss_str(123.456, 8, 2)", "  123.46"},
                    {"ss_str(123.45, 5, 2)", "123.5"},
                    {"ss_str(123.45, 3, 2)", "123"},
                    {"ss_str(1234567, 5)", "*****"},
                    {"ss_str(2.5)", "         3"},
                    {"ss_str(-1.5, 2)", "-2"},
                    {"ss_str(-1.5, 1)", "*"},
                    {"ss_str(42)", "        42"},
                    {"ss_str('7.25', 6, 1)", "   7.3"},
                    {"ss_str(1, 0)", "NULL"},
                    {"ss_str(NULL, 5)", "NULL"},
                    {"ss_str('abc')", "error: [SS8114] Error converting data type varchar to float."},
                });
}
