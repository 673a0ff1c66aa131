// zelto-sql as a user runs it: --migrar on scripts that load whole and on
// scripts with refused rows, and the output of ordinary batches (NOCOUNT,
// values with line breaks, binary values).
#include "db/ZeltoSqlRun.h"
#include "support/db/TestDatabase.h"

#include "support/TestServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // A statement that fails inside the script's transaction is undone
    // alone: the transaction goes on and its COMMIT stores the rest; a
    // COMMIT with no transaction open is 3902.
    {"AFailedStatementOfATransactionIsUndoneAlone",
     "BEGIN TRAN\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (20, N'a')\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (20, N'b')\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (21, N'c')\n"
     "COMMIT\n"
     "GO\n"
     "COMMIT\n"
     "GO\n",
     1,
     {"Lote de la línea 8:\nERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_M_A'.",
      "Lote de la línea 14:\nERROR 3902 ", "M_A\t3\t2\t1\t", nullptr}},
    // A transaction the script leaves open is undone at its end, as SQL
    // Server undoes it when the connection closes; the summary counts what
    // stays, on both engines alike.
    {"ATransactionLeftOpenIsUndoneAtTheEnd",
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'uno')\n"
     "GO\n"
     "BEGIN TRAN\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (2, N'dos')\n"
     "GO\n",
     1,
     {"El script dejó una transacción abierta: se deshace", "M_A\t2\t1\t1\t", nullptr}},
    // Each batch sees the columns the definitions before it left (what was
    // read of the table before them is no longer so); the statements after
    // a refused row still run.
    {"EachBatchSeesTheTablesAsTheDefinitionsBeforeItLeftThem",
     "ALTER TABLE [dbo].[M_A] ADD [C] [int] NULL\n"
     "GO\n"
     "INSERT [dbo].[M_A] VALUES (1, N'uno', NULL, 10)\n"
     "INSERT [dbo].[M_A] VALUES (1, N'otra vez', NULL, 11)\n"
     "INSERT [dbo].[M_A] VALUES (2, N'dos', NULL, 20)\n"
     "GO\n"
     "ALTER TABLE [dbo].[M_A] DROP COLUMN [B]\n"
     "GO\n"
     "INSERT [dbo].[M_A] VALUES (3, N'tres', 30)\n"
     "GO\n"
     "CREATE TABLE [dbo].[M_B] ([X] [int] NOT NULL)\n"
     "GO\n"
     "SELECT * FROM [dbo].[M_B]\n"
     "GO\n"
     "DROP TABLE [dbo].[M_B]\n"
     "GO\n"
     "CREATE TABLE [dbo].[M_B] ([X] [int] NOT NULL, [Y] [varchar](5) NULL)\n"
     "GO\n"
     "INSERT [dbo].[M_B] VALUES (2, 'y')\n"
     "GO\n",
     1,
     {"Lote de la línea 10:\nERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_M_A'.",
      "M_A\t4\t3\t1\tlínea 10: Violation of PRIMARY KEY constraint 'PK_M_A'.", "M_B\t1\t1\t0\n",
      "Lotes: 10, con errores: 1\n"}},
    // sqlcmd's mode: variables replaced as text wherever they stand (names
    // blind to case, after a "$" that starts none); the commands not run here are told by line and the
    // script goes on.
    {"SqlcmdVariablesAndCommands",
     ":SETVAR Tabla \"M_A\"\n"
     ":setvar texto uno\n"
     "INSERT [dbo].[$(Tabla)] ([ID], [T]) VALUES (1, N'$(texto)')\n"
     "GO\n"
     ":CONNECT otro\\instancia\n"
     "INSERT /* US$ 2 */ [dbo].[$(tabla)] ([ID], [T]) VALUES (2, N'dos')\n"
     ":r otro.sql\n"
     "GO\n",
     1,
     {"Línea 12: el comando de sqlcmd :CONNECT no se ejecuta", "Línea 14: el comando de sqlcmd :r no se ejecuta",
      "M_A\t2\t2\t0\n", "Comandos de sqlcmd no ejecutados: 2\n"}},
    // A variable never defined stops the script where sqlcmd stops it.
    {"UndefinedVariableStopsTheScript",
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'uno')\n"
     "GO\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (2, N'dos')\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (3, N'$(nada)')\n"
     "GO\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (4, N'cuatro')\n",
     1,
     {"Línea 11: A fatal scripting error occurred. Variable nada is not defined.", "M_A\t1\t1\t0\n", nullptr}},
    // A definition SQL Server refuses as it runs (a computed column read by
    // another) stops its batch there, the statements before it done; a
    // syntax error runs nothing of its batch.
    {"ADefinitionRefusedAsItRunsKeepsWhatRanBeforeIt",
     "CREATE TABLE [dbo].[M_B] ([X] [int] NOT NULL)\n"
     "ALTER TABLE [dbo].[M_A] ADD [C1] AS ([ID] * 2)\n"
     "ALTER TABLE [dbo].[M_A] ADD [C2] AS ([C1] * 2) PERSISTED\n"
     "CREATE TABLE [dbo].[M_C] ([X] [int] NOT NULL)\n"
     "GO\n"
     "INSERT [dbo].[M_B] ([X]) VALUES (1)\n"
     "INSERT [dbo].[M_C] ([X]) VALUES (1)\n"
     "GO\n"
     "CREATE TABLE [dbo].[M_D] ([X] [int] NOT NULL)\n"
     "SELEC 1\n"
     "GO\n"
     "INSERT [dbo].[M_D] ([X]) VALUES (1)\n"
     "GO\n",
     1,
     {"Lote de la línea 8:\nERROR 1759 ", "Lote de la línea 16:\nERROR 102 ", "M_B\t1\t1\t0\n", "M_D\t1\t0\t1\t"}},
    // A GO inside a block comment is part of the comment, as sqlcmd reads
    // it; a "/*" inside quoted text opens none.
    {"GoInsideABlockCommentEndsNoBatch",
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'/*')\n"
     "GO\n"
     "/*\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (2, N'dos')\n"
     "GO\n"
     "*/\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'otra vez')\n"
     "GO\n",
     1,
     {"Lote de la línea 10:\nERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_M_A'.", "M_A\t2\t1\t1\t",
      "Lotes: 3, con errores: 1\n", nullptr}},
    // Windows line ends, comments before a database's own batches, and a
    // last line with no line end: each batch told by the line it starts on.
    {"LinesAreCountedAsWritten",
     "/* the database */ CREATE DATABASE m_db\r\n"
     "GO\r\n"
     "-- options\r\n"
     "exec sp_dboption 'm_db','trunc. log on chkpt.','true'\r\n"
     "GO\r\n"
     "-- rows, not a database\r\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'uno')\r\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'otra vez')\r\n"
     "GO\r\n"
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (2, N'dos')",
     1,
     {"Lote de la línea 8: no se ejecuta (CREATE DATABASE m_db): el script se carga en la base de datos abierta.\n",
      "Lote de la línea 10: no se ejecuta (exec sp_dboption 'm_db','trunc. log on chkpt.','true'):",
      "Lote de la línea 13:\nERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_M_A'.",
      "M_A\t3\t2\t1\tlínea 13: Violation of PRIMARY KEY constraint 'PK_M_A'."}},
    // A MERGE's rows are its target's, from a query: its source of VALUES
    // is no table, and its errors are told under the target.
    {"MergeRowsAreItsTargets",
     "INSERT [dbo].[M_A] ([ID], [T]) VALUES (1, N'uno')\n"
     "GO\n"
     "MERGE [dbo].[M_A] AS d USING (VALUES (1, N'x'), (2, N'dos')) AS o ([ID], [T]) ON d.[ID] = o.[ID]\n"
     "WHEN MATCHED THEN UPDATE SET [T] = o.[T]\n"
     "WHEN NOT MATCHED THEN INSERT VALUES (o.[ID], o.[T], 0x01);\n"
     "GO\n"
     "MERGE INTO [dbo].[M_A] AS d USING (VALUES (NULL, N'z')) AS o ([ID], [T]) ON d.[ID] = o.[ID]\n"
     "WHEN NOT MATCHED THEN INSERT ([ID], [T]) VALUES (o.[ID], o.[T]);\n"
     "GO\n",
     1,
     {"Lote de la línea 14:\nERROR 515 ", "M_A\t1 y consultas\t2\t0\tlínea 14: Cannot insert the value NULL",
      "Lotes: 4, con errores: 1\n", nullptr}},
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
    EXPECT_FALSE(run.output.contains(QStringLiteral("\nVALUES\t"))) << "a table of the summary that is none";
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

