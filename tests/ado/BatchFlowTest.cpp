// Batches with variables and flow (DECLARE, SET, SELECT @v =, IF ... ELSE,
// BEGIN ... END, RETURN, PRINT, RAISERROR) and stored procedures made with
// CREATE PROCEDURE, on either engine, as a tool sees them statement by
// statement and as Connection::Execute gives them.
#include "AdoTestUtil.h"

#include "platform/ado/ConnectionInternal.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

const char* const kBatchFlowSchema = "CREATE TABLE t (\n"
                                     "  id int NOT NULL PRIMARY KEY,\n"
                                     "  nombre nvarchar(40) NULL,\n"
                                     "  importe decimal(10,2) NULL,\n"
                                     "  alta datetime NULL\n"
                                     ")\n";

// What a batch gave, one line per event: "PRINT text", the rows of a result
// as "ROWS a|b;c|d", "ERROR native: text".
QString transcript(const ado::ConnectionPtr& c, const QString& batch)
{
    QStringList lines;
    ado::executeEach(*c, batch, [&](ado::EachStatement& each) {
        if (!each.message.isNull()) {
            lines << QStringLiteral("PRINT ") + each.message;
            return;
        }
        if (each.rows && each.rows->State() == ado::adStateOpen) {
            QStringList rows;
            for (; !each.rows->EOF_(); each.rows->MoveNext()) {
                QStringList values;
                for (int i = 0; i < each.rows->fields().Count(); ++i) {
                    const vb::Variant v = each.rows->fields()[i].Value();
                    values << (v.isNull()          ? QStringLiteral("NULL")
                                   : v.isNumeric() ? QString::number(vb::CDbl(v), 'g', 15)
                                                   : vb::CStr(v));
                }
                rows << values.join(QLatin1Char('|'));
            }
            lines << QStringLiteral("ROWS ") + rows.join(QLatin1Char(';'));
        }
        for (const ado::Error& e : each.errors)
            lines << QStringLiteral("ERROR %1: %2").arg(e.NativeError).arg(e.Description);
    });
    return lines.join(QLatin1Char('\n'));
}

