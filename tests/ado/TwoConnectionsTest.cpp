#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

#include <chrono>
#include <future>
#include <thread>

using namespace adotest;

namespace {

// Two copies of the program on one file: this test's connection and
// another one, as another workstation.
class TwoConnections : public ::testing::Test {
protected:
    TwoConnections() : db(QString::fromLatin1(contactsSchema())), c(db.connection()), other(db.openAnother()) { }
    void SetUp() override
    {
        QString batch;
        for (int i = 1; i <= rows; ++i)
            batch += QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (%1, 'N%1')\r\n").arg(i);
        c->Execute(batch);
    }
    long count(const ado::ConnectionPtr& on, const QString& where = {})
    {
        return on->Execute(QStringLiteral("SELECT count(*) FROM contactos ") + where)->fields()[0].Value().intValue();
    }
    // Walks the rest of a recordset: the ids of the first rows follow from
    // `next` without a gap; rows written since may follow them. Returns the
    // id after the last of the first rows.
    static int walkFrom(ado::Recordset& rs, int next)
    {
        for (; !rs.EOF_(); rs.MoveNext()) {
            const int id = rs.fields()["id"].Value().intValue();
            if (next <= rows)
                EXPECT_EQ(id, next++);
            else
                EXPECT_GT(id, rows);
        }
        return next;
    }
    static ado::RecordsetPtr open(const ado::ConnectionPtr& on, const QString& sql, int lockType = ado::adLockReadOnly)
    {
        auto rs = ado::Recordset::create();
        rs->Open(sql, on, ado::adOpenForwardOnly, lockType);
        return rs;
    }

    static constexpr int rows = 300; // more than a query reads whole when it runs
    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
    ado::ConnectionPtr other;
};

} // namespace

// What this connection read, in any of the ways the program reads, must not
// make its next write fail once another connection has committed.
TEST_F(TwoConnections, AReadNeverMakesTheNextWriteOfItsConnectionFail)
{
    struct Reader {
        const char* what;
        std::function<ado::RecordsetPtr(ado::ConnectionPtr&)> read;
        int next; // the id the open recordset gives next (0: none left open)
        int end;  // the id after the last of its rows
    };
    const std::vector<Reader> readers{
        {"a transaction begun in a batch that reads",
         [](ado::ConnectionPtr& on) {
             on->Execute(QStringLiteral("BEGIN TRAN\r\nSELECT count(*) FROM contactos"));
             return ado::RecordsetPtr();
         },
         0, 0},
        {"a forward-only recordset left in its rows",
         [](ado::ConnectionPtr& on) {
             auto rs = open(on, QStringLiteral("SELECT id FROM contactos ORDER BY id"));
             rs->MoveNext();
             return rs;
         },
         2, rows + 1},
        {"a one-row look-up left open on its row",
         [](ado::ConnectionPtr& on) { return open(on, QStringLiteral("SELECT TOP 1 id FROM contactos ORDER BY id")); },
         1, 2},
        {"the last result of a batch, not read",
         [](ado::ConnectionPtr& on) {
             return on->Execute(QStringLiteral("UPDATE contactos SET codigo = 'A' WHERE id = 1\r\n"
                                               "SELECT id FROM contactos WHERE id > 100 ORDER BY id"));
         },
         101, rows + 1},
    };
    int added = 1000;
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.what);
        const long before = count(c);
        ado::RecordsetPtr rs = r.read(c);
        other->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (%1, 'otra')").arg(++added));
        EXPECT_EQ(errorOf([&] {
                      c->Execute(QStringLiteral("INSERT INTO contactos (id, nombre) VALUES (%1, 'esta')").arg(++added));
                  }),
                  0);
        c->Execute(QStringLiteral("UPDATE contactos SET codigo = 'B' WHERE id = %1").arg(added));
        if (rs)
            EXPECT_EQ(walkFrom(*rs, r.next), r.end);
        else
            c->Execute(QStringLiteral("COMMIT TRAN"));
        EXPECT_EQ(count(other), before + 2);
        EXPECT_EQ(count(other, QStringLiteral("WHERE codigo = 'B'")), 1) << "the second write went through too";
        other->Execute(QStringLiteral("UPDATE contactos SET codigo = NULL"));
    }
}

