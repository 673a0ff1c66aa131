// A sample-database install script written as such scripts are written
// (tests/db/data/shop.sql: guards on the system tables, month-first dates,
// pictures as 0x..., money with $, identity values given), loaded by
// `zelto-sql --migrar` into a fresh database: every row arrives and every
// value reads back as the script wrote it. Then SET ROWCOUNT on what it
// loaded.
#include "db/ZeltoSqlRun.h"
#include "platform/ado/Recordset.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The database is made and the script loaded once per suite, so all four tests share the loaded
// rows. Any case that writes must leave them as it found them: the row-count cases wrap their
// writes in BEGIN TRAN ... ROLLBACK or delete what they insert, and the identity case deletes
// 'Gifts'.
class ShopScript : public ::testing::Test {
protected:
    // Runs once before the first test. The load's exit code and output are kept in migration_, so
    // each test can check the load first and print its output if it failed.
    static void SetUpTestSuite()
    {
        target_ = std::make_unique<testsupport::TestDatabase>(QString());
        // The load gets only arguments (--migrar and the script's source path) and no batch text.
        // output() does the opposite: no arguments, with the batches passed as input.
        migration_ = dbtest::runZeltoSql(
            *target_, {QStringLiteral("--migrar"), testsupport::sourcePath(QStringLiteral("tests/db/data/shop.sql"))});
    }
    // Destroys the database after the last test rather than leaving the static member alive until
    // program exit.
    static void TearDownTestSuite() { target_.reset(); }

    // What zelto-sql prints for the batches, as a user sees it.
    static QString output(const char* batches) { return dbtest::runZeltoSql(*target_, {}, QByteArray(batches)).output; }

    static inline std::unique_ptr<testsupport::TestDatabase> target_;
    // Written once in SetUpTestSuite and only read afterwards.
    static inline dbtest::ProgramRun migration_;
};

// The counts in the summary agree with the read-back tests. For example, Orders 5 matches the five
// orders 10001 to 10005, Customers 4 matches the four customer rows, and Categories 3 matches the
// three groups of the view.
TEST_F(ShopScript, EveryRowArrivesAndTheSummarySaysSo)
{
    // EXPECT rather than ASSERT, so a failed load still runs the line checks and reports which
    // summary lines are missing.
    EXPECT_EQ(migration_.exitCode, 0) << migration_.output.toStdString();
    // A substring test: the word ERROR anywhere in the output fails the check.
    EXPECT_FALSE(migration_.output.contains(QLatin1String("ERROR"))) << migration_.output.toStdString();
    for (const char* line :
         {"Categories\t3\t3\t0\n", "Customers\t4\t4\t0\n", "Employees\t3\t3\t0\n", "Order Lines\t7\t7\t0\n",
          "Orders\t5\t5\t0\n", "Products\t6\t6\t0\n", "Suppliers\t3\t3\t0\n", ", con errores: 0\n",
          // The script's own database is never made or dropped: it loads into the open one.
          "Lote de la línea 13: no se ejecuta (drop database shop): el script se carga en la base de datos abierta.\n",
          "Lote de la línea 17: no se ejecuta (CREATE DATABASE shop)",
          "Lote de la línea 20: no se ejecuta (exec sp_dboption 'shop','trunc. log on chkpt.','true')",
          "Lotes sobre bases de datos, no ejecutados: 3\n"})
        EXPECT_TRUE(migration_.output.contains(QString::fromUtf8(line))) << line << "\n"
                                                                         << migration_.output.toStdString();
}

// what labels a failure. query is the batch text sent to zelto-sql. expected has to appear
// somewhere within its output.
struct ValueCase {
    const char* what;
    const char* query;
    const char* expected; // zelto-sql's output
};

