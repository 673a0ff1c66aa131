// CONVERT and CAST over many rows: a type written in the statement holds for
// every row, a type read from a column is that row's own.
#include "ado/SqlServerFunctionsTest.h"

using sqlfn_test::FunctionsDb;

TEST(ConvertTypeArgument, EachRowUsesItsOwnTypeWhenTheTypeComesFromAColumn)
{
    FunctionsDb db;
    db.exec("CREATE TABLE t (n INTEGER, tipo TEXT, v TEXT)");
    db.exec("INSERT INTO t VALUES (1, 'char(5)', 'ab'), (2, 'varchar(2)', 'abcdef'), (3, 'int', '42'), "
            "(4, 'char(3)', 'x'), (5, 'nosuchtype', '1')");
    EXPECT_EQ(db.column("SELECT '[' || ss_convert(tipo, v) || ']' FROM t WHERE n < 5 ORDER BY n"),
              "[ab   ]|[ab]|[42]|[x  ]");
    EXPECT_EQ(db.column("SELECT '[' || ss_cast(v, tipo) || ']' FROM t WHERE n < 5 ORDER BY n"),
              "[ab   ]|[ab]|[42]|[x  ]");
    EXPECT_EQ(db.column("SELECT typeof(ss_convert(tipo, v)) FROM t WHERE n IN (1, 3) ORDER BY n"), "text|integer");
    EXPECT_THROW(db.column("SELECT ss_convert(tipo, v) FROM t ORDER BY n"), FunctionsDb::ErrorResult);
}

TEST(ConvertTypeArgument, AWrittenTypeHoldsForEveryRowAndEveryRun)
{
    FunctionsDb db;
    db.exec("CREATE TABLE d (n INTEGER, f TEXT)");
    db.exec("INSERT INTO d VALUES (1, '2026-03-07 00:05:09'), (2, NULL), (3, '1753-12-31 23:59:59'), "
            "(4, '2000-02-29 12:00:00')");
    const std::string sql = "SELECT ifnull(ss_convert('nvarchar', f, 103), 'NULL') FROM d ORDER BY n";
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(db.column(sql), "07/03/2026|NULL|31/12/1753|29/02/2000") << "run " << run;
    EXPECT_EQ(db.column("SELECT ss_convert('varchar(4)', f, 112) FROM d WHERE n <> 2 ORDER BY n"), "2026|1753|2000");
    EXPECT_THROW(db.column("SELECT ss_convert('nosuchtype', f) FROM d"), FunctionsDb::ErrorResult);
}
