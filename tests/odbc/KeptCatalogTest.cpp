// The server engine keeps what it read of the catalogue across definitions
// and reads again only the tables and views the server's stamps say
// changed. After each definition, what it tells the translator must be
// what a catalogue read anew from the server tells.

#include "platform/ado/Connection.h"
#include "platform/odbc/CatalogRows.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/ServerCatalog.h"
#include "platform/odbc/ServerEngine.h"
#include "platform/odbc/Statement.h"
#include "support/db/ServerDatabase.h"

#include <gtest/gtest.h>

using namespace ado::odbc;

namespace {

// A table as the translator sees it, in one line: "absent" when there is none.
QString described(const tsql::Catalog& catalog, const QString& name)
{
    const tsql::Table* t = catalog.findTable(name);
    if (!t)
        return QStringLiteral("absent");
    QStringList out{t->name, t->isView ? QStringLiteral("view") : QStringLiteral("table")};
    for (const tsql::Column& c : t->columns)
        out << QStringLiteral("%1 %2 %3 %4%5%6")
                   .arg(c.name)
                   .arg(int(c.type))
                   .arg(c.size)
                   .arg(c.declaredType)
                   .arg(c.identity ? QStringLiteral(" identity") : QString())
                   .arg(c.notNull ? QStringLiteral(" not null") : QString());
    return out.join(QStringLiteral("; "));
}

class KeptCatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = testsupport::ServerDatabase::create();
        if (!database)
            GTEST_SKIP() << testsupport::kNoTestServer;
        cnn = database->open();
    }

    // The names asked after each step, as the connection's catalogue and a
    // new one on a session of its own tell them.
    void expectSameAsRead(const char* step)
    {
        const ConnectionTarget target
            = connectionTarget({database->server().server, database->name(), database->server().user, QString()}, {});
        const std::unique_ptr<Session> session = Session::connect(target.odbcString, 10, Dialect::PostgreSql);
        const ServerCatalog fresh(*session);
        const tsql::Catalog& kept = cnn->databaseEngine()->schema();
        for (const char* name : {"t", "u", "v", "w", "dbo.t", "T"})
            EXPECT_EQ(described(kept, QString::fromLatin1(name)), described(fresh, QString::fromLatin1(name)))
                << step << ", " << name;
    }

    void run(const char* sql) { cnn->Execute(QString::fromUtf8(sql)); }

    std::unique_ptr<testsupport::ServerDatabase> database;
    ado::ConnectionPtr cnn;
};

} // namespace

// Each definition touches what was read before it: a table made where one
// was read as absent, columns added and dropped, a table dropped and made
// again with other columns, a view made and dropped, a key that makes a
// column NOT NULL; an index changes nothing read.
TEST_F(KeptCatalog, EachDefinitionIsSeenAsACatalogueReadAnewSeesIt)
{
    run("CREATE TABLE t (a int IDENTITY(1,1), b varchar(10))");
    expectSameAsRead("made t");
    const struct {
        const char* sql;
        const char* step;
    } steps[] = {
        {"CREATE TABLE u (x nvarchar(20) NOT NULL)", "made u, read as absent before"},
        {"ALTER TABLE t ADD c money NULL", "a column added"},
        {"ALTER TABLE t DROP COLUMN b", "a column dropped"},
        {"CREATE INDEX ix_t ON t (c)", "an index"},
        {"ALTER TABLE t ADD CONSTRAINT pk_t PRIMARY KEY (a)", "a key"},
        {"CREATE VIEW v AS SELECT x FROM u", "a view"},
        {"DROP VIEW v\nDROP TABLE u", "dropped"},
        {"CREATE TABLE u (y datetime NOT NULL, z tinyint)", "made again with other columns"},
        {"ALTER TABLE u ADD n nvarchar(5) NULL", "a type only the column's comment says"},
        {"CREATE TABLE w (id int)\nALTER TABLE w ADD f bit NULL", "made and changed in one batch"},
    };
    for (const auto& s : steps) {
        run(s.sql);
        expectSameAsRead(s.step);
    }
}