// Columns are tab-separated and nulls print as NULL. An unnamed column such as COUNT(*) gets an
// empty header, hence "CategoryName\t\n". In the identity case, SET NOCOUNT ON drops the
// affected-rows line, leaving an empty header line and then 4: three categories were given, so the
// next identity value is 4.
const ValueCase valueCases[] = {
    {"month-first dates, with and without CONVERT",
     "SELECT OrderID, OrderDate, ShippedDate FROM Orders ORDER BY OrderID",
     "OrderID\tOrderDate\tShippedDate\n"
     "10001\t1996-07-04 00:00:00.000\t1996-07-16 00:00:00.000\n"
     "10002\t1996-07-05 00:00:00.000\t1996-07-10 00:00:00.000\n"
     "10003\t1996-12-31 17:45:00.000\t1997-01-13 00:00:00.000\n"
     "10004\t1996-02-29 00:00:00.000\tNULL\n"
     "10005\t1997-10-01 00:00:00.000\t1997-10-03 00:00:00.000\n"},
    {"pictures byte for byte, money exact",
     "SELECT ProductID, [Unit Price], Picture, ProductName FROM Products ORDER BY ProductID",
     "ProductID\tUnit Price\tPicture\tProductName\n"
     "1\t12.5000\t0x89504E470D0A1A0A0000\tMorning Mist Green\n"
     "2\t14.2500\t0xFFD8FFE000104A464946\tSmoky Hill Black\n"
     "3\t48.9900\tNULL\tCast Iron Pot 1l\n"
     "4\t7.1234\t0x00\tBone China Cup\n"
     "5\t2.0500\t0x0102030405060708090A0B0C0D0E0F10\tTomato Seeds 'Rosa'\n"
     "6\t92233720368.5477\tNULL\tTrowel\n"},
    {"the self reference and the long texts",
     "SELECT EmployeeID, BirthDate, ReportsTo, Notes FROM Employees ORDER BY EmployeeID",
     "EmployeeID\tBirthDate\tReportsTo\tNotes\n"
     "1\t1950-03-14 00:00:00.000\tNULL\tOpened the shop in 1992.\n"
     "2\t1961-11-30 00:00:00.000\t1\tRuns the counter; knows every customer by name.\n"
     "3\t1970-07-16 00:00:00.000\t2\tNULL\n"},
    {"fixed-size keys and accents", "SELECT CustomerID, City FROM Customers ORDER BY CustomerID",
     "CustomerID\tCity\nALDER\tMadrid\nBRKSD\tCork\nCAMEL\tCórdoba\nDUNE \tLisboa\n"},
    {"a view that groups", "SELECT CategoryName, COUNT(*) FROM [Sales by Category] GROUP BY CategoryName ORDER BY 1",
     "CategoryName\t\nGarden\t2\nPots & Cups\t2\nTeas\t2\n"},
    {"a procedure with month-first arguments", "SET DATEFORMAT mdy\nEXEC OrdersBetween '7/1/1996', '7/31/1996'",
     "ShippedDate\tOrderID\tFreight\n"
     "1996-07-10 00:00:00.000\t10002\t11.6100\n"
     "1996-07-16 00:00:00.000\t10001\t32.3800\n"},
    {"identity values go on after the largest given",
     "SET NOCOUNT ON\nINSERT Categories (CategoryName) VALUES ('Gifts')\n"
     "SELECT MAX(CategoryID) FROM Categories\nDELETE FROM Categories WHERE CategoryName = 'Gifts'",
     "\n4\n"},
};

// ASSERT here because the values cannot be there if the load failed. contains rather than equality
// lets other output surround the expected rows. On a failure the query is run a second time to
// print what it gave.
TEST_F(ShopScript, ValuesReadBackAsTheScriptWroteThem)
{
    ASSERT_EQ(migration_.exitCode, 0) << migration_.output.toStdString();
    for (const ValueCase& c : valueCases)
        EXPECT_TRUE(output(c.query).contains(QString::fromUtf8(c.expected))) << c.what << "\n"
                                                                             << output(c.query).toStdString();
}

// Unlike ValueCase, expected is the whole output and must match exactly.
struct RowCountCase {
    const char* what;
    const char* batches;
    const char* expected; // zelto-sql's whole output
};

