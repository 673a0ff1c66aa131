// What the engine reads of a translation besides the SQLite text: kinds,
// targets, procedure calls and SQL Server's wording of failures.
#include "platform/tsql/Translator.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Kind = tsql::Statement::Kind;

class OneTable : public tsql::Catalog {
public:
    OneTable()
    {
        m_table.name = QStringLiteral("MA_X");
        m_table.columns = {{QStringLiteral("ID"), QStringLiteral("int"), tsql::TypeClass::Integer, 0, false},
                           {QStringLiteral("NOMBRE"), QStringLiteral("varchar(30)"), tsql::TypeClass::Text, 30, false},
                           {QStringLiteral("ALTA"), QStringLiteral("datetime"), tsql::TypeClass::Date, 0, false}};
    }
    const tsql::Table* findTable(const QString& name) const override
    {
        return name.compare(m_table.name, Qt::CaseInsensitive) == 0 ? &m_table : nullptr;
    }

private:
    tsql::Table m_table;
};

tsql::Translation run(const char* sql)
{
    static const OneTable catalog;
    return tsql::translate(QString::fromUtf8(sql), catalog);
}

TEST(Translator, GivesEachStatementItsKindAndTarget)
{
    const auto t
        = run("SET NOCOUNT ON\r\nINSERT INTO MA_X (ID) VALUES (1)\r\nUPDATE dbo.MA_X SET NOMBRE = 'a'\r\n"
              "DELETE MA_X WHERE ID = 1\r\nSELECT * FROM MA_X\r\nGO\r\nCREATE TABLE T (A int)\r\nSET DATEFORMAT dmy");
    ASSERT_TRUE(t.ok) << t.failure.message.toStdString();
    ASSERT_EQ(t.statements.size(), 7u);
    const Kind kinds[] = {Kind::NoOp, Kind::Change, Kind::Change, Kind::Change, Kind::Query, Kind::Ddl, Kind::Setting};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(t.statements[i].kind, kinds[i]) << i;
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(t.statements[i].targetTable, QStringLiteral("MA_X")) << i;
    EXPECT_EQ(t.statements[5].targetTable, QStringLiteral("T"));
    EXPECT_TRUE(t.statements[0].text.isEmpty());
    EXPECT_EQ(t.statements[2].original, QStringLiteral("UPDATE dbo.MA_X SET NOMBRE = 'a'"));
}

TEST(Translator, TransactionsBecomeSqliteWords)
{
    const auto t = run(
        "BEGIN TRANSACTION\r\nCOMMIT TRANSACTION\r\nBEGIN TRAN\r\nROLLBACK TRAN\r\nbegin transaction t1\r\ncommit");
    ASSERT_TRUE(t.ok);
    const char* words[] = {"BEGIN", "COMMIT", "BEGIN", "ROLLBACK", "BEGIN", "COMMIT"};
    ASSERT_EQ(t.statements.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t.statements[i].kind, Kind::Transaction);
        EXPECT_EQ(t.statements[i].text, QString::fromLatin1(words[i]));
    }
}

TEST(Translator, ProcedureCallsCarryNameAndArguments)
{
    struct Case {
        const char* sql;
        const char* name;
        QStringList args;
    };
    const Case cases[] = {
        {"EXEC sp_Recalcular 'O''Brien', 5, -2.5",
         "sp_Recalcular",
         {QStringLiteral("O'Brien"), QStringLiteral("5"), QStringLiteral("-2.5")}},
        {"EXECUTE dbo.sp_Cierre", "sp_Cierre", {}},
        {"sp_ActualizarSaldos '1.1', N'Juan'", "sp_ActualizarSaldos", {QStringLiteral("1.1"), QStringLiteral("Juan")}},
    };
    for (const Case& c : cases) {
        const auto t = run(c.sql);
        ASSERT_TRUE(t.ok) << c.sql;
        ASSERT_EQ(t.statements.size(), 1u) << c.sql;
        EXPECT_EQ(t.statements[0].kind, Kind::Procedure) << c.sql;
        EXPECT_EQ(t.statements[0].procedure, QString::fromLatin1(c.name));
        EXPECT_EQ(t.statements[0].arguments, c.args) << c.sql;
    }
}