class BatchFlow : public ::testing::Test {
protected:
    BatchFlow() : db(QString::fromLatin1(kBatchFlowSchema)), c(db.connection()) { }
    QString run(const char* batch) { return transcript(c, QString::fromUtf8(batch)); }
    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

struct FlowCase {
    const char* name;
    const char* batch;
    const char* expected;
};

const FlowCase flowCases[] = {
    {"DeclareSetAndPrint",
     "DECLARE @n int = 5, @s nvarchar(10)\n"
     "SET @n = @n * 2\n"
     "SET @n += 1\n"
     "SET @s = N'n='\n"
     "PRINT @s + CAST(@n AS varchar(10))",
     "PRINT n=11"},
    {"ValuesTakeTheDeclaredType",
     "DECLARE @i int, @c varchar(3), @d decimal(6,2)\n"
     "SET @i = '12'\n"
     "SET @c = 'abcdef'\n"
     "SET @d = 2.345\n"
     "SELECT @i + 1, @c, @d",
     "ROWS 13|abc|2.35"},
    {"ConversionFailureKeepsTheValueAndTheBatchGoesOn",
     "DECLARE @i int = 3\n"
     "SET @i = 'tres'\n"
     "PRINT CAST(@i AS varchar(5))",
     "ERROR 245: Conversion failed when converting the varchar value 'tres' to data type int.\nPRINT 3"},
    {"IfElseChainsAndBlocks",
     "DECLARE @a int = 2\n"
     "IF @a = 1 PRINT 'uno'\n"
     "ELSE IF @a = 2\n"
     "BEGIN\n"
     "  PRINT 'dos'\n"
     "  PRINT 'en bloque'\n"
     "END\n"
     "ELSE PRINT 'otro'\n"
     "PRINT 'fin'",
     "PRINT dos\nPRINT en bloque\nPRINT fin"},
    {"UnknownIsNotTrue",
     "DECLARE @x int\n"
     "IF @x = 1 PRINT 'igual' ELSE PRINT 'no igual'\n"
     "IF @x IS NULL PRINT 'nulo'",
     "PRINT no igual\nPRINT nulo"},
    {"ExistsWithVariables",
     "INSERT INTO t (id, nombre) VALUES (1, N'Ana')\n"
     "DECLARE @k int = 1\n"
     "IF EXISTS (SELECT * FROM t WHERE id = @k) PRINT 'hay' ELSE PRINT 'no hay'\n"
     "IF NOT EXISTS (SELECT * FROM t WHERE id = @k + 1) PRINT 'falta el 2'",
     "PRINT hay\nPRINT falta el 2"},
    {"StatementsEndWhereTheNextBegins",
     "INSERT INTO t (id, nombre) VALUES (1, N'Ana')\n"
     "DECLARE @a int = 1\n"
     "IF @a = 1 UPDATE t SET nombre = CASE WHEN id = 1 THEN N'Uno' ELSE nombre END WHERE id = @a\n"
     "PRINT 'siempre'\n"
     "IF @a = 1 SELECT CASE WHEN @a = 1 THEN 'si' ELSE 'no' END ELSE PRINT 'nunca'\n"
     "SELECT nombre FROM t",
     "PRINT siempre\nROWS si\nROWS Uno"},
    {"ReturnEndsTheBatch", "PRINT 'antes'\nRETURN\nPRINT 'despues'", "PRINT antes"},
    {"SelectAssignsFromTheLastRowAndNoRowLeavesTheValue",
     "INSERT INTO t (id, nombre) VALUES (1, N'Ana')\n"
     "INSERT INTO t (id, nombre) VALUES (2, N'Luis')\n"
     "DECLARE @n nvarchar(40) = N'antes', @k int\n"
     "SELECT @n = nombre FROM t WHERE id = 99\n"
     "PRINT @n\n"
     "SELECT @n = nombre, @k = id FROM t ORDER BY id\n"
     "PRINT @n + N' ' + CAST(@k AS varchar(5))",
     "PRINT antes\nPRINT Luis 2"},
    {"RaiserrorFormatsAndSeverityDecides",
     "DECLARE @lote nvarchar(10) = N'lote'\n"
     "RAISERROR('aviso %s', 10, 1, @lote)\n"
     "RAISERROR('fila %d de %s:%5s|%-4d|%03d|%%', 16, 1, 3, @lote, 'ab', 7, 5)\n"
     "PRINT 'sigue'",
     "PRINT aviso lote\nERROR 50000: fila 3 de lote:   ab|7   |005|%\nPRINT sigue"},
    {"UndeclaredAndRedeclaredVariables",
     "DECLARE @a int = 1\n"
     "DECLARE @A int\n"
     "PRINT @b\n"
     "PRINT 'sigue'",
     "ERROR 134: The variable name '@A' has already been declared. Variable names must be unique within a query "
     "batch or stored procedure.\nERROR 137: Must declare the scalar variable \"@b\".\nPRINT sigue"},
    {"VariablesEndWithTheirBatch", "DECLARE @a int = 1\nGO\nPRINT @a",
     "ERROR 137: Must declare the scalar variable \"@a\"."},
    {"RefusedFlowRunsNothing", "PRINT 'antes'\nWHILE 1 = 1 PRINT 'x'",
     "ERROR 102: Incorrect syntax near 'WHILE': WHILE is not run by this database; only IF ... ELSE, BEGIN ... END "
     "and RETURN direct a batch."},
    {"DynamicStatements",
     "EXEC sp_executesql @statement = N'PRINT ''dentro'''\n"
     "DECLARE @q nvarchar(50) = N'SELECT 40 + 2'\n"
     "EXEC (@q)",
     "PRINT dentro\nROWS 42"},
    {"TriggersAreRefusedByName", "CREATE TRIGGER dbo.tr_t ON t AFTER INSERT AS PRINT 'x'",
     "ERROR 102: Cannot create trigger 'dbo.tr_t': triggers are not run by this database, so the trigger was not "
     "created."},
    {"FunctionsAreRefusedByName",
     "CREATE FUNCTION [policy].[f_groups] (@name NVARCHAR(128)) RETURNS TABLE AS RETURN (SELECT @name AS n)",
     "ERROR 102: Cannot create function '[policy].[f_groups]': user-defined functions are not run by this database, "
     "so the function was not created."},
    // Arguments by name reach the procedure; one the database lacks is 2812.
    {"NamedArgumentsOfAMissingProcedure",
     "DECLARE @id int;\nEXEC msdb.dbo.sp_nothere @name = N'x', @mandate = 1, @id = @id OUTPUT;\n"
     "EXEC msdb.dbo.sp_nothere @name = N'y'",
     "ERROR 2812: Could not find stored procedure 'sp_nothere'.\nERROR 2812: Could not find stored procedure "
     "'sp_nothere'."},
    // ALTER DATABASE ... SET of the server's settings runs as nothing in a block too.
    {"AlterDatabaseInABlock",
     "IF 1 = 1\nBEGIN\n  ALTER DATABASE CURRENT SET RECOVERY SIMPLE, AUTO_UPDATE_STATISTICS ON\n  PRINT 'hecho'\nEND",
     "PRINT hecho"},
    // A common table after a statement without its semicolon: 319, nothing runs.
    {"CommonTableAfterAnUnterminatedStatement",
     "PRINT 'antes'\nDECLARE @x int = 1\nWITH c AS (SELECT 1 AS n) SELECT n FROM c",
     "ERROR 319: Incorrect syntax near the keyword 'with'. If this statement is a common table expression, an "
     "xmlnamespaces clause or a change tracking context clause, the previous statement must be terminated with a "
     "semicolon."},
    // A common table before the change that reads it stays one statement with it.
    {"CommonTableBeforeAnInsert",
     "DECLARE @last int = 2;\nWITH c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < @last)\n"
     "INSERT INTO t (id) SELECT n FROM c\nSELECT COUNT(*) FROM t",
     "ROWS 2"},
};

class FlowCases : public BatchFlow, public ::testing::WithParamInterface<FlowCase> { };

TEST_P(FlowCases, GiveWhatSqlServerGives)
{
    EXPECT_EQ(run(GetParam().batch).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Batches, FlowCases, ::testing::ValuesIn(flowCases),
                         [](const ::testing::TestParamInfo<FlowCase>& p) { return std::string(p.param.name); });

TEST_F(BatchFlow, NoValueLeavesItsLiteral)
{
    const char* evil = "'; DROP TABLE t; --";
    EXPECT_EQ(run("DECLARE @v nvarchar(40) = N'''; DROP TABLE t; --'\n"
                  "INSERT INTO t (id, nombre) VALUES (1, @v)\n"
                  "EXEC sp_executesql @statement = N'SELECT 1'\n"
                  "SELECT id FROM t WHERE nombre = @v")
                  .toStdString(),
              "ROWS 1\nROWS 1");
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT nombre FROM t")).toStdString(), evil);
    // Through a procedure's parameter and a negative number after a minus.
    run("CREATE PROCEDURE guarda @id int, @nombre nvarchar(40) AS INSERT INTO t (id, nombre) VALUES (10 - @id, "
        "@nombre)");
    EXPECT_EQ(run("DECLARE @v nvarchar(40) = N'x''); DELETE FROM t; --'\nEXEC guarda -5, @v").toStdString(), "");
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, nombre FROM t ORDER BY id")).toStdString(),
              "1|'; DROP TABLE t; --;15|x'); DELETE FROM t; --");
}

TEST_F(BatchFlow, DatesAndNullsKeepTheirValueThroughVariables)
{
    EXPECT_EQ(run("DECLARE @d datetime = '2016-03-04T05:06:07.250', @m decimal(10,2) = 1234.5, @n int\n"
                  "INSERT INTO t (id, importe, alta) VALUES (1, @m, @d)\n"
                  "INSERT INTO t (id, importe) VALUES (2, @n)")
                  .toStdString(),
              "");
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id, importe, alta FROM t ORDER BY id")).toStdString(),
              "1|1234.5|2016-03-04 05:06:07;2|none|none");
    EXPECT_EQ(
        storedRows(c, QStringLiteral("SELECT count(*) FROM t WHERE alta = '2016-03-04T05:06:07.250'")).toStdString(),
        "1");
}

