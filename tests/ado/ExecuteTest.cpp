#include "AdoTestUtil.h"

#include "platform/ado/ConnectionInternal.h"
#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

class Execute : public ::testing::Test {
protected:
    Execute() : db(QString::fromLatin1(contactsSchema())), c(db.connection()) { }
    void SetUp() override
    {
        // A size check as the dialect translator writes it for sized texts.
        if (testsupport::onServer())
            rawExec(c, "CREATE TABLE sized (k int PRIMARY KEY, t varchar(5))");
        else
            rawExec(c,
                    "CREATE TABLE sized (k int PRIMARY KEY, t varchar(5) COLLATE SSCI "
                    "CONSTRAINT ZTSIZE_sized_t CHECK (length(t) <= 5))");
        rawExec(c, "CREATE TABLE padre (k int PRIMARY KEY)");
        rawExec(c,
                "CREATE TABLE hijo (k int PRIMARY KEY, p int REFERENCES padre(k), "
                "n int CONSTRAINT CK_hijo_n CHECK (n >= 0))");
    }
    long count(const char* table)
    {
        return c->Execute(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table))
            ->fields()[0]
            .Value()
            .intValue();
    }
    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

} // namespace

TEST_F(Execute, BatchesSumTheRowsAffectedAndReturnTheLastResult)
{
    long affected = -1;
    auto rs = c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Ana')\r\n\r\n"
                                        "INSERT INTO contactos (id, nombre) VALUES (2, 'Luis');"
                                        "UPDATE contactos SET codigo = 'X' WHERE id <= 2\r\nGO\r\n"
                                        "SELECT nombre FROM contactos ORDER BY id"),
                         &affected);
    EXPECT_EQ(affected, 4);
    ASSERT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_EQ(rs->fields()["NOMBRE"].Value(), vb::Variant("Ana"));

    auto none = c->Execute(QStringLiteral("DELETE FROM contactos WHERE id = 99"), &affected);
    EXPECT_EQ(affected, 0);
    EXPECT_EQ(none->State(), ado::adStateClosed);
}

TEST_F(Execute, RunTimeErrorsAreRecordedAndTheBatchGoesOn)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Ana')"));
    long affected = 0;
    const long number = errorOf([&] {
        c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Otra')\r\n"
                                  "INSERT INTO contactos (id, nombre) VALUES (2, 'Luis')\r\n"
                                  "INSERT INTO contactos (id) VALUES (3)"),
                   &affected);
    });
    EXPECT_EQ(number, hrIntegrity);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(count("contactos"), 2);
    // Each failing statement gives its error and "The statement has been terminated."
    ASSERT_EQ(c->errors().Count(), 4);
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
    EXPECT_EQ(c->errors()[0].SQLState, QStringLiteral("23000"));
    EXPECT_TRUE(c->errors()[0].Description.startsWith(QStringLiteral("Violation of PRIMARY KEY constraint")));
    EXPECT_EQ(c->errors()[1].NativeError, 3621);
    EXPECT_EQ(c->errors()[2].NativeError, 515);
    EXPECT_EQ(c->errors()[2].Description,
              QStringLiteral("Cannot insert the value NULL into column 'nombre', table '%1.dbo.contactos'; "
                             "column does not allow nulls. INSERT fails.")
                  .arg(db.databaseName()));
}

TEST_F(Execute, CompileErrorsStopTheBatchBeforeAnythingRuns)
{
    // checkedLate: PostgreSQL refuses it only when it runs, after the batch's
    // earlier statements (the translation does not know a view's tables).
    // A missing table is the exception on both engines: as on SQL Server its
    // name is resolved when its statement runs, after the earlier ones.
    struct Case {
        const char* tail;
        long native;
        long number;
        const char* description;
        bool checkedLate;
        bool resolvedLate = false;
    };
    const Case cases[] = {
        {"SELECT * FROM nada", 208, hrNoTable, "Invalid object name 'nada'.", false, true},
        {"SELECT nada FROM contactos", 207, hrSyntax, "Invalid column name 'nada'.", false},
        {"SELEC * FROM contactos", 102, hrSyntax, nullptr, false},
        {"SELECT id FROM contactos WHERE COUNT(*) > 1", 147, hrSyntax, nullptr, false},
        {"SELECT id FROM contactos ORDER BY 2", 108, hrSyntax, nullptr, false},
        {"SELECT id FROM contactos UNION SELECT k FROM padre ORDER BY nombre", 104, hrSyntax, nullptr, false},
        {"UPDATE hijos_de_padres SET n = 1", 4405, hrSyntax,
         "View or function 'hijos_de_padres' is not updatable because the modification affects multiple base tables.",
         true},
    };
    c->Execute(QStringLiteral("CREATE VIEW hijos_de_padres AS SELECT h.k, h.n FROM hijo h JOIN padre p ON p.k = h.p"));
    for (const Case& k : cases) {
        if (k.checkedLate && testsupport::onServer())
            continue;
        const QString batch
            = QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (7, 'x')\r\n") + QLatin1String(k.tail);
        EXPECT_EQ(errorOf([&] { c->Execute(batch); }), k.number) << k.tail;
        ASSERT_GE(c->errors().Count(), 1);
        EXPECT_EQ(c->errors()[0].NativeError, k.native) << k.tail;
        if (k.description) {
            EXPECT_EQ(c->errors()[0].Description, QLatin1String(k.description));
        }
        EXPECT_EQ(count("contactos"), k.resolvedLate ? 1 : 0) << k.tail;
        c->Execute(QStringLiteral("DELETE FROM contactos"));
    }
}

