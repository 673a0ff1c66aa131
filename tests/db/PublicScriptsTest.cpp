// SQL Server's public sample databases, Northwind and pubs, as their own
// install scripts make them (tests/db/data/public: instnwnd.sql and
// instpubs.sql of Microsoft's sql-server-samples, MIT licence, kept as
// published; and inmem_dimensions.sql, batches of another of its scripts), loaded by `zelto-sql --migrar` into a fresh database: every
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
        dimensions_.reset();
        folder_.reset();
    }

    static const Loaded& northwind() { return loaded(northwind_, "instnwnd.sql"); }
    static const Loaded& pubs() { return loaded(pubs_, "instpubs.sql"); }
    static const Loaded& dimensions() { return loaded(dimensions_, "inmem_dimensions.sql"); }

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
    static inline std::unique_ptr<Loaded> dimensions_;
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
    {"a procedure's SET ROWCOUNT ends with it",
     "EXEC [Ten Most Expensive Products]\nGO\nSELECT ProductID FROM Products WHERE ProductID > 66",
     "TenMostExpensiveProducts\tUnitPrice\nCôte de Blaye\t263.5000\nThüringer Rostbratwurst\t123.7900\nMishi Kobe "
     "Niku\t97.0000\nSir Rodney's Marmalade\t81.0000\nCarnarvon Tigers\t62.5000\nRaclette Courdavault\t55.0000\n"
     "Manjimup Dried Apples\t53.0000\nTarte au sucre\t49.3000\nIpoh Coffee\t46.0000\nRössle Sauerkraut\t45.6000\n"
     "ProductID\n67\n68\n69\n70\n71\n72\n73\n74\n75\n76\n77\n"},
    {"a procedure joining three tables and grouping", "EXEC CustOrderHist 'ALFKI'",
     "ProductName\tTotal\nAniseed Syrup\t6\nChartreuse verte\t21\nEscargots de Bourgogne\t40\nFlotemysost\t20\n"
     "Grandma's Boysenberry Spread\t16\nLakkalikööri\t15\nOriginal Frankfurter grüne Soße\t2\nRaclette "
     "Courdavault\t15\nRössle Sauerkraut\t17\nSpegesild\t2\nVegie-spread\t20\n"},
    {"TOP over a join and GROUP BY",
     "SELECT TOP 3 c.Country, COUNT(*) AS Orders FROM Orders o JOIN Customers c ON c.CustomerID = o.CustomerID "
     "GROUP BY c.Country ORDER BY COUNT(*) DESC, c.Country",
     "Country\tOrders\nGermany\t122\nUSA\t122\nBrazil\t83\n"},
    {"month-first dates by year",
     "SELECT YEAR(OrderDate) AS Y, COUNT(*) AS N FROM Orders GROUP BY YEAR(OrderDate) "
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
    // Counted in the script: 13 PRIMARY KEY, 13 FOREIGN KEY and 8 CHECK
    // constraints (its DEFAULT constraints, xtype D, are counted below).
    {"the catalogue holds the script's tables, views, procedures and constraints",
     "SELECT xtype, COUNT(*) FROM sysobjects WHERE xtype <> 'D' GROUP BY xtype ORDER BY xtype",
     "xtype\t\nC\t8\nF\t13\nP\t7\nPK\t13\nU\t13\nV\t16\n"},
    {"the constraints' own views",
     "SELECT COUNT(*) FROM sys.foreign_keys WHERE is_disabled = 0\nSELECT COUNT(*) FROM sys.key_constraints WHERE "
     "type = 'PK'\nSELECT CONSTRAINT_TYPE, COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS GROUP BY "
     "CONSTRAINT_TYPE ORDER BY CONSTRAINT_TYPE\nSELECT UNIQUE_CONSTRAINT_NAME FROM "
     "INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'FK_Products_Categories'\n"
     "SELECT OBJECTPROPERTY(OBJECT_ID('PK_Categories'), 'IsPrimaryKey') AS k, OBJECTPROPERTY(OBJECT_ID("
     "'FK_Orders_Customers'), 'IsForeignKey') AS f",
     "\n13\n\n13\nCONSTRAINT_TYPE\t\nCHECK\t8\nFOREIGN KEY\t13\nPRIMARY KEY\t13\nUNIQUE_CONSTRAINT_NAME\n"
     "PK_Categories\nk\tf\n1\t1\n"},
    // The script names its 9 DEFAULT constraints: 1 of Orders, 5 of
    // Products, 3 of Order Details.
    {"the script's DEFAULT constraints by name",
     "SELECT COUNT(*) FROM sysobjects WHERE xtype = 'D'\nSELECT name FROM sys.default_constraints WHERE "
     "parent_object_id = OBJECT_ID(N'[dbo].[Order Details]') ORDER BY name",
     "\n9\nname\nDF_Order_Details_Discount\nDF_Order_Details_Quantity\nDF_Order_Details_UnitPrice\n"},
};

// Loaded once: every row arrives, then the answers.
TEST_F(PublicScripts, NorthwindLoadsEveryRowAndAnswersAsSqlServer)
{
    expectEveryRow(northwind(), 3308);
    // Every batch ran: none is reported.
    EXPECT_FALSE(northwind().migration.output.contains(QLatin1String("ERROR")))
        << northwind().migration.output.toStdString();
    ASSERT_EQ(northwind().migration.exitCode, 0);
    for (const QueryCase& c : northwindCases)
        EXPECT_EQ(output(northwind(), c.query).toStdString(), c.expected) << c.what;
}

const QueryCase pubsCases[] = {
    {"a plain count", "SELECT COUNT(*) FROM authors WHERE state = 'CA'", "\n15\n"},
    {"a char column grouped, with the default a row left out",
     "SELECT type, COUNT(*) AS n, SUM(ytd_sales) AS sales FROM titles GROUP BY type ORDER BY type",
     "type\tn\tsales\nbusiness    \t4\t30788\nmod_cook    \t2\t24278\npopular_comp\t3\t12875\npsychology  \t5\t9939\n"
     "trad_cook   \t3\t19566\nUNDECIDED   \t1\tNULL\n"},
    {"a procedure with a parameter", "EXEC byroyalty 40", "au_id\n213-46-8915\n267-41-2394\n672-71-3249\n"},
    {"a view over three tables", "SELECT COUNT(*) FROM titleview", "\n25\n"},
    {"the alias types sp_addtype made: in sys.types of their base type, named by TYPE_NAME and TYPE_ID, and named "
     "as the domain of the columns declared with them",
     "SELECT name, system_type_id, max_length, is_nullable, is_user_defined, schema_id, CASE WHEN user_type_id > 256 "
     "AND TYPE_NAME(user_type_id) = name AND TYPE_ID(name) = user_type_id AND TYPE_ID('dbo.' + name) = user_type_id "
     "THEN 1 ELSE 0 END AS named FROM sys.types WHERE is_user_defined = 1 ORDER BY name\n"
     "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, DOMAIN_SCHEMA, DOMAIN_NAME FROM "
     "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'titleauthor' ORDER BY ORDINAL_POSITION\n"
     "SELECT TYPE_NAME(c.user_type_id) AS t, c.system_type_id, c.max_length FROM sys.columns c WHERE c.object_id = "
     "OBJECT_ID('employee') AND c.name = 'emp_id'\n"
     "SELECT COUNT(*) AS n FROM sys.tables WHERE name LIKE '%TIPO%'",
     "name\tsystem_type_id\tmax_length\tis_nullable\tis_user_defined\tschema_id\tnamed\n"
     "empid\t175\t9\t0\t1\t1\t1\nid\t167\t11\t0\t1\t1\t1\ntid\t167\t6\t0\t1\t1\t1\n"
     "COLUMN_NAME\tDATA_TYPE\tCHARACTER_MAXIMUM_LENGTH\tDOMAIN_SCHEMA\tDOMAIN_NAME\n"
     "au_id\tvarchar\t11\tdbo\tid\ntitle_id\tvarchar\t6\tdbo\ttid\nau_ord\ttinyint\tNULL\tNULL\tNULL\n"
     "royaltyper\tint\tNULL\tNULL\tNULL\nt\tsystem_type_id\tmax_length\nempid\t175\t9\nn\n0\n"},
    {"a month-first date in style 101",
     "SELECT CONVERT(varchar(10), pubdate, 101) FROM titles WHERE title_id = 'BU1032'", "\n06/12/1991\n"},
};

TEST_F(PublicScripts, PubsLoadsEveryRowAndAnswersAsSqlServer)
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
    ASSERT_EQ(pubs().migration.exitCode, 0);
    for (const QueryCase& c : pubsCases)
        EXPECT_EQ(output(pubs(), c.query).toStdString(), c.expected) << c.what;
}