const char* const kLista = "CREATE PROCEDURE dbo.lista @desde int = 0, @nombre nvarchar(40) = NULL, @tope int\n"
                           "AS\n"
                           "BEGIN\n"
                           "  SET NOCOUNT ON\n"
                           "  IF @nombre IS NULL\n"
                           "    SELECT id FROM t WHERE id >= @desde AND id <= @tope ORDER BY id\n"
                           "  ELSE\n"
                           "    SELECT id FROM t WHERE nombre = @nombre\n"
                           "  SELECT count(*) FROM t\n"
                           "  RETURN @desde + 100\n"
                           "  PRINT 'nunca'\n"
                           "END\n";

class Procedures : public BatchFlow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run("INSERT INTO t (id, nombre) VALUES (1, N'Ana'), (2, N'Luis'), (3, N'Eva')").toStdString(), "");
        ASSERT_EQ(run(kLista).toStdString(), "");
    }
};

TEST_F(Procedures, ArgumentsBindByPositionAndByNameWithDefaults)
{
    EXPECT_EQ(run("EXEC lista 2, DEFAULT, 3").toStdString(), "ROWS 2;3\nROWS 3");
    EXPECT_EQ(run("EXECUTE dbo.lista @tope = 9, @nombre = N'Eva'").toStdString(), "ROWS 3\nROWS 3");
    EXPECT_EQ(run("DECLARE @r int\nEXEC @r = lista @desde = 3, @tope = 3\nPRINT @r").toStdString(),
              "ROWS 3\nROWS 3\nPRINT 103");
}

TEST_F(Procedures, DefinitionsAsScriptsWriteThem)
{
    EXPECT_EQ(run("CREATE PROCEDURE [dbo].[suma] (@a AS int, @b [decimal](6, 2) = -1.5)\n"
                  "WITH RECOMPILE, EXECUTE AS CALLER\n"
                  "AS\n"
                  "SET NOCOUNT ON;\n"
                  "SELECT @a + @b AS total;")
                  .toStdString(),
              "");
    EXPECT_EQ(run("EXEC [dbo].[suma] 2; EXEC suma @b = 0.25, @a = 1").toStdString(), "ROWS 0.5\nROWS 1.25");
}

TEST_F(Procedures, CallsThatDoNotFitAreRefused)
{
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"EXEC lista 1", "ERROR 201: Procedure or function 'lista' expects parameter '@tope', which was not supplied."},
        {"EXEC lista 1, NULL, 2, 4", "ERROR 8144: Procedure or function lista has too many arguments specified."},
        {"EXEC lista @otro = 1", "ERROR 8145: @otro is not a parameter for procedure lista."},
        {"EXEC lista @tope = 1, 2",
         "ERROR 119: Must pass parameter number 1 and subsequent parameters as '@name = value'. After the form "
         "'@name = value' has been used, all subsequent parameters must be passed in the form '@name = value'."},
        {"EXEC lista @tope = 'x'",
         "ERROR 245: Conversion failed when converting the varchar value 'x' to data type int."},
        {"EXEC nadie", "ERROR 2812: Could not find stored procedure 'nadie'."},
    };
    for (const auto& k : cases)
        EXPECT_EQ(run(k.call).toStdString(), k.expected) << k.call;
}

TEST_F(Procedures, ExecuteGivesTheFirstResultSet)
{
    auto rs = c->Execute(QStringLiteral("EXEC lista @tope = 2"));
    ASSERT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(1));
    rs->MoveNext();
    EXPECT_EQ(rs->fields()[0].Value(), vb::Variant(2));
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
}

TEST_F(Procedures, AlterReplacesDropRemovesAndEveryConnectionSeesThem)
{
    EXPECT_EQ(run(kLista).toStdString(), "ERROR 2714: There is already an object named 'lista' in the database.");
    EXPECT_EQ(run("ALTER PROCEDURE nueva AS PRINT 'x'").toStdString(), "ERROR 208: Invalid object name 'nueva'.");
    EXPECT_EQ(run("ALTER PROCEDURE lista @tope int AS SELECT @tope * 2").toStdString(), "");
    EXPECT_EQ(run("EXEC lista 21").toStdString(), "ROWS 42");

    auto other = db.openAnother();
    EXPECT_EQ(transcript(other, QStringLiteral("EXEC LISTA @tope = 4")).toStdString(), "ROWS 8");
    EXPECT_EQ(transcript(other, QStringLiteral("CREATE OR ALTER PROCEDURE lista AS PRINT 'otra'")).toStdString(), "");
    EXPECT_EQ(run("EXEC lista").toStdString(), "PRINT otra");

    EXPECT_EQ(run("DROP PROCEDURE dbo.lista").toStdString(), "");
    EXPECT_EQ(transcript(other, QStringLiteral("EXEC lista")).toStdString(),
              "ERROR 2812: Could not find stored procedure 'lista'.");
    EXPECT_EQ(
        run("DROP PROCEDURE IF EXISTS lista\nDROP PROCEDURE lista").toStdString(),
        "ERROR 3701: Cannot drop the procedure 'lista', because it does not exist or you do not have permission.");
}

TEST_F(Procedures, ProceduresCallProceduresUpToSqlServersLimit)
{
    EXPECT_EQ(run("CREATE PROCEDURE doble @n int AS BEGIN EXEC lista @tope = @n SELECT @n * 2 END").toStdString(), "");
    EXPECT_EQ(run("EXEC doble 1").toStdString(), "ROWS 1\nROWS 3\nROWS 2");
    EXPECT_EQ(run("CREATE PROCEDURE sin_fin @n int AS EXEC sin_fin @n").toStdString(), "");
    EXPECT_EQ(run("EXEC sin_fin 1").toStdString(),
              "ERROR 217: Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32).");
}

