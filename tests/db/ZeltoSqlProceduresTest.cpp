// zelto-sql on scripts with procedures, variables and messages: PRINT and
// low-severity RAISERROR print their text as SQL Server's tools do, errors
// their number, and --migrar tells a trigger it could not make.
#include "db/ZeltoSqlRun.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const char* const kScript = "CREATE TABLE [dbo].[P_A]([ID] [int] NOT NULL PRIMARY KEY, [T] [nvarchar](20) NULL)\n"
                            "GO\n"
                            "SET NOCOUNT ON\n"
                            "GO\n"
                            "CREATE PROCEDURE [dbo].[alta] @id int, @t nvarchar(20) = N'sin nombre'\n"
                            "AS\n"
                            "BEGIN\n"
                            "  IF EXISTS (SELECT * FROM P_A WHERE ID = @id)\n"
                            "  BEGIN\n"
                            "    RAISERROR(N'El %d ya existe', 16, 1, @id)\n"
                            "    RETURN 1\n"
                            "  END\n"
                            "  INSERT INTO P_A (ID, T) VALUES (@id, @t)\n"
                            "  PRINT N'Alta de ' + @t\n"
                            "END\n"
                            "GO\n"
                            "EXEC alta 1, N'uno'\n"
                            "EXEC alta @id = 2\n"
                            "DECLARE @r int\n"
                            "EXEC @r = alta 1\n"
                            "RAISERROR('resultado %d', 0, 1, @r)\n"
                            "GO\n"
                            "SELECT ID, T FROM P_A ORDER BY ID\n"
                            "GO\n";

TEST(ZeltoSqlProcedures, PrintsMessagesAndResultsInOrder)
{
    testsupport::TestDatabase target{QString()};
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {}, kScript);
    EXPECT_EQ(run.exitCode, 1) << "a batch failed";
    EXPECT_EQ(run.output.toStdString(),
              "Alta de uno\n"
              "Alta de sin nombre\n"
              "ERROR 50000 42000: El 1 ya existe\n"
              "resultado 1\n"
              "ID\tT\n"
              "1\tuno\n"
              "2\tsin nombre\n");
}

TEST(ZeltoSqlProcedures, MigrationLoadsProceduresAndTellsTriggersByLine)
{
    testsupport::TestDatabase target{QString()};
    const QString file = target.folder().write(
        QStringLiteral("script.sql"),
        QByteArray(kScript)
            + "CREATE TRIGGER [dbo].[tr_P_A] ON [dbo].[P_A] AFTER INSERT AS\nBEGIN\n  PRINT 'x'\nEND\nGO\n"
              "EXEC alta 3, N'tres'\n"
              "GO\n");
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--migrar"), file});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Lote de la línea 25: no se ejecuta en esta base de datos:\nERROR "
                                                   "102 42000: Cannot create trigger '[dbo].[tr_P_A]': triggers are "
                                                   "not run by this database, so the trigger was not created.")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Lote de la línea 17:\nERROR 50000 42000: El 1 ya existe")))
        << run.output.toStdString();
    const dbtest::ProgramRun rows = dbtest::runZeltoSql(target, {}, "SELECT ID FROM P_A ORDER BY ID\nGO\n");
    EXPECT_EQ(rows.output.toStdString(), "ID\n1\n2\n3\n");
}

} // namespace