TEST_F(TwoConnections, AnUpdatableRecordsetWritesItsRowWhileAnotherRecordsetIsOpen)
{
    auto walk = open(c, QStringLiteral("SELECT id FROM contactos ORDER BY id"));
    walk->MoveNext();
    auto row = open(c, QStringLiteral("SELECT * FROM contactos WHERE id = 7"), ado::adLockOptimistic);
    other->Execute(QStringLiteral("UPDATE contactos SET codigo = 'OTRA' WHERE id = 8"));
    row->fields()["nombre"] = vb::Variant(QStringLiteral("Siete"));
    EXPECT_EQ(errorOf([&] { row->Update(); }), 0);
    EXPECT_EQ(count(other, QStringLiteral("WHERE id = 7 AND nombre = 'Siete'")), 1);
    EXPECT_EQ(walkFrom(*walk, 2), rows + 1);
}

// A transaction begun by BEGIN TRAN leaves the file to others until it
// writes; from then on it holds the write lock until it ends, and a
// rollback takes back what it wrote.
TEST_F(TwoConnections, ATransactionTakesTheWriteLockAtItsFirstWrite)
{
    SKIP_ON_SERVER(
        "the file is locked whole; a server locks only the rows written, so a write to another row never waits");
    other->setCommandTimeout(1);
    c->Execute(QStringLiteral("BEGIN TRAN\r\nSELECT count(*) FROM contactos"));
    EXPECT_EQ(errorOf([&] { other->Execute(QStringLiteral("DELETE FROM contactos WHERE id = 1")); }), 0);
    c->Execute(QStringLiteral("DELETE FROM contactos WHERE id = 2"));
    EXPECT_EQ(errorOf([&] { other->Execute(QStringLiteral("DELETE FROM contactos WHERE id = 3")); }), hrTimeout);
    EXPECT_EQ(other->errors()[0].Description, QStringLiteral("Query timeout expired"));
    c->Execute(QStringLiteral("ROLLBACK TRAN"));
    EXPECT_EQ(count(other), rows - 1);
    EXPECT_EQ(count(other, QStringLiteral("WHERE id = 2")), 1);
    // Nothing written: the transaction ends without ever holding the lock.
    c->Execute(QStringLiteral("BEGIN TRAN\r\nSELECT 1\r\nCOMMIT TRAN"));
    EXPECT_EQ(errorOf([&] { other->Execute(QStringLiteral("DELETE FROM contactos WHERE id = 3")); }), 0);
}

// A write waits for the lock another connection holds, also while a
// recordset of its own connection stands in its rows, and goes through once
// the other lets go.
TEST_F(TwoConnections, AWriteWaitsForTheLockOfAnotherConnection)
{
    c->setCommandTimeout(30);
    for (const bool withOpenRecordset : {false, true}) {
        SCOPED_TRACE(withOpenRecordset ? "with a recordset open" : "alone");
        ado::RecordsetPtr walk;
        if (withOpenRecordset) {
            walk = open(c, QStringLiteral("SELECT id FROM contactos ORDER BY id"));
            walk->MoveNext();
        }
        std::promise<void> locked;
        std::thread holder([&] {
            other->BeginTrans();
            other->Execute(QStringLiteral("UPDATE contactos SET codigo = 'X' WHERE id = 1"));
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->CommitTrans();
        });
        locked.get_future().wait();
        const long number
            = errorOf([&] { c->Execute(QStringLiteral("UPDATE contactos SET codigo = 'Y' WHERE id = 2")); });
        holder.join();
        EXPECT_EQ(number, 0);
        EXPECT_EQ(count(c, QStringLiteral("WHERE codigo IN ('X', 'Y')")), 2);
        if (walk) {
            EXPECT_EQ(walkFrom(*walk, 2), rows + 1);
        }
        c->Execute(QStringLiteral("UPDATE contactos SET codigo = NULL"));
    }
}
