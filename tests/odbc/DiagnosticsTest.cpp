#include "platform/odbc/Diagnostics.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/odbc/RowFetcher.h"

#include <gtest/gtest.h>

using namespace ado::odbc;

TEST(Diagnostics, PostgresStatesReadAsSqlServerNumbers)
{
    struct Case {
        const char* state;
        long native;
        const char* sqlState;
        long hresult;
        const char* description;
    };
    using namespace ado::hresult;
    const Case cases[] = {
        {"23505", 2627, "23000", IntegrityViolation,
         "Violation of UNIQUE KEY constraint ''. Cannot insert duplicate key."},
        {"23502", 515, "23000", IntegrityViolation,
         "Cannot insert the value NULL into column '', table 'zelto.dbo.'; column does not allow nulls. INSERT fails."},
        {"22001", 8152, "22001", DataOverflow, "String or binary data would be truncated."},
        {"42703", 207, "42S22", ErrorsInCommand, "Invalid column name ''."},
        {"42P01", 208, "42S02", NoTable, "Invalid object name ''."},
        {"42601", 102, "42000", ErrorsInCommand, "Incorrect syntax near the end of the statement."},
        {"40P01", 1205, "40001", ErrorsInCommand, "something"},
        {"57014", 0, "HYT00", Timeout, "Query timeout expired"},
        {"XX000", 7, "XX000", Unspecified, "something"},
    };
    for (const Case& c : cases) {
        const auto errors = adoErrors(
            {{QString::fromLatin1(c.state), 7, QStringLiteral("ERROR: something;\nError while executing the query")}},
            Dialect::PostgreSql);
        // A statement stopped by a constraint or a size is "terminated", as on SQL Server.
        const bool stopped = c.native == 2627 || c.native == 515 || c.native == 8152;
        ASSERT_EQ(errors.size(), stopped ? 2u : 1u) << c.state;
        if (stopped) {
            EXPECT_EQ(errors[1].NativeError, 3621);
            EXPECT_EQ(errors[1].Description, QStringLiteral("The statement has been terminated."));
        }
        EXPECT_EQ(errors[0].NativeError, c.native) << c.state;
        EXPECT_EQ(errors[0].SQLState, QString::fromLatin1(c.sqlState)) << c.state;
        EXPECT_EQ(errors[0].Number, c.hresult) << c.state;
        EXPECT_EQ(errors[0].Description, QString::fromUtf8(c.description)) << c.state;
        EXPECT_EQ(errors[0].Source, kOdbcSource);
    }
}

TEST(Diagnostics, PostgresTextsAreWordedAsSqlServerWordsThem)
{
    struct Case {
        const char* state;
        const char* text;
        const char* description;
    };
    const Case cases[] = {
        {"23505",
         "duplicate key value violates unique constraint \"PK_PAISES\"\nDETAIL:  Key (\"CODIGO\")=(ar) already exists.",
         "Violation of PRIMARY KEY constraint 'PK_PAISES'. Cannot insert duplicate key in object 'dbo.PAISES'. "
         "The duplicate key value is (ar)."},
        {"23505", "duplicate key value violates unique constraint \"UQ_NOMBRE\"",
         "Violation of UNIQUE KEY constraint 'UQ_NOMBRE'. Cannot insert duplicate key."},
        {"23502", "null value in column \"CODIGO\" of relation \"PAISES\" violates not-null constraint",
         "Cannot insert the value NULL into column 'CODIGO', table 'ventas.dbo.PAISES'; column does not allow nulls. "
         "UPDATE fails."},
        {"23503", "insert or update on table \"B\" violates foreign key constraint \"FK_B_A\"",
         "The UPDATE statement conflicted with the FOREIGN KEY constraint \"FK_B_A\". The conflict occurred in "
         "database \"ventas\"."},
        {"42703", "column \"sin_columna\" does not exist", "Invalid column name 'sin_columna'."},
        {"42P01", "relation \"nada\" does not exist", "Invalid object name 'nada'."},
        {"42601", "syntax error at or near \"FROM\"", "Incorrect syntax near 'FROM'."},
        {"22012", "division by zero", "Divide by zero error encountered."},
    };
    for (const Case& c : cases) {
        const auto errors
            = adoErrors({{QString::fromLatin1(c.state), 1,
                          QStringLiteral("ERROR: ") + QString::fromUtf8(c.text)
                              + QStringLiteral(";\nError while executing the query")}},
                        Dialect::PostgreSql, {QStringLiteral("UPDATE"), QStringLiteral("ventas"), QString()});
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].Description, QString::fromUtf8(c.description)) << c.text;
    }
    EXPECT_EQ(statementVerb(QStringLiteral("  delete FROM x")), QStringLiteral("DELETE"));
    EXPECT_EQ(statementVerb(QStringLiteral("SELECT 1")), QStringLiteral("INSERT"));
}