// The tables of a script "Generate Scripts" wrote (the in-memory analytics
// sample's dimensions, tests/db/data/public/inmem_dimensions.sql): every key
// its text declares is in the catalogue under its name and kind, and a
// duplicate row is refused with SQL Server's number for that kind of key.
TEST_F(PublicScripts, GeneratedTablesKeepTheirKeysByName)
{
    const Loaded& d = dimensions();
    EXPECT_TRUE(d.migration.output.contains(QStringLiteral("con errores: 0"))) << d.migration.output.toStdString();
    const QString script = readScript(QStringLiteral("inmem_dimensions.sql"));
    // PostgreSQL keeps the first 63 characters of a name: those are compared.
    const auto shortened = [](const QString& name) { return name.left(63); };
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("CONSTRAINT \\[(\\w+)\\] (PRIMARY KEY|UNIQUE)"));
    for (auto it = key.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        keys << shortened(m.captured(1)) + QLatin1Char('\t')
                + (m.captured(2) == QLatin1String("UNIQUE") ? QStringLiteral("UQ") : QStringLiteral("PK"));
    }
    QStringList indexes;
    static const QRegularExpression index(QStringLiteral("CREATE UNIQUE NONCLUSTERED INDEX \\[(\\w+)\\]"));
    for (auto it = index.globalMatch(script); it.hasNext();)
        indexes << it.next().captured(1) + QStringLiteral("\t1");
    keys.sort();
    indexes.sort();
    ASSERT_EQ(keys.size(), 6); // counted in the text: 4 PRIMARY KEY, 2 UNIQUE
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(output(d, "SELECT LEFT(name, 63) AS name, type FROM sys.key_constraints ORDER BY name").toStdString(),
              ("name\ttype\n" + keys.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
    EXPECT_EQ(output(d,
                     "SELECT i.name, i.is_unique FROM sys.indexes i WHERE i.object_id = OBJECT_ID('DimDate') "
                     "AND i.is_primary_key = 0")
                  .toStdString(),
              ("name\tis_unique\n" + indexes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
    const QString refused
        = output(d,
                 "SET NOCOUNT ON\nINSERT DimDate VALUES (20100101, '20100101', 6, N'Friday', 1, 1, 1, 1, "
                 "N'January', 2010)\nINSERT DimDate VALUES (20100101, '20100102', 7, N'Saturday', 2, 2, 1, 1, "
                 "N'January', 2010)\nINSERT DimDate VALUES (20100103, '20100101', 1, N'Sunday', 3, 3, 2, 1, "
                 "N'January', 2010)\nINSERT DimProductCategory VALUES (1, N'Bikes')\n"
                 "INSERT DimProductCategory VALUES (1, N'Bikes again')\nSELECT COUNT(*) FROM DimDate");
    for (const char* said :
         {"ERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_DimDate_DateKey'. Cannot insert duplicate key in "
          "object 'dbo.DimDate'.",
          "ERROR 2601 23000: Cannot insert duplicate key row in object 'dbo.DimDate' with unique index "
          "'AK_DimDate_FullDateAlternateKey'.",
          "ERROR 2627 23000: Violation of UNIQUE KEY constraint 'AK_DimProductCategory_ProductCategoryAlternateKey'. "
          "Cannot insert duplicate key in object 'dbo.DimProductCategory'."})
        EXPECT_TRUE(refused.contains(QString::fromUtf8(said))) << said << "\n" << refused.toStdString();
    EXPECT_TRUE(refused.endsWith(QStringLiteral("\n1\n"))) << refused.toStdString();
}

// What such scripts meet, each on a fresh database of its own run: the
// output with each error cut to its number (the engines' texts of an
// INSERT's conflict are not the point here), as SQL Server gives it.
class ScriptConstructs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { database_ = std::make_unique<testsupport::TestDatabase>(QString()); }
    static void TearDownTestSuite() { database_.reset(); }

    static QString numbersOnly(const QString& output)
    {
        static const QRegularExpression error(QStringLiteral("^(ERROR \\d+) .*$"), QRegularExpression::MultilineOption);
        QString out = output;
        return out.replace(error, QStringLiteral("\\1"));
    }

    static inline std::unique_ptr<testsupport::TestDatabase> database_;
};

const QueryCase constructCases[] = {
    {"NOCHECK CONSTRAINT ALL lets rows in until CHECK CONSTRAINT ALL, which leaves them",
     "CREATE TABLE sw_emp (id int PRIMARY KEY, boss int NULL, pay int NULL, CONSTRAINT FK_sw_emp FOREIGN KEY (boss) "
     "REFERENCES sw_emp (id), CONSTRAINT CK_sw_pay CHECK (pay >= 0))\nGO\nALTER TABLE sw_emp NOCHECK CONSTRAINT ALL\n"
     "GO\nINSERT sw_emp VALUES (1, 2, -5)\nGO\nALTER TABLE sw_emp CHECK CONSTRAINT ALL\nGO\n"
     "INSERT sw_emp VALUES (3, 9, 0)\nGO\nINSERT sw_emp VALUES (4, NULL, -1)\nGO\nSELECT id, boss, pay FROM sw_emp",
     "(1 rows affected)\nERROR 547\nERROR 3621\nERROR 547\nERROR 3621\nid\tboss\tpay\n1\t2\t-5\n"},
    {"WITH CHECK CHECK CONSTRAINT reads the rows already there",
     "ALTER TABLE sw_emp WITH CHECK CHECK CONSTRAINT FK_sw_emp\nGO\nINSERT sw_emp VALUES (2, NULL, 0)\nGO\n"
     "ALTER TABLE sw_emp WITH CHECK CHECK CONSTRAINT FK_sw_emp\nGO\nSELECT COUNT(*) FROM sw_emp",
     "ERROR 547\nERROR 3621\n(1 rows affected)\n\n2\n"},
    {"one constraint switched off by name, the other still checks",
     "CREATE TABLE sw_one (id int, a int NULL, CONSTRAINT CK_sw_a CHECK (a > 0), CONSTRAINT CK_sw_id CHECK (id > 0))\n"
     "GO\nALTER TABLE sw_one NOCHECK CONSTRAINT CK_sw_a\nGO\nINSERT sw_one VALUES (1, -1)\nGO\n"
     "INSERT sw_one VALUES (-1, 1)\nGO\nSELECT COUNT(*) FROM sw_one",
     "(1 rows affected)\nERROR 547\nERROR 3621\n\n1\n"},
    {"the guard \"Generate Scripts\" writes makes the table once",
     "IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[gs_t]') AND type in (N'U'))\n"
     "BEGIN\nCREATE TABLE [dbo].[gs_t]([id] [int] NOT NULL)\nEND\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[gs_t]') AND type in (N'U'))\n"
     "BEGIN\nCREATE TABLE [dbo].[gs_t]([id] [int] NOT NULL)\nEND\nGO\n"
     "SELECT name, type, type_desc FROM sys.tables WHERE name = 'gs_t'",
     "name\ttype\ttype_desc\ngs_t\tU\tUSER_TABLE\n"},
    {"the old guard on sysobjects, and the new names of the same objects",
     "CREATE TABLE cv_t (id int NOT NULL PRIMARY KEY, note varchar(10) NULL)\nGO\nCREATE VIEW cv_v AS SELECT id FROM "
     "cv_t\nGO\nCREATE INDEX IX_cv_note ON cv_t (note)\nGO\n"
     "SELECT name, xtype, sysstat & 0xf AS kind FROM sysobjects WHERE id IN (OBJECT_ID('cv_t'), OBJECT_ID('cv_v')) "
     "ORDER BY name\n"
     "SELECT c.name, c.is_nullable FROM sys.columns c WHERE c.object_id = OBJECT_ID('dbo.cv_t') ORDER BY c.column_id\n"
     "SELECT name, colid FROM syscolumns WHERE id = OBJECT_ID('cv_t') ORDER BY colid\n"
     "SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID('cv_t') AND name = 'IX_cv_note'\n"
     "SELECT name FROM sysindexes WHERE id = OBJECT_ID('cv_t') AND name = 'IX_cv_note'\n"
     "SELECT name FROM sys.views WHERE object_id = OBJECT_ID('cv_v')\n"
     "SELECT s.name FROM sys.tables t JOIN sys.schemas s ON s.schema_id = t.schema_id WHERE t.name = 'cv_t'\n"
     "SELECT OBJECTPROPERTY(OBJECT_ID('cv_t'), 'IsUserTable') AS t, OBJECTPROPERTY(OBJECT_ID('cv_v'), 'IsUserTable') "
     "AS v, OBJECTPROPERTY(OBJECT_ID('cv_v'), 'IsView') AS w, OBJECTPROPERTY(OBJECT_ID('no_such'), 'IsView') AS n",
     "name\txtype\tkind\ncv_t\tU\t3\ncv_v\tV\t2\nname\tis_nullable\nid\t0\nnote\t1\nname\tcolid\nid\t1\nnote\t2\n"
     "name\nIX_cv_note\nname\nIX_cv_note\nname\ncv_v\nname\ndbo\nt\tv\tw\tn\n1\t0\t1\tNULL\n"},
    {"INFORMATION_SCHEMA",
     "SELECT TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME IN ('cv_t', 'cv_v') "
     "ORDER BY TABLE_NAME\nSELECT COLUMN_NAME, IS_NULLABLE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'cv_t' "
     "ORDER BY ORDINAL_POSITION\nGO\nCREATE PROCEDURE cv_p AS SELECT 1\nGO\n"
     "SELECT ROUTINE_NAME, ROUTINE_TYPE FROM INFORMATION_SCHEMA.ROUTINES WHERE ROUTINE_NAME = 'cv_p'",
     "TABLE_SCHEMA\tTABLE_NAME\tTABLE_TYPE\ndbo\tcv_t\tBASE TABLE\ndbo\tcv_v\tVIEW\nCOLUMN_NAME\tIS_NULLABLE\nid\tNO\n"
     "note\tYES\nROUTINE_NAME\tROUTINE_TYPE\ncv_p\tPROCEDURE\n"},
    {"a procedure has its object number, and the old guard drops it",
     "CREATE PROCEDURE gp_p AS SELECT 1\nGO\nSELECT OBJECTPROPERTY(OBJECT_ID('gp_p'), 'IsProcedure') AS p, "
     "OBJECTPROPERTY(OBJECT_ID('cv_t'), 'IsProcedure') AS t\n"
     "if exists (select * from sysobjects where id = object_id('dbo.gp_p') and sysstat & 0xf = 4)\n"
     "\tdrop procedure \"dbo\".\"gp_p\"\nGO\nSELECT COUNT(*) FROM sysobjects WHERE name = 'gp_p'",
     "p\tt\n1\t0\n\n0\n"},
    {"an index's name never stands in a table's way",
     "CREATE TABLE ix_c (id int, ix_r int NULL)\nGO\nCREATE INDEX ix_r ON ix_c (ix_r)\nGO\nCREATE TABLE ix_r (id int)\n"
     "GO\nINSERT ix_r VALUES (1)\nGO\nSELECT name FROM sys.indexes WHERE object_id = OBJECT_ID('ix_c')\n"
     "DROP INDEX ix_c.ix_r\nGO\nSELECT COUNT(*) FROM ix_r",
     "(1 rows affected)\nname\nix_r\n\n1\n"},
    {"an index named longer than 63 bytes in a batch of its own, the first such name, is shown as written",
     "CREATE TABLE lx_t (id int NOT NULL, p int NULL)\nGO\n"
     "CREATE INDEX IX_lx_t_an_index_named_much_longer_than_sixty_three_bytes_for_certain ON lx_t (p)\nGO\n"
     "CREATE INDEX IX_lx_p ON lx_t (p)\nGO\n"
     "SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID('lx_t') AND name LIKE 'IX[_]lx%' ORDER BY name",
     "name\nIX_lx_p\nIX_lx_t_an_index_named_much_longer_than_sixty_three_bytes_for_certain\n"},
    {"dec is decimal", "CREATE TABLE dec_t (d dec(5, 2))\nGO\nINSERT dec_t VALUES (1.25)\nGO\nSELECT d FROM dec_t",
     "(1 rows affected)\nd\n1.25\n"},
    {"foreign-key actions, in CREATE TABLE and ALTER TABLE",
     "CREATE TABLE fa_p (id int PRIMARY KEY)\nCREATE TABLE fa_c1 (id int, p int NULL, CONSTRAINT FK_fa_c1 FOREIGN KEY "
     "(p) "
     "REFERENCES fa_p (id) ON DELETE CASCADE ON UPDATE NO ACTION)\nCREATE TABLE fa_c2 (id int, p int NULL REFERENCES "
     "fa_p (id) ON DELETE SET NULL)\nCREATE TABLE fa_c3 (id int, p int NULL DEFAULT 2)\nCREATE TABLE fa_c4 (id int, p "
     "int NULL)\nGO\nALTER TABLE fa_c3 ADD CONSTRAINT FK_fa_c3 FOREIGN KEY (p) REFERENCES fa_p (id) ON DELETE SET "
     "DEFAULT\nGO\nALTER TABLE fa_c4 WITH CHECK ADD CONSTRAINT FK_fa_c4 FOREIGN KEY (p) REFERENCES fa_p (id) ON DELETE "
     "NO ACTION ON UPDATE NO ACTION\nGO\nSET NOCOUNT ON\nINSERT fa_p VALUES (1), (2)\nINSERT fa_c1 VALUES (1, 1)\n"
     "INSERT fa_c2 VALUES (1, 1)\nINSERT fa_c3 VALUES (1, 1)\nINSERT fa_c4 VALUES (1, 2)\nDELETE FROM fa_p WHERE id = "
     "1\nSELECT (SELECT COUNT(*) FROM fa_c1) AS c1, (SELECT p FROM fa_c2) AS c2, (SELECT p FROM fa_c3) AS c3\n"
     "DELETE FROM fa_p WHERE id = 2\nSET NOCOUNT OFF",
     "c1\tc2\tc3\n0\tNULL\t2\nERROR 547\nERROR 3621\n"},
    {"a filtered unique index keeps unique only the rows it takes",
     "CREATE TABLE fi_t (id int, code varchar(5) NULL)\nGO\nCREATE UNIQUE NONCLUSTERED INDEX UX_fi_code ON fi_t "
     "(code) INCLUDE (id) WHERE ([code] <> 'x')\nGO\nSET NOCOUNT ON\nINSERT fi_t VALUES (1, 'x')\n"
     "INSERT fi_t VALUES (2, 'x')\nINSERT fi_t VALUES (3, 'a')\nSELECT COUNT(*) FROM fi_t\n"
     "SELECT is_unique FROM sys.indexes WHERE object_id = OBJECT_ID('fi_t')\nSET NOCOUNT OFF",
     "\n3\nis_unique\n1\n"},
    {"a schema of its own holds its tables",
     "CREATE SCHEMA [Sales]\nGO\nCREATE TABLE [Sales].[sc_t] ([id] [int] NOT NULL)\nGO\n"
     "INSERT INTO [Sales].[sc_t] VALUES (1)\nGO\nSELECT id FROM [Sales].[sc_t]",
     "(1 rows affected)\nid\n1\n"},
    {"[Sales].[T] and [dbo].[T] are two tables, and the catalogue tells their schemas",
     "CREATE SCHEMA [Sales2] AUTHORIZATION [dbo]\nGO\n"
     "CREATE TABLE [dbo].[sc_o] ([id] [int] NOT NULL, CONSTRAINT [PK_sc_o] PRIMARY KEY ([id]))\n"
     "CREATE TABLE [Sales2].[sc_o] ([id] [int] NOT NULL, [note] nvarchar(10) NULL, CONSTRAINT [PK_Sales2_sc_o] PRIMARY "
     "KEY ([id]))\nGO\nSET NOCOUNT ON\nINSERT INTO [Sales2].[sc_o] ([id], [note]) VALUES (1, N'one'), (2, N'two')\n"
     "INSERT INTO sc_o VALUES (7)\nSELECT (SELECT COUNT(*) FROM [Sales2].[sc_o]) AS sales, (SELECT COUNT(*) FROM "
     "[dbo].[sc_o]) AS dbo, (SELECT COUNT(*) FROM sc_o) AS plain\nSELECT sc_o.note FROM Sales2.sc_o WHERE sc_o.id = 2\n"
     "SELECT s.name AS s, t.name FROM sys.tables t JOIN sys.schemas s ON s.schema_id = t.schema_id WHERE t.name = "
     "'sc_o' ORDER BY t.schema_id\nSELECT TABLE_NAME, COUNT(*) AS n FROM INFORMATION_SCHEMA.COLUMNS WHERE "
     "TABLE_SCHEMA = 'Sales2' GROUP BY TABLE_NAME\nSELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS "
     "WHERE TABLE_SCHEMA = 'Sales2'\nSELECT SCHEMA_NAME() AS d, SCHEMA_NAME(1) AS one, "
     "SCHEMA_NAME(SCHEMA_ID('Sales2')) "
     "AS s, CASE WHEN OBJECT_ID(N'[Sales2].[sc_o]') = OBJECT_ID(N'[dbo].[sc_o]') THEN 'same' ELSE 'two' END AS ids, "
     "CASE WHEN OBJECT_ID(N'[Sales2].[none]') IS NULL THEN 0 ELSE 1 END AS none\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[Sales2].[sc_c]') AND type in (N'U'))\n"
     "BEGIN\nCREATE TABLE [Sales2].[sc_c]([id] [int] NOT NULL, [o] [int] NULL)\nEND\nGO\n"
     "ALTER TABLE [Sales2].[sc_c]  WITH CHECK ADD  CONSTRAINT [FK_sc_c_o] FOREIGN KEY([o]) REFERENCES [Sales2].[sc_o] "
     "([id])\nGO\nINSERT [Sales2].[sc_c] VALUES (1, 7)\nGO\nDROP TABLE [Sales2].[sc_c]\nGO\n"
     "SELECT COUNT(*) FROM sys.tables WHERE name = 'sc_c'",
     "sales\tdbo\tplain\n2\t1\t1\nnote\ntwo\ns\tname\ndbo\tsc_o\nSales2\tsc_o\nTABLE_NAME\tn\nsc_o\t2\n"
     "CONSTRAINT_NAME\nPK_Sales2_sc_o\nd\tone\ts\tids\tnone\ndbo\tdbo\tSales2\ttwo\t0\nERROR 547\nERROR 3621\n\n0\n"},
    {"the foreign-key guards of \"Generate Scripts\": the key is made once, checked, and dropped",
     "CREATE TABLE [dbo].[gk_c]([id] [nchar](5) NOT NULL, CONSTRAINT [PK_gk_c] PRIMARY KEY CLUSTERED ([id] ASC))\n"
     "CREATE TABLE [dbo].[gk_o]([n] [int] IDENTITY(1,1) NOT NULL, [c] [nchar](5) NULL, CONSTRAINT [PK_gk_o] "
     "PRIMARY KEY CLUSTERED ([n] ASC))\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.foreign_keys WHERE object_id = OBJECT_ID(N'[dbo].[FK_gk_o_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[gk_o]'))\nALTER TABLE [dbo].[gk_o]  WITH CHECK ADD  CONSTRAINT "
     "[FK_gk_o_c] FOREIGN KEY([c])\nREFERENCES [dbo].[gk_c] ([id])\nGO\n"
     "IF  EXISTS (SELECT * FROM sys.foreign_keys WHERE object_id = OBJECT_ID(N'[dbo].[FK_gk_o_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[gk_o]'))\nALTER TABLE [dbo].[gk_o] CHECK CONSTRAINT [FK_gk_o_c]\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.foreign_keys WHERE object_id = OBJECT_ID(N'[dbo].[FK_gk_o_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[gk_o]'))\nALTER TABLE [dbo].[gk_o]  WITH CHECK ADD  CONSTRAINT "
     "[FK_gk_o_c] FOREIGN KEY([c])\nREFERENCES [dbo].[gk_c] ([id])\nGO\n"
     "INSERT gk_o (c) VALUES ('none')\nGO\n"
     "SELECT f.name, f.type, f.type_desc, f.is_disabled, f.delete_referential_action_desc, (SELECT t.name FROM "
     "sys.tables t WHERE t.object_id = f.parent_object_id) AS parent, (SELECT t.name FROM sys.tables t WHERE "
     "t.object_id = f.referenced_object_id) AS referenced FROM sys.foreign_keys f WHERE f.name LIKE 'FK_gk%'\n"
     "ALTER TABLE gk_o NOCHECK CONSTRAINT FK_gk_o_c\nGO\n"
     "SELECT is_disabled FROM sys.foreign_keys WHERE object_id = OBJECT_ID(N'[dbo].[FK_gk_o_c]')\n"
     "IF  EXISTS (SELECT * FROM sys.foreign_keys WHERE object_id = OBJECT_ID(N'[dbo].[FK_gk_o_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[gk_o]'))\nALTER TABLE [dbo].[gk_o] DROP CONSTRAINT [FK_gk_o_c]\nGO\n"
     "SELECT COUNT(*) FROM sys.foreign_keys WHERE name = 'FK_gk_o_c'\nINSERT gk_o (c) VALUES ('none')\nGO\n"
     "SELECT COUNT(*) FROM gk_o",
     "ERROR 547\nERROR 3621\nname\ttype\ttype_desc\tis_disabled\tdelete_referential_action_desc\tparent\treferenced\n"
     "FK_gk_o_c\tF\tFOREIGN_KEY_CONSTRAINT\t0\tNO_ACTION\tgk_o\tgk_c\nis_disabled\n1\n\n0\n(1 rows affected)\n\n1\n"},
    {"constraints are objects: OBJECT_ID, OBJECTPROPERTY, sys.objects and the key and check views",
     "CREATE TABLE ko_p (id int IDENTITY(1,1) CONSTRAINT PK_ko_p PRIMARY KEY, code char(3) NOT NULL CONSTRAINT "
     "UQ_ko_code UNIQUE, n int NULL CONSTRAINT CK_ko_n CHECK (n > 0))\nCREATE TABLE ko_q (id int NOT NULL, s int "
     "IDENTITY(1,1), p int NULL, CONSTRAINT PK_ko_q PRIMARY KEY (id), CONSTRAINT FK_ko_q_p FOREIGN KEY (p) "
     "REFERENCES ko_p (id) ON DELETE CASCADE)\nGO\n"
     "SELECT name, type, type_desc FROM sys.objects WHERE parent_object_id IN (OBJECT_ID('ko_p'), OBJECT_ID('ko_q')) "
     "ORDER BY name\nSELECT name, type FROM sys.key_constraints WHERE parent_object_id = OBJECT_ID('ko_q')\n"
     "SELECT name, is_disabled FROM sys.check_constraints WHERE parent_object_id = OBJECT_ID('ko_p')\n"
     "SELECT OBJECTPROPERTY(OBJECT_ID(N'[dbo].[PK_ko_p]'), N'IsPrimaryKey') AS pk, OBJECTPROPERTY(OBJECT_ID("
     "N'UQ_ko_code'), N'IsUniqueCnst') AS uq, OBJECTPROPERTY(OBJECT_ID(N'CK_ko_n'), N'IsCheckCnst') AS ck, "
     "OBJECTPROPERTY(OBJECT_ID(N'FK_ko_q_p'), N'IsForeignKey') AS fk, OBJECTPROPERTY(OBJECT_ID(N'FK_ko_q_p'), "
     "N'IsPrimaryKey') AS no, OBJECTPROPERTY(OBJECT_ID(N'PK_ko_q'), N'IsConstraint') AS c, OBJECTPROPERTY("
     "OBJECT_ID('ko_q'), N'IsConstraint') AS t\nSELECT CASE WHEN OBJECT_ID(N'PK_ko_q', N'PK') IS NULL THEN 0 ELSE 1 "
     "END AS pk, CASE WHEN OBJECT_ID(N'PK_ko_q', N'F') IS NULL THEN 0 ELSE 1 END AS f, CASE WHEN OBJECT_ID(N'ko_q', "
     "N'PK') IS NULL THEN 0 ELSE 1 END AS t\nSELECT CONSTRAINT_NAME, CONSTRAINT_TYPE FROM "
     "INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = 'ko_p' ORDER BY CONSTRAINT_NAME\n"
     "SELECT UNIQUE_CONSTRAINT_NAME, UPDATE_RULE, DELETE_RULE FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS "
     "WHERE CONSTRAINT_NAME = 'FK_ko_q_p'",
     "name\ttype\ttype_desc\nCK_ko_n\tC\tCHECK_CONSTRAINT\nFK_ko_q_p\tF\tFOREIGN_KEY_CONSTRAINT\n"
     "PK_ko_p\tPK\tPRIMARY_KEY_CONSTRAINT\nPK_ko_q\tPK\tPRIMARY_KEY_CONSTRAINT\nUQ_ko_code\tUQ\tUNIQUE_CONSTRAINT\n"
     "name\ttype\nPK_ko_q\tPK\nname\tis_disabled\nCK_ko_n\t0\npk\tuq\tck\tfk\tno\tc\tt\n1\t1\t1\t1\t0\t1\t0\n"
     "pk\tf\tt\n1\t0\t0\nCONSTRAINT_NAME\tCONSTRAINT_TYPE\nCK_ko_n\tCHECK\nPK_ko_p\tPRIMARY KEY\n"
     "UQ_ko_code\tUNIQUE\nUNIQUE_CONSTRAINT_NAME\tUPDATE_RULE\tDELETE_RULE\nPK_ko_p\tNO ACTION\tCASCADE\n"},
    {"a duplicate key: 2601 for a unique index, 2627 for a PRIMARY KEY or UNIQUE constraint",
     "CREATE TABLE dk_t (id int IDENTITY(1,1), code char(3) NOT NULL, n int NOT NULL, m int NULL, CONSTRAINT PK_dk_t "
     "PRIMARY KEY (code), CONSTRAINT UQ_dk_n UNIQUE (n))\nCREATE UNIQUE INDEX IX_dk_m ON dk_t (m)\nGO\n"
     "SET NOCOUNT ON\nINSERT dk_t (code, n, m) VALUES ('a', 1, 1)\nINSERT dk_t (code, n, m) VALUES ('a', 2, 2)\n"
     "INSERT dk_t (code, n, m) VALUES ('b', 1, 3)\nINSERT dk_t (code, n, m) VALUES ('c', 3, 1)\nSET NOCOUNT OFF",
     "ERROR 2627\nERROR 3621\nERROR 2627\nERROR 3621\nERROR 2601\nERROR 3621\n"},
    {"a batch that starts with a procedure's name calls it",
     "CREATE PROCEDURE ic_p @n int AS SELECT @n AS n\nGO\n-- fill\n[ic_p] 5\nGO\nic_p 6\nGO\n[dbo].[ic_p] @n = 7",
     "n\n5\nn\n6\nn\n7\n"},
    {"DEFAULT constraints by name: the guard of \"Generate Scripts\" adds one once, the catalogue shows it, "
     "DROP CONSTRAINT takes it away and refuses a name that is no constraint",
     "CREATE TABLE [dbo].[dc_t]([id] [int] NOT NULL, [c] [int] NULL, [d] [int] NULL CONSTRAINT [DF_dc_t_d] DEFAULT "
     "((5)))\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.default_constraints WHERE object_id = OBJECT_ID(N'[dbo].[DF_dc_t_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[dc_t]'))\nBEGIN\nALTER TABLE [dbo].[dc_t] ADD  CONSTRAINT [DF_dc_t_c]  "
     "DEFAULT ((0)) FOR [c]\nEND\nGO\n"
     "IF NOT EXISTS (SELECT * FROM sys.default_constraints WHERE object_id = OBJECT_ID(N'[dbo].[DF_dc_t_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[dc_t]'))\nBEGIN\nALTER TABLE [dbo].[dc_t] ADD  CONSTRAINT [DF_dc_t_c]  "
     "DEFAULT ((0)) FOR [c]\nEND\nGO\nINSERT dc_t (id) VALUES (1)\nGO\nSELECT id, c, d FROM dc_t\n"
     "SELECT d.name, d.type, d.type_desc, d.parent_column_id, d.is_system_named FROM sys.default_constraints d WHERE "
     "d.parent_object_id = OBJECT_ID(N'[dbo].[dc_t]') ORDER BY d.name\n"
     "SELECT name, type FROM sys.objects WHERE parent_object_id = OBJECT_ID('dc_t') AND type = 'D' ORDER BY name\n"
     "SELECT OBJECTPROPERTY(OBJECT_ID(N'[dbo].[DF_dc_t_c]'), N'IsDefaultCnst') AS df, OBJECTPROPERTY(OBJECT_ID("
     "N'DF_dc_t_c'), N'IsConstraint') AS c, OBJECTPROPERTY(OBJECT_ID('dc_t'), N'IsDefaultCnst') AS t, CASE WHEN "
     "OBJECT_ID(N'DF_dc_t_c', N'D') IS NULL THEN 0 ELSE 1 END AS d, CASE WHEN OBJECT_ID(N'DF_dc_t_c', N'C') IS NULL "
     "THEN 0 ELSE 1 END AS c2\nGO\n"
     "IF EXISTS (SELECT * FROM sys.default_constraints WHERE object_id = OBJECT_ID(N'[dbo].[DF_dc_t_c]') AND "
     "parent_object_id = OBJECT_ID(N'[dbo].[dc_t]'))\nALTER TABLE [dbo].[dc_t] DROP CONSTRAINT [DF_dc_t_c]\nGO\n"
     "INSERT dc_t (id) VALUES (2)\nGO\nSELECT c, d FROM dc_t WHERE id = 2\n"
     "SELECT COUNT(*) FROM sys.default_constraints WHERE name = 'DF_dc_t_c'\nGO\n"
     "ALTER TABLE [dbo].[dc_t] DROP CONSTRAINT [DF_dc_t_c]\nGO\nALTER TABLE [dbo].[dc_t] DROP CONSTRAINT [DF_dc_t_d]\n"
     "GO\nINSERT dc_t (id) VALUES (3)\nGO\nSELECT d FROM dc_t WHERE id = 3",
     "(1 rows affected)\nid\tc\td\n1\t0\t5\nname\ttype\ttype_desc\tparent_column_id\tis_system_named\n"
     "DF_dc_t_c\tD\tDEFAULT_CONSTRAINT\t2\t0\nDF_dc_t_d\tD\tDEFAULT_CONSTRAINT\t3\t0\nname\ttype\nDF_dc_t_c\tD\n"
     "DF_dc_t_d\tD\ndf\tc\tt\td\tc2\n1\t1\t0\t1\t0\n(1 rows affected)\nc\td\nNULL\t5\n\n0\nERROR 3728\nERROR 3727\n"
     "(1 rows affected)\nd\nNULL\n"},
    {"dropping a column's DEFAULT leaves its CHECK; defaults without a name are dropped by the names the catalogue "
     "gives them",
     "CREATE TABLE dd_t (id int NOT NULL, c int NULL CONSTRAINT DF_dd_c DEFAULT 0 CONSTRAINT CK_dd_c CHECK (c >= 0), "
     "u int NULL DEFAULT 9, v varchar(5) NULL DEFAULT 'a,b')\nGO\nALTER TABLE dd_t DROP CONSTRAINT DF_dd_c\nGO\n"
     "INSERT dd_t (id, c) VALUES (1, -1)\nGO\nINSERT dd_t (id) VALUES (2)\nGO\nSELECT id, c, u, v FROM dd_t\nGO\n"
     "DECLARE @n sysname\nSELECT @n = name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID('dd_t') "
     "AND parent_column_id = 3\nEXEC ('ALTER TABLE dd_t DROP CONSTRAINT ' + @n)\nSELECT @n = name FROM "
     "sys.default_constraints WHERE parent_object_id = OBJECT_ID('dd_t') AND parent_column_id = 4\n"
     "EXEC ('ALTER TABLE dd_t DROP CONSTRAINT ' + @n)\nGO\nINSERT dd_t (id) VALUES (3)\n"
     "SELECT id, c, u, v FROM dd_t WHERE id = 3\nSELECT COUNT(*) FROM sys.default_constraints WHERE parent_object_id "
     "= OBJECT_ID('dd_t')\nGO\nINSERT dd_t (id, c) VALUES (4, -4)",
     "ERROR 547\nERROR 3621\n(1 rows affected)\nid\tc\tu\tv\n2\tNULL\t9\ta,b\n(1 rows affected)\nid\tc\tu\tv\n3\tNULL\t"
     "NULL\tNULL\n\n0\nERROR 547\nERROR 3621\n"},
    {"a text column's named DEFAULT is that one constraint: its length is still checked, and is no constraint of "
     "the catalogue",
     "CREATE TABLE dv_t (id int NOT NULL, v varchar(3) NULL CONSTRAINT DF_dv_t_v DEFAULT ('x'), w nvarchar(2) "
     "CONSTRAINT DF_dv_t_w DEFAULT (N'y') NOT NULL, n int NULL CONSTRAINT DF_dv_t_n DEFAULT -1)\nGO\n"
     "SELECT name, type FROM sys.objects WHERE parent_object_id = OBJECT_ID('dv_t') ORDER BY name\n"
     "SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = 'dv_t'\nGO\n"
     "INSERT dv_t (id, v) VALUES (1, 'abcd')\nGO\nINSERT dv_t (id) VALUES (2)\nGO\nSELECT id, v, w, n FROM dv_t",
     "name\ttype\nDF_dv_t_n\tD\nDF_dv_t_v\tD\nDF_dv_t_w\tD\n\n0\nERROR 8152\nERROR 3621\n(1 rows affected)\n"
     "id\tv\tw\tn\n2\tx\ty\t-1\n"},
    {"a named DEFAULT of a table and a column named beyond the server's 63 bytes is listed by its name and dropped "
     "by it",
     "CREATE TABLE [ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse] ([id] int NOT NULL, "
     "[TheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToItAsAWhole] money NULL)\nGO\nALTER TABLE "
     "[ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse] ADD CONSTRAINT "
     "[DF_ld_TheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToIt] DEFAULT ((1.5)) FOR "
     "[TheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToItAsAWhole]\nGO\nINSERT "
     "[ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse] (id) VALUES (1)\n"
     "SELECT name FROM sys.default_constraints WHERE parent_object_id = "
     "OBJECT_ID('ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse')\nGO\nALTER TABLE "
     "[ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse] DROP CONSTRAINT "
     "[DF_ld_TheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToIt]\nGO\nINSERT "
     "[ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse] (id) VALUES (2)\n"
     "SELECT id, [TheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToItAsAWhole] FROM "
     "[ld_TheDeliveryNotesOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse] ORDER BY id",
     "(1 rows affected)\nname\nDF_ld_TheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToIt\n(1 rows "
     "affected)\n"
     "id\tTheAmountOfTheDeliveryNoteIncludingTaxesAndDiscountsAppliedToItAsAWhole\n1\t1.5000\n2\tNULL\n"},
    {"a default without a name, and one added with a new column, are listed too",
     "CREATE TABLE dn_d (id int, a int DEFAULT 4)\nGO\nALTER TABLE dn_d ADD b int NULL CONSTRAINT DF_dn_d_b DEFAULT 7\n"
     "GO\nSELECT name, is_system_named FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID('dn_d') AND "
     "is_system_named = 0\nSELECT COUNT(*) FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID('dn_d') AND "
     "is_system_named = 1\nSELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = 'dn_d'",
     "name\tis_system_named\nDF_dn_d_b\t0\n\n1\n\n0\n"},
    {"a constraint is in its table's schema",
     "CREATE SCHEMA [Sales3]\nGO\nCREATE TABLE [Sales3].[cs_o] ([id] int NOT NULL CONSTRAINT [PK_cs_o] PRIMARY KEY, "
     "[p] int NULL CONSTRAINT [FK_cs_o_p] REFERENCES [Sales3].[cs_o] ([id]), [n] int NULL CONSTRAINT [CK_cs_o_n] "
     "CHECK ([n] > 0), [m] int NULL CONSTRAINT [DF_cs_o_m] DEFAULT ((1)))\nGO\n"
     "SELECT o.name, SCHEMA_NAME(o.schema_id) AS s FROM sys.objects o WHERE o.parent_object_id = "
     "OBJECT_ID(N'[Sales3].[cs_o]') ORDER BY o.name\nSELECT (SELECT SCHEMA_NAME(schema_id) FROM sys.foreign_keys "
     "WHERE name = 'FK_cs_o_p') AS fk, (SELECT SCHEMA_NAME(schema_id) FROM sys.key_constraints WHERE name = "
     "'PK_cs_o') AS pk, (SELECT SCHEMA_NAME(schema_id) FROM sys.check_constraints WHERE name = 'CK_cs_o_n') AS ck, "
     "(SELECT SCHEMA_NAME(schema_id) FROM sys.default_constraints WHERE name = 'DF_cs_o_m') AS df\n"
     "SELECT CONSTRAINT_SCHEMA, UNIQUE_CONSTRAINT_SCHEMA FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS WHERE "
     "CONSTRAINT_NAME = 'FK_cs_o_p'",
     "name\ts\nCK_cs_o_n\tSales3\nDF_cs_o_m\tSales3\nFK_cs_o_p\tSales3\nPK_cs_o\tSales3\nfk\tpk\tck\tdf\n"
     "Sales3\tSales3\tSales3\tSales3\nCONSTRAINT_SCHEMA\tUNIQUE_CONSTRAINT_SCHEMA\nSales3\tSales3\n"},
    {"the catalogue's names compare blind to case, as on a default SQL Server",
     "CREATE TABLE [ci_Customers] ([id] int NOT NULL CONSTRAINT [PK_ci_Customers] PRIMARY KEY)\nGO\n"
     "SELECT CASE WHEN OBJECT_ID(N'dbo.CI_CUSTOMERS') = OBJECT_ID(N'[dbo].[ci_Customers]') THEN 1 ELSE 0 END AS id, "
     "(SELECT COUNT(*) FROM sys.objects WHERE name = 'CI_CUSTOMERS') AS objects, (SELECT COUNT(*) FROM sys.tables "
     "WHERE name = 'ci_customers') AS tables, (SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = "
     "'CI_customers' AND TABLE_SCHEMA = 'DBO') AS info, (SELECT COUNT(*) FROM sys.key_constraints WHERE name = "
     "'pk_ci_customers') AS k, (SELECT COUNT(*) FROM sysobjects WHERE name = 'Ci_Customers' AND xtype = 'u') AS old",
     "id\tobjects\ttables\tinfo\tk\told\n1\t1\t1\t1\t1\t1\n"},
    {"a column named with its schema and table",
     "CREATE TABLE [dbo].[tp_t] ([id] int NOT NULL, [c] varchar(5) NULL)\nGO\nINSERT [dbo].[tp_t] VALUES (1, 'a'), "
     "(2, 'b')\nGO\nSELECT [dbo].[tp_t].[c], dbo.tp_t.id FROM [dbo].[tp_t] WHERE dbo.tp_t.id = 2 ORDER BY "
     "[dbo].[tp_t].[c]\nSELECT Sales3.cs_o.id FROM Sales3.cs_o WHERE Sales3.cs_o.id IS NULL",
     "(2 rows affected)\nc\tid\nb\t2\nid\n"},
    {"SERVERPROPERTY and the clock to the tenth of a microsecond",
     "SELECT CASE WHEN CAST(SERVERPROPERTY('ProductVersion') AS varchar(30)) LIKE '[0-9]%.%.%.%' THEN 1 ELSE 0 END "
     "AS v, CASE WHEN CAST(SERVERPROPERTY('EngineEdition') AS int) BETWEEN 1 AND 12 THEN 1 ELSE 0 END AS e, "
     "CASE WHEN CAST(SERVERPROPERTY('ProductMajorVersion') AS int) >= 12 THEN 1 ELSE 0 END AS m, "
     "SERVERPROPERTY('NoSuchProperty') AS n\n"
     "SELECT LEN(CONVERT(varchar(30), SYSDATETIME(), 121)) AS n, CASE WHEN ABS(DATEDIFF(second, SYSDATETIME(), "
     "GETDATE())) < 60 THEN 1 ELSE 0 END AS now, CASE WHEN ABS(DATEDIFF(minute, SYSUTCDATETIME(), SYSDATETIME())) "
     "<= 840 THEN 1 ELSE 0 END AS utc",
     "v\te\tm\tn\n1\t1\t1\tNULL\nn\tnow\tutc\n27\t1\t1\n"},
    {"CREATE and DROP STATISTICS and columnstore indexes are taken, an index's statistics are in sys.stats, an XML "
     "index is refused and the rows still arrive",
     "CREATE TABLE cx_t (id int NOT NULL PRIMARY KEY, a int NULL, x xml NULL)\nCREATE TABLE cc_t (id int, a int)\nGO\n"
     "CREATE STATISTICS st_cx_a ON cx_t (a) WITH FULLSCAN\nGO\n"
     "CREATE NONCLUSTERED COLUMNSTORE INDEX NCCI_cx ON [dbo].[cx_t] (a, id) WITH (DROP_EXISTING = OFF)\nGO\n"
     "CREATE CLUSTERED COLUMNSTORE INDEX CCI_cc ON cc_t\nGO\nCREATE PRIMARY XML INDEX PXML_cx ON cx_t (x)\nGO\n"
     "CREATE INDEX IX_cc_a ON cc_t (a)\nGO\n"
     "IF EXISTS(SELECT * FROM sys.stats WHERE object_id = OBJECT_ID(N'[dbo].[cx_t]') AND name = 'st_cx_a' )\n"
     "DROP STATISTICS [dbo].[cx_t].[st_cx_a]\nGO\n"
     "SET NOCOUNT ON\nINSERT cx_t (id, a) VALUES (1, 2)\nINSERT cc_t VALUES (1, 2), (3, 4)\n"
     "SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID('cx_t') AND name = 'NCCI_cx'\n"
     "SELECT name FROM sys.stats WHERE object_id = OBJECT_ID('cc_t') AND name = 'IX_cc_a'\n"
     "SELECT (SELECT COUNT(*) FROM cx_t) AS x, (SELECT SUM(a) FROM cc_t) AS c\nSET NOCOUNT OFF",
     "ERROR 40517\nname\nNCCI_cx\nname\nIX_cc_a\nx\tc\n1\t6\n"},
    {"names up to SQL Server's 128 characters stay apart and are given back as written",
     "CREATE TABLE [ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A] ([id] int NOT NULL, "
     "[QuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_A] int NULL, "
     "[QuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_B] int NULL)\n"
     "CREATE TABLE [ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_B] ([id] int NOT NULL)\nGO\n"
     "INSERT [ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A] VALUES (1, 10, 20)\nINSERT "
     "[ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_B] VALUES (2)\nINSERT "
     "[ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_B] VALUES (3)\nGO\n"
     "SELECT [QuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_A] - "
     "[QuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_B] AS d FROM "
     "[ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A]\n"
     "SELECT (SELECT COUNT(*) FROM [ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A]) AS a, "
     "(SELECT COUNT(*) FROM [ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_B]) AS b\n"
     "SELECT name FROM sys.tables WHERE name LIKE 'ln[_]%' ORDER BY name\n"
     "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = "
     "'ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A' AND ORDINAL_POSITION = 2\n"
     "SELECT CASE WHEN OBJECT_ID(N'[dbo].[ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_B]') "
     "IS NULL THEN 0 ELSE 1 END AS found\n"
     "SELECT [QuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_A] FROM "
     "[ln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A]\n"
     "SELECT 1 AS [AResultColumnNamedLongerThanSixtyThreeBytesAsSqlServerAllowsOneToBe]",
     "(1 rows affected)\n(1 rows affected)\n(1 rows "
     "affected)\nd\n-10\na\tb\n1\t2\nname\nln_OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_A\nln_"
     "OrderDetailsOfEveryCustomerAndSupplierByMonthAndRegionAndWarehouse_B\n"
     "COLUMN_NAME\nQuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_"
     "A\nfound\n1\nQuantityOrderedByTheCustomerBeforeAnyDiscountOrReturnWasTakenIntoAccount_"
     "A\n10\nAResultColumnNamedLongerThanSixtyThreeBytesAsSqlServerAllowsOneToBe\n1\n"},
    {"a table made again with other types in one batch is read as made again",
     "CREATE TABLE ra_t (x int)\nGO\nSET NOCOUNT ON\nINSERT ra_t VALUES (5)\nSELECT x FROM ra_t\nDROP TABLE ra_t\n"
     "CREATE TABLE ra_t (x varchar(20))\nINSERT ra_t VALUES ('007')\nSELECT x FROM ra_t\nGO\nSELECT x FROM ra_t",
     "x\n5\nx\n007\nx\n007\n"},
    {"a trigger is refused with its name, and the rows still arrive",
     "CREATE TABLE tr_t (id int)\nGO\nCREATE TRIGGER tr_t_ins ON tr_t FOR INSERT AS UPDATE tr_t SET id = id\nGO\n"
     "INSERT tr_t VALUES (1)\nGO\nSELECT COUNT(*) FROM tr_t",
     "ERROR 102\n(1 rows affected)\n\n1\n"},
};

TEST_F(ScriptConstructs, AnswerAsSqlServer)
{
    for (const QueryCase& c : constructCases)
        EXPECT_EQ(numbersOnly(dbtest::runZeltoSql(*database_, {}, QByteArray(c.query)).output).toStdString(),
                  c.expected)
            << c.what;
}

// NOCHECK CONSTRAINT and CHECK CONSTRAINT on each form a constraint is
// written in, as SQL Server's ALTER TABLE documentation gives them: a
// switched-off constraint lets rows in and is disabled and not trusted;
// CHECK CONSTRAINT checks later rows only and leaves it not trusted; WITH
// CHECK reads the rows there first and fails with 547 (the constraint left
// as it was) or makes it trusted. A column's size is no constraint to
// switch off. The ALTER TABLE conflict keeps SQL Server's words (the
// database's name aside); other errors are cut to their numbers.
const QueryCase switchCases[] = {
    {"a named CHECK written on its column",
     "CREATE TABLE nc_a (id int, q int CONSTRAINT CK_nc_a_q CHECK (q > 0))\nGO\n"
     "ALTER TABLE nc_a NOCHECK CONSTRAINT CK_nc_a_q\nGO\nINSERT nc_a VALUES (1, -1)\nGO\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.check_constraints WHERE parent_object_id = "
     "OBJECT_ID('nc_a')\nGO\nALTER TABLE nc_a CHECK CONSTRAINT CK_nc_a_q\nGO\n"
     "SELECT is_disabled, is_not_trusted FROM sys.check_constraints WHERE name = 'CK_nc_a_q'\nGO\n"
     "INSERT nc_a VALUES (2, -2)\nGO\nALTER TABLE nc_a WITH CHECK CHECK CONSTRAINT CK_nc_a_q\nGO\n"
     "SELECT is_disabled, is_not_trusted FROM sys.check_constraints WHERE name = 'CK_nc_a_q'\nGO\n"
     "DELETE nc_a WHERE q < 0\nGO\nALTER TABLE nc_a WITH CHECK CHECK CONSTRAINT CK_nc_a_q\nGO\n"
     "SELECT is_disabled, is_not_trusted FROM sys.check_constraints WHERE name = 'CK_nc_a_q'\nGO\n"
     "INSERT nc_a VALUES (3, 0)\nGO\nSELECT COUNT(*) FROM nc_a",
     "(1 rows affected)\nname\tis_disabled\tis_not_trusted\nCK_nc_a_q\t1\t1\nis_disabled\tis_not_trusted\n0\t1\n"
     "ERROR 547\nERROR 3621\nERROR 547 23000: The ALTER TABLE statement conflicted with the CHECK constraint "
     "\"CK_nc_a_q\". The conflict occurred in database \"D\", table \"dbo.nc_a\", column 'q'.\nERROR 3621\n"
     "is_disabled\tis_not_trusted\n0\t1\n(1 rows affected)\nis_disabled\tis_not_trusted\n0\t0\nERROR 547\n"
     "ERROR 3621\n\n0\n"},
    {"ALL: unnamed checks and references of a column and of the table, a named table key; not the column's size",
     "CREATE TABLE nc_p (id int PRIMARY KEY)\nCREATE TABLE nc_b (id int, r int CHECK (r > 0), s int NULL "
     "REFERENCES nc_p (id), t int NULL, v varchar(2) NULL, CONSTRAINT FK_nc_b_t FOREIGN KEY (t) REFERENCES nc_p "
     "(id), CHECK (id > 0))\nGO\nALTER TABLE nc_b NOCHECK CONSTRAINT ALL\nGO\n"
     "INSERT nc_b VALUES (-1, -1, 7, 7, 'ab')\nGO\nINSERT nc_b VALUES (1, 1, NULL, NULL, 'abc')\nGO\n"
     "SELECT COUNT(*) AS n, SUM(CAST(is_disabled AS int)) AS off, SUM(CAST(is_not_trusted AS int)) AS untrusted "
     "FROM sys.check_constraints WHERE parent_object_id = OBJECT_ID('nc_b')\n"
     "SELECT COUNT(*) AS n, SUM(CAST(is_disabled AS int)) AS off, SUM(CAST(is_not_trusted AS int)) AS untrusted "
     "FROM sys.foreign_keys WHERE parent_object_id = OBJECT_ID('nc_b')\nGO\n"
     "ALTER TABLE nc_b CHECK CONSTRAINT ALL\nGO\n"
     "SELECT COUNT(*) AS n, SUM(CAST(is_disabled AS int)) AS off, SUM(CAST(is_not_trusted AS int)) AS untrusted "
     "FROM sys.check_constraints WHERE parent_object_id = OBJECT_ID('nc_b')\n"
     "SELECT COUNT(*) AS n, SUM(CAST(is_disabled AS int)) AS off, SUM(CAST(is_not_trusted AS int)) AS untrusted "
     "FROM sys.foreign_keys WHERE parent_object_id = OBJECT_ID('nc_b')\nGO\n"
     "INSERT nc_b VALUES (2, 2, 7, NULL, 'ab')\nGO\nINSERT nc_b VALUES (2, -2, NULL, NULL, 'ab')\nGO\n"
     "INSERT nc_b VALUES (-2, 2, NULL, NULL, 'ab')\nGO\n"
     "ALTER TABLE nc_b WITH CHECK CHECK CONSTRAINT FK_nc_b_t\nGO\nSELECT id FROM nc_b",
     "(1 rows affected)\nERROR 8152\nERROR 3621\nn\toff\tuntrusted\n2\t2\t2\nn\toff\tuntrusted\n2\t2\t2\n"
     "n\toff\tuntrusted\n2\t0\t2\nn\toff\tuntrusted\n2\t0\t2\nERROR 547\nERROR 3621\nERROR 547\nERROR 3621\n"
     "ERROR 547\nERROR 3621\nERROR 547 23000: The ALTER TABLE statement conflicted with the FOREIGN KEY constraint "
     "\"FK_nc_b_t\". The conflict occurred in database \"D\", table \"dbo.nc_p\", column 'id'.\nERROR 3621\n"
     "id\n-1\n"},
    {"a list of names: a column's named reference and a table's named check; WITH CHECK of ALL",
     "CREATE TABLE nc_c (id int, s int NULL CONSTRAINT FK_nc_c_s REFERENCES nc_p (id), CONSTRAINT CK_nc_c CHECK "
     "(id > 0 OR s IS NULL))\nGO\nALTER TABLE nc_c NOCHECK CONSTRAINT FK_nc_c_s, CK_nc_c\nGO\n"
     "INSERT nc_c VALUES (-1, 5)\nGO\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.foreign_keys WHERE parent_object_id = OBJECT_ID('nc_c')\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.check_constraints WHERE parent_object_id = "
     "OBJECT_ID('nc_c')\nGO\nALTER TABLE nc_c WITH CHECK CHECK CONSTRAINT CK_nc_c\nGO\n"
     "SELECT is_disabled, is_not_trusted FROM sys.check_constraints WHERE name = 'CK_nc_c'\nGO\n"
     "INSERT nc_p VALUES (5)\nGO\nUPDATE nc_c SET id = 1\nGO\nALTER TABLE nc_c WITH CHECK CHECK CONSTRAINT ALL\nGO\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.foreign_keys WHERE parent_object_id = OBJECT_ID('nc_c')\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.check_constraints WHERE parent_object_id = "
     "OBJECT_ID('nc_c')\nGO\nINSERT nc_c VALUES (2, 6)\nGO\nINSERT nc_c VALUES (-2, 5)\nGO\nSELECT id, s FROM nc_c",
     "(1 rows affected)\nname\tis_disabled\tis_not_trusted\nFK_nc_c_s\t1\t1\nname\tis_disabled\tis_not_trusted\n"
     "CK_nc_c\t1\t1\nERROR 547 23000: The ALTER TABLE statement conflicted with the CHECK constraint \"CK_nc_c\". "
     "The conflict occurred in database \"D\", table \"dbo.nc_c\".\nERROR 3621\nis_disabled\tis_not_trusted\n1\t1\n"
     "(1 rows affected)\n(1 rows affected)\nname\tis_disabled\tis_not_trusted\nFK_nc_c_s\t0\t0\n"
     "name\tis_disabled\tis_not_trusted\nCK_nc_c\t0\t0\nERROR 547\nERROR 3621\nERROR 547\nERROR 3621\nid\ts\n1\t5\n"},
    {"WITH NOCHECK ADD leaves a key not trusted until WITH CHECK; a check switched on again drops whole",
     "CREATE TABLE nc_d (id int, q int NULL CONSTRAINT CK_nc_d_q CHECK (q > 0), s int NULL)\nGO\n"
     "INSERT nc_d VALUES (1, 1, 9)\nGO\n"
     "ALTER TABLE nc_d WITH NOCHECK ADD CONSTRAINT FK_nc_d_s FOREIGN KEY (s) REFERENCES nc_p (id)\nGO\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.foreign_keys WHERE parent_object_id = OBJECT_ID('nc_d')\n"
     "GO\nALTER TABLE nc_d WITH CHECK CHECK CONSTRAINT FK_nc_d_s\nGO\nUPDATE nc_d SET s = NULL\nGO\n"
     "ALTER TABLE nc_d WITH CHECK CHECK CONSTRAINT FK_nc_d_s\nGO\n"
     "SELECT name, is_disabled, is_not_trusted FROM sys.foreign_keys WHERE parent_object_id = OBJECT_ID('nc_d')\n"
     "GO\nALTER TABLE nc_d NOCHECK CONSTRAINT CK_nc_d_q\nGO\nALTER TABLE nc_d CHECK CONSTRAINT CK_nc_d_q\nGO\n"
     "ALTER TABLE nc_d DROP CONSTRAINT CK_nc_d_q\nGO\nINSERT nc_d VALUES (2, -2, NULL)\nGO\n"
     "SELECT COUNT(*) FROM sys.check_constraints WHERE parent_object_id = OBJECT_ID('nc_d')",
     "(1 rows affected)\nname\tis_disabled\tis_not_trusted\nFK_nc_d_s\t0\t1\nERROR 547 23000: The ALTER TABLE "
     "statement conflicted with the FOREIGN KEY constraint \"FK_nc_d_s\". The conflict occurred in database \"D\", "
     "table \"dbo.nc_p\", column 'id'.\nERROR 3621\n(1 rows affected)\nname\tis_disabled\tis_not_trusted\n"
     "FK_nc_d_s\t0\t0\n(1 rows affected)\n\n0\n"},
};

TEST_F(ScriptConstructs, ConstraintsSwitchOffAndOnAsSqlServer)
{
    static const QRegularExpression database(QStringLiteral("database \"[^\"]*\""));
    static const QRegularExpression otherError(QStringLiteral("^(ERROR \\d+) (?!23000: The ALTER TABLE).*$"),
                                               QRegularExpression::MultilineOption);
    for (const QueryCase& c : switchCases) {
        QString out = dbtest::runZeltoSql(*database_, {}, QByteArray(c.query)).output;
        out.replace(otherError, QStringLiteral("\\1")).replace(database, QStringLiteral("database \"D\""));
        EXPECT_EQ(out.toStdString(), c.expected) << c.what;
    }
}

// The catalogue's description of columns, types, defaults, checks and
// indexes, as SQL Server's documentation gives it for the same definitions
// (sys.columns, INFORMATION_SCHEMA.COLUMNS, sys.check_constraints,
// sys.default_constraints, sys.indexes; TYPE_NAME, TYPE_ID, OBJECT_NAME).
const QueryCase catalogueCases[] = {
    {"INFORMATION_SCHEMA.COLUMNS gives each type's name and numbers",
     "CREATE TABLE cc_t (id int IDENTITY(1,1) NOT NULL, nv nvarchar(40) NOT NULL, vm varchar(max) NULL, c char(5) "
     "NULL, nt ntext NULL, b bit NULL, ti tinyint NULL, bi bigint NULL, d decimal(10,2) NULL, n numeric(5) NULL, m "
     "money NULL, f float NULL, r real NULL, dt datetime NULL, sdt smalldatetime NULL, da date NULL, tm time(3) NULL, "
     "d2 datetime2 NULL, dto datetimeoffset(3) NULL, g uniqueidentifier NULL, vb varbinary(16) NULL, vbm "
     "varbinary(max) NULL, im image NULL, tot AS (d * 2))\nGO\n"
     "SELECT COLUMN_NAME, ORDINAL_POSITION, IS_NULLABLE, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, "
     "NUMERIC_PRECISION, NUMERIC_PRECISION_RADIX, NUMERIC_SCALE, DATETIME_PRECISION, CHARACTER_SET_NAME, "
     "COLLATION_NAME, DOMAIN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'cc_t' AND TABLE_SCHEMA = 'dbo' "
     "AND COLUMN_NAME <> 'tot' ORDER BY ORDINAL_POSITION",
     "COLUMN_NAME\tORDINAL_POSITION\tIS_NULLABLE\tDATA_TYPE\tCHARACTER_MAXIMUM_LENGTH\tCHARACTER_OCTET_LENGTH\t"
     "NUMERIC_PRECISION\tNUMERIC_PRECISION_RADIX\tNUMERIC_SCALE\tDATETIME_PRECISION\tCHARACTER_SET_NAME\t"
     "COLLATION_NAME\tDOMAIN_NAME\n"
     "id\t1\tNO\tint\tNULL\tNULL\t10\t10\t0\tNULL\tNULL\tNULL\tNULL\n"
     "nv\t2\tNO\tnvarchar\t40\t80\tNULL\tNULL\tNULL\tNULL\tUNICODE\tSQL_Latin1_General_CP1_CI_AS\tNULL\n"
     "vm\t3\tYES\tvarchar\t-1\t-1\tNULL\tNULL\tNULL\tNULL\tiso_1\tSQL_Latin1_General_CP1_CI_AS\tNULL\n"
     "c\t4\tYES\tchar\t5\t5\tNULL\tNULL\tNULL\tNULL\tiso_1\tSQL_Latin1_General_CP1_CI_AS\tNULL\n"
     "nt\t5\tYES\tntext\t1073741823\t2147483646\tNULL\tNULL\tNULL\tNULL\tUNICODE\tSQL_Latin1_General_CP1_CI_AS\tNULL\n"
     "b\t6\tYES\tbit\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n"
     "ti\t7\tYES\ttinyint\tNULL\tNULL\t3\t10\t0\tNULL\tNULL\tNULL\tNULL\n"
     "bi\t8\tYES\tbigint\tNULL\tNULL\t19\t10\t0\tNULL\tNULL\tNULL\tNULL\n"
     "d\t9\tYES\tdecimal\tNULL\tNULL\t10\t10\t2\tNULL\tNULL\tNULL\tNULL\n"
     "n\t10\tYES\tnumeric\tNULL\tNULL\t5\t10\t0\tNULL\tNULL\tNULL\tNULL\n"
     "m\t11\tYES\tmoney\tNULL\tNULL\t19\t10\t4\tNULL\tNULL\tNULL\tNULL\n"
     "f\t12\tYES\tfloat\tNULL\tNULL\t53\t2\tNULL\tNULL\tNULL\tNULL\tNULL\n"
     "r\t13\tYES\treal\tNULL\tNULL\t24\t2\tNULL\tNULL\tNULL\tNULL\tNULL\n"
     "dt\t14\tYES\tdatetime\tNULL\tNULL\tNULL\tNULL\tNULL\t3\tNULL\tNULL\tNULL\n"
     "sdt\t15\tYES\tsmalldatetime\tNULL\tNULL\tNULL\tNULL\tNULL\t0\tNULL\tNULL\tNULL\n"
     "da\t16\tYES\tdate\tNULL\tNULL\tNULL\tNULL\tNULL\t0\tNULL\tNULL\tNULL\n"
     "tm\t17\tYES\ttime\tNULL\tNULL\tNULL\tNULL\tNULL\t3\tNULL\tNULL\tNULL\n"
     "d2\t18\tYES\tdatetime2\tNULL\tNULL\tNULL\tNULL\tNULL\t7\tNULL\tNULL\tNULL\n"
     "dto\t19\tYES\tdatetimeoffset\tNULL\tNULL\tNULL\tNULL\tNULL\t3\tNULL\tNULL\tNULL\n"
     "g\t20\tYES\tuniqueidentifier\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n"
     "vb\t21\tYES\tvarbinary\t16\t16\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n"
     "vbm\t22\tYES\tvarbinary\t-1\t-1\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n"
     "im\t23\tYES\timage\t2147483647\t2147483647\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n"},
    {"sys.columns gives sizes in bytes, precision, scale and kinds; TYPE_NAME and TYPE_ID name the types",
     "SELECT c.name, c.system_type_id, c.user_type_id, c.max_length, c.precision, c.scale, c.is_nullable, "
     "c.is_identity, c.is_computed, TYPE_NAME(c.user_type_id) AS t FROM sys.columns c WHERE c.object_id = "
     "OBJECT_ID('cc_t') AND c.name IN ('id', 'nv', 'vm', 'd', 'm', 'dt', 'tm', 'd2', 'dto', 'g', 'tot') ORDER BY "
     "c.column_id\nSELECT name, column_id, is_computed FROM sys.computed_columns WHERE object_id = "
     "OBJECT_ID('cc_t')\nSELECT TYPE_ID('nvarchar') AS nv, TYPE_ID('sysname') AS sn, TYPE_ID('no_such') AS x, "
     "TYPE_NAME(56) AS i, TYPE_NAME(12345) AS y\nSELECT name, system_type_id, max_length, precision, scale FROM "
     "sys.types WHERE name IN ('int', 'nvarchar', 'datetime2', 'decimal', 'sysname') ORDER BY name",
     "name\tsystem_type_id\tuser_type_id\tmax_length\tprecision\tscale\tis_nullable\tis_identity\tis_computed\tt\n"
     "id\t56\t56\t4\t10\t0\t0\t1\t0\tint\n"
     "nv\t231\t231\t80\t0\t0\t0\t0\t0\tnvarchar\n"
     "vm\t167\t167\t-1\t0\t0\t1\t0\t0\tvarchar\n"
     "d\t106\t106\t9\t10\t2\t1\t0\t0\tdecimal\n"
     "m\t60\t60\t8\t19\t4\t1\t0\t0\tmoney\n"
     "dt\t61\t61\t8\t23\t3\t1\t0\t0\tdatetime\n"
     "tm\t41\t41\t4\t12\t3\t1\t0\t0\ttime\n"
     "d2\t42\t42\t8\t27\t7\t1\t0\t0\tdatetime2\n"
     "dto\t43\t43\t9\t30\t3\t1\t0\t0\tdatetimeoffset\n"
     "g\t36\t36\t16\t0\t0\t1\t0\t0\tuniqueidentifier\n"
     "tot\t106\t106\t9\t12\t2\t1\t0\t1\tdecimal\n"
     "name\tcolumn_id\tis_computed\ntot\t24\t1\n"
     "nv\tsn\tx\ti\ty\n231\t256\tNULL\tint\tNULL\n"
     "name\tsystem_type_id\tmax_length\tprecision\tscale\n"
     "datetime2\t42\t8\t27\t7\ndecimal\t106\t17\t38\t38\nint\t56\t4\t10\t0\nnvarchar\t231\t8000\t0\t0\n"
     "sysname\t231\t256\t0\t0\n"},
    {"OBJECT_NAME, OBJECT_SCHEMA_NAME, SCHEMA_NAME and SCHEMA_ID, NULL for what is not there",
     "CREATE SCHEMA cn_s\nGO\nCREATE TABLE cn_s.cn_t (id int NOT NULL CONSTRAINT PK_cn_t PRIMARY KEY)\nGO\n"
     "SELECT OBJECT_NAME(OBJECT_ID('cn_s.cn_t')) AS n, OBJECT_SCHEMA_NAME(OBJECT_ID('cn_s.cn_t')) AS s, "
     "OBJECT_NAME(OBJECT_ID('cc_t'), DB_ID()) AS d, OBJECT_SCHEMA_NAME(OBJECT_ID('cc_t')) AS ds, "
     "OBJECT_NAME(OBJECT_ID('PK_cn_t')) AS k, OBJECT_NAME(-7) AS none, OBJECT_SCHEMA_NAME(-7) AS nones, "
     "SCHEMA_NAME(SCHEMA_ID('cn_s')) AS sc, SCHEMA_NAME(9999) AS nosc, SCHEMA_ID('no_such') AS noid\n"
     "SELECT DISTINCT OBJECT_NAME(object_id) AS t FROM sys.columns WHERE object_id = OBJECT_ID('cn_s.cn_t')",
     "n\ts\td\tds\tk\tnone\tnones\tsc\tnosc\tnoid\ncn_t\tcn_s\tcc_t\tdbo\tPK_cn_t\tNULL\tNULL\tcn_s\tNULL\tNULL\n"
     "t\ncn_t\n"},
    {"defaults and checks are shown in the form SQL Server keeps them",
     "CREATE TABLE cd_t (id int NOT NULL, Price money NULL CHECK (Price >= 0), q int NULL CONSTRAINT CK_cd_q CHECK "
     "(q BETWEEN 1 AND 10), s char(1) NULL, e varchar(20) NULL, z int NULL CONSTRAINT DF_cd_z DEFAULT 0, w int NULL "
     "DEFAULT -1, t varchar(5) NULL DEFAULT 'x''y', at datetime NULL CONSTRAINT DF_cd_at DEFAULT (getdate()), "
     "CONSTRAINT CK_cd_s CHECK (s IN ('A', 'B')), CONSTRAINT CK_cd_e CHECK (e LIKE '%@%' AND len(e) > 3))\nGO\n"
     "ALTER TABLE cd_t ADD CONSTRAINT CK_cd_id CHECK (id <> 0 AND (q > 2 OR q < -2))\nGO\n"
     "SELECT definition, parent_column_id FROM sys.check_constraints WHERE parent_object_id = OBJECT_ID('cd_t') "
     "ORDER BY definition\nSELECT name, definition FROM sys.default_constraints WHERE name IN ('DF_cd_z', 'DF_cd_at') "
     "ORDER BY name\nSELECT COLUMN_NAME, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'cd_t' "
     "ORDER BY ORDINAL_POSITION\nINSERT cd_t (id, Price, q) VALUES (1, -1, 5)\nINSERT cd_t (id, Price, q, s, e) "
     "VALUES (1, 1, 5, 'B', 'a@bcd')\nGO\nSELECT z, w, t FROM cd_t",
     "definition\tparent_column_id\n([e] like '%@%' AND len([e])>(3))\t0\n([id]<>(0) AND ([q]>(2) OR [q]<(-2)))\t0\n"
     "([Price]>=(0))\t2\n([q]>=(1) AND [q]<=(10))\t3\n([s]='B' OR [s]='A')\t0\n"
     "name\tdefinition\nDF_cd_at\t(getdate())\nDF_cd_z\t((0))\n"
     "COLUMN_NAME\tCOLUMN_DEFAULT\nid\tNULL\nPrice\tNULL\nq\tNULL\ns\tNULL\ne\tNULL\nz\t((0))\nw\t((-1))\n"
     "t\t('x''y')\nat\t(getdate())\nERROR 547\nERROR 3621\n(1 rows affected)\nz\tw\tt\n0\t-1\tx'y\n"},
    {"sys.computed_columns gives SQL Server's text of each computed column and whether it was declared PERSISTED "
     "(also one added by ALTER TABLE); COLUMNPROPERTY reads what sys.columns says, NULL for what is not there",
     "CREATE TABLE cd_c (id int IDENTITY(1,1) NOT NULL PRIMARY KEY, Amount money NULL, Discount money NULL, s "
     "nvarchar(30) NOT NULL, v varchar(max) NULL, d decimal(9,2) NULL, [Net] AS ([Amount]-[Discount]), [Tag] AS (s + "
     "'x''y') PERSISTED)\nGO\nALTER TABLE cd_c ADD [Half] AS ([id]/2) PERSISTED\nGO\n"
     "SELECT name, definition, is_persisted FROM sys.computed_columns WHERE object_id = OBJECT_ID('cd_c') ORDER BY "
     "column_id\n"
     "SELECT c, COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), c, 'AllowsNull') AS nul, COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), "
     "c, 'IsIdentity') AS ide, COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), c, 'IsComputed') AS comp, "
     "COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), c, 'Precision') AS prec, COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), c, "
     "'Scale') AS sc, COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), c, 'ColumnId') AS cid FROM (SELECT 'id' AS c UNION ALL "
     "SELECT 'S' UNION ALL SELECT 'v' UNION ALL SELECT 'd' UNION ALL SELECT 'Net' UNION ALL SELECT 'none') AS x\n"
     "SELECT COLUMNPROPERTY(OBJECT_ID('dbo.cd_c'), 'id', 'NoSuchProperty') AS p, COLUMNPROPERTY(OBJECT_ID('no_t'), "
     "'id', 'ColumnId') AS t\n"
     "SELECT name, COLUMNPROPERTY(object_id, name, 'IsComputed') AS comp, COL_LENGTH('cd_c', name) AS len FROM "
     "sys.columns WHERE object_id = OBJECT_ID('cd_c') AND name IN ('id', 'Net') ORDER BY column_id",
     "name\tdefinition\tis_persisted\nNet\t([Amount]-[Discount])\t0\nTag\t([s]+'x''y')\t1\nHalf\t([id]/(2))\t1\n"
     "c\tnul\tide\tcomp\tprec\tsc\tcid\nid\t0\t1\t0\t10\t0\t1\nS\t0\t0\t0\t30\tNULL\t4\n"
     "v\t1\t0\t0\t-1\tNULL\t5\nd\t1\t0\t0\t9\t2\t6\nNet\t1\t0\t1\t19\t4\t7\n"
     "none\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\np\tt\nNULL\tNULL\nname\tcomp\tlen\nid\t0\t4\nNet\t1\t8\n"},
    {"the guards of the public scripts: sysobjects with OBJECTPROPERTY of its own id, TableHasPrimaryKey, an alias "
     "type looked up in sys.types by its schema",
     "CREATE TABLE gp_t (id int NOT NULL CONSTRAINT PK_gp_t PRIMARY KEY, n int NULL)\nCREATE TABLE gp_h (n int "
     "NULL)\nGO\nCREATE VIEW gp_v AS SELECT id FROM gp_t\nGO\nCREATE TYPE dbo.gp_flag FROM bit NOT NULL\nGO\n"
     "if exists (select * from sysobjects where id = object_id(N'[dbo].[gp_t]') and OBJECTPROPERTY(id, "
     "N'IsUserTable') = 1) PRINT 'table'\nGO\n"
     "if exists (select * from sysobjects where id = object_id(N'[dbo].[gp_v]') and OBJECTPROPERTY(id, "
     "N'IsUserTable') = 1) PRINT 'view as a table'\nGO\n"
     "SELECT OBJECTPROPERTY(OBJECT_ID('gp_t'), 'TableHasPrimaryKey') AS k, OBJECTPROPERTY(OBJECT_ID('gp_h'), "
     "'TableHasPrimaryKey') AS h, OBJECTPROPERTY(OBJECT_ID('gp_v'), 'TableHasPrimaryKey') AS v\n"
     "IF EXISTS (SELECT * FROM sys.types st JOIN sys.schemas ss ON st.schema_id = ss.schema_id WHERE st.name = "
     "N'gp_flag' AND ss.name = N'dbo') PRINT 'type'\nGO\n"
     "IF EXISTS(SELECT * FROM sys.columns WHERE object_id = object_id('dbo.gp_t') AND name = 'n') PRINT 'column'\n"
     "GO\nIF COL_LENGTH('dbo.gp_t', 'n') IS NOT NULL AND COL_LENGTH('gp_t', 'zz') IS NULL PRINT 'length'\nGO\n"
     "SELECT COL_LENGTH('gp_t', 'N') AS n, COL_LENGTH('no_t', 'n') AS x",
     "table\nk\th\tv\n1\t0\tNULL\ntype\ncolumn\nlength\nn\tx\n4\tNULL\n"},
    {"a columnstore index is of its own kind in sys.indexes, and is dropped by its name",
     "CREATE TABLE cs_a (id int NOT NULL, v int NULL)\nCREATE TABLE cs_b (id int NOT NULL CONSTRAINT PK_cs_b PRIMARY "
     "KEY, v int NULL)\nGO\nCREATE CLUSTERED COLUMNSTORE INDEX CCI_cs_a ON cs_a\nGO\n"
     "CREATE NONCLUSTERED COLUMNSTORE INDEX NCCI_cs_b ON cs_b (v)\nGO\nINSERT cs_a VALUES (1, 2)\nGO\n"
     "SELECT OBJECT_NAME(object_id) AS t, name, index_id, type, type_desc FROM sys.indexes WHERE object_id IN "
     "(OBJECT_ID('cs_a'), OBJECT_ID('cs_b')) ORDER BY t, index_id\nDROP INDEX CCI_cs_a ON cs_a\nGO\n"
     "SELECT COUNT(*) AS n FROM sys.indexes WHERE object_id = OBJECT_ID('cs_a')\nSELECT v FROM cs_a",
     "(1 rows affected)\nt\tname\tindex_id\ttype\ttype_desc\ncs_a\tCCI_cs_a\t1\t5\tCLUSTERED COLUMNSTORE\n"
     "cs_b\tPK_cs_b\t1\t1\tCLUSTERED\ncs_b\tNCCI_cs_b\t2\t6\tNONCLUSTERED COLUMNSTORE\nn\n0\nv\n2\n"},
    {"index and constraint names longer than 63 bytes are shown as written",
     "CREATE TABLE lq_t (id int NOT NULL CONSTRAINT PK_lq_t_a_primary_key_named_longer_than_sixty_three_bytes_here "
     "PRIMARY KEY, p int NULL CONSTRAINT CK_lq_t_a_check_constraint_named_longer_than_sixty_three_bytes_here CHECK (p "
     "> "
     "0), q int NULL CONSTRAINT DF_lq_t_a_default_constraint_named_longer_than_sixty_three_bytes_too DEFAULT 1)\nGO\n"
     "CREATE INDEX IX_lq_t_an_index_named_much_longer_than_sixty_three_bytes_for_certain ON lq_t (p)\nGO\n"
     "SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID('lq_t') ORDER BY index_id\n"
     "SELECT name, type FROM sys.objects WHERE parent_object_id = OBJECT_ID('lq_t') ORDER BY type\n"
     "SELECT name FROM sys.check_constraints WHERE parent_object_id = OBJECT_ID('lq_t')\n"
     "SELECT name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID('lq_t')\n"
     "SELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = 'lq_t' ORDER BY 1\n"
     "SELECT OBJECT_NAME(OBJECT_ID('CK_lq_t_a_check_constraint_named_longer_than_sixty_three_bytes_here')) AS o",
     "name\nPK_lq_t_a_primary_key_named_longer_than_sixty_three_bytes_here\n"
     "IX_lq_t_an_index_named_much_longer_than_sixty_three_bytes_for_certain\n"
     "name\ttype\nCK_lq_t_a_check_constraint_named_longer_than_sixty_three_bytes_here\tC\n"
     "DF_lq_t_a_default_constraint_named_longer_than_sixty_three_bytes_too\tD\n"
     "PK_lq_t_a_primary_key_named_longer_than_sixty_three_bytes_here\tPK\n"
     "name\nCK_lq_t_a_check_constraint_named_longer_than_sixty_three_bytes_here\n"
     "name\nDF_lq_t_a_default_constraint_named_longer_than_sixty_three_bytes_too\n"
     "CONSTRAINT_NAME\nCK_lq_t_a_check_constraint_named_longer_than_sixty_three_bytes_here\n"
     "PK_lq_t_a_primary_key_named_longer_than_sixty_three_bytes_here\n"
     "o\nCK_lq_t_a_check_constraint_named_longer_than_sixty_three_bytes_here\n"},
};

TEST_F(ScriptConstructs, CatalogueDescribesColumnsTypesAndConstraintsAsSqlServer)
{
    for (const QueryCase& c : catalogueCases)
        EXPECT_EQ(numbersOnly(dbtest::runZeltoSql(*database_, {}, QByteArray(c.query)).output).toStdString(),
                  c.expected)
            << c.what;
}

// A computed column not PERSISTED is worked out when it is read: SQL Server
// keeps a row whose value there overflows, and raises the overflow (8115)
// where the column is read, by name or by *. A PERSISTED one is worked out
// when the row is written, and the row is refused there. The server keeps
// every computed column with the row, so there the first row is refused too.
TEST_F(ScriptConstructs, AComputedColumnOverflowsWhereItIsRead)
{
    const bool file = database_->server() == QLatin1String("sqlite");
    const char* const script
        = "CREATE TABLE cv_t (id int NOT NULL PRIMARY KEY, n int NULL, [Dbl] AS ([n]*2))\n"
          "CREATE TABLE cp_t (id int NOT NULL, n int NULL, [P] AS ([n]+1) PERSISTED)\nGO\n"
          "INSERT cv_t (id, n) VALUES (1, 2147483647)\nGO\nINSERT cp_t (id, n) VALUES (1, 2147483647)\nGO\n"
          "INSERT cv_t (id, n) VALUES (2, 5)\nGO\n"
          "SELECT id, n FROM cv_t ORDER BY id\nGO\nSELECT Dbl FROM cv_t WHERE id = 2\nGO\n"
          "SELECT Dbl FROM cv_t\nGO\nSELECT * FROM cv_t\nGO\nSELECT t.* FROM cv_t t WHERE id = 2\nGO\n"
          "SELECT COUNT(*) AS c FROM cp_t\nGO\n";
    const std::string expected = file ? "(1 rows affected)\nERROR 8115\n(1 rows affected)\nid\tn\n1\t2147483647\n2\t5\n"
                                        "Dbl\n10\nERROR 8115\nERROR 8115\nid\tn\tDbl\n2\t5\t10\nc\n0\n"
                                      : "ERROR 8115\nERROR 8115\n(1 rows affected)\nid\tn\n2\t5\nDbl\n10\nDbl\n10\n"
                                        "id\tn\tDbl\n2\t5\t10\nid\tn\tDbl\n2\t5\t10\nc\n0\n";
    EXPECT_EQ(numbersOnly(dbtest::runZeltoSql(*database_, {}, QByteArray(script)).output).toStdString(), expected);
}

// SQL Server's words for a duplicate key, naming the key and its table (the
// server adds "The duplicate key value is (...)", which the embedded file
// cannot tell).
// A constraint's name is an object's name: ALTER TABLE ... ADD CONSTRAINT of
// a name taken, by the same table or another, or by a table, is refused
// with SQL Server's 2714 followed by its 1750, and nothing is added; CREATE
// TABLE with a constraint's name taken makes no table.
TEST_F(ScriptConstructs, AConstraintsNameTakenIsRefused)
{
    const char* const script = "CREATE TABLE nt_a (id int NOT NULL CONSTRAINT PK_nt_a PRIMARY KEY)\n"
                               "CREATE TABLE nt_b (id int NOT NULL, aid int NULL, n int NULL)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT FK_nt_x FOREIGN KEY (aid) REFERENCES nt_a (id)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT FK_nt_x FOREIGN KEY (aid) REFERENCES nt_a (id)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT CK_nt_x CHECK (n > 0)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT CK_nt_x CHECK (n > 1)\nGO\n"
                               "SELECT COUNT(*) FROM sys.objects WHERE name IN ('FK_nt_x', 'CK_nt_x')\nGO\n";
    EXPECT_EQ(numbersOnly(dbtest::runZeltoSql(*database_, {}, QByteArray(script)).output).toStdString(),
              "ERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\n\n2\n");
    const char* const others = "ALTER TABLE nt_a ADD CONSTRAINT CK_nt_x CHECK (id > 0)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT nt_a DEFAULT 0 FOR n\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT PK_nt_a CHECK (n > 0)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT PK_nt_a PRIMARY KEY (id)\nGO\n"
                               "ALTER TABLE nt_b ADD CONSTRAINT CK_nt_x UNIQUE (n)\nGO\n"
                               "CREATE TABLE nt_c (id int NOT NULL CONSTRAINT PK_nt_a PRIMARY KEY)\nGO\n"
                               "CREATE TABLE nt_c (id int NOT NULL, n int NULL CONSTRAINT FK_nt_x CHECK (n > 0))\nGO\n"
                               "INSERT nt_b (id, n) VALUES (1, -1)\nGO\n"
                               "SELECT COUNT(*) FROM sys.objects WHERE name IN ('CK_nt_x', 'nt_a', 'PK_nt_a', 'nt_c')"
                               "\nGO\n";
    EXPECT_EQ(numbersOnly(dbtest::runZeltoSql(*database_, {}, QByteArray(others)).output).toStdString(),
              "ERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\n"
              "ERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\nERROR 547\nERROR 3621\n\n3\n");
    // A name given twice in one CREATE TABLE is taken by its first (on a
    // database holding no table yet too): nothing of the table is made.
    testsupport::TestDatabase empty{QString()};
    const char* const twice
        = "CREATE TABLE nt_d (id int CONSTRAINT DF_nt_d DEFAULT 0, id2 int CONSTRAINT df_NT_d DEFAULT 1)\nGO\n"
          "CREATE TABLE nt_e (id int CONSTRAINT PK_nt_e PRIMARY KEY, n int CONSTRAINT PK_nt_e CHECK (n > 0))\nGO\n"
          "SELECT COUNT(*) FROM sys.objects WHERE name IN ('nt_d', 'nt_e', 'DF_nt_d', 'PK_nt_e')\nGO\n";
    EXPECT_EQ(numbersOnly(dbtest::runZeltoSql(empty, {}, QByteArray(twice)).output).toStdString(),
              "ERROR 2714\nERROR 1750\nERROR 2714\nERROR 1750\n\n0\n");
}

TEST_F(ScriptConstructs, DuplicateKeysAreNamedAsSqlServerNamesThem)
{
    const QString said
        = dbtest::runZeltoSql(*database_, {},
                              "CREATE TABLE dn_t (id int IDENTITY(1,1) CONSTRAINT PK_dn_t PRIMARY KEY, "
                              "code char(2) NOT NULL CONSTRAINT UQ_dn_code UNIQUE, m int NULL)\n"
                              "CREATE UNIQUE INDEX IX_dn_m ON dn_t (m)\nGO\nSET NOCOUNT ON\n"
                              "SET IDENTITY_INSERT dn_t ON\nINSERT dn_t (id, code, m) VALUES (1, 'a', 1)\n"
                              "INSERT dn_t (id, code, m) VALUES (1, 'b', 2)\n"
                              "INSERT dn_t (id, code, m) VALUES (2, 'a', 3)\n"
                              "INSERT dn_t (id, code, m) VALUES (3, 'c', 1)\n")
              .output;
    for (const char* expected :
         {"ERROR 2627 23000: Violation of PRIMARY KEY constraint 'PK_dn_t'. Cannot insert duplicate key in object "
          "'dbo.dn_t'.",
          "ERROR 2627 23000: Violation of UNIQUE KEY constraint 'UQ_dn_code'. Cannot insert duplicate key in object "
          "'dbo.dn_t'.",
          "ERROR 2601 23000: Cannot insert duplicate key row in object 'dbo.dn_t' with unique index 'IX_dn_m'."})
        EXPECT_TRUE(said.contains(QString::fromUtf8(expected))) << expected << "\n" << said.toStdString();
}

} // namespace
