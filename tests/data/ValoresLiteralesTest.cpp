// Connection values are taken as typed: a ";", "=", brace, quote or blank in
// a server, database, user or password never adds a setting of its own.

#include "BaseDePrueba.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/ServerDatabase.h"

#include "data/CadenasConexion.h"

#include "platform/ado/ConnectionString.h"
#include "platform/odbc/Dialect.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const char* const kValoresHostiles[] = {
    "zpw;Create=yes", "postgres;UId=cid;Pwd=x", "a}b", "{entre}",           "'comilla",
    "\"doble",        " blanco al frente",      "x=y", "O'Brien \"}; Pwd=", "simple",
};

TEST(ValoresLiterales, CadaValorSeLeeTalComoSeEscribio)
{
    for (const char* crudo : kValoresHostiles) {
        const QString valor = QString::fromUtf8(crudo);
        const ado::ConnectionString sql(data::CadenaSqlServer(valor, valor, valor, valor, QStringLiteral("Extra=1;")));
        EXPECT_EQ(sql.server(), valor) << crudo;
        EXPECT_EQ(sql.database(), valor) << crudo;
        EXPECT_EQ(sql.user(), valor) << crudo;
        EXPECT_EQ(sql.value({"pwd"}), valor) << crudo;
        EXPECT_FALSE(sql.createRequested()) << crudo;
        EXPECT_EQ(sql.value({"extra"}), QStringLiteral("1")) << crudo;

        const ado::ConnectionString local(data::CadenaLocal(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), valor,
                                                            QStringLiteral("User Id"), valor,
                                                            QStringLiteral("Password"), valor, QString()));
        EXPECT_EQ(local.server(), valor) << crudo;
        EXPECT_EQ(local.user(), valor) << crudo;
        EXPECT_EQ(local.value({"password"}), valor) << crudo;
        EXPECT_FALSE(local.createRequested()) << crudo;
    }
    // Plain values are written as they always were.
    EXPECT_EQ(data::CadenaSqlServer(QStringLiteral("srv"), QStringLiteral("base"), QStringLiteral("ana"),
                                    QStringLiteral("pw"), QString()),
              QStringLiteral("PROVIDER=SQLOLEDB;Server=srv;Database =base;UId=ana;Pwd=pw;"));
}

// The login path itself: a password that would ask for a new file opens
// nothing and makes no file.
TEST(ValoresLiterales, UnaClaveNoCreaLaBaseDelArchivo)
{
    SKIP_ON_SERVER("the embedded engine makes its file on request");
    testsupport::TempFolder carpeta;
    const QString archivo = carpeta.file(QStringLiteral("nueva.db"));
    DB_Dll db;
    db.gServidor = QStringLiteral("sqlite");
    db.gDBName = archivo;
    db.gUsuario = QStringLiteral("admin");
    db.gUserPassWord = QStringLiteral("zpw;Create=yes");
    ui::DialogScript script;
    script.answer(ui::vbNo);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false);
    EXPECT_FALSE(QFileInfo::exists(archivo));
    EXPECT_FALSE(db.gOpenFlag);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
}

// A file whose path holds ";", "=" and braces opens by its path.
TEST(ValoresLiterales, UnArchivoConSignosEnLaRutaAbre)
{
    SKIP_ON_SERVER("opens the embedded file by its path");
    testsupport::TempFolder carpeta;
    const QString archivo = carpeta.file(QStringLiteral("a;b=c}{d.db"));
    auto cnn = ado::Connection::create();
    cnn->Open(data::CadenaSqlServer(QStringLiteral("sqlite"), archivo, QStringLiteral("admin"), QString(),
                                    QStringLiteral("Create=yes;")));
    EXPECT_EQ(cnn->State(), ado::adStateOpen);
    EXPECT_EQ(cnn->DefaultDatabase(), archivo);
    EXPECT_TRUE(QFileInfo::exists(archivo));
}

TEST(ValoresLiterales, EnElServidorUnaBaseNoCambiaElUsuario)
{
    const auto servidor = testsupport::testServer();
    if (!servidor)
        GTEST_SKIP() << testsupport::kNoTestServer;
    // A database name that names another login reaches no database.
    DB_Dll db;
    db.gServidor = servidor->server;
    db.gDBName = QStringLiteral("postgres;UId=zelto_otro;Pwd=x");
    db.gUsuario = servidor->user;
    ui::DialogScript script;
    script.answer(ui::vbNo);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false);
    EXPECT_FALSE(db.gOpenFlag);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].prompt.contains(QStringLiteral("postgres;UId=zelto_otro;Pwd=x")))
        << script.shown()[0].prompt.toStdString();
}

// A database whose name holds ";", "}", "=" and quotes is made and opened
// again by its name, through the program's connection string.
TEST(ValoresLiterales, EnElServidorUnaBaseConSignosAbre)
{
    const auto servidor = testsupport::testServer();
    if (!servidor)
        GTEST_SKIP() << testsupport::kNoTestServer;
    const QString nombre = QStringLiteral("zt;b}c=d'e\"%1").arg(QCoreApplication::applicationPid());
    const QString cadena = data::CadenaSqlServer(servidor->server, nombre, servidor->user, QString(), QString());
    {
        auto cnn = ado::Connection::create();
        cnn->Open(cadena + QStringLiteral("Create=yes;"));
        cnn->Execute(QStringLiteral("CREATE TABLE marca (a int)"));
        cnn->Execute(QStringLiteral("INSERT INTO marca (a) VALUES (7)"));
    }
    auto otra = ado::Connection::create();
    otra->Open(cadena);
    auto rs = otra->Execute(QStringLiteral("SELECT a FROM marca"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ((*rs)[0].Value().intValue(), 7);
    rs->Close();
    otra->Close();
    testsupport::ServerDatabase::drop(*servidor, ado::odbc::quotedName(nombre, ado::odbc::Dialect::PostgreSql));
}

} // namespace
