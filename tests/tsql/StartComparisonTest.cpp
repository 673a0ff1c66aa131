// LEFT(a, LEN(b)) = b against a value read from another row: on PostgreSQL
// the comparison is wrapped so the planner weighs it as an even chance
// instead of a rare match; its value (NULL included) is the comparison's.
// Every other comparison, and every comparison on SQLite, is left as it was.
#include "PostgresServer.h"

#include "platform/tsql/Translator.h"

#include <gtest/gtest.h>

namespace {

const QString kTables = QStringLiteral("CREATE TABLE CU (COD varchar(10) NULL, NOM varchar(30) NULL)\n"
                                       "CREATE TABLE CF (CLAVE varchar(20) NULL, VALOR varchar(20) NULL)\n");

QString lastStatement(const QString& condition, tsql::Target target)
{
    const NoTables catalog;
    const tsql::Translation t
        = tsql::translate(kTables + QStringLiteral("SELECT COD FROM CU, CF WHERE ") + condition, catalog, target);
    if (!t.ok)
        return QStringLiteral("failed: ") + t.failure.message;
    return t.statements.back().text;
}

} // namespace

TEST(StartComparison, WeighedAsAnEvenChanceOnlyForAStartReadFromARow)
{
    struct Case {
        const char* condition;
        bool wrapped;
    };
    const Case cases[] = {
        {"LEFT(CU.COD, LEN(CF.VALOR)) = CF.VALOR", true},
        {"CF.VALOR = LEFT(CU.COD, LEN(CF.VALOR))", true},
        {"LEFT(COD, LEN(LTRIM(RTRIM(VALOR)))) = LTRIM(RTRIM(VALOR))", true},
        {"NOT (LEFT(CU.COD, LEN(CF.VALOR)) = CF.VALOR)", true},
        // a constant start: the planner reads it from the statistics
        {"LEFT(CU.COD, LEN('112')) = '112'", false},
        // another value than the one measured
        {"LEFT(CU.COD, LEN(CF.VALOR)) = CF.CLAVE", false},
        {"LEFT(CU.COD, 3) = CF.VALOR", false},
        {"LEFT(CU.COD, LEN(CF.VALOR)) <> CF.VALOR", false},
        {"RIGHT(CU.COD, LEN(CF.VALOR)) = CF.VALOR", false},
    };
    for (const Case& c : cases) {
        const QString condition = QString::fromLatin1(c.condition);
        const QString postgres = lastStatement(condition, tsql::Target::Postgres);
        ASSERT_FALSE(postgres.startsWith(QLatin1String("failed"))) << c.condition << ": " << postgres.toStdString();
        EXPECT_EQ(postgres.contains(QLatin1String("COALESCE(")), c.wrapped) << c.condition << "\n"
                                                                            << postgres.toStdString();
        const QString sqlite = lastStatement(condition, tsql::Target::Sqlite);
        EXPECT_FALSE(sqlite.contains(QLatin1String("COALESCE"), Qt::CaseInsensitive)) << c.condition << "\n"
                                                                                      << sqlite.toStdString();
    }
}