TEST(Translator, FailuresAreWordedAsSqlServerWordsThem)
{
    struct Case {
        const char* sql;
        long number;
        const char* state;
        const char* message;
    };
    const Case cases[] = {
        {"SELECT * FROM", 102, "42000", "Incorrect syntax near 'FROM'."},
        {"SELECT * FROM MA_X WHERE", 102, "42000", "Incorrect syntax near 'WHERE'."},
        {"SELECT ID FROM MA_X ORDER ID", 102, "42000", "Incorrect syntax near 'ID'."},
        {"SELECT * FROM NOEXISTE", 208, "42S02", "Invalid object name 'NOEXISTE'."},
        {"SELECT dbo.MA_X.NOEXISTE FROM dbo.MA_X", 207, "42S22", "Invalid column name 'NOEXISTE'."},
        {"SELECT 'abc", 105, "42000", "Unclosed quotation mark after the character string 'abc'."},
        {"INSERT INTO MA_X (ID) VALUES (1)\r\nSELEC 1", 102, "42000", "Incorrect syntax near 'SELEC'."},
    };
    for (const Case& c : cases) {
        const auto t = run(c.sql);
        EXPECT_FALSE(t.ok) << c.sql;
        EXPECT_TRUE(t.statements.empty()) << c.sql;
        EXPECT_EQ(t.failure.nativeError, c.number) << c.sql;
        EXPECT_EQ(t.failure.sqlState, QString::fromLatin1(c.state)) << c.sql;
        EXPECT_EQ(t.failure.message, QString::fromUtf8(c.message)) << c.sql;
    }
}

TEST(Translator, ValuesTypedIntoColumnsAreConvertedOnce)
{
    // A quoted number into a number column is written as the number itself,
    // and a date text goes through the date reader, not the text affinity.
    const auto t = run("INSERT INTO MA_X (ID, NOMBRE, ALTA) VALUES ('12', 5, '31/12/2026')");
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.statements[0].text,
              QStringLiteral("INSERT INTO MA_X (ID, NOMBRE, ALTA) VALUES (12, 5, ss_todate('31/12/2026'))"));
}

TEST(Translator, PlusIsDecidedFromColumnTypes)
{
    const auto t = run("SELECT NOMBRE + 'x', ID + 1, NOMBRE + ID, ID + ? FROM MA_X");
    EXPECT_FALSE(t.ok); // "?" is no T-SQL
    const auto u = run("SELECT NOMBRE + 'x', ID + 1, NOMBRE + ID FROM MA_X");
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(u.statements[0].text,
              QStringLiteral(
                  "SELECT NOMBRE || 'x' AS \"\", ss_int(ID + 1) AS \"\", ss_int(ss_tonum(NOMBRE, 'int') + ID) AS \"\" "
                  "FROM MA_X"));
}

TEST(Translator, DefinitionsKeepTypeNamesAndAddSizeChecks)
{
    const auto t
        = run("CREATE TABLE dbo.T (ID int IDENTITY(1,1) PRIMARY KEY, NOMBRE varchar(30) NOT NULL, ALTA datetime "
              "DEFAULT (getdate()))");
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(
        t.statements[0].text,
        QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOMBRE varchar(30) COLLATE SSCI NOT NULL "
            "CONSTRAINT ZTSIZE_T_NOMBRE CHECK (length(rtrim(NOMBRE)) <= 30), ALTA datetime DEFAULT (ss_getdate()))"));
}

} // namespace

namespace {

QString repeated(const char* text, int times)
{
    return QString::fromLatin1(text).repeated(times);
}

} // namespace