// sqlcmd's -v: a variable of the command line, a :SETVAR of the script
// over it, a quoted value with blanks; a text the value brings is as the
// script would hold it written there.
TEST(ZeltoSqlOutput, TakesSqlcmdVariablesFromTheCommandLine)
{
    testsupport::TestDatabase target{QString()};
    const QByteArray batches = "SELECT $(n) + 1 AS N, '$(t)' AS T\n"
                               "GO\n"
                               ":setvar N 10\n"
                               "SELECT $(n) + 1 AS N\n"
                               "GO\n";
    const dbtest::ProgramRun run = dbtest::runZeltoSql(
        target, {QStringLiteral("-v"), QStringLiteral("n=41"), QStringLiteral("-v"), QStringLiteral("t=\"a b\"")},
        batches);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.toStdString(), "N\tT\n42\ta b\nN\n11\n");
    EXPECT_EQ(dbtest::runZeltoSql(target, {QStringLiteral("-v"), QStringLiteral("sin valor")}, batches).exitCode, 2);
}

// Decimals as SQL Server's tools show them: every digit, with the scale's
// places (3.50 for a decimal(3,2), SUM of a decimal(19,4) with four).
TEST(ZeltoSqlOutput, ShowsDecimalsWithEveryDigitAndTheirScale)
{
    testsupport::TestDatabase target{QString()};
    const QByteArray batches = "SET NOCOUNT ON\n"
                               "CREATE TABLE M_D (ID int, D decimal(38,10), P decimal(19,4))\n"
                               "INSERT INTO M_D VALUES (1, 1234567890123456789012345678.0123456789, 1.5)\n"
                               "INSERT INTO M_D VALUES (2, -0.5, 2.25)\n"
                               "GO\n"
                               "SELECT CAST(3.5 AS decimal(3,2)) AS A, SUM(P) AS S, MAX(D) AS D FROM M_D\n"
                               "GO\n"
                               // ROUND keeps its decimal's scale, a literal's too
                               // (748.58 is decimal(5,2)), as SQL Server's examples show.
                               "SELECT ROUND(2.5, 0) AS A, ROUND(123.9994, 3) AS B, ROUND(748.58, -1) AS C, "
                               "ROUND(748.58, -2) AS D, ROUND(P, 1) AS E FROM M_D WHERE ID = 2\n"
                               "GO\n";
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {}, batches);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.toStdString(),
              "A\tS\tD\n"
              "3.50\t3.7500\t1234567890123456789012345678.0123456789\n"
              "A\tB\tC\tD\tE\n"
              "3.0\t123.9990\t750.00\t700.00\t2.3000\n");
}

