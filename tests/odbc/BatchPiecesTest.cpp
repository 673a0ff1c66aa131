#include "platform/odbc/BatchPieces.h"

#include <gtest/gtest.h>

using namespace ado::odbc;

TEST(BatchPieces, StatementsEndAtSemicolonsOutsideTextNamesAndComments)
{
    const QString batch = QStringLiteral(
        "INSERT INTO t VALUES ('a;b', 'it''s; here');\n"
        "UPDATE [x;y] SET \"c;d\" = 1 -- a comment; still a comment\n"
        "  WHERE k = 2;;\n"
        "/* block; comment */ DELETE FROM t ;  \n   ");
    EXPECT_EQ(statementsOf(batch),
              (QStringList{QStringLiteral("INSERT INTO t VALUES ('a;b', 'it''s; here')"),
                           QStringLiteral("UPDATE [x;y] SET \"c;d\" = 1 -- a comment; still a comment\n  WHERE k = 2"),
                           QStringLiteral("/* block; comment */ DELETE FROM t")}));
    // An unclosed quote keeps the rest as one statement for the server to refuse.
    EXPECT_EQ(statementsOf(QStringLiteral("SELECT 'abc; SELECT 1")), QStringList{QStringLiteral("SELECT 'abc; SELECT 1")});
}

TEST(BatchPieces, GoLinesSeparateBatches)
{
    const QStringList batches = batchesOf(QStringLiteral("CREATE TABLE t (a int)\n go \nINSERT INTO t VALUES (1)\r\nGO\r\n\nGO\n"
                                                         "SELECT 'GO' AS going\n"));
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].trimmed(), QStringLiteral("CREATE TABLE t (a int)"));
    EXPECT_EQ(batches[1].trimmed(), QStringLiteral("INSERT INTO t VALUES (1)"));
    EXPECT_EQ(batches[2].trimmed(), QStringLiteral("SELECT 'GO' AS going"));
}
