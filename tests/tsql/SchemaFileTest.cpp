// The program's own schema and demo data, in the SQL Server dialect, build a
// database through the translator.
#include "TranslatedDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString readSource(const char* relative)
{
    QFile file(testsupport::sourcePath(QString::fromLatin1(relative)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

TEST(SchemaFile, BuildsTheDatabaseAndLoadsTheDemoRows)
{
    const QString schema = readSource("db/schema.sql");
    const QString demo = readSource("db/demo.sql");
    if (schema.isEmpty()) GTEST_SKIP() << "db/schema.sql is not there yet";
    TranslatedDatabase db;
    const auto built = db.run(schema);
    ASSERT_TRUE(built.ok) << built.error << " " << built.message.toStdString() << "\n" << built.sqlite.right(600).toStdString();
    if (demo.isEmpty()) return;
    const auto loaded = db.run(demo);
    ASSERT_TRUE(loaded.ok) << loaded.error << " " << loaded.message.toStdString() << "\n" << loaded.sqlite.right(600).toStdString();
    // Every table of the schema can be read back through the translator.
    const auto tables = db.raw(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%'"));
    ASSERT_FALSE(tables.empty());
    for (const QStringList& t : tables) {
        const auto read = db.run(QStringLiteral("SELECT TOP 1 * FROM [%1]").arg(t[0]));
        EXPECT_TRUE(read.ok) << t[0].toStdString() << ": " << read.message.toStdString();
    }
}

} // namespace