// Binary values as SQL Server's tools show them: 0x and the bytes in
// capitals, those a column keeps (a binary(4) padded) and those a statement
// makes (+, SUBSTRING, CAST).
TEST(ZeltoSqlOutput, ShowsBinaryValuesAsHexadecimalBytes)
{
    testsupport::TestDatabase target{QString()};
    const QByteArray batches = "SET NOCOUNT ON\n"
                               "CREATE TABLE M_BIN (ID int, B binary(4), V varbinary(8))\n"
                               "INSERT INTO M_BIN VALUES (1, 0xab, 0x0a0b)\n"
                               "GO\n"
                               "SELECT B, V, V + 0x0c AS J, SUBSTRING(V, 2, 1) AS S, CAST(123456 AS binary(4)) AS C,"
                               " CAST('SQL' AS varbinary(3)) AS T FROM M_BIN\n"
                               "GO\n";
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {}, batches);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.toStdString(),
              "B\tV\tJ\tS\tC\tT\n"
              "0xAB000000\t0x0A0B\t0x0A0B0C\t0x0B\t0x0001E240\t0x53514C\n");
}

// The copy keeps the permissions of the file it copies, a read-only file's
// too (the copy is written before it takes them), and holds its rows.
TEST(ZeltoSqlCopy, KeepsTheFilesPermissions)
{
    SKIP_ON_SERVER("the embedded file's copy");
    for (const unsigned mode : {0600u, 0444u, 0640u}) {
        SCOPED_TRACE(mode);
        testsupport::TestDatabase target{QString()};
        ASSERT_EQ(dbtest::runZeltoSql(target, {}, "CREATE TABLE k (a int) INSERT INTO k VALUES (7)\nGO\n").exitCode, 0);
        ASSERT_EQ(::chmod(target.path().toLocal8Bit().constData(), mode), 0);
        const QString copia = target.path() + QStringLiteral(".copia.db");
        const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {QStringLiteral("--copia"), copia});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        struct stat datos = {};
        ASSERT_EQ(::stat(copia.toLocal8Bit().constData(), &datos), 0);
        EXPECT_EQ(datos.st_mode & 07777, mode);
        QProcess p;
        p.start(QStringLiteral(ZELTO_SQL_PROGRAM), {copia});
        p.write("SELECT a FROM k\nGO\n");
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("a\n7\n"));
        QFile::remove(copia);
        ::chmod(target.path().toLocal8Bit().constData(), 0600);
    }
}

