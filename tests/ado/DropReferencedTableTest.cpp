// A table another table's foreign key names is not dropped: 3726 with SQL
// Server's text, and the table stays with its rows.
#include "platform/ado/Recordset.h"
#include "platform/variant/VbError.h"
#include "support/TestServer.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const char* const kParentAndChild
    = "CREATE TABLE M_PADRE (ID int NOT NULL PRIMARY KEY)\nGO\n"
      "CREATE TABLE M_HIJO (ID int NOT NULL PRIMARY KEY, PADRE int NULL REFERENCES M_PADRE (ID))\nGO\n";

TEST(DropReferencedTable, IsRefusedWith3726AndTheTableStays)
{
    testsupport::TestDatabase db{QString::fromUtf8(kParentAndChild)};
    ado::Connection& c = *db.connection();
    for (const char* rows : {"", "INSERT INTO M_PADRE VALUES (1)\nINSERT INTO M_HIJO VALUES (1, 1)"}) {
        if (*rows)
            c.Execute(QString::fromUtf8(rows));
        long native = 0;
        QString text;
        try {
            c.Execute(QStringLiteral("DROP TABLE M_PADRE"));
        } catch (const vb::VbError&) {
            native = c.errors().Item(0).NativeError;
            text = c.errors().Item(0).Description;
        }
        EXPECT_EQ(native, 3726) << rows;
        EXPECT_EQ(text.toStdString(),
                  "Could not drop object 'dbo.M_PADRE' because it is referenced by a FOREIGN KEY constraint.");
        const auto rs = c.Execute(QStringLiteral("SELECT COUNT(*) FROM M_PADRE"));
        EXPECT_EQ(rs->fields()[0].Value().intValue(), *rows ? 1 : 0);
    }
    // Once the key goes, the table goes.
    c.Execute(QStringLiteral("DROP TABLE M_HIJO"));
    c.Execute(QStringLiteral("DROP TABLE M_PADRE"));
}

TEST(DropReferencedTable, AKeyOnTheTableItselfDoesNotKeepIt)
{
    testsupport::TestDatabase db{QStringLiteral(
        "CREATE TABLE M_ARBOL (ID int NOT NULL PRIMARY KEY, PADRE int NULL REFERENCES M_ARBOL (ID))\nGO\n"
        "INSERT INTO M_ARBOL VALUES (1, NULL)\nINSERT INTO M_ARBOL VALUES (2, 1)\n")};
    ado::Connection& c = *db.connection();
    c.Execute(QStringLiteral("DROP TABLE M_ARBOL"));
    const auto rs = c.Execute(QStringLiteral("SELECT CASE WHEN OBJECT_ID('M_ARBOL') IS NULL THEN 1 ELSE 0 END"));
    EXPECT_EQ(rs->fields()[0].Value().intValue(), 1);
}

} // namespace
