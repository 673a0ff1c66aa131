// DATENAME of months and weekdays in the language the session set, on the
// file and on the server: English until SET LANGUAGE, that language's names
// after it, for that connection only.
#include "db/DbQueries.h"
#include "platform/ado/Recordset.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NameCase {
    const char* setting; // batch run first; none when empty
    const char* month;   // DATENAME(month, '2026-07-04') after it
    const char* weekday; // DATENAME(weekday, '2026-07-04'), a Saturday
    const char* sunday;  // DATENAME(dw, '2026-07-05')
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << (*c.setting ? c.setting : "nothing set");
}

const NameCase nameCases[] = {
    {"", "July", "Saturday", "Sunday"},
    {"SET DATEFORMAT dmy", "July", "Saturday", "Sunday"},
    {"SET LANGUAGE us_english", "July", "Saturday", "Sunday"},
    {"SET LANGUAGE British", "July", "Saturday", "Sunday"},
    {"SET LANGUAGE Español", "Julio", "sábado", "domingo"},
    {"SET LANGUAGE Spanish", "Julio", "sábado", "domingo"},
    {"SET LANGUAGE Deutsch", "Juli", "Samstag", "Sonntag"},
    {"SET LANGUAGE Français", "juillet", "samedi", "dimanche"},
    {"SET LANGUAGE Italiano", "Luglio", "sabato", "domenica"},
    {"SET LANGUAGE Português", "Julho", "sábado", "domingo"},
    {"SET LANGUAGE Dutch", "juli", "zaterdag", "zondag"},
    {"SET LANGUAGE Deutsch\nSET LANGUAGE us_english", "July", "Saturday", "Sunday"},
};

QString text(ado::Connection& db, const char* sql)
{
    return dbtest::scalar(db, QString::fromUtf8(sql)).stringValue();
}

class DateNames : public ::testing::TestWithParam<NameCase> { };

TEST_P(DateNames, AreInTheSessionsLanguage)
{
    const NameCase& c = GetParam();
    testsupport::TestDatabase database{QString()};
    ado::Connection& db = *database.connection();
    if (*c.setting)
        db.Execute(QString::fromUtf8(c.setting));
    EXPECT_EQ(text(db, "SELECT DATENAME(month, '20260704')"), QString::fromUtf8(c.month));
    EXPECT_EQ(text(db, "SELECT DATENAME(weekday, '20260704')"), QString::fromUtf8(c.weekday));
    EXPECT_EQ(text(db, "SELECT DATENAME(dw, '20260705')"), QString::fromUtf8(c.sunday));
    // Any other part stays in digits.
    EXPECT_EQ(text(db, "SELECT DATENAME(year, '20260704')"), QStringLiteral("2026"));
}

INSTANTIATE_TEST_SUITE_P(Languages, DateNames, ::testing::ValuesIn(nameCases));

// Names taken from a table's column, grouped, and a second connection that
// set nothing still names in English.
TEST(DateNames, HoldForTheConnectionThatSetThem)
{
    testsupport::TestDatabase database{QStringLiteral("CREATE TABLE N_FECHAS (ID int PRIMARY KEY, F datetime NULL)\n"
                                                      "INSERT INTO N_FECHAS (ID, F) VALUES (1, '20260301')\n"
                                                      "INSERT INTO N_FECHAS (ID, F) VALUES (2, '20260315')\n"
                                                      "INSERT INTO N_FECHAS (ID, F) VALUES (3, NULL)")};
    ado::Connection& db = *database.connection();
    db.Execute(QStringLiteral("SET LANGUAGE Deutsch"));
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT DATENAME(month, F) AS M, COUNT(*) AS N FROM N_FECHAS GROUP BY DATENAME(month, F) "
                            "ORDER BY 1"),
             database.connection());
    const auto rows = rs->GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0][0].isNull());
    EXPECT_EQ(rows[1][0].stringValue(), QString::fromUtf8("März"));
    EXPECT_EQ(rows[1][1].intValue(), 2);

    const ado::ConnectionPtr other = database.openAnother();
    EXPECT_EQ(text(*other, "SELECT DATENAME(month, F) FROM N_FECHAS WHERE ID = 1"), QStringLiteral("March"));
    EXPECT_EQ(text(db, "SELECT DATENAME(month, F) FROM N_FECHAS WHERE ID = 1"), QString::fromUtf8("März"));
}

} // namespace
