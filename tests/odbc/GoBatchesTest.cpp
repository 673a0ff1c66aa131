#include "platform/speaking/GoBatches.h"

#include <gtest/gtest.h>

using namespace ado::speaking;

TEST(GoBatches, GoLinesSeparateBatches)
{
    const QStringList batches
        = batchesOf(QStringLiteral("CREATE TABLE t (a int)\n go \nINSERT INTO t VALUES (1)\r\nGO\r\n\nGO\n"
                                   "SELECT 'GO' AS going\n"));
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].trimmed(), QStringLiteral("CREATE TABLE t (a int)"));
    EXPECT_EQ(batches[1].trimmed(), QStringLiteral("INSERT INTO t VALUES (1)"));
    EXPECT_EQ(batches[2].trimmed(), QStringLiteral("SELECT 'GO' AS going"));
}
