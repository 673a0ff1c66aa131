// A result longer than the blocks the engines read at a time, kept open
// while the connection goes on: its count comes before its rows are read,
// other statements and a committed transaction of the same connection run
// meanwhile, and going back to the first row reads the same rows again.
#include "AdoTestUtil.h"

#include "support/db/TestDatabase.h"

using namespace adotest;

namespace {

constexpr int kRows = 3000;

class LongResultTest : public ::testing::Test {
protected:
    LongResultTest()
        : db(QStringLiteral("CREATE TABLE numeros (n int NOT NULL PRIMARY KEY, texto varchar(20) NULL)\n"
                            "CREATE TABLE marcas (n int NOT NULL)\n")),
          c(db.connection())
    {
        for (int desde = 1; desde <= kRows; desde += 500) {
            QStringList filas;
            for (int n = desde; n < desde + 500; ++n)
                filas << QStringLiteral("(%1, 'fila %1')").arg(n);
            c->Execute(QStringLiteral("INSERT INTO numeros (n, texto) VALUES ") + filas.join(QLatin1Char(',')));
        }
    }

    testsupport::TestDatabase db;
    ado::ConnectionPtr c;
};

} // namespace

TEST_F(LongResultTest, StaysWholeWhileTheConnectionGoesOn)
{
    auto rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT n, texto FROM numeros ORDER BY n"), c, ado::adOpenStatic, ado::adLockReadOnly);
    EXPECT_EQ(rs->RecordCount(), kRows);

    int esperado = 1;
    for (; esperado <= kRows / 2; ++esperado, rs->MoveNext()) {
        ASSERT_FALSE(rs->EOF_());
        ASSERT_EQ((*rs)[0].Value().intValue(), esperado);
        if (esperado == 10) { // other statements, and a transaction that ends
            c->BeginTrans();
            c->Execute(QStringLiteral("INSERT INTO marcas (n) VALUES (10)"));
            c->CommitTrans();
            c->Execute(QStringLiteral("UPDATE marcas SET n = 11"));
        }
    }
    for (; !rs->EOF_(); rs->MoveNext(), ++esperado)
        ASSERT_EQ((*rs)[1].Value().stringValue(), QStringLiteral("fila %1").arg(esperado));
    EXPECT_EQ(esperado, kRows + 1);

    rs->MoveFirst();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ((*rs)[0].Value().intValue(), 1);
    int filas = 0;
    for (; !rs->EOF_(); rs->MoveNext())
        ++filas;
    EXPECT_EQ(filas, kRows);
    EXPECT_EQ(storedRows(c, QStringLiteral("SELECT n FROM marcas")), QStringLiteral("11"));
}