// As SQL Server gives them: @@ROWCOUNT the rows the statement before changed,
// @@ERROR its error number (0 after a success), OUTPUT parameters back into
// the caller's variables; also in a procedure made by sp_executesql.
TEST_F(Procedures, RowCountErrorAndOutputParametersReachTheCaller)
{
    EXPECT_EQ(run("EXEC sp_executesql N'CREATE PROCEDURE dbo.cambia @desde int, @cambiadas int OUTPUT, @error int OUT\n"
                  "AS\nBEGIN\n"
                  "    UPDATE t SET nombre = nombre WHERE id >= @desde\n"
                  "    SELECT @cambiadas = @@ROWCOUNT\n"
                  "    INSERT INTO t (id, nombre) VALUES (''x'', N''y'')\n"
                  "    SET @error = @@ERROR\n"
                  "    IF @@ERROR = 0 PRINT ''sin error''\n"
                  "END'")
                  .toStdString(),
              "");
    EXPECT_EQ(
        run("DECLARE @c int, @e int\nEXEC dbo.cambia 2, @c OUTPUT, @error = @e OUTPUT\nSELECT @c, @e").toStdString(),
        "ERROR 245: Conversion failed when converting the varchar value 'x' to data type int.\n"
        "PRINT sin error\nROWS 2|245");
    // A parameter not declared OUTPUT gives nothing back, as SQL Server refuses it.
    EXPECT_EQ(run("DECLARE @c int = 7\nEXEC lista @c OUTPUT, @tope = 3").toStdString(),
              "ERROR 8162: The formal parameter \"@desde\" was not declared as an OUTPUT parameter, but the actual "
              "parameter passed in requested output.");
}

// After a query @@ROWCOUNT is the rows it gave (SQL Server's @@ROWCOUNT page), in a plain batch and in a procedure.
TEST_F(Procedures, RowCountAfterAQueryIsItsRows)
{
    EXPECT_EQ(run("SELECT id FROM t WHERE id >= 2\nSELECT @@ROWCOUNT").toStdString(), "ROWS 2;3\nROWS 2");
    EXPECT_EQ(run("DECLARE @n int\nSELECT nombre FROM t WHERE id = 1; SET @n = @@ROWCOUNT\nPRINT @n").toStdString(),
              "ROWS Ana\nPRINT 1");
    EXPECT_EQ(run("CREATE PROCEDURE cuenta @desde int AS BEGIN\n"
                  "  SELECT id FROM t WHERE id >= @desde\n"
                  "  IF @@ROWCOUNT = 1 PRINT 'una'\n"
                  "  SELECT id FROM t WHERE id < 0\n"
                  "  PRINT @@ROWCOUNT\n"
                  "END")
                  .toStdString(),
              "");
    EXPECT_EQ(run("EXEC cuenta 3").toStdString(), "ROWS 3\nPRINT una\nROWS \nPRINT 0");
}

TEST_F(Procedures, BodiesBeyondWhatRunsAreRefusedWhenMade)
{
    const struct {
        const char* definition;
        const char* expected;
    } cases[] = {
        {"CREATE PROCEDURE p1 AS WHILE 1 = 1 PRINT 'x'",
         "ERROR 102: Incorrect syntax near 'WHILE': WHILE is not run by this database; only IF ... ELSE, BEGIN ... END "
         "and RETURN direct a batch."},
        {"CREATE PROCEDURE p2 @n int READONLY AS SET @n = 1",
         "ERROR 102: Incorrect syntax near 'READONLY': parameter @n cannot be READONLY in this database."},
        {"CREATE PROCEDURE p3 AS BEGIN IF @@FETCH_STATUS = 0 PRINT 'nada' END",
         "ERROR 102: Incorrect syntax near '@@FETCH_STATUS': @@FETCH_STATUS is not kept by this database."},
        {"CREATE PROCEDURE p4 AS BEGIN TRY PRINT 'x' END TRY BEGIN CATCH END CATCH",
         "ERROR 102: Incorrect syntax near 'TRY': TRY ... CATCH is not run by this database."},
        {"CREATE PROCEDURE p5 AS DECLARE @c CURSOR",
         "ERROR 102: Incorrect syntax near 'CURSOR': CURSOR variables are not run by this database."},
        {"CREATE PROCEDURE p6 AS BEGIN PRINT 'x'", "ERROR 102: Incorrect syntax near ''."},
        {"PRINT 'x'\nCREATE PROCEDURE p7 AS PRINT 'x'",
         "ERROR 111: 'CREATE/ALTER PROCEDURE' must be the first statement in a query batch."},
        {"CREATE PROCEDURE VMInsertaDetalleCobranzas AS PRINT 'x'",
         "ERROR 2714: There is already an object named 'VMInsertaDetalleCobranzas' in the database."},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(run(k.definition).toStdString(), k.expected) << k.definition;
        EXPECT_EQ(run("EXEC p1").toStdString(), "ERROR 2812: Could not find stored procedure 'p1'.");
    }
}

TEST_F(Procedures, ScriptsGuardThemWithTheCatalogue)
{
    const char* script
        = "IF  EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[triple]') AND type in (N'P', "
          "N'PC'))\n"
          "DROP PROCEDURE [dbo].[triple]\n"
          "GO\n"
          "IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[triple]') AND type in (N'P', "
          "N'PC'))\n"
          "BEGIN\n"
          "EXEC dbo.sp_executesql @statement = N'CREATE PROCEDURE [dbo].[triple]\n"
          "\t@n [int] = 1\n"
          "AS\n"
          "BEGIN\n"
          "\tSET NOCOUNT ON;\n"
          "\tPRINT ''n: '' + CAST(@n AS nvarchar(10))\n"
          "\tSELECT @n * 3 AS triple\n"
          "END\n"
          "'\n"
          "END\n"
          "GO\n"
          "EXEC [dbo].[triple] @n = 4\n"
          "GO\n"
          "IF OBJECT_ID('dbo.triple', 'P') IS NOT NULL PRINT 'hecho'\n"
          "IF EXISTS (SELECT * FROM sysobjects WHERE name = 'lista' AND xtype = 'P') PRINT 'lista ya estaba'\n"
          "IF NOT EXISTS (SELECT * FROM sys.procedures WHERE name = 'otra') PRINT 'otra no esta'\n";
    const char* expected = "PRINT n: 4\nROWS 12\nPRINT hecho\nPRINT lista ya estaba\nPRINT otra no esta";
    EXPECT_EQ(run(script).toStdString(), expected);
    EXPECT_EQ(run(script).toStdString(), expected) << "run again, the script drops and makes the procedure again";
}

TEST_F(Procedures, TheEnginesOwnProceduresTakeArgumentsFromVariables)
{
    // Not one of this database's procedures: the call goes to the engine,
    // with the variables' values in place, and the engine words it.
    EXPECT_EQ(run("DECLARE @u nvarchar(10) = N'ana'\nEXEC ninguna @u").toStdString(),
              "ERROR 2812: Could not find stored procedure 'ninguna'.");
}