// A batch in which a statement fails still changes what the ones before it
// defined.
TEST_F(KeptCatalog, ADefinitionBeforeAFailureIsSeen)
{
    run("CREATE TABLE t (a int)");
    expectSameAsRead("made t");
    EXPECT_ANY_THROW(run("ALTER TABLE t ADD b int NULL\nCREATE TABLE t (a int)"));
    expectSameAsRead("added, then a failure");
}

// What the catalogue works out of a column's type (a domain's base type) and
// modifier is what information_schema.columns says of it: for each kind of
// column a script declares and for PostgreSQL's own types (sizes,
// precisions, scales, fractions of a second, an interval's fields).
TEST_F(KeptCatalog, TypeFiguresAreInformationSchemasOnes)
{
    run("EXEC sp_addtype code_t, 'varchar(6)', 'NOT NULL'");
    run("CREATE TABLE t (id int IDENTITY(1,1) NOT NULL, f bit, ti tinyint, si smallint, bi bigint, m money, "
        "sm smallmoney, d decimal(9,2), n numeric(18,4), n0 numeric(38,0), fl float, r real, c char(5), "
        "nc nchar(5), vc varchar(20), nv nvarchar(30), vm varchar(max), tx text, ntx ntext, dt datetime, "
        "sd smalldatetime, d2 datetime2(4), d0 datetime2(0), dd date, tm time(3), g uniqueidentifier, "
        "vb varbinary(16), bn binary(8), img image, code code_t)");
    const ConnectionTarget target
        = connectionTarget({database->server().server, database->name(), database->server().user, QString()}, {});
    const std::unique_ptr<Session> session = Session::connect(target.odbcString, 10, Dialect::PostgreSql);
    // Columns of PostgreSQL's own types the translator does not write too.
    Statement(*session).execute(QStringLiteral(
        "CREATE TABLE pg_own (i interval, ih interval hour to minute, i2 interval second(2), tz timestamptz(1), "
        "tt timetz, b bit(3), vbit varbit, nn numeric, vv varchar, a int[], ts timestamp)"));
    for (const char* table : {"t", "pg_own"}) {
        Statement st(*session);
        st.execute(QStringLiteral("SELECT i.column_name, CAST(CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE "
                                  "a.atttypid END AS bigint), CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE "
                                  "a.atttypmod END, coalesce(i.character_maximum_length, -1), "
                                  "coalesce(i.numeric_precision, -1), coalesce(i.numeric_scale, -1), "
                                  "coalesce(i.datetime_precision, -1) FROM information_schema.columns i JOIN "
                                  "pg_attribute a ON a.attrelid = '%1'::regclass AND a.attname = i.column_name "
                                  "JOIN pg_type t ON t.oid = a.atttypid WHERE i.table_schema = 'public' AND "
                                  "i.table_name = '%1'")
                       .arg(QLatin1String(table)));
        const std::vector<ado::Row> rows = st.rows(st.columns());
        EXPECT_GE(rows.size(), 11U) << table;
        for (const ado::Row& r : rows) {
            const TypeFigures f = informationSchemaFigures(catalogNumber(r[1]), catalogNumber(r[2]));
            EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(f.length).arg(f.precision).arg(f.scale).arg(f.dateDigits),
                      QStringLiteral("%1 %2 %3 %4")
                          .arg(catalogNumber(r[3]))
                          .arg(catalogNumber(r[4]))
                          .arg(catalogNumber(r[5]))
                          .arg(catalogNumber(r[6])))
                << table << "." << catalogText(r[0]).toStdString();
        }
    }
}

