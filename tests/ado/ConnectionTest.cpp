#include "AdoTestUtil.h"

#include "platform/ado/ConnectionString.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/TestDatabase.h"

#include <QFile>

using namespace adotest;

TEST(ConnectionString, KeysAreBlindToCaseAndBlanks)
{
    const ado::ConnectionString cs(
        QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLite;Database =/tmp/x.db;UId=ana;Pwd= s;e;"));
    EXPECT_EQ(cs.provider(), QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(cs.server(), QStringLiteral("SQLite"));
    EXPECT_EQ(cs.database(), QStringLiteral("/tmp/x.db"));
    EXPECT_EQ(cs.user(), QStringLiteral("ana"));
    EXPECT_EQ(cs.value({"pwd"}), QStringLiteral("s"));

    const ado::ConnectionString quoted(QStringLiteral("  data source = \"a;b\" ; Initial Catalog=base;"));
    EXPECT_EQ(quoted.server(), QStringLiteral("a;b"));
    EXPECT_EQ(quoted.database(), QStringLiteral("base"));
    EXPECT_FALSE(quoted.createRequested());
}

TEST(Connection, OpensTheFileOfAnSqliteServerInAnyCase)
{
    SKIP_ON_SERVER("opens the embedded file by its path");
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (a int)"));
    auto c = ado::Connection::create();
    c->Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SqLiTe;Database =") + db.path() + QStringLiteral(";UId=sa;Pwd=;"));
    EXPECT_EQ(c->State(), ado::adStateOpen);
    EXPECT_EQ(c->DefaultDatabase(), db.path());
    // WAL journal and synchronous FULL on every connection.
    EXPECT_EQ(rawValue(c, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(rawValue(c, "PRAGMA synchronous"), "2");
    EXPECT_EQ(rawValue(c, "PRAGMA foreign_keys"), "1");
    c->Close();
    EXPECT_EQ(c->State(), ado::adStateClosed);
}

TEST(Connection, OpenFailuresAreProviderErrors)
{
    SKIP_ON_SERVER("missing and corrupt database files; ServerConnection checks the server's open failures");
    testsupport::TempFolder folder;
    const QString missing = folder.file(QStringLiteral("missing.db"));
    const QString corrupt = folder.write(QStringLiteral("corrupt.db"), QByteArray(4096, 'x'));
    struct Case {
        QString cs;
        long native;
    };
    const Case cases[] = {
        {QString(), 17},
        {QStringLiteral("Server=sqlite;Database=") + missing, 4060},
        {QStringLiteral("Server=sqlite;Database="), 4060},
        {QStringLiteral("Server=sqlite;Database=") + corrupt, 0},
    };
    for (const Case& k : cases) {
        auto c = ado::Connection::create();
        EXPECT_EQ(errorOf([&] { c->Open(k.cs); }), hrUnspecified) << k.cs.toStdString();
        ASSERT_EQ(c->errors().Count(), 1);
        EXPECT_EQ(c->errors()[0].NativeError, k.native) << k.cs.toStdString();
        EXPECT_EQ(c->State(), ado::adStateClosed);
    }
    EXPECT_FALSE(QFile::exists(missing)); // not created unless asked
    auto c = ado::Connection::create();
    c->Open(QStringLiteral("Server=sqlite;Database=") + missing + QStringLiteral(";Create=yes"));
    EXPECT_TRUE(QFile::exists(missing));

    // Any other server is SQL Server through FreeTDS: its driver's records come as they are.
    auto remote = ado::Connection::create();
    EXPECT_EQ(errorOf([&] { remote->Open(QStringLiteral("Server=db01.invalid;Database=x")); }), hrUnspecified);
    ASSERT_GE(remote->errors().Count(), 1);
    EXPECT_TRUE(remote->errors()[0].SQLState.startsWith(QLatin1String("08")))
        << remote->errors()[0].SQLState.toStdString();
    EXPECT_FALSE(remote->errors()[0].Description.isEmpty());
    EXPECT_EQ(remote->State(), ado::adStateClosed);
}

TEST(Connection, ClosedOrNeverOpenedRaises3704)
{
    auto never = ado::Connection::create();
    EXPECT_EQ(errorOf([&] { never->Execute(QStringLiteral("SELECT 1")); }), ado::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { never->BeginTrans(); }), ado::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { never->OpenSchema(ado::adSchemaTables); }), ado::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { never->Close(); }), ado::err::ObjectClosed);
    auto rs = ado::Recordset::create();
    EXPECT_EQ(errorOf([&] { rs->Open(QStringLiteral("SELECT 1"), never); }), ado::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { rs->EOF_(); }), ado::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { rs->fields(); }), ado::err::ObjectClosed);

    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (a int)"));
    auto open = db.connection()->Execute(QStringLiteral("SELECT a FROM t"));
    db.connection()->Close();
    EXPECT_EQ(open->State(), ado::adStateClosed); // closing the connection closes its recordsets
    EXPECT_EQ(errorOf([&] { db.connection()->Execute(QStringLiteral("SELECT 1")); }), ado::err::ObjectClosed);
}

TEST(Connection, RelativePathsAreReadAgainstTheProgramFolder)
{
    SKIP_ON_SERVER("a database file's relative path");
    testsupport::TempFolder folder;
    qputenv("ZELTO_HOME", folder.path().toUtf8());
    auto c = ado::Connection::create();
    c->Open(QStringLiteral("Server=sqlite;Database=rel.db;Create=yes"));
    qunsetenv("ZELTO_HOME");
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("rel.db"))));
}

TEST(Connection, TransactionsCommitAndRollBack)
{
    testsupport::TestDatabase db(QStringLiteral("CREATE TABLE t (a int)"));
    auto& c = db.connection();
    EXPECT_EQ(c->BeginTrans(), 1);
    c->Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    EXPECT_EQ(c->BeginTrans(), 2);
    c->Execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    c->RollbackTrans(); // the inner level only
    c->CommitTrans();
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT count(*) FROM t"))->fields()[0].Value(), vb::Variant(1));

    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO t VALUES (3)"));
    c->RollbackTrans();
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT count(*) FROM t"))->fields()[0].Value(), vb::Variant(1));

    EXPECT_NE(errorOf([&] { c->CommitTrans(); }), 0);
    EXPECT_EQ(c->errors()[0].NativeError, 3902);
    EXPECT_NE(errorOf([&] { c->RollbackTrans(); }), 0);
    EXPECT_EQ(c->errors()[0].NativeError, 3903);
}
