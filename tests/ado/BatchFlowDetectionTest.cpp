// Which batches the flow interpreter takes: only those with flow of their
// own; every other batch keeps its way to the engine as one text.
#include "platform/script/BatchFlow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct DetectionCase {
    const char* batch;
    bool looked; // the quick look at the words finds something to parse
    bool flow;   // the batch runs through the interpreter
};

const DetectionCase detectionCases[] = {
    {"INSERT INTO t (a, b) VALUES (1, 'Clifford')", false, false},
    {"SELECT @@IDENTITY", false, false},
    {"UPDATE t SET notificacion = 1 WHERE id = 2", false, false},
    {"INSERT INTO t (mail, nota) VALUES ('ana@x.com', 'if it''s @x')", false, false},
    {"INSERT INTO t (nota) VALUES ('it''s') -- it's PRINT'ed\n/* DECLARE */", false, false},
    {"-- don't\nDECLARE @x int", true, true},
    {"/* it's */ PRINT 'x'", true, true},
    {"SELECT 'a' + 'b'\nPRINT 'it''s'", true, true},
    {"IF EXISTS (SELECT * FROM t WHERE a = 1) DELETE FROM t WHERE a = 1", true, false},
    {"IF NOT EXISTS (SELECT * FROM sysobjects WHERE name = 'u') CREATE TABLE u (k int)", true, false},
    {"DROP TABLE IF EXISTS t", true, false},
    {"EXEC VMInsertaDetalleCobranzas 'ana'", true, false},
    {"EXEC sp_addtype N'Codigo', N'varchar(10)'", true, false},
    {"IF EXISTS (SELECT * FROM t) DELETE FROM t ELSE PRINT 'nada'", true, true},
    {"IF 1 = 1 INSERT INTO t (a) VALUES (1)", true, true},
    {"SELECT * FROM t WHERE a = @a", true, true},
    {"EXEC lista 1", true, true},
    {"DROP PROCEDURE lista", true, true},
    {"CREATE PROCEDURE p AS SELECT 1", true, true},
    {"CREATE TABLE t (a int)\nGO\nPRINT 'x'", true, true},
};

TEST(BatchFlowDetection, OnlyBatchesWithFlowLeaveTheEnginesWay)
{
    for (const DetectionCase& c : detectionCases) {
        const QString text = QString::fromUtf8(c.batch);
        EXPECT_EQ(script::mayHoldFlow(text), c.looked) << c.batch;
        bool flow = false;
        if (script::mayHoldFlow(text))
            for (const script::Batch& b : script::parseBatches(text))
                flow = flow || b.flow;
        EXPECT_EQ(flow, c.flow) << c.batch;
    }
}

TEST(BatchFlowDetection, StatementsAreSplitWhereSqlServerSplitsThem)
{
    // Within a block each statement of the IF's branch ends where the next
    // begins: UPDATE ... SET, INSERT ... SELECT, UNION SELECT, CASE ... END
    // and ON DELETE SET NULL continue their statement.
    const QString text
        = QStringLiteral("IF @a = 1\n"
                         "  UPDATE t SET b = CASE WHEN a = 1 THEN 2 ELSE 3 END WHERE a = @a\n"
                         "ELSE\n"
                         "  INSERT INTO t (a) SELECT a FROM u UNION SELECT a FROM v\n"
                         "ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (a) ON DELETE SET NULL\n"
                         "PRINT 'fin'");
    const std::vector<script::Batch> batches = script::parseBatches(text);
    ASSERT_EQ(batches.size(), 1u);
    const std::vector<script::Node>& s = batches.front().statements;
    ASSERT_EQ(s.size(), 3u);
    ASSERT_EQ(s[0].kind, script::Node::Kind::If);
    ASSERT_EQ(s[0].children.size(), 2u);
    EXPECT_EQ(s[0].children[0].text, QStringLiteral("UPDATE t SET b = CASE WHEN a = 1 THEN 2 ELSE 3 END WHERE a = @a"));
    EXPECT_EQ(s[0].children[1].text, QStringLiteral("INSERT INTO t (a) SELECT a FROM u UNION SELECT a FROM v"));
    EXPECT_EQ(s[1].kind, script::Node::Kind::Plain);
    EXPECT_EQ(s[1].text,
              QStringLiteral("ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (a) ON DELETE SET NULL"));
    EXPECT_EQ(s[2].kind, script::Node::Kind::Print);
}

TEST(BatchFlowDetection, AnyCutOfABatchParsesOrIsRefusedInWords)
{
    // A batch cut anywhere (a script's last line lost, a quote left open)
    // gives statements or a worded refusal, never a read past its end.
    const QString text = QStringLiteral(
        "CREATE PROCEDURE [dbo].[p] (@a AS int = -1, @b nvarchar(max) = N'x') WITH RECOMPILE, EXECUTE AS CALLER AS\n"
        "BEGIN\n"
        "  DECLARE @n int = (SELECT count(*) FROM t WHERE a = @a), @s varchar(10);\n"
        "  SELECT @s = b, @n += 1 FROM t WHERE a IN (1, 2) ORDER BY a;\n"
        "  IF NOT EXISTS (SELECT * FROM t) BEGIN RAISERROR('vacio %d', 16, 1, @n) RETURN 1 END\n"
        "  ELSE EXEC @n = dbo.q @x = @n, DEFAULT\n"
        "  EXEC (N'SELECT 1') DROP PROCEDURE IF EXISTS a, b PRINT @s\n"
        "END\n"
        "GO\n");
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        const QString part = text.left(cut);
        for (const auto& parse : {std::function<void()>([&] { script::parseBatches(part); }),
                                  std::function<void()>([&] { script::parseBody(part); }),
                                  std::function<void()>([&] { script::parseParameters(part); })}) {
            try {
                parse();
            } catch (const script::ScriptError& e) {
                EXPECT_FALSE(e.message.isEmpty()) << part.toStdString();
                EXPECT_GT(e.nativeError, 100) << part.toStdString();
            }
        }
    }
}

} // namespace
