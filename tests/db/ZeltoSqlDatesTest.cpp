// zelto-sql on a script written month first, as a user runs it: the dates
// it stores are the ones the script meant.
#include "db/DbQueries.h"
#include "db/ZeltoSqlRun.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(ZeltoSqlDates, AMonthFirstScriptStoresTheDatesItMeant)
{
    testsupport::TestDatabase target{QString()};
    const QByteArray script = "SET DATEFORMAT mdy\n"
                              "GO\n"
                              "CREATE TABLE [dbo].[M_PEDIDOS]([ID] [int] NOT NULL, [FECHA] [datetime] NULL)\n"
                              "GO\n"
                              "INSERT [dbo].[M_PEDIDOS] ([ID], [FECHA]) VALUES (1, '7/4/1996')\n"
                              "INSERT [dbo].[M_PEDIDOS] ([ID], [FECHA]) VALUES (2, '7/16/1996')\n"
                              "GO\n";
    const QString file = target.folder().write(QStringLiteral("pedidos.sql"), script);
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--migrar"), file});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("M_PEDIDOS\t2\t2\t0\n"))) << run.output.toStdString();
    ado::Connection& db = *target.connection();
    EXPECT_EQ(dbtest::text(db, QStringLiteral("SELECT CONVERT(varchar(10), FECHA, 103) FROM M_PEDIDOS WHERE ID = 1")),
              QStringLiteral("04/07/1996"));
    EXPECT_EQ(dbtest::text(db, QStringLiteral("SELECT CONVERT(varchar(10), FECHA, 103) FROM M_PEDIDOS WHERE ID = 2")),
              QStringLiteral("16/07/1996"));
}

} // namespace
