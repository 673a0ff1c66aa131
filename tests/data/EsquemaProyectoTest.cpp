// The data-access class on a database made from the project's schema.

#include "support/QtPrinters.h"

#include "data/DB_Dll.h"
#include "data/ListaCampos.h"

#include "platform/ui/DialogScript.h"
#include "platform/variant/Conversions.h"
#include "support/db/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Opens the data-access class as the given user on the test database's server and database name.
// On a server, the login for that user is created first.
std::unique_ptr<DB_Dll> Abrir(const testsupport::TestDatabase& base, const QString& usuario)
{
    if (testsupport::onServer()) // the program's user logs in to the server
        testsupport::ServerDatabase::ensureLogin(*testsupport::testServer(), usuario);
    auto db = std::make_unique<DB_Dll>();
    db->gServidor = base.server();
    db->gDBName = base.databaseName();
    db->gUsuario = usuario;
    db->OpenServerADODB(false, ado::adUseClient, QString(), true);
    return db;
}

TEST(EsquemaProyecto, AdministradorYSinonimos)
{
    testsupport::TestDatabase base;
    // jefa is an administrator and ana is not. The account 1.1 is the row read back through the
    // synonym.
    base.connection()->Execute(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, Administrador) VALUES ('jefa', 1)\r\n"
                                              "INSERT INTO TA_USUARIOS (NOMBRE, Administrador) VALUES ('ana', 0)\r\n"
                                              "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.1', 'Caja')"));
    // No answers are scripted; the checks below expect no dialog at all.
    ui::DialogScript script;
    EXPECT_TRUE(Abrir(base, QStringLiteral("jefa"))->gEsAdmin);
    auto db = Abrir(base, QStringLiteral("ana"));
    ASSERT_FALSE(db->gEsAdmin);

    // An ordinary user reads the accounts through their synonym.
    QString sql = QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS WHERE Titulo = 0");
    ado::RecordsetPtr rs;
    // AbrirRecordset rewrites the SQL in place. For a non-administrator, MA_CUENTAS becomes
    // SS_MA_CUENTAS, as the next check shows.
    db->AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, QStringLiteral("SELECT Codigo, Descripcion FROM SS_MA_CUENTAS WHERE Titulo = 0"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr((*rs)["Descripcion"].Value()), QStringLiteral("Caja"));
    // Reads Descripcion of the MA_CUENTAS row whose Codigo is 1.1, through the same connection.
    EXPECT_EQ(vb::CStr(db->DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.1"),
                                      QStringLiteral("Descripcion"), QStringLiteral("Codigo"), 8, QString(), true)),
              QStringLiteral("Caja"));
    EXPECT_TRUE(script.shown().empty());
}

TEST(EsquemaProyecto, RegistroDeAcciones)
{
    testsupport::TestDatabase base;
    auto db = Abrir(base, QStringLiteral("ana"));
    ui::DialogScript script;
    // These arguments store an action of type M. The Usuario column holds ana, the user the
    // connection was opened with.
    RegistrarAccion(QStringLiteral("NP"), QStringLiteral("0001-00000012"), QStringLiteral("0"), false, true, false,
                    QStringLiteral("ANA|PC1"), *db);
    EXPECT_TRUE(script.shown().empty());
    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->Open(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES"), base.connection());
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr((*rs)["Tipo_accion"].Value()), QStringLiteral("M"));
    EXPECT_EQ(vb::CStr((*rs)["Usuario"].Value()), QStringLiteral("ana"));
    // The dd/mm/yy hh:mm text is stored as the present date (a midnight between counts).
    EXPECT_LE(std::abs(vb::CDate((*rs)["FECHAHORA"].Value()).date().daysTo(QDate::currentDate())), 1);
}

} // namespace