TEST_F(Procedures, TheEmbeddedEnginesProceduresReceiveTheVariablesValues)
{
    SKIP_ON_SERVER("registers a procedure of the embedded engine");
    QStringList seen;
    ado::sqlite::Engine::registerProcedure(QStringLiteral("sp_Anotar"),
                                           [&](ado::sqlite::Engine&, const QStringList& args) {
                                               seen = args;
                                               return 1L;
                                           });
    EXPECT_EQ(run("DECLARE @v nvarchar(20) = N'x''y', @n int = -5\nEXEC sp_Anotar @v, @n").toStdString(), "");
    EXPECT_EQ(seen, (QStringList{QStringLiteral("x'y"), QStringLiteral("-5")}));
}

TEST(BatchFlowDatabase, ADatabaseWithoutProceduresAnswersAsBefore)
{
    testsupport::TestDatabase db{QString::fromLatin1(kBatchFlowSchema)};
    EXPECT_EQ(transcript(db.connection(), QStringLiteral("EXEC nadie")).toStdString(),
              "ERROR 2812: Could not find stored procedure 'nadie'.");
    EXPECT_EQ(
        transcript(db.connection(), QStringLiteral("DROP PROCEDURE nadie")).toStdString(),
        "ERROR 3701: Cannot drop the procedure 'nadie', because it does not exist or you do not have permission.");
    EXPECT_TRUE(db.connection()
                    ->OpenSchema(ado::adSchemaTables,
                                 {vb::Variant(), vb::Variant(), vb::Variant("zelto_procedures"), vb::Variant()})
                    ->EOF_())
        << "looking procedures up makes no table";
}

} // namespace

// Table variables: declared with columns and constraints, read and changed
// as tables, joined with the database's tables, and gone with their batch
// (SQL Server's "table (Transact-SQL)" page: their scope is the batch, 1087
// when a later batch names one).
TEST_F(BatchFlow, TableVariablesHoldRowsForTheirBatch)
{
    ASSERT_EQ(run("INSERT INTO t (id, nombre) VALUES (1, N'Ana'), (2, N'Luis'), (3, N'Eva')").toStdString(), "");
    EXPECT_EQ(run("DECLARE @v TABLE (id int PRIMARY KEY, name nvarchar(40) NOT NULL DEFAULT N'x', n int NULL)\n"
                  "INSERT INTO @v (id, n) VALUES (1, 10), (2, 20), (5, 50)\n"
                  "PRINT @@ROWCOUNT\n"
                  "UPDATE @v SET name = N'dos', n = n + 1 WHERE id = 2\n"
                  "DELETE FROM @v WHERE id = 5\n"
                  "SELECT v.id, v.name, v.n, t.nombre FROM @v AS v JOIN t ON t.id = v.id ORDER BY v.id\n"
                  "DECLARE @total int\n"
                  "SELECT @total = SUM(n) FROM @v\n"
                  "PRINT @total\n"
                  "INSERT INTO t (id, nombre) SELECT id + 10, name FROM @v\n"
                  "SELECT COUNT(*) FROM t WHERE id > 10")
                  .toStdString(),
              "PRINT 3\nROWS 1|x|10|Ana;2|dos|21|Luis\nPRINT 31\nROWS 2");
    EXPECT_EQ(run("SELECT * FROM @v").toStdString(), "ERROR 1087: Must declare the table variable \"@v\".");
    EXPECT_EQ(run("DECLARE @v TABLE (k int IDENTITY(1,1), s varchar(5))\n"
                  "INSERT @v (s) VALUES ('a')\nINSERT @v (s) VALUES ('b')\n"
                  "SELECT k, s FROM @v ORDER BY k\nGO\n"
                  "DECLARE @v TABLE (k int)\nSELECT COUNT(*) FROM @v")
                  .toStdString(),
              "ROWS 1|a;2|b\nROWS 0")
        << "a second batch declares the name anew, empty";
}

// A table variable's columns take and give each type as a table's do: the
// texts and binaries written convert to the column's type (a binary(n) is
// padded with zeros on the right, "binary and varbinary" page), and a
// computed column is read as in a table ("DECLARE @local_variable" page:
// computed_column_definition). Run as well on a table of the same columns.
TEST_F(BatchFlow, TableVariablesConvertValuesAsTablesDo)
{
    const QString columns = QStringLiteral(
        "(d date, dt datetime, b varbinary(8), b4 binary(4), t time, d2 datetime2, i int, c AS i * 2)");
    const QString use = QStringLiteral(
        "INSERT %1 (d, dt, b, b4, t, d2, i) VALUES ('20240102', '20240102', 0x00FF, 0x00FF, '10:00', "
        "'0001-01-01', 3)\n"
        "SELECT CONVERT(varchar(8), d, 112), CONVERT(varchar(23), dt, 121), CONVERT(varchar(20), b, 1), "
        "CONVERT(varchar(20), b4, 1), CONVERT(varchar(8), t, 108), CONVERT(varchar(27), d2, 121), c FROM %1");
    const std::string expected
        = "ROWS 20240102|2024-01-02 00:00:00.000|0x00FF|0x00FF0000|10:00:00|0001-01-01 00:00:00.0000000|6";
    EXPECT_EQ(
        transcript(c, QStringLiteral("DECLARE @v TABLE ") + columns + QLatin1Char('\n') + use.arg(QStringLiteral("@v")))
            .toStdString(),
        expected);
    EXPECT_EQ(transcript(c,
                         QStringLiteral("CREATE TABLE igual ") + columns + QStringLiteral("\nGO\n")
                             + use.arg(QStringLiteral("igual")))
                  .toStdString(),
              expected);
}

TEST_F(BatchFlow, TableVariablesRefuseWhatTheirConstraintsRefuse)
{
    std::vector<long> numbers;
    ado::executeEach(*c,
                     QStringLiteral("DECLARE @v TABLE (id int PRIMARY KEY, name nvarchar(10) NOT NULL)\n"
                                    "INSERT INTO @v VALUES (1, N'a')\n"
                                    "INSERT INTO @v VALUES (1, N'b')\n"
                                    "INSERT INTO @v VALUES (2, NULL)\n"
                                    "SELECT @v\n"
                                    "SET @v = 1\n"
                                    "SELECT COUNT(*) FROM @v"),
                     [&](ado::EachStatement& each) {
                         for (const ado::Error& e : each.errors)
                             numbers.push_back(e.NativeError);
                         if (each.rows && each.rows->State() == ado::adStateOpen && !each.rows->EOF_())
                             numbers.push_back(-vb::CLng(each.rows->fields()[0].Value()));
                     });
    // 2627 a duplicate key and 515 a NULL into NOT NULL, each followed by
    // 3621 ("The statement has been terminated."), 137 the table as a
    // scalar; one row stays.
    EXPECT_EQ(numbers, (std::vector<long>{2627, 3621, 515, 3621, 137, 137, -1}));
}

