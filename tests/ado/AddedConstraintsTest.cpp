// FOREIGN KEY, CHECK and DEFAULT added to a table that already has rows, as
// scripts written by SQL Server's tools add them after the data: enforced
// from then on, the rows already there checked unless WITH NOCHECK.
#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

const char* const kSchema
    = "CREATE TABLE M_PADRE (ID int NOT NULL PRIMARY KEY)\nGO\n"
      "CREATE TABLE M_HIJO (ID int NOT NULL PRIMARY KEY, PADRE int NULL, CANT int NULL, ESTADO varchar(10) NULL)\nGO\n"
      "INSERT INTO M_PADRE VALUES (1)\nINSERT INTO M_HIJO VALUES (1, 1, 5, NULL)\nGO\n";

class AddedConstraints : public ::testing::Test {
protected:
    AddedConstraints() : db(QString::fromUtf8(kSchema)), c(db.connection()) { }
    // SQL Server's number of the error a statement fails with, 0 when it runs.
    long nativeOf(const QString& sql, const ado::ConnectionPtr& on = nullptr)
    {
        const ado::ConnectionPtr& to = on ? on : c;
        try {
            to->Execute(sql);
        } catch (const vb::VbError&) {
            text = to->errors().Item(0).Description;
            return to->errors().Item(0).NativeError;
        }
        return 0;
    }
    QString value(const QString& sql) { return vb::CStr(c->Execute(sql)->fields()[0].Value()); }
    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
    QString text;
};

TEST_F(AddedConstraints, AForeignKeyIsEnforcedOnEveryConnection)
{
    ASSERT_EQ(nativeOf(QStringLiteral("ALTER TABLE [dbo].[M_HIJO] WITH CHECK ADD CONSTRAINT [FK_HIJO_PADRE] "
                                      "FOREIGN KEY([PADRE]) REFERENCES [dbo].[M_PADRE] ([ID])")),
              0)
        << text.toStdString();
    ASSERT_EQ(nativeOf(QStringLiteral("ALTER TABLE [dbo].[M_HIJO] CHECK CONSTRAINT [FK_HIJO_PADRE]")), 0);
    const ado::ConnectionPtr other = db.openAnother();
    for (const ado::ConnectionPtr& on : {c, other}) {
        EXPECT_EQ(nativeOf(QStringLiteral("INSERT INTO M_HIJO (ID, PADRE) VALUES (2, 9)"), on), 547);
        EXPECT_EQ(nativeOf(QStringLiteral("UPDATE M_HIJO SET PADRE = 9 WHERE ID = 1"), on), 547);
        EXPECT_EQ(nativeOf(QStringLiteral("DELETE FROM M_PADRE WHERE ID = 1"), on), 547);
    }
    EXPECT_EQ(nativeOf(QStringLiteral("INSERT INTO M_HIJO (ID, PADRE) VALUES (3, NULL)")), 0);
    EXPECT_EQ(nativeOf(QStringLiteral("DROP TABLE M_PADRE")), 3726);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM M_HIJO")).toStdString(), "2");
}

TEST_F(AddedConstraints, RowsThatConflictStopTheConstraintUnlessNoCheck)
{
    c->Execute(QStringLiteral("INSERT INTO M_HIJO (ID, PADRE, CANT) VALUES (2, 7, -1)"));
    const struct {
        const char* constraint;
        const char* kind;
    } added[] = {{"FOREIGN KEY (PADRE) REFERENCES M_PADRE (ID)", "FOREIGN KEY"}, {"CHECK (CANT > 0)", "CHECK"}};
    for (const auto& a : added) {
        const QString add
            = QStringLiteral("ALTER TABLE M_HIJO %1 ADD CONSTRAINT K_HIJO ") + QString::fromUtf8(a.constraint);
        EXPECT_EQ(nativeOf(add.arg(QStringLiteral("WITH CHECK"))), 547) << a.kind;
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("The ALTER TABLE statement conflicted with the %1 constraint \"K_HIJO\".")
                                .arg(QString::fromUtf8(a.kind))))
            << text.toStdString();
        // Not added: another such row goes in.
        EXPECT_EQ(nativeOf(QStringLiteral("INSERT INTO M_HIJO (ID, PADRE, CANT) VALUES (3, 8, -2)")), 0) << a.kind;
        c->Execute(QStringLiteral("DELETE FROM M_HIJO WHERE ID = 3"));
        // WITH NOCHECK leaves the rows there as they are, and checks the next ones.
        EXPECT_EQ(nativeOf(add.arg(QStringLiteral("WITH NOCHECK"))), 0) << text.toStdString();
        EXPECT_EQ(nativeOf(QStringLiteral("INSERT INTO M_HIJO (ID, PADRE, CANT) VALUES (3, 8, -2)")), 547) << a.kind;
        c->Execute(QStringLiteral("ALTER TABLE M_HIJO DROP CONSTRAINT K_HIJO"));
    }
}

TEST_F(AddedConstraints, ACheckRefusesFalseAndTakesUnknown)
{
    ASSERT_EQ(nativeOf(QStringLiteral("ALTER TABLE M_HIJO ADD CONSTRAINT CK_CANT CHECK (CANT > 0 AND CANT < 100)")), 0)
        << text.toStdString();
    EXPECT_EQ(nativeOf(QStringLiteral("UPDATE M_HIJO SET CANT = 0")), 547);
    EXPECT_TRUE(text.contains(QStringLiteral("CK_CANT"))) << text.toStdString();
    EXPECT_EQ(nativeOf(QStringLiteral("INSERT INTO M_HIJO (ID, CANT) VALUES (2, 100)")), 547);
    EXPECT_EQ(nativeOf(QStringLiteral("INSERT INTO M_HIJO (ID, CANT) VALUES (2, NULL)")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(CANT) FROM M_HIJO")).toStdString(), "5");
}

TEST_F(AddedConstraints, ADefaultFillsNewRowsOnlyEvenInAColumnAddedLater)
{
    c->Execute(QStringLiteral("ALTER TABLE M_HIJO ADD NOTA varchar(5) NULL"));
    ASSERT_EQ(nativeOf(QStringLiteral("ALTER TABLE [dbo].[M_HIJO] ADD CONSTRAINT [DF_ESTADO] DEFAULT ('nuevo') FOR "
                                      "[ESTADO]")),
              0)
        << text.toStdString();
    ASSERT_EQ(nativeOf(QStringLiteral("ALTER TABLE M_HIJO ADD DEFAULT ('n') FOR NOTA")), 0) << text.toStdString();
    c->Execute(QStringLiteral("INSERT INTO M_HIJO (ID) VALUES (2)"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM M_HIJO WHERE ID = 1 AND ESTADO IS NULL AND NOTA IS NULL"))
                  .toStdString(),
              "1");
    EXPECT_EQ(value(QStringLiteral("SELECT ESTADO + '/' + NOTA FROM M_HIJO WHERE ID = 2")).toStdString(), "nuevo/n");
    // A second default for the same column.
    EXPECT_EQ(nativeOf(QStringLiteral("ALTER TABLE M_HIJO ADD CONSTRAINT DF_OTRO DEFAULT ('x') FOR ESTADO")), 1781);
}

} // namespace
