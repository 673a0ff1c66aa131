// The program's own schema and demo data, in the SQL Server dialect, build a
// database through the translator: on SQLite, and on PostgreSQL (when the
// tests have a server) with every row the embedded engine stores.
#include "PostgresServer.h"
#include "TranslatedDatabase.h"
#include "platform/tsql/Names.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace {

QString readSource(const char* relative)
{
    QFile file(testsupport::sourcePath(QString::fromLatin1(relative)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST(SchemaFile, BuildsTheDatabaseAndLoadsTheDemoRows)
{
    const QString schema = readSource("db/schema.sql");
    const QString demo = readSource("db/demo.sql");
    if (schema.isEmpty())
        GTEST_SKIP() << "db/schema.sql is not there yet";
    TranslatedDatabase db;
    const auto built = db.run(schema);
    ASSERT_TRUE(built.ok) << built.error << " " << built.message.toStdString() << "\n"
                          << built.sqlite.right(600).toStdString();
    if (demo.isEmpty())
        return;
    const auto loaded = db.run(demo);
    ASSERT_TRUE(loaded.ok) << loaded.error << " " << loaded.message.toStdString() << "\n"
                           << loaded.sqlite.right(600).toStdString();
    // Every table of the schema can be read back through the translator.
    const auto tables = db.raw(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%'"));
    ASSERT_FALSE(tables.empty());
    for (const QStringList& t : tables) {
        const auto read = db.run(QStringLiteral("SELECT TOP 1 * FROM [%1]").arg(t[0]));
        EXPECT_TRUE(read.ok) << t[0].toStdString() << ": " << read.message.toStdString();
    }
}

TEST(PostgresSchema, SchemaAndDemoLoadWithTheEmbeddedEnginesRows)
{
    if (PostgresServer::address().isEmpty())
        GTEST_SKIP() << "ZELTO_TEST_SERVER names no PostgreSQL server";
    const QString schema = readSource("db/schema.sql");
    const QString demo = readSource("db/demo.sql");
    ASSERT_FALSE(schema.isEmpty());
    ASSERT_FALSE(demo.isEmpty());

    // The embedded engine's database is the catalogue the demo rows are translated against.
    TranslatedDatabase sqlite;
    sqlite.setUp(schema);
    sqlite.setUp(demo);
    if (::testing::Test::HasFatalFailure())
        return;

    PostgresServer pg;
    ASSERT_TRUE(pg.ready()) << pg.problem().toStdString();
    const tsql::Translation schemaPg = tsql::translate(schema, NoTables(), tsql::Target::Postgres);
    ASSERT_TRUE(schemaPg.ok) << schemaPg.failure.message.toStdString();
    const tsql::Translation demoPg = tsql::translate(demo, sqlite, tsql::Target::Postgres);
    ASSERT_TRUE(demoPg.ok) << demoPg.failure.message.toStdString();
    const auto loaded
        = pg.run(tsql::postgresPreamble() + PostgresServer::script(schemaPg) + PostgresServer::script(demoPg));
    ASSERT_TRUE(loaded.ok) << loaded.errors.toStdString();

    // Every table and view holds the rows it holds on the embedded engine.
    const auto tables = sqlite.raw(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%' ORDER BY name"));
    ASSERT_FALSE(tables.empty());
    QString counts;
    QStringList expected;
    for (const QStringList& t : tables) {
        counts += QStringLiteral("SELECT count(*) FROM %1;\n").arg(tsql::doubleQuoted(t[0]));
        expected << sqlite.raw(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t[0])).at(0).at(0);
    }
    const auto read = pg.run(counts);
    ASSERT_TRUE(read.ok) << read.errors.toStdString();
    const QStringList got = read.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << tables[size_t(i)][0].toStdString();

    // Every table column reads back from PostgreSQL's catalogue as the SQL
    // Server type the schema declares, identity columns flagged.
    const auto columns = pg.run(QStringLiteral(
        "SELECT c.table_name, c.column_name, c.data_type, coalesce(c.domain_name, ''), "
        "coalesce(c.character_maximum_length, -1), "
        "coalesce(c.numeric_precision, -1), coalesce(c.numeric_scale, -1), coalesce(c.datetime_precision, -1), "
        "c.is_identity "
        "FROM information_schema.columns c JOIN information_schema.tables t USING (table_schema, table_name) "
        "WHERE c.table_schema = 'public' AND t.table_type = 'BASE TABLE' ORDER BY 1, c.ordinal_position"));
    ASSERT_TRUE(columns.ok) << columns.errors.toStdString();
    int checked = 0;
    for (const QString& line : columns.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 9) << line.toStdString();
        const tsql::Table* table = sqlite.findTable(f[0]);
        ASSERT_NE(table, nullptr) << f[0].toStdString();
        const auto column = std::find_if(table->columns.begin(), table->columns.end(),
                                         [&](const tsql::Column& c) { return c.name == f[1]; });
        ASSERT_NE(column, table->columns.end()) << f[1].toStdString();
        QString declared = column->declaredType.toLower(); // type names are blind to case
        if (column->identity)
            declared = QStringLiteral("int"); // SQLite's row key
        if (declared == QLatin1String("decimal"))
            declared = QStringLiteral("decimal(18,0)");
        EXPECT_EQ(tsql::sqlServerTypeOfPostgres(f[2], f[3], f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt())
                      .toStdString(),
                  declared.toStdString())
            << f[0].toStdString() << "." << f[1].toStdString();
        EXPECT_EQ(f[8] == QLatin1String("YES"), column->identity) << f[0].toStdString() << "." << f[1].toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 500);

    // The balances report's server procedure adds one row per collection
    // applied to the user's document lines; the others check their arguments.
    const QString lines = QStringLiteral("INSERT INTO AUX_MAYORES (USUARIO, CUENTA, FECHA, TC, SUCURSAL, NUMERO, "
                                         "LETRA, [IMPORTE-DEBE]) SELECT 'PC|U', CUENTA, "
                                         "FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE FROM MV_ASIENTOS WHERE "
                                         "[DEBE-HABER] = 'D' AND CUENTA = '112010001'");
    const QString applied = QStringLiteral("SELECT COUNT(*) FROM AUX_MAYORES X INNER JOIN MV_APLICACION A ON A.CUENTA "
                                           "= X.CUENTA AND A.TCO_ORIGEN = X.TC AND "
                                           "A.SUCURSAL_ORIGEN = X.SUCURSAL AND A.NUMERO_ORIGEN = X.NUMERO AND "
                                           "A.LETRA_ORIGEN = X.LETRA WHERE X.USUARIO = 'PC|U'");
    sqlite.setUp(lines);
    const auto onSqlite = sqlite.run(applied);
    ASSERT_TRUE(onSqlite.ok && !onSqlite.rows.empty()) << onSqlite.message.toStdString();
    const QString expectedRows = onSqlite.rows[0][0];
    ASSERT_NE(expectedRows, QStringLiteral("0"));
    const auto procedures
        = pg.run(PostgresServer::script(tsql::translate(lines, sqlite, tsql::Target::Postgres))
                 + QStringLiteral("SELECT \"VMInsertaDetalleCobranzas\"('PC|U');\n"
                                  "SELECT \"DETALLE\" FROM \"AUX_MAYORES\" WHERE \"USUARIO\" = 'PC|U' "
                                  "AND \"SALDO_PARCIAL\" = 0 ORDER BY \"ID\" LIMIT 1;\n"
                                  "SELECT \"VMInsertaRemitosSF\"('01/01/2026', '31/12/2026', 'PC|U', '1');\n"));
    ASSERT_TRUE(procedures.ok) << procedures.errors.toStdString();
    EXPECT_EQ(procedures.output, expectedRows + QStringLiteral("\nAplicado a FA 0001-00000001 A: 726000.00\n0\n"));
    EXPECT_FALSE(pg.run(QStringLiteral("SELECT \"VMInsertaRemitosSF\"('31/02/2026', '31/12/2026', 'U', '1');")).ok);
    EXPECT_FALSE(pg.run(QStringLiteral("SELECT \"VMInsertaDetalleArticulos\"('U', 'x');")).ok);
}

} // namespace