TEST_F(Execute, ConstraintAndSizeFailuresCarrySqlServerNumbers)
{
    struct Case {
        const char* sql;
        long native;
        const char* state;
    };
    const Case cases[] = {
        {"INSERT INTO sized VALUES (1, 'demasiado')", 8152, "22001"},
        {"INSERT INTO hijo VALUES (1, 99, 0)", 547, "23000"},
        {"INSERT INTO hijo VALUES (2, NULL, -1)", 547, "23000"},
    };
    for (const Case& k : cases) {
        errorOf([&] { c->Execute(QLatin1String(k.sql)); });
        ASSERT_EQ(c->errors().Count(), 2) << k.sql;
        EXPECT_EQ(c->errors()[0].NativeError, k.native) << k.sql;
        EXPECT_EQ(c->errors()[0].SQLState, QLatin1String(k.state)) << k.sql;
        EXPECT_EQ(c->errors()[0].Source,
                  testsupport::onServer() ? QStringLiteral("Zelto ODBC Provider")
                                          : QStringLiteral("Zelto SQLite Provider"));
    }
    EXPECT_EQ(c->errors()[0].Description.left(52),
              QStringLiteral("The INSERT statement conflicted with the CHECK const"));
    // An update that makes a text too long fails the same way.
    c->Execute(QStringLiteral("INSERT INTO sized VALUES (1, 'ok')"));
    errorOf([&] { c->Execute(QStringLiteral("UPDATE sized SET t = 'larguisimo' WHERE k = 1")); });
    EXPECT_EQ(c->errors()[0].NativeError, 8152);
    EXPECT_EQ(c->errors()[0].Description, QStringLiteral("String or binary data would be truncated."));
}

TEST_F(Execute, FunctionErrorsWithTheServerPrefixKeepTheirNumber)
{
    SKIP_ON_SERVER("registers a function on the SQLite handle");
    sqlite3_create_function(
        ado::embeddedEngine(c->databaseEngine())->db(), "falla_conversion", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) {
            sqlite3_result_error(
                ctx, "[SS245] Conversion failed when converting the varchar value 'x' to data type int.", -1);
        },
        nullptr, nullptr);
    // Reached through a view, as a dialect function would be reached.
    rawExec(c, "CREATE VIEW v_falla AS SELECT falla_conversion(k) AS x FROM sized");
    c->Execute(QStringLiteral("INSERT INTO sized VALUES (1, 'a')"));
    errorOf([&] { c->Execute(QStringLiteral("SELECT x FROM v_falla")); });
    ASSERT_GE(c->errors().Count(), 1);
    EXPECT_EQ(c->errors()[0].NativeError, 245);
    EXPECT_EQ(c->errors()[0].SQLState, QStringLiteral("22018"));
    EXPECT_EQ(c->errors()[0].Description,
              QStringLiteral("Conversion failed when converting the varchar value 'x' to data type int."));
}

