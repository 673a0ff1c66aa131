#include "platform/ado/ProviderFailure.h"
#include "platform/odbc/Diagnostics.h"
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
    };
    using namespace ado::hresult;
    const Case cases[] = {
        {"23505", 2627, "23000", IntegrityViolation}, {"23502", 515, "23000", IntegrityViolation},
        {"22001", 8152, "22001", DataOverflow},       {"42703", 207, "42S22", ErrorsInCommand},
        {"42P01", 208, "42S02", NoTable},             {"42601", 102, "42000", ErrorsInCommand},
        {"40P01", 1205, "40001", ErrorsInCommand},    {"57014", 0, "HYT00", Timeout},
        {"XX000", 7, "XX000", Unspecified},
    };
    for (const Case& c : cases) {
        const auto errors = adoErrors({{QString::fromLatin1(c.state), 7,
                                        QStringLiteral("ERROR: something;\nError while executing the query")}},
                                      Dialect::PostgreSql);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].NativeError, c.native) << c.state;
        EXPECT_EQ(errors[0].SQLState, QString::fromLatin1(c.sqlState)) << c.state;
        EXPECT_EQ(errors[0].Number, c.hresult) << c.state;
        EXPECT_EQ(errors[0].Description, QStringLiteral("something")) << c.state;
        EXPECT_EQ(errors[0].Source, kOdbcSource);
    }
}

TEST(Diagnostics, SqlServerRecordsKeepTheirNumbersAndOrder)
{
    const auto errors = adoErrors({{QStringLiteral("23000"), 2627,
                                    QStringLiteral("[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_T'.")},
                                   {QStringLiteral("01000"), 3621,
                                    QStringLiteral("[FreeTDS][SQL Server]The statement has been terminated.")}},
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
        {"12.3400", 123400},        {"-0.5", -5000},         {"7", 70000},
        {"1.23456", 12346},         {"-1.23454", -12345},   {"922337203685477.5807", INT64_MAX},
        {"922337203685478", {}},    {"abc", {}},            {"", {}},
        {"-", {}},                  {"1.2.3", {}},
    };
    for (const Case& c : cases) {
        const auto amount = currencyFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(amount.has_value(), c.scaled.has_value()) << c.text;
        if (amount) {
            EXPECT_EQ(amount->scaled, *c.scaled) << c.text;
        }
    }
}