// Another user than root (permission bits stop it) copies a file it may only
// read, in a folder it may write: the copy is made and is read-only too.
TEST(ZeltoSqlCopy, AReadOnlyFileIsCopiedByAnotherUser)
{
    SKIP_ON_SERVER("the embedded file's copy");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the copy as the user nobody";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (QDir d(folder.path()); d.cdUp() && !d.isRoot();)
        if (!(QFileInfo(d.path()).permissions() & QFileDevice::ExeOther))
            GTEST_SKIP() << d.path().toStdString() << " does not let other users through";
    for (QDir d(QFileInfo(QStringLiteral(ZELTO_SQL_PROGRAM)).absolutePath()); !d.isRoot(); d.cdUp())
        if (!(QFileInfo(d.path()).permissions() & QFileDevice::ExeOther))
            GTEST_SKIP() << d.path().toStdString() << " does not let other users through";
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0777), 0);
    testsupport::TestDatabase target{QString()};
    ASSERT_EQ(dbtest::runZeltoSql(target, {}, "CREATE TABLE k (a int) INSERT INTO k VALUES (7)\nGO\n").exitCode, 0);
    // Closed, the test's own connection hands the rows over to the file
    // itself: the copy below takes the file alone.
    target.connection()->Close();
    const QString fuente = folder.filePath(QStringLiteral("n.db"));
    ASSERT_TRUE(QFile::copy(target.path(), fuente));
    ASSERT_EQ(::chmod(fuente.toLocal8Bit().constData(), 0444), 0);
    const QString copia = folder.filePath(QStringLiteral("c.db"));
    QProcess p;
    p.start(QStringLiteral("runuser"),
            {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), QStringLiteral(ZELTO_SQL_PROGRAM),
             fuente, QStringLiteral("--copia"), copia});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    ASSERT_EQ(p.exitCode(), 0) << output.toStdString();
    struct stat datos = {};
    ASSERT_EQ(::stat(copia.toLocal8Bit().constData(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0444u);
    QProcess leer;
    leer.start(QStringLiteral(ZELTO_SQL_PROGRAM), {copia});
    leer.write("SELECT a FROM k\nGO\n");
    leer.closeWriteChannel();
    ASSERT_TRUE(leer.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(leer.readAllStandardOutput()), QStringLiteral("a\n7\n"));
}

// A file on a disk mounted read-only is there: it is read, and a write is
// refused as on a read-only file, naming the file.
TEST(ZeltoSqlReadOnlyDisk, TheFileIsReadAndAWriteIsRefused)
{
    SKIP_ON_SERVER("the embedded file's disk");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a read-only disk";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto run = [](const QStringList& arguments) {
        QProcess p;
        p.start(arguments.front(), arguments.mid(1));
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    if (!run({QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
              QStringLiteral("size=4m"), QStringLiteral("tmpfs"), folder.path()}))
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    const auto unmount = qScopeGuard([&] { run({QStringLiteral("umount"), folder.path()}); });
    testsupport::TestDatabase target{QString()};
    ASSERT_EQ(dbtest::runZeltoSql(target, {}, "CREATE TABLE k (a int) INSERT INTO k VALUES (7)\nGO\n").exitCode, 0);
    target.connection()->Close(); // the rows in the file itself, for the copy
    const QString ruta = folder.filePath(QStringLiteral("r.db"));
    ASSERT_TRUE(QFile::copy(target.path(), ruta));
    ASSERT_TRUE(run({QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,ro"), folder.path()}));
    QProcess p;
    p.start(QStringLiteral(ZELTO_SQL_PROGRAM), {ruta});
    p.write("SELECT a FROM k\nGO\nINSERT INTO k VALUES (8)\nGO\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(output,
              QStringLiteral("a\n7\nERROR 3906 HY000: No se puede escribir en la base de datos (el archivo \"r.db\" "
                             "de la carpeta %1): el archivo o su carpeta es de solo lectura para este usuario. No "
                             "se grabó esta operación.\n")
                  .arg(folder.path()));
    EXPECT_EQ(p.exitCode(), 1);
}

// zelto-sql run on the test server with the environment given; its output
// and the driver's log files in /tmp that name its process.
struct ServerRun {
    QString output;
    QStringList logs;
};

ServerRun runOnServer(const testsupport::TestDatabase& target, const QStringList& arguments, const QByteArray& input,
                      const QProcessEnvironment& environment)
{
    const auto server = testsupport::testServer();
    const QDir tmp(QStringLiteral("/tmp"));
    const QStringList ours{QStringLiteral("psqlodbc_zelto-sql_*"), QStringLiteral("mylog_zelto-sql_*")};
    // Each such file as it is now: a file of an earlier process of the same
    // number (process numbers come round again) may be there already, and
    // the driver appends to it or writes it again from the start.
    QHash<QString, std::pair<qint64, QDateTime>> before;
    for (const QFileInfo& f : tmp.entryInfoList(ours, QDir::Files))
        before.insert(f.fileName(), {f.size(), f.lastModified()});
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(ZELTO_SQL_PROGRAM),
            QStringList{QStringLiteral("--server"), server->server, QStringLiteral("--database"), target.databaseName(),
                        QStringLiteral("--user"), server->user}
                + arguments);
    const QString pid = QString::number(p.processId());
    p.write(input);
    p.closeWriteChannel();
    ServerRun run;
    if (!p.waitForFinished(120000))
        p.kill();
    p.waitForFinished();
    run.output = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    // The files that name this process and are new or grew during its run.
    for (const QFileInfo& f : tmp.entryInfoList(ours, QDir::Files))
        if (f.fileName().endsWith(pid + QStringLiteral(".log"))) {
            const auto was = before.constFind(f.fileName());
            if (was == before.constEnd() || f.size() > was->first || f.lastModified() > was->second)
                run.logs << f.fileName();
        }
    return run;
}

// The driver's log files in /tmp (Debian's odbcinst.ini turns them on) are
// written only when the user asks for them.
TEST(ZeltoSqlServer, TheDriverWritesNoLogUnlessAsked)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "the PostgreSQL driver's logs: run on the server run";
    testsupport::TestDatabase target{QString()};
    QProcessEnvironment quiet = QProcessEnvironment::systemEnvironment();
    quiet.remove(QStringLiteral("ZELTO_REGISTRO_ODBC"));
    quiet.remove(QStringLiteral("ODBCSYSINI"));
    const ServerRun plain = runOnServer(target, {}, "SELECT 1 AS a\nGO\n", quiet);
    EXPECT_EQ(plain.output, QStringLiteral("a\n1\n"));
    EXPECT_EQ(plain.logs, QStringList{});

    QProcessEnvironment asked = quiet;
    asked.insert(QStringLiteral("ZELTO_REGISTRO_ODBC"), QStringLiteral("1"));
    const ServerRun logged = runOnServer(target, {}, "SELECT 1 AS a\nGO\n", asked);
    EXPECT_EQ(logged.output, QStringLiteral("a\n1\n"));
    // The check means something only where the system turns the logs on.
    QFile drivers(QStringLiteral("/etc/odbcinst.ini"));
    if (drivers.open(QIODevice::ReadOnly) && drivers.readAll().contains("CommLog=1")) {
        EXPECT_FALSE(logged.logs.isEmpty()) << "asked for, the driver's log is written";
    }
    for (const QString& name : logged.logs)
        QFile::remove(QStringLiteral("/tmp/") + name);
}

// "--password -" takes the password from the first line of standard input,
// the batches from the lines after it.
TEST(ZeltoSqlServer, ThePasswordCanComeFromStandardInput)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "a server's password: run on the server run";
    testsupport::TestDatabase target{QString()};
    const ServerRun run = runOnServer(target, {QStringLiteral("--password"), QStringLiteral("-")},
                                      "secreta\nSELECT 2 AS b\nGO\n", QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(run.output, QStringLiteral("b\n2\n"));
}

// SQL Server takes 32 levels of nesting; derived tables one inside another
// run to that depth on both engines (SQLite's own parser stops near 16).
TEST(ZeltoSqlNesting, ThirtyTwoDerivedTablesOneInsideAnother)
{
    testsupport::TestDatabase target{QString()};
    QString query = QStringLiteral("SELECT 7 AS a, 'x' AS b");
    for (int level = 1; level <= 32; ++level)
        query = QStringLiteral("SELECT a + 1 AS a, b FROM (%1) AS t%2 WHERE b = 'x'").arg(query).arg(level);
    // The same chain joined to itself at the top, two names for one depth.
    const QString joined = QStringLiteral("SELECT p.a + q.a AS s FROM (%1) AS p CROSS JOIN (%1) AS q").arg(query);
    const dbtest::ProgramRun run = dbtest::runZeltoSql(
        target, {}, (query + QStringLiteral("\nGO\n") + joined + QStringLiteral("\nGO\n")).toUtf8());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("a\tb\n39\tx\ns\n78\n"));
}

// IN subqueries to the same depth; one that reads the outermost query
// stays inside it.
TEST(ZeltoSqlNesting, ThirtyTwoInSubqueriesOneInsideAnother)
{
    testsupport::TestDatabase target{QString()};
    QString chain = QStringLiteral("SELECT a FROM N WHERE a > 1");
    for (int level = 1; level <= 32; ++level)
        chain = QStringLiteral("SELECT a FROM N WHERE a IN (%1)").arg(chain);
    QString correlated = QStringLiteral("SELECT i.a FROM N AS i WHERE i.a = o.a");
    for (int level = 1; level <= 8; ++level)
        correlated = QStringLiteral("SELECT a FROM N WHERE a IN (%1)").arg(correlated);
    correlated = QStringLiteral("SELECT o.a FROM N AS o WHERE o.a IN (%1) ORDER BY o.a").arg(correlated);
    const QString batches = QStringLiteral("CREATE TABLE N (a int)\nGO\nSET NOCOUNT ON\nINSERT INTO N VALUES (1)\n"
                                           "INSERT INTO N VALUES (2)\nINSERT INTO N VALUES (3)\nGO\n")
        + chain + QStringLiteral(" ORDER BY a\nGO\n") + correlated + QStringLiteral("\nGO\n");
    const dbtest::ProgramRun run = dbtest::runZeltoSql(target, {}, batches.toUtf8());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("a\n2\n3\na\n1\n2\n3\n"));
}

} // namespace