// Each case expects to start with no limit: the GO case leaves SET ROWCOUNT 1 in force, yet the
// next case still expects two rows. Worked counts from the expectations: updating 2 orders leaves
// 3 with Freight = 0, so one already had zero. Deleting 3 of the 7 order lines leaves 4. Inserting
// 1 row into 4 customers gives 5.
const RowCountCase rowCountCases[] = {
    {"a query gives the first n rows of its order", "SET ROWCOUNT 2\nSELECT OrderID FROM Orders ORDER BY OrderID DESC",
     "OrderID\n10005\n10004\n"},
    {"0 lifts the limit", "SET ROWCOUNT 1\nSET ROWCOUNT 0\nSELECT COUNT(*) FROM Orders", "\n5\n"},
    {"it lasts for the session, past GO",
     "SET ROWCOUNT 1\nGO\nSELECT OrderID FROM Orders ORDER BY OrderID\nGO\nSELECT CustomerID FROM Customers ORDER BY 1",
     "OrderID\n10001\nCustomerID\nALDER\n"},
    {"a limit above the rows changes nothing", "SET ROWCOUNT 50\nSELECT OrderID FROM Orders WHERE OrderID > 10003",
     "OrderID\n10004\n10005\n"},
    {"an UPDATE changes the first n rows it meets",
     "BEGIN TRAN\nSET ROWCOUNT 2\nUPDATE Orders SET Freight = 0 WHERE Freight > 0\nSET ROWCOUNT 0\n"
     "SELECT COUNT(*) FROM Orders WHERE Freight = 0\nROLLBACK",
     "(2 rows affected)\n\n3\n"},
    {"a DELETE removes n rows",
     "BEGIN TRAN\nSET ROWCOUNT 3\nDELETE FROM [Order Lines]\nSET ROWCOUNT 0\n"
     "SELECT COUNT(*) FROM [Order Lines]\nROLLBACK",
     "(3 rows affected)\n\n4\n"},
    {"an INSERT ... SELECT inserts n rows",
     "BEGIN TRAN\nSET ROWCOUNT 1\nINSERT Customers SELECT 'ZZ' + LEFT(CustomerID, 3), CompanyName, NULL, NULL, NULL "
     "FROM Customers\nSET ROWCOUNT 0\nSELECT COUNT(*) FROM Customers\nROLLBACK",
     "(1 rows affected)\n\n5\n"},
    {"a change joined to other tables is refused, not run whole",
     "SET ROWCOUNT 1\nUPDATE o SET Freight = 0 FROM Orders o JOIN Customers c ON c.CustomerID = o.CustomerID",
     "ERROR 50000 42000: SET ROWCOUNT 1 is in force and the rows this statement writes cannot be limited here (a "
     "change joined to other tables, SELECT ... INTO), so it was not run. SET ROWCOUNT 0 lifts the limit.\n"},
    {"an INSERT of values is not limited",
     "SET ROWCOUNT 1\nINSERT Customers VALUES ('ZZZZZ', 'Last', NULL, NULL, NULL), ('ZZZZY', 'Last', NULL, NULL, "
     "NULL)\nSET ROWCOUNT 0\nDELETE FROM Customers WHERE CompanyName = 'Last'",
     "(2 rows affected)\n(2 rows affected)\n"},
    {"a count that is not a whole number is refused", "SET ROWCOUNT 1.5",
     "ERROR 102 42000: Incorrect syntax near '1.5'.\n"},
};

// Compared as std::string, so a failure shows both outputs in full.
TEST_F(ShopScript, SetRowcountLimitsTheSession)
{
    ASSERT_EQ(migration_.exitCode, 0) << migration_.output.toStdString();
    for (const RowCountCase& c : rowCountCases) {
        EXPECT_EQ(output(c.batches).toStdString(), c.expected) << c.what;
    }
}

// Two more connections to the same database. The limit set on one must not reach the other, even
// though both read the same five orders.
TEST_F(ShopScript, SetRowcountBelongsToItsConnection)
{
    ASSERT_EQ(migration_.exitCode, 0) << migration_.output.toStdString();
    ado::ConnectionPtr limited = target_->openAnother();
    ado::ConnectionPtr other = target_->openAnother();
    limited->Execute(QStringLiteral("SET ROWCOUNT 1"));
    // Counts rows by walking the recordset to EOF_. The result is the number of rows the
    // connection delivered, which COUNT(*) could not show because it returns a single row either
    // way.
    auto rows = [](ado::Connection& c) {
        const auto rs = c.Execute(QStringLiteral("SELECT OrderID FROM Orders"));
        int n = 0;
        for (; !rs->EOF_(); rs->MoveNext())
            ++n;
        return n;
    };
    // Limited to 1 of the 5 orders, while the other connection sees all 5.
    EXPECT_EQ(rows(*limited), 1);
    EXPECT_EQ(rows(*other), 5);
}

} // namespace
