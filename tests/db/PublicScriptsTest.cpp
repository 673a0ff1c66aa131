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
        QStringLiteral("\\b(?:(?:create|drop|alter)\\s+database\\b|sp_dboption\\b|sysdatabases\\b|db_name\\(\\))"),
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
    std::shared_ptr<testsupport::TestDatabase> database;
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
    l.database = std::make_shared<testsupport::TestDatabase>(QString());
    l.migration = dbtest::runZeltoSql(*l.database, {QStringLiteral("--migrar"), path});
    return l;
}

// Each script is loaded once per test program run, when a case first needs it.
class PublicScripts : public ::testing::Test {
protected:
    static void TearDownTestSuite()
    {
        northwind_.reset();
        pubs_.reset();
        folder_.reset();
    }

    static const Loaded& northwind() { return loaded(northwind_, "instnwnd.sql"); }
    static const Loaded& pubs() { return loaded(pubs_, "instpubs.sql"); }

    static QString output(const Loaded& on, const char* batches)
    {
        return dbtest::runZeltoSql(*on.database, {}, QByteArray(batches)).output;
    }

private:
    static const Loaded& loaded(std::unique_ptr<Loaded>& slot, const char* name)
    {
        if (!folder_)
            folder_ = std::make_unique<QTemporaryDir>();
        if (!slot)
            slot = std::make_unique<Loaded>(load(*folder_, QString::fromLatin1(name)));
        return *slot;
    }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline std::unique_ptr<Loaded> northwind_;
    static inline std::unique_ptr<Loaded> pubs_;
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
    expectEveryRow(northwind(), 3308);
    // Every batch ran: none is reported.
    EXPECT_FALSE(northwind().migration.output.contains(QLatin1String("ERROR")))
        << northwind().migration.output.toStdString();
}

TEST_F(PublicScripts, PubsLoadsEveryRowAndSaysWhatItDidNotMake)
{
    expectEveryRow(pubs(), 255);
    // The trigger is the one thing not made, said with its line.
    const QString said = pubs().migration.output;
    EXPECT_TRUE(said.contains(QStringLiteral("Lote de la línea 308: no se ejecuta en esta base de datos:\nERROR 102 "
                                             "42000: Cannot create trigger 'employee_insupd': triggers are not run by "
                                             "this database, so the trigger was not created.\n")))
        << said.toStdString();
    EXPECT_EQ(said.count(QLatin1String("ERROR")), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral(", con errores: 0\n"))) << said.toStdString();
}

struct QueryCase {
    const char* what;
    const char* query;
    const char* expected; // zelto-sql's whole output
};