// A duplicate key names its table as the statement names it; a unique index
// (kept on the server as "T$IX") is SQL Server's 2601.
TEST(Diagnostics, DuplicateKeysNameTheirTableAndIndex)
{
    struct Case {
        const char* statement;
        const char* text;
        long native;
        const char* description;
    };
    const Case cases[] = {
        {"INSERT INTO \"Order Lines\" (\"a\") VALUES (1)",
         "duplicate key value violates unique constraint \"AK_Lines\"\nDETAIL:  Key (a)=(1) already exists.", 2627,
         "Violation of UNIQUE KEY constraint 'AK_Lines'. Cannot insert duplicate key in object 'dbo.Order Lines'. The "
         "duplicate key value is (1)."},
        {"UPDATE t SET a = 2",
         "duplicate key value violates unique constraint \"t$IX_a\"\nDETAIL:  Key (a)=(2) already exists.", 2601,
         "Cannot insert duplicate key row in object 'dbo.t' with unique index 'IX_a'. The duplicate key value is (2)."},
    };
    for (const Case& c : cases) {
        const QString statement = QString::fromUtf8(c.statement);
        const auto errors = adoErrors(
            {{QStringLiteral("23505"), 1, QStringLiteral("ERROR: ") + QString::fromUtf8(c.text)}}, Dialect::PostgreSql,
            {statementVerb(statement), QStringLiteral("ventas"), statementTable(statement)});
        ASSERT_EQ(errors.size(), 2u) << c.statement;
        EXPECT_EQ(errors[0].NativeError, c.native) << c.statement;
        EXPECT_EQ(errors[0].Description, QString::fromUtf8(c.description)) << c.statement;
        EXPECT_EQ(errors[1].NativeError, 3621);
    }
}

TEST(Diagnostics, SqlServerRecordsKeepTheirNumbersAndOrder)
{
    const auto errors = adoErrors(
        {{QStringLiteral("23000"), 2627,
          QStringLiteral("[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_T'.")},
         {QStringLiteral("01000"), 3621, QStringLiteral("[FreeTDS][SQL Server]The statement has been terminated.")}},
        Dialect::SqlServer);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].NativeError, 2627);
    EXPECT_EQ(errors[0].Number, ado::hresult::IntegrityViolation);
    EXPECT_EQ(errors[0].Description, QStringLiteral("Violation of PRIMARY KEY constraint 'PK_T'."));
    EXPECT_EQ(errors[1].NativeError, 3621);
    EXPECT_EQ(errors[1].Description, QStringLiteral("The statement has been terminated."));
}

TEST(RowFetcher, AmountsAreReadExactly)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> scaled;
    };
    const Case cases[] = {
        {"12.3400", 123400},
        {"-0.5", -5000},
        {"7", 70000},
        {"1.23456", 12346},
        {"-1.23454", -12345},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685478", {}},
        {"abc", {}},
        {"", {}},
        {"-", {}},
        {"1.2.3", {}},
    };
    for (const Case& c : cases) {
        const auto amount = currencyFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(amount.has_value(), c.scaled.has_value()) << c.text;
        if (amount) {
            EXPECT_EQ(amount->scaled, *c.scaled) << c.text;
        }
    }
}