// The columns read from the catalogue in one query are the ones the driver's
// SQLColumns describes (given the declared types as before): names, order,
// types and figures, nullability, defaults, identity and generated columns,
// for tables and a view, and for a column whose type only the driver can say.
TEST_F(KeptCatalog, ColumnsReadInOneQueryAreTheDriversOnes)
{
    run("EXEC sp_addtype code_t, 'varchar(6)', 'NOT NULL'");
    run("CREATE TABLE t (id int IDENTITY(1,1) NOT NULL PRIMARY KEY, f bit NOT NULL DEFAULT 0, ti tinyint, "
        "m money DEFAULT 1.5, d decimal(9,2) NOT NULL, c char(5) DEFAULT 'x''y', nv nvarchar(30), "
        "vm varchar(max), dt datetime DEFAULT getdate(), d2 datetime2(4), g uniqueidentifier, "
        "vb varbinary(16), img image, code code_t, tot AS (d * 2))");
    run("CREATE VIEW v AS SELECT id, nv, d FROM t");
    const ConnectionTarget target
        = connectionTarget({database->server().server, database->name(), database->server().user, QString()}, {});
    const std::unique_ptr<Session> session = Session::connect(target.odbcString, 10, Dialect::PostgreSql);
    Statement(*session).execute(
        QStringLiteral("CREATE TABLE pg_own (i interval, a int[], s serial, n text NOT NULL DEFAULT 'a', j json)"));
    const auto line = [](const ServerColumn& c) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 [%10] %11 %12")
            .arg(c.info.name)
            .arg(int(c.info.type))
            .arg(c.info.definedSize)
            .arg(c.info.precision)
            .arg(c.info.scale)
            .arg(int(c.info.typeClass))
            .arg(c.info.nullable)
            .arg(c.typeName)
            .arg(c.defaultValue.isNull() ? QStringLiteral("null") : QStringLiteral("default"))
            .arg(c.defaultValue.isNull() ? QString() : c.defaultValue.stringValue())
            .arg(c.identity)
            .arg(c.computed);
    };
    for (const char* name : {"t", "v", "pg_own"}) {
        const ServerTable table{QStringLiteral("public"), QString::fromLatin1(name),
                                QString::fromLatin1(name == std::string("v") ? "VIEW" : "TABLE")};
        QStringList fromCatalogue, fromDriver;
        for (const ServerColumn& c : serverColumns(*session, table))
            fromCatalogue << line(c);
        for (const ServerColumn& c : driverColumns(*session, table))
            fromDriver << line(c);
        EXPECT_GE(fromDriver.size(), 3) << name;
        EXPECT_EQ(fromCatalogue, fromDriver) << name;
    }
}

// What another session defines is seen, as a catalogue read anew sees it,
// once this connection's next definition has the stamps read again: tables
// and views in another schema, one whose name differs only in case, and
// kinds of table the names are then read for from the driver.
TEST_F(KeptCatalog, AnotherSessionsDefinitionsAreSeenAfterTheNextDefinition)
{
    run("CREATE TABLE t (a int)");
    expectSameAsRead("made t");
    const ConnectionTarget target
        = connectionTarget({database->server().server, database->name(), database->server().user, QString()}, {});
    const std::unique_ptr<Session> other = Session::connect(target.odbcString, 10, Dialect::PostgreSql);
    const struct {
        const char* elsewhere;
        const char* here;
        const char* step;
    } steps[] = {
        {"CREATE TABLE u (x int); CREATE SCHEMA s2; CREATE TABLE s2.w (y int); CREATE VIEW s2.v AS SELECT 1 AS k",
         "ALTER TABLE t ADD b int NULL", "tables and a view of another session"},
        {"CREATE TABLE \"V\" (z int); CREATE VIEW v AS SELECT x FROM u", "ALTER TABLE t ADD c int NULL",
         "names differing in case"},
        {"CREATE TABLE pt (k int) PARTITION BY RANGE (k); CREATE MATERIALIZED VIEW mw AS SELECT 1 AS m",
         "ALTER TABLE t ADD d int NULL", "a partitioned table and a materialized view"},
        {"DROP TABLE pt; DROP MATERIALIZED VIEW mw; DROP VIEW v; DROP TABLE u CASCADE", "ALTER TABLE t DROP COLUMN d",
         "dropped elsewhere"},
    };
    for (const auto& s : steps) {
        Statement(*other).execute(QString::fromLatin1(s.elsewhere));
        run(s.here);
        expectSameAsRead(s.step);
    }
}
