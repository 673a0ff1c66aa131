// zelto-sql as a user runs it: --migrar on scripts that load whole and on
// scripts with refused rows, and the output of ordinary batches (NOCOUNT,
// values with line breaks, binary values).
#include "db/ZeltoSqlRun.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const char* const kTable = "CREATE TABLE [dbo].[M_A](\n"
                           "\t[ID] [int] NOT NULL,\n"
                           "\t[T] [varchar](20) NULL,\n"
                           "\t[B] [varbinary](10) NULL,\n"
                           " CONSTRAINT [PK_M_A] PRIMARY KEY CLUSTERED ([ID] ASC) WITH (PAD_INDEX = OFF) ON [PRIMARY]\n"
                           ") ON [PRIMARY]\n"
                           "GO\n";

struct MigrationCase {
    const char* name;
    const char* script; // after the table
    int exitCode;
    const char* expected[4]; // lines the output holds, in order
};

const MigrationCase migrationCases[] = {
    {"EveryRowArrives",
     "INSERT [dbo].[M_A] ([ID], [T], [B]) VALUES (1, N'uno', 0x00FF0A)\n"
     "INSERT [dbo].[M_A] ([ID], [T], [B]) VALUES (2, N'dos', NULL), (3, N'tres', 0x01)\n"
     "GO\n",
     0,
     {"Resumen por tabla: en el script, guardadas, rechazadas\n", "M_A\t3\t3\t0\n", "Lotes: 2, con errores: 0\n",
      nullptr}},
    {"FailedBatchesAreToldByLineAndTheScriptGoesOn",
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'uno')\n"
     "GO\n"
     "\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'otra vez')\n"
     "GO\n"
     "INSERT [dbo].[M_NADA] ([X]) VALUES (1)\n"
     "GO\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (2, N'dos')\n",
     1,
     {"Lote de la línea 11:\nERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_M_A'.",
      "Lote de la línea 13:\nERROR 208 42S02: Invalid object name 'M_NADA'.\n",
      "M_A\t3\t2\t1\tlínea 11: Violation of PRIMARY KEY constraint 'PK_M_A'. Cannot insert duplicate key in object "
      "'dbo.M_A'.",
      "M_NADA\t1\t0\t1\tlínea 13: Invalid object name 'M_NADA'.\n"}},
    {"OnlyTablesMissingRowsAreGivenAReason",
     "PRINT 'cargando M_A'\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'uno')\n"
     "INSERT [dbo].[M_NADA] ([X]) VALUES (1)\n"
     "GO\n",
     1,
     {"cargando M_A\n", "Lote de la línea 8:\nERROR 208 42S02: Invalid object name 'M_NADA'.\n", "M_A\t1\t1\t0\n",
      "M_NADA\t1\t0\t1\tlínea 8: Invalid object name 'M_NADA'.\n"}},
    // On a database file the run is one transaction the script does not
    // see: its own transactions keep or give up their rows as on a server.
    {"TheScriptsOwnTransactionsKeepTheirMeaning",
     "BEGIN TRAN\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'deshecha')\n"
     "ROLLBACK TRAN\n"
     "GO\n"
     "BEGIN TRANSACTION\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (2, N'dos')\n"
     "COMMIT\n"
     "GO\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (3, N'tres')\n",
     1,
     {"M_A\t3\t2\t1\t", "Lotes: 4, con errores: 0\n", nullptr}},
};

void PrintTo(const MigrationCase& c, std::ostream* os)
{
    *os << c.name;
}

class Migrar : public ::testing::TestWithParam<MigrationCase> { };

TEST_P(Migrar, SaysWhatArrivedAndWhatDidNot)
{
    const MigrationCase& c = GetParam();
    testsupport::TestDatabase target{QString()};
    const QString file = target.folder().write(QStringLiteral("script.sql"), QByteArray(kTable) + c.script);
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--migrar"), file});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
    qsizetype at = 0;
    for (const char* line : c.expected) {
        if (!line)
            break;
        const qsizetype found = run.output.indexOf(QString::fromUtf8(line), at);
        EXPECT_GE(found, at) << "missing, or out of order: " << line << "\n" << run.output.toStdString();
        if (found >= 0)
            at = found;
    }
}

INSTANTIATE_TEST_SUITE_P(ZeltoSql, Migrar, ::testing::ValuesIn(migrationCases),
                         [](const ::testing::TestParamInfo<MigrationCase>& p) { return std::string(p.param.name); });

TEST(ZeltoSqlOutput, HonoursNocountAndKeepsEachRowOnOneLine)
{
    testsupport::TestDatabase target{QString()};
    const QByteArray batches = QByteArray(kTable)
        + "SET NOCOUNT ON\n"
          "INSERT INTO M_A (ID, T) VALUES (1, 'uno\n"
          "dos\tx\\')\n"
          "GO\n"
          "INSERT INTO M_A (ID, T) VALUES (2, 'sin contar')\n"
          "GO\n"
          "SET NOCOUNT OFF\n"
          "GO\n"
          "INSERT INTO M_A (ID, T, B) VALUES (3, 'b', 0x0102FF)\n"
          "GO\n"
          "SELECT ID, T, B FROM M_A ORDER BY ID\n"
          "GO\n";
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {}, batches);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.toStdString(),
              "(1 rows affected)\n"
              "ID\tT\tB\n"
              "1\tuno\\ndos\\tx\\\\\tNULL\n"
              "2\tsin contar\tNULL\n"
              "3\tb\t0x0102FF\n");
}

} // namespace