TEST_F(BatchFlow, TableVariablesOfAProcedureAreItsCallsOwn)
{
    ASSERT_EQ(run("CREATE PROCEDURE cuenta_hasta @n int AS BEGIN\n"
                  "  DECLARE @v TABLE (k int PRIMARY KEY)\n"
                  "  INSERT INTO @v VALUES (@n)\n"
                  "  DECLARE @m int = @n - 1\n"
                  "  IF @m > 0 EXEC cuenta_hasta @m\n"
                  "  INSERT INTO @v VALUES (@n * 10)\n"
                  "  SELECT COUNT(*), MIN(k) FROM @v\n"
                  "END")
                  .toStdString(),
              "");
    EXPECT_EQ(run("EXEC cuenta_hasta 2").toStdString(), "ROWS 2|1\nROWS 2|2")
        << "each call holds its own rows, none seen by the other";
    EXPECT_EQ(run("DECLARE @v TABLE (k int)\nEXEC cuenta_hasta 1\nSELECT COUNT(*) FROM @v").toStdString(),
              "ROWS 2|1\nROWS 0");
    // Another session's batch of the same name holds its own rows.
    auto other = db.openAnother();
    EXPECT_EQ(transcript(other,
                         QStringLiteral("DECLARE @v TABLE (k int)\nINSERT INTO @v VALUES (7), (8)\n"
                                        "SELECT SUM(k) FROM @v"))
                  .toStdString(),
              "ROWS 15");
}

// MERGE as SQL Server's MERGE page gives it: a row takes the first WHEN
// clause whose condition holds, all clauses decide on the rows as they were
// before the statement (a matched row deleted is not inserted again),
// @@ROWCOUNT counts the rows inserted, updated and deleted.
class Merges : public BatchFlow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run("CREATE TABLE s (id int PRIMARY KEY, nombre nvarchar(40) NULL)\n"
                      "INSERT INTO t (id, nombre) VALUES (1, N'Ana'), (2, N'Luis'), (3, N'Eva'), (4, N'Juan')\n"
                      "INSERT INTO s (id, nombre) VALUES (2, N'LUIS'), (3, NULL), (5, N'Sol')")
                      .toStdString(),
                  "");
    }
};

TEST_F(Merges, EveryClauseOnTheRowsAsTheyWere)
{
    EXPECT_EQ(run("MERGE INTO t AS d USING s AS o ON d.id = o.id\n"
                  "WHEN MATCHED AND o.nombre IS NULL THEN DELETE\n"
                  "WHEN MATCHED THEN UPDATE SET nombre = o.nombre\n"
                  "WHEN NOT MATCHED BY TARGET THEN INSERT (id, nombre) VALUES (o.id, o.nombre)\n"
                  "WHEN NOT MATCHED BY SOURCE AND d.id > 3 THEN DELETE;\n"
                  "PRINT @@ROWCOUNT\n"
                  "SELECT id, nombre FROM t ORDER BY id")
                  .toStdString(),
              "PRINT 4\nROWS 1|Ana;2|LUIS;5|Sol");
}

TEST_F(Merges, SourcesOfValuesAndVariablesIntoATableVariable)
{
    EXPECT_EQ(run("DECLARE @v TABLE (k int PRIMARY KEY, n int NOT NULL)\n"
                  "DECLARE @k int = 3, @n int = 30\n"
                  "INSERT INTO @v VALUES (1, 10)\n"
                  "MERGE @v AS d USING (VALUES (1, 5), (2, 7)) AS o (k, n) ON d.k = o.k\n"
                  "WHEN MATCHED THEN UPDATE SET n = d.n + o.n\n"
                  "WHEN NOT MATCHED THEN INSERT (k, n) VALUES (o.k, o.n);\n"
                  "PRINT @@ROWCOUNT\n"
                  "MERGE INTO @v AS d USING (SELECT @k, @n) AS o (k, n) ON d.k = o.k\n"
                  "WHEN NOT MATCHED THEN INSERT VALUES (o.k, o.n);\n"
                  "SELECT k, n FROM @v ORDER BY k")
                  .toStdString(),
              "PRINT 2\nROWS 1|15;2|7;3|30");
}

