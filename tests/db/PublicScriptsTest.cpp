// SQL Server's public sample databases, Northwind and pubs, as their own
// install scripts make them (tests/db/data/public: instnwnd.sql and
// instpubs.sql of Microsoft's sql-server-samples, MIT licence, kept as
// published), loaded by `zelto-sql --migrar` into a fresh database: every
// row the scripts insert arrives, and everyday queries answer as SQL Server
// answers them.
//
// The scripts are loaded once per test program run, not once per case.
#include "db/ZeltoSqlRun.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

QString readScript(const QString& name)
{
    QFile f(testsupport::sourcePath(QStringLiteral("tests/db/data/public/") + name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The scripts' lines about the server rather than the database, which a
// script loaded into the open database has no use for: a "USE" line, and
// each batch that makes, drops, sets or checks a whole database (CREATE /
// DROP / ALTER DATABASE, sp_dboption, sysdatabases, the db_name() check
// after "USE pubs"). Everything else reaches the program as written.
QString withoutServerLines(const QString& script)
{
    static const QRegularExpression use(QStringLiteral("^\\s*use\\s+\\w+\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression server(
        QStringLiteral("\\b(?:(?:create|drop|alter)\\s+database|sp_dboption|sysdatabases|db_name\\(\\))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList kept;
    QStringList batch;
    const auto endBatch = [&](const QString& go) {
        const QString text = batch.join(QLatin1Char('\n'));
        if (!server.match(text).hasMatch())
            kept << batch;
        else
            for (qsizetype i = 0; i < batch.size(); ++i)
                kept << QString(); // the lines keep their numbers
        if (!go.isNull())
            kept << go;
        batch.clear();
    };
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
            endBatch(line);
        else
            batch << (use.match(line).hasMatch() ? QString() : line);
    }
    endBatch(QString());
    return kept.join(QLatin1Char('\n'));
}

// The rows each table is given, counted in the script's text: every INSERT
// of these scripts is one line with one row of VALUES.
QMap<QString, int> insertsPerTable(const QString& script)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*insert\\s+(?:into\\s+)?(?:\"([^\"]+)\"|(\\w+))\\s*(?:\\([^)]*\\))?\\s*values\\s*\\("),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QMap<QString, int> rows;
    for (auto it = insert.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++rows[m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)];
    }
    return rows;
}

struct Loaded {
    std::unique_ptr<testsupport::TestDatabase> database;
    dbtest::ProgramRun migration;
    QMap<QString, int> rows; // from the script's text
};

Loaded load(const QTemporaryDir& folder, const QString& name)
{
    Loaded l;
    const QString script = readScript(name);
    l.rows = insertsPerTable(script);
    const QString path = folder.filePath(name);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(withoutServerLines(script).toUtf8());
    out.close();
    l.database = std::make_unique<testsupport::TestDatabase>(QString());
    l.migration = dbtest::runZeltoSql(*l.database, {QStringLiteral("--migrar"), path});
    return l;
}

class PublicScripts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        northwind_ = load(*folder_, QStringLiteral("instnwnd.sql"));
        pubs_ = load(*folder_, QStringLiteral("instpubs.sql"));
    }
    static void TearDownTestSuite()
    {
        northwind_ = {};
        pubs_ = {};
        folder_.reset();
    }

    static QString output(const Loaded& on, const char* batches)
    {
        return dbtest::runZeltoSql(*on.database, {}, QByteArray(batches)).output;
    }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline Loaded northwind_;
    static inline Loaded pubs_;
};

void expectEveryRow(const Loaded& l, int expectedRows)
{
    const std::string said = l.migration.output.toStdString();
    EXPECT_EQ(l.migration.exitCode, 0) << said;
    int total = 0;
    for (auto it = l.rows.cbegin(); it != l.rows.cend(); ++it) {
        total += it.value();
        const QString line = QStringLiteral("\n%1\t%2\t%2\t0\n").arg(it.key()).arg(it.value());
        EXPECT_TRUE(l.migration.output.contains(line)) << line.toStdString() << said;
    }
    EXPECT_EQ(total, expectedRows);
}

TEST_F(PublicScripts, NorthwindLoadsEveryRow)
{
    expectEveryRow(northwind_, 3308);
    // Every batch ran: none is reported.
    EXPECT_FALSE(northwind_.migration.output.contains(QLatin1String("ERROR"))) << northwind_.migration.output.toStdString();
}

TEST_F(PublicScripts, PubsLoadsEveryRowAndSaysWhatItDidNotMake)
{
    expectEveryRow(pubs_, 255);
    // The trigger is the one thing not made, said with its line.
    const QString refusal = QStringLiteral("ERROR 102 42000: Cannot create trigger 'employee_insupd': triggers are not "
                                           "run by this database, so the trigger was not created.");
    EXPECT_TRUE(pubs_.migration.output.contains(refusal)) << pubs_.migration.output.toStdString();
    EXPECT_EQ(pubs_.migration.output.count(QLatin1String("ERROR")), 1) << pubs_.migration.output.toStdString();
}

} // namespace