TEST(Translator, DeepNestsAreRefusedAsTooDeep)
{
    const QString deep[] = {
        QStringLiteral("SELECT ") + repeated("(", 10000) + QLatin1Char('1') + repeated(")", 10000),
        QStringLiteral("SELECT ") + repeated("(SELECT ", 5000) + QLatin1Char('1') + repeated(")", 5000),
        QStringLiteral("SELECT ") + repeated("CASE WHEN 1 = 1 THEN ", 10000) + QLatin1Char('1')
            + repeated(" END", 10000),
        QStringLiteral("SELECT ID FROM MA_X WHERE ") + repeated("NOT ", 10000) + QStringLiteral("ID = 1"),
        QStringLiteral("SELECT ") + repeated("~", 10000) + QLatin1Char('1'),
        QStringLiteral("SELECT ID FROM MA_X WHERE ID = 1") + repeated(" IS NULL", 10000),
        QStringLiteral("SELECT * FROM ") + repeated("(", 10000) + QStringLiteral("MA_X") + repeated(")", 10000),
    };
    for (const QString& sql : deep) {
        const auto t = tsql::translate(sql, OneTable());
        EXPECT_FALSE(t.ok) << sql.left(40).toStdString();
        EXPECT_EQ(t.failure.nativeError, 191) << sql.left(40).toStdString();
        EXPECT_EQ(t.failure.message,
                  QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the "
                                 "query or break it up into smaller queries."));
    }
}

TEST(Translator, ChainsAreFlatAndGroupingAddsNoParentheses)
{
    struct Case {
        QString sql;
        QString sqlite;
    };
    const Case cases[] = {
        {QStringLiteral("SELECT ") + repeated("(", 100) + QStringLiteral("ID") + repeated(")", 100)
             + QStringLiteral(" FROM MA_X"),
         QStringLiteral("SELECT ID FROM MA_X")},
        {QStringLiteral("SELECT 1") + repeated(" + 1", 4999),
         QStringLiteral("SELECT ss_int(1") + repeated(" + 1", 4999) + QStringLiteral(") AS \"\"")},
        {QStringLiteral(
             "SELECT ID FROM MA_X WHERE ID = 1 OR (ID = 2 OR ID = 3) AND NOT (NOMBRE = 'a' OR ALTA IS NULL)"),
         QStringLiteral(
             "SELECT ID FROM MA_X WHERE ID = 1 OR (ID = 2 OR ID = 3) AND NOT (NOMBRE = 'a' OR ALTA IS NULL)")},
        {QStringLiteral("SELECT ID FROM MA_X WHERE (ID = 1 OR ID = 2) OR (ID = 3 AND NOMBRE = 'a')"),
         QStringLiteral("SELECT ID FROM MA_X WHERE ID = 1 OR ID = 2 OR ID = 3 AND NOMBRE = 'a'")},
        {QStringLiteral("SELECT ID - (ID - 1), (ID - 1) - ID, ID * (ID + 1) FROM MA_X"),
         QStringLiteral(
             "SELECT ss_int(ID - ss_int(ID - 1)) AS \"\", ss_int(ID - 1 - ID) AS \"\", ss_int(ID * ss_int(ID + 1)) "
             "AS \"\" FROM MA_X")},
    };
    for (const Case& c : cases) {
        const auto t = tsql::translate(c.sql, OneTable());
        ASSERT_TRUE(t.ok) << t.failure.message.toStdString();
        EXPECT_EQ(t.statements[0].text, c.sqlite) << c.sql.left(60).toStdString();
    }
    // A long list is written in groups SQLite's expression depth takes.
    QStringList terms;
    for (int i = 0; i < 250; ++i)
        terms << QStringLiteral("ID = %1").arg(i);
    const auto t = tsql::translate(QStringLiteral("SELECT ID FROM MA_X WHERE ") + terms.join(QStringLiteral(" OR ")),
                                   OneTable());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.statements[0].text,
              QStringLiteral("SELECT ID FROM MA_X WHERE (") + terms.mid(0, 100).join(QStringLiteral(" OR "))
                  + QStringLiteral(") OR (") + terms.mid(100, 100).join(QStringLiteral(" OR "))
                  + QStringLiteral(") OR (") + terms.mid(200).join(QStringLiteral(" OR ")) + QLatin1Char(')'));
}
