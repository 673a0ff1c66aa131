// What a translation hands the engine when a batch names a missing table:
// the statements before it, to run first, and SQL Server's 208; a batch
// that cannot run in part hands none. SET DATEFORMAT and SET LANGUAGE are
// checked here and written for each target.
#include "platform/tsql/Translator.h"

#include <gtest/gtest.h>

namespace {

using Kind = tsql::Statement::Kind;

class NoTables : public tsql::Catalog {
public:
    const tsql::Table* findTable(const QString&) const override { return nullptr; }
};

TEST(StatementByStatement, AMissingTableHandsOverTheStatementsBeforeIt)
{
    struct Case {
        const char* batch;
        bool ok;
        std::size_t statements; // handed over
        long failure;           // 0 when ok
    };
    const Case cases[] = {
        {"CREATE TABLE A (X int)\nINSERT INTO A (X) VALUES (1)", true, 2, 0},
        {"CREATE TABLE A (X int)\nINSERT INTO B (X) VALUES (1)\nCREATE TABLE C (X int)", false, 1, 208},
        {"INSERT INTO B (X) VALUES (1)\nCREATE TABLE C (X int)", false, 0, 208},
        {"CREATE TABLE A (X int)\nDROP TABLE A\nINSERT INTO A (X) VALUES (1)", false, 2, 208},
        {"BEGIN TRAN\nCREATE TABLE A (X int)\nINSERT INTO B (X) VALUES (1)\nCOMMIT", false, 0, 208},
        {"CREATE TABLE A (X int)\nINSERT INTO B (X) VALUE (1)", false, 0, 102},
        {"CREATE TABLE A (X int)\nINSERT INTO A (Y) VALUES (1)", false, 1, 207},
    };
    const NoTables catalog;
    for (const Case& c : cases) {
        for (const tsql::Target target : {tsql::Target::Sqlite, tsql::Target::Postgres}) {
            const tsql::Translation t = tsql::translate(QString::fromUtf8(c.batch), catalog, target);
            EXPECT_EQ(t.ok, c.ok) << c.batch;
            EXPECT_EQ(t.statements.size(), c.statements) << c.batch;
            if (!c.ok) {
                EXPECT_EQ(t.failure.nativeError, c.failure) << c.batch << "\n" << t.failure.message.toStdString();
            }
        }
    }
}

TEST(StatementByStatement, SessionSettingsAreCheckedAndWrittenForEachTarget)
{
    struct Case {
        const char* batch;
        const char* sqlite;   // the statement's text, or the failure's
        const char* postgres; // the same on PostgreSQL
    };
    const Case cases[] = {
        {"SET DATEFORMAT MDY", "SELECT ss_session_dates('DATEFORMAT', 'mdy')", "SET zelto.dateformat = 'mdy'"},
        {"SET LANGUAGE N'spanish'", "SELECT ss_session_dates('LANGUAGE', 'Español')", "SET zelto.language = 'Español'"},
        {"SET LANGUAGE [British English]", "SELECT ss_session_dates('LANGUAGE', 'British')",
         "SET zelto.language = 'British'"},
        {"SET DATEFORMAT 'dm''y'", "SET DATEFORMAT date order 'dm'y' is invalid.",
         "SET DATEFORMAT date order 'dm'y' is invalid."},
    };
    const NoTables catalog;
    for (const Case& c : cases) {
        const tsql::Translation lite = tsql::translate(QString::fromUtf8(c.batch), catalog, tsql::Target::Sqlite);
        const tsql::Translation pg = tsql::translate(QString::fromUtf8(c.batch), catalog, tsql::Target::Postgres);
        for (const auto& [t, expected] : {std::pair{&lite, c.sqlite}, std::pair{&pg, c.postgres}}) {
            if (t->ok) {
                ASSERT_EQ(t->statements.size(), 1u) << c.batch;
                EXPECT_EQ(t->statements[0].kind, Kind::Setting) << c.batch;
                EXPECT_EQ(t->statements[0].text.toStdString(), expected) << c.batch;
            } else {
                EXPECT_EQ(t->failure.nativeError, 2741) << c.batch;
                EXPECT_EQ(t->failure.message.toStdString(), expected) << c.batch;
            }
        }
    }
}

} // namespace