TEST_F(Execute, ErrorsAreReplacedByAFailureKeptBySuccessAndCleared)
{
    errorOf([&] { c->Execute(QStringLiteral("SELECT * FROM nada")); });
    ASSERT_EQ(c->errors().Count(), 1);
    c->Execute(QStringLiteral("SELECT 1"));
    ASSERT_EQ(c->errors().Count(), 1); // a success leaves the collection alone
    errorOf([&] { c->Execute(QStringLiteral("SELECT otra FROM contactos")); });
    ASSERT_EQ(c->errors().Count(), 1);
    EXPECT_EQ(c->errors()[0].NativeError, 207);
    EXPECT_EQ(errorOf([&] { c->errors().Item(1); }), ado::err::ItemNotFound);
    c->errors().Clear();
    EXPECT_EQ(c->errors().Count(), 0);
}

TEST_F(Execute, UnknownProceduresRaise2812AndRegisteredOnesRun)
{
    SKIP_ON_SERVER("registers a procedure of the embedded engine");
    errorOf([&] { c->Execute(QStringLiteral("EXEC sp_nada 1")); });
    ASSERT_GE(c->errors().Count(), 1);
    EXPECT_EQ(c->errors()[0].NativeError, 2812);
    EXPECT_EQ(c->errors()[0].Description, QStringLiteral("Could not find stored procedure 'sp_nada'."));

    QStringList seen;
    ado::sqlite::Engine::registerProcedure(QStringLiteral("sp_Marcar"),
                                           [&](ado::sqlite::Engine&, const QStringList& args) {
                                               seen = args;
                                               return 3L;
                                           });
    long affected = 0;
    c->Execute(QStringLiteral("EXEC SP_MARCAR 5, 'x'"), &affected);
    EXPECT_EQ(affected, 3);
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(Execute, ALockedDatabaseFailsAfterTheTimeoutAsAQueryTimeout)
{
    SKIP_ON_SERVER("the embedded file's write lock");
    auto other = db.openAnother();
    other->BeginTrans(); // holds the write lock
    other->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Ana')"));
    c->setCommandTimeout(1);
    EXPECT_EQ(errorOf([&] { c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (2, 'B')")); }),
              hrTimeout);
    ASSERT_EQ(c->errors().Count(), 1);
    EXPECT_EQ(c->errors()[0].NativeError, 0);
    EXPECT_EQ(c->errors()[0].SQLState, QStringLiteral("HYT00"));
    EXPECT_EQ(c->errors()[0].Description, QStringLiteral("Query timeout expired"));
    // A transaction of a batch meets the same time-out at its first write.
    EXPECT_EQ(
        errorOf([&] { c->Execute(QStringLiteral("BEGIN TRAN\r\nUPDATE contactos SET codigo = 'X'\r\nCOMMIT TRAN")); }),
        hrTimeout);
    EXPECT_EQ(c->errors()[0].Description, QStringLiteral("Query timeout expired"));
    other->CommitTrans();
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (2, 'B')"));
    EXPECT_EQ(count("contactos"), 2);
}

TEST_F(Execute, EachStatementOfABatchCanBeReportedInTurn)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Ana')"));
    std::vector<ado::EachStatement> seen;
    const bool ok = ado::executeEach(*c,
                                     QStringLiteral("SELECT nombre FROM contactos\r\n"
                                                    "INSERT INTO contactos (id, nombre) VALUES (1, 'dup')\r\n"
                                                    "UPDATE contactos SET codigo = 'A'\r\n"
                                                    "SELECT count(*) AS n FROM contactos"),
                                     [&](ado::EachStatement& each) { seen.push_back(std::move(each)); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].rows->fields()["nombre"].Value(), vb::Variant("Ana"));
    EXPECT_EQ(seen[1].errors.front().NativeError, 2627);
    EXPECT_TRUE(seen[2].changesRows);
    EXPECT_EQ(seen[2].changes, 1);
    EXPECT_EQ(seen[3].rows->fields()["n"].Value(), vb::Variant(1));
    EXPECT_EQ(c->errors()[0].NativeError, 2627);
}

TEST_F(Execute, TextColumnsCompareAsSqlServerAndKeepTheirSizes)
{
    c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (1, 'Ana')"));
    // Blind to case and to trailing blanks, through the whole chain.
    EXPECT_EQ(count("contactos WHERE nombre = 'ANA  '"), 1);
    EXPECT_EQ(count("contactos WHERE nombre = 'Aná'"), 0);
    // A declared size holds for every write, not only through recordsets.
    errorOf([&] {
        c->Execute(QStringLiteral("UPDATE contactos SET nombre = nombre + '%1'").arg(QString(30, QLatin1Char('x'))));
    });
    EXPECT_EQ(c->errors()[0].NativeError, 8152);
    EXPECT_EQ(count("contactos WHERE nombre = 'Ana'"), 1);
}