TEST_F(Merges, RefusedAsSqlServerRefusesThem)
{
    // A target row two source rows match (8672): nothing changes.
    EXPECT_EQ(run("MERGE t USING (SELECT id FROM s UNION ALL SELECT 2) AS o ON t.id = o.id\n"
                  "WHEN MATCHED THEN UPDATE SET nombre = N'x';\n"
                  "SELECT COUNT(*) FROM t WHERE nombre = N'x'")
                  .toStdString(),
              "ERROR 8672: The MERGE statement attempted to UPDATE or DELETE the same row more than once. This happens "
              "when a target row matches more than one source row. A MERGE statement cannot UPDATE/DELETE the same row "
              "of the target table multiple times. Refine the ON clause to ensure a target row matches at most one "
              "source row, or use the GROUP BY clause to group the source rows.\nROWS 0");
    // Without its semicolon (10713) nothing of the batch runs.
    EXPECT_EQ(
        run("PRINT 'antes'\nMERGE t USING s ON t.id = s.id WHEN MATCHED THEN DELETE\nPRINT 'despues'").toStdString(),
        "ERROR 10713: A MERGE statement must be terminated by a semi-colon (;).");
    EXPECT_EQ(run("MERGE t USING s ON t.id = s.id WHEN MATCHED THEN INSERT VALUES (1);").toStdString(),
              "ERROR 156: Incorrect syntax near the keyword 'INSERT'.");
    EXPECT_EQ(run("MERGE t USING s ON t.id = s.id WHEN MATCHED THEN DELETE OUTPUT deleted.id;").toStdString(),
              "ERROR 102: Incorrect syntax near 'OUTPUT': the OUTPUT clause of MERGE is not run by this database.");
    // MERGE's page: one WHEN NOT MATCHED [BY TARGET], and of WHEN MATCHED
    // and WHEN NOT MATCHED BY SOURCE one UPDATE and one DELETE at most
    // (10714); nothing runs.
    const struct {
        const char* clauses;
        const char* type;
        const char* action;
    } repeated[] = {
        {"WHEN NOT MATCHED THEN INSERT (id) VALUES (o.id) WHEN NOT MATCHED BY TARGET AND o.id > 4 THEN INSERT (id) "
         "VALUES (o.id + 10)",
         "WHEN NOT MATCHED", "INSERT"},
        {"WHEN MATCHED AND o.id > 2 THEN UPDATE SET nombre = N'x' WHEN MATCHED THEN UPDATE SET nombre = N'y'",
         "WHEN MATCHED", "UPDATE"},
        {"WHEN NOT MATCHED BY SOURCE AND t.id = 1 THEN DELETE WHEN NOT MATCHED BY SOURCE THEN DELETE",
         "WHEN NOT MATCHED BY SOURCE", "DELETE"},
    };
    for (const auto& r : repeated)
        EXPECT_EQ(run((std::string("MERGE t USING s AS o ON t.id = o.id ") + r.clauses + ";\nPRINT 'despues'").c_str())
                      .toStdString(),
                  std::string("ERROR 10714: An action of type '") + r.type + "' cannot appear more than once in a '"
                      + r.action + "' clause of a MERGE statement.")
            << r.clauses;
    EXPECT_EQ(run("SELECT COUNT(*) FROM t WHERE id > 4 OR nombre IN (N'x', N'y')").toStdString(), "ROWS 0");
    // A NULL into the primary key is refused as an INSERT's (515).
    EXPECT_EQ(run("MERGE t USING (VALUES (NULL, N'z')) AS o (id, nombre) ON t.id = o.id\n"
                  "WHEN NOT MATCHED THEN INSERT (id, nombre) VALUES (o.id, o.nombre);")
                  .toStdString()
                  .substr(0, 63),
              "ERROR 515: Cannot insert the value NULL into column 'id', table");
}

TEST_F(Merges, AFailedPartUndoesTheWholeStatement)
{
    // Matched by name: Luis's row is updated, then the insert of Sol with
    // the id of a row already there fails: the update is undone too.
    std::vector<long> numbers;
    ado::executeEach(*c,
                     QStringLiteral("UPDATE s SET id = 4 WHERE id = 5\n"
                                    "UPDATE s SET nombre = N'Luis' WHERE id = 2\n"
                                    "MERGE t AS d USING s AS o ON d.nombre = o.nombre\n"
                                    "WHEN MATCHED THEN UPDATE SET importe = 1\n"
                                    "WHEN NOT MATCHED AND o.nombre IS NOT NULL THEN INSERT (id, nombre) VALUES (o.id, "
                                    "o.nombre);"),
                     [&](ado::EachStatement& each) {
                         for (const ado::Error& e : each.errors)
                             numbers.push_back(e.NativeError);
                     });
    EXPECT_EQ(numbers, (std::vector<long>{2627, 3621}));
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT COUNT(*) FROM t WHERE importe IS NOT NULL OR id > 4")).toStdString(),
              "0");
}

TEST_F(Merges, AFailedMergeInsideATransactionIsUndoneAloneAndTheTransactionGoesOn)
{
    // The same failing MERGE inside the caller's transaction: its update is
    // undone with it, the insert after it and the COMMIT store theirs.
    const QString said = transcript(c,
                                    QStringLiteral("UPDATE s SET id = 4 WHERE id = 5\n"
                                                   "UPDATE s SET nombre = N'Luis' WHERE id = 2\n"
                                                   "BEGIN TRAN\n"
                                                   "MERGE t AS d USING s AS o ON d.nombre = o.nombre\n"
                                                   "WHEN MATCHED THEN UPDATE SET importe = 1\n"
                                                   "WHEN NOT MATCHED AND o.nombre IS NOT NULL THEN INSERT (id, "
                                                   "nombre) VALUES (o.id, o.nombre);\n"
                                                   "SELECT @@TRANCOUNT\n"
                                                   "INSERT INTO t (id, nombre) VALUES (9, N'Ada')\n"
                                                   "COMMIT"));
    EXPECT_TRUE(said.startsWith(QStringLiteral("ERROR 2627: ")));
    EXPECT_TRUE(said.endsWith(QStringLiteral("ERROR 3621: The statement has been terminated.\nROWS 1")));
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT COUNT(*) FROM t WHERE importe IS NOT NULL")).toStdString(), "0");
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT nombre FROM t WHERE id = 9")).toStdString(), "Ada");
    // A source of VALUES whose first row holds a NULL (typed by the rows
    // after it): its insert of a NULL key fails alone too.
    const QString values = transcript(c,
                                      QStringLiteral("BEGIN TRAN\n"
                                                     "MERGE t AS d USING (VALUES (NULL, 20, N'x'), (30, 30, N'y')) "
                                                     "AS o (k, id, nombre) ON d.id = o.id\n"
                                                     "WHEN NOT MATCHED THEN INSERT (id, nombre) VALUES (o.k, "
                                                     "o.nombre);\n"
                                                     "SELECT @@TRANCOUNT\n"
                                                     "INSERT INTO t (id, nombre) VALUES (10, N'Bea')\n"
                                                     "COMMIT"));
    EXPECT_TRUE(values.startsWith(QStringLiteral("ERROR 515: "))) << values.toStdString();
    EXPECT_TRUE(values.endsWith(QStringLiteral("ROWS 1"))) << values.toStdString();
    EXPECT_EQ(
        storedRows(c, QStringLiteral("SELECT id FROM t WHERE id IN (10, 30) OR nombre IN (N'x', N'y')")).toStdString(),
        "10");
}