// SQL Server's answers: the products, customers and orders as the scripts'
// INSERT lines give them (read apart from this program), and the objects
// their CREATE lines make.
const QueryCase northwindCases[] = {
    {"a procedure that limits its rows (SET ROWCOUNT inside it)", "EXEC [Ten Most Expensive Products]",
     "TenMostExpensiveProducts\tUnitPrice\nCôte de Blaye\t263.5000\nThüringer Rostbratwurst\t123.7900\nMishi Kobe "
     "Niku\t97.0000\nSir Rodney's Marmalade\t81.0000\nCarnarvon Tigers\t62.5000\nRaclette Courdavault\t55.0000\n"
     "Manjimup Dried Apples\t53.0000\nTarte au sucre\t49.3000\nIpoh Coffee\t46.0000\nRössle Sauerkraut\t45.6000\n"},
    {"a procedure joining three tables and grouping", "EXEC CustOrderHist 'ALFKI'",
     "ProductName\tTotal\nAniseed Syrup\t6\nChartreuse verte\t21\nEscargots de Bourgogne\t40\nFlotemysost\t20\n"
     "Grandma's Boysenberry Spread\t16\nLakkalikööri\t15\nOriginal Frankfurter grüne Soße\t2\nRaclette "
     "Courdavault\t15\nRössle Sauerkraut\t17\nSpegesild\t2\nVegie-spread\t20\n"},
    {"TOP over a join and GROUP BY",
     "SELECT TOP 3 c.Country, COUNT(*) AS Orders FROM Orders o JOIN Customers c ON c.CustomerID = o.CustomerID "
     "GROUP BY c.Country ORDER BY COUNT(*) DESC, c.Country",
     "Country\tOrders\nGermany\t122\nUSA\t122\nBrazil\t83\n"},
    {"month-first dates by year", "SELECT YEAR(OrderDate) AS Y, COUNT(*) AS N FROM Orders GROUP BY YEAR(OrderDate) "
                                  "ORDER BY 1",
     "Y\tN\n1996\t152\n1997\t408\n1998\t270\n"},
    {"CONVERT styles 103 and 101",
     "SELECT CONVERT(varchar(10), OrderDate, 103) AS D, CONVERT(varchar(10), OrderDate, 101) AS M FROM Orders "
     "WHERE OrderID = 10248",
     "D\tM\n04/07/1996\t07/04/1996\n"},
    {"ISNULL", "SELECT COUNT(*) FROM Customers WHERE ISNULL(Region, '') = ''", "\n60\n"},
    {"CASE", "SELECT SUM(CASE WHEN Discontinued = 1 THEN 1 ELSE 0 END) FROM Products", "\n8\n"},
    {"a subquery, and the view written with it",
     "SELECT COUNT(*) FROM Products WHERE UnitPrice > (SELECT AVG(UnitPrice) FROM Products)\n"
     "SELECT COUNT(*) FROM [Products Above Average Price]",
     "\n25\n\n25\n"},
    {"every order line, through a view of four tables", "SELECT COUNT(*), SUM(Quantity) FROM Invoices",
     "\t\n2155\t51317\n"},
    {"the employees inserted before their bosses",
     "SELECT e.LastName, b.LastName AS Boss FROM Employees e LEFT JOIN Employees b ON b.EmployeeID = e.ReportsTo "
     "WHERE e.EmployeeID IN (1, 2, 6) ORDER BY e.EmployeeID",
     "LastName\tBoss\nDavolio\tFuller\nFuller\tNULL\nSuyama\tBuchanan\n"},
    {"the catalogue holds the script's tables, views and procedures",
     "SELECT xtype, COUNT(*) FROM sysobjects GROUP BY xtype ORDER BY xtype", "xtype\t\nP\t7\nU\t13\nV\t16\n"},
};

TEST_F(PublicScripts, NorthwindAnswersAsSqlServer)
{
    ASSERT_EQ(northwind().migration.exitCode, 0) << northwind().migration.output.toStdString();
    for (const QueryCase& c : northwindCases)
        EXPECT_EQ(output(northwind(), c.query).toStdString(), c.expected) << c.what;
}

const QueryCase pubsCases[] = {
    {"a plain count", "SELECT COUNT(*) FROM authors WHERE state = 'CA'", "\n15\n"},
    {"a char column grouped, with the default a row left out",
     "SELECT type, COUNT(*) AS n, SUM(ytd_sales) AS sales FROM titles GROUP BY type ORDER BY type",
     "type\tn\tsales\nbusiness    \t4\t30788\nmod_cook    \t2\t24278\npopular_comp\t3\t12875\npsychology  \t5\t9939\n"
     "trad_cook   \t3\t19566\nUNDECIDED   \t1\tNULL\n"},
    {"a procedure with a parameter", "EXEC byroyalty 40",
     "au_id\n213-46-8915\n267-41-2394\n672-71-3249\n"},
    {"a view over three tables", "SELECT COUNT(*) FROM titleview", "\n25\n"},
    {"a month-first date in style 101", "SELECT CONVERT(varchar(10), pubdate, 101) FROM titles WHERE title_id = 'BU1032'",
     "\n06/12/1991\n"},
};

TEST_F(PublicScripts, PubsAnswersAsSqlServer)
{
    ASSERT_EQ(pubs().migration.exitCode, 0) << pubs().migration.output.toStdString();
    for (const QueryCase& c : pubsCases)
        EXPECT_EQ(output(pubs(), c.query).toStdString(), c.expected) << c.what;
}

} // namespace