// A statement that fails inside the script's transaction is undone alone
// and the transaction goes on (XACT_ABORT OFF, SQL Server's default);
// nested BEGIN TRANs count in @@TRANCOUNT, COMMIT takes one level off and
// ROLLBACK undoes them all (SQL Server's BEGIN TRANSACTION, COMMIT
// TRANSACTION, ROLLBACK TRANSACTION and @@TRANCOUNT pages).
class UserTransactions : public BatchFlow {
protected:
    // The transcript with each error as its number alone (the engines name
    // the key apart).
    std::string numbered(const char* batch)
    {
        QStringList lines = run(batch).split(QLatin1Char('\n'));
        for (QString& line : lines)
            if (line.startsWith(QLatin1String("ERROR ")))
                line = line.section(QLatin1Char(':'), 0, 0);
        return lines.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(UserTransactions, AFailedStatementIsUndoneAloneAndTheTransactionGoesOn)
{
    const struct {
        const char* batch;
        const char* said;
        const char* stored;
    } cases[] = {
        // A duplicate key after a row of the transaction.
        {"BEGIN TRAN\nINSERT INTO t (id) VALUES (20)\nINSERT INTO t (id) VALUES (20)\nSELECT @@TRANCOUNT\n"
         "INSERT INTO t (id) VALUES (21)\nCOMMIT\nSELECT @@TRANCOUNT",
         "ERROR 2627\nERROR 3621\nROWS 1\nROWS 0", "20;21"},
        // The transaction's first statement fails: the rest is stored.
        {"BEGIN TRAN\nINSERT INTO t (id) VALUES (NULL)\nINSERT INTO t (id) VALUES (22)\nSELECT @@TRANCOUNT\nCOMMIT",
         "ERROR 515\nERROR 3621\nROWS 1", "20;21;22"},
        // Failures then a ROLLBACK: nothing of it stays.
        {"BEGIN TRAN\nINSERT INTO t (id) VALUES (23)\nINSERT INTO t (id) VALUES (20)\nUPDATE t SET id = 21 WHERE id = "
         "23\nROLLBACK\nSELECT @@TRANCOUNT",
         "ERROR 2627\nERROR 3621\nERROR 2627\nERROR 3621\nROWS 0", "20;21;22"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(numbered(k.batch), k.said) << k.batch;
        EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id FROM t ORDER BY id")).toStdString(), k.stored) << k.batch;
    }
}

TEST_F(UserTransactions, NestedLevelsCountAndRollbackUndoesThemAll)
{
    EXPECT_EQ(numbered("BEGIN TRAN\nINSERT INTO t (id) VALUES (30)\nBEGIN TRANSACTION\nSELECT @@TRANCOUNT\n"
                       "INSERT INTO t (id) VALUES (31)\nCOMMIT TRANSACTION\nSELECT @@TRANCOUNT\nROLLBACK TRAN\n"
                       "SELECT @@TRANCOUNT\nSELECT COUNT(*) FROM t"),
              "ROWS 2\nROWS 1\nROWS 0\nROWS 0");
    // Without a transaction: 3902 and 3903.
    EXPECT_EQ(numbered("COMMIT\nROLLBACK\nSELECT @@TRANCOUNT"), "ERROR 3902\nERROR 3903\nROWS 0");
    // A transaction left open by a batch goes on in the next, one level
    // more for its BEGIN TRAN.
    EXPECT_EQ(numbered("BEGIN TRAN\nINSERT INTO t (id) VALUES (32)"), "");
    EXPECT_EQ(numbered("SELECT @@TRANCOUNT\nBEGIN TRAN\nINSERT INTO t (id) VALUES (32)\nSELECT @@TRANCOUNT\n"
                       "COMMIT\nCOMMIT\nSELECT @@TRANCOUNT"),
              "ROWS 1\nERROR 2627\nERROR 3621\nROWS 2\nROWS 0");
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT id FROM t ORDER BY id")).toStdString(), "32");
}

TEST_F(UserTransactions, XactAbortUndoesTheTransactionAndEndsTheBatch)
{
    // Whether "The statement has been terminated." follows is left aside.
    const auto errorsAndRows = [this](const char* batch) {
        QStringList lines = QString::fromStdString(numbered(batch)).split(QLatin1Char('\n'));
        lines.removeAll(QStringLiteral("ERROR 3621"));
        return lines.join(QLatin1Char('\n')).toStdString();
    };
    // The example of SQL Server's SET XACT_ABORT page: keys 1 and 3 stay.
    ASSERT_EQ(run("CREATE TABLE t1 (a int NOT NULL PRIMARY KEY)\nCREATE TABLE t2 (a int NOT NULL REFERENCES t1(a))\n"
                  "INSERT INTO t1 VALUES (1)\nINSERT INTO t1 VALUES (3)\nINSERT INTO t1 VALUES (4)\n"
                  "INSERT INTO t1 VALUES (6)")
                  .toStdString(),
              "");
    EXPECT_EQ(errorsAndRows("SET XACT_ABORT OFF\nGO\nBEGIN TRANSACTION\nINSERT INTO t2 VALUES (1)\n"
                            "INSERT INTO t2 VALUES (2)\nINSERT INTO t2 VALUES (3)\nCOMMIT TRANSACTION\nGO\n"
                            "SET XACT_ABORT ON\nGO\nBEGIN TRANSACTION\nINSERT INTO t2 VALUES (4)\n"
                            "INSERT INTO t2 VALUES (5)\nINSERT INTO t2 VALUES (6)\nCOMMIT TRANSACTION\nGO\n"
                            "SELECT @@TRANCOUNT\nSELECT a FROM t2 ORDER BY a"),
              "ERROR 547\nERROR 547\nROWS 0\nROWS 1;3");
    // Outside a transaction the batch ends too (what ran before it stays),
    // the next batch runs; OFF brings statement-level errors back.
    EXPECT_EQ(errorsAndRows("INSERT INTO t (id) VALUES (1)\nINSERT INTO t (id) VALUES (1)\nPRINT 'no'\nGO\n"
                            "DECLARE @n int = 2\nIF @n > 1\nBEGIN\nBEGIN TRAN\nINSERT INTO t (id) VALUES (@n)\n"
                            "INSERT INTO t2 VALUES (@n)\nEND\nPRINT 'no'\nGO\nSET XACT_ABORT OFF\n"
                            "INSERT INTO t (id) VALUES (1)\nPRINT 'sí'\nSELECT id FROM t"),
              "ERROR 2627\nERROR 547\nERROR 2627\nPRINT sí\nROWS 1");
}
