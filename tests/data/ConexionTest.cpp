/*
 * Tests the connection strings built for each provider, the login dialog's layout, tab order and
 * keys, and the ways DB_Dll::OpenServerADODB reaches or fails to reach a connection. A
 * DialogScript answers the login window and the message boxes in order and keeps what was shown,
 * so each test states the exact sequence: accept or cancel, the error box with its retry question,
 * and the dialog shown again after Yes. Tests that need a working database use an embedded file,
 * or a fresh database of the test server on the server run, so the same assertions hold in both
 * runs.
 */
#include "BaseDePrueba.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/ScopedEnvironment.h"
#include "support/TestServer.h"

#include "data/CadenasConexion.h"
#include "data/frmAcceso.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(Conexion, CadenasComoLasLeenLosProveedores)
{
    // The spaces in "Database =" and "Data Source =" are part of the strings as built; the
    // extended text goes after Pwd unchanged.
    EXPECT_EQ(data::CadenaSqlServer(QStringLiteral("srv"), QStringLiteral("base"), QStringLiteral("ana"),
                                    QStringLiteral("pw"), QStringLiteral("App=Z;")),
              QStringLiteral("PROVIDER=SQLOLEDB;Server=srv;Database =base;UId=ana;Pwd=pw;App=Z;"));
    EXPECT_EQ(data::CadenaOracle(QStringLiteral("orcl"), QStringLiteral("ana"), QStringLiteral("pw")),
              QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=orcl;User Id=ana;Password=pw;"));
    // An empty last argument adds nothing after the password.
    EXPECT_EQ(data::CadenaLocal(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), QStringLiteral("c.mdb"),
                                QStringLiteral("User ID"), QStringLiteral("ana"), QStringLiteral("Password"),
                                QStringLiteral("pw"), QString()),
              QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =c.mdb;User ID=ana;Password=pw;"));
    DB_Dll db;
    EXPECT_EQ(db.pJETOLEDB40(), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    EXPECT_EQ(db.pJETOLEDB35(), QStringLiteral("Microsoft.Jet.OLEDB.3.51"));
    EXPECT_EQ(db.pSQLOLEDB(), QStringLiteral("SQLOLEDB"));
}

// The control that Tab reaches next.
ui::Control* SiguienteTab(ui::Control* c)
{
    // Starts from the widget that takes the control's keys and walks the circular focus chain; the
    // 100-step cap returns nullptr when no other tab-reachable control turns up.
    QWidget* w = &c->keyTarget();
    for (int i = 0; i < 100; ++i) {
        w = w->nextInFocusChain();
        ui::Control* otro = ui::Control::of(w);
        // Widgets that belong to no control, or to c itself, are passed over.
        if ((w->focusPolicy() & Qt::TabFocus) && otro && otro != c)
            return otro;
    }
    return nullptr;
}

TEST(Conexion, ElDialogoDeAcceso)
{
    frmAcceso form;
    form.Load();
    // The caption, password mask, button captions and the first two platform entries as Load
    // leaves them.
    EXPECT_EQ(form.Caption(), QStringLiteral("Control de Acceso"));
    EXPECT_EQ(form.TxtUserPassword->PasswordChar(), QStringLiteral("*"));
    EXPECT_EQ(form.lblPassword->Caption(), QStringLiteral("&Contraseña"));
    EXPECT_EQ(form.bcAceptar->Caption(), QStringLiteral("Aceptar"));
    EXPECT_EQ(form.bcCancelar->Caption(), QStringLiteral("Cancelar"));
    EXPECT_EQ(form.CboPlataformaDB->List(0), QStringLiteral("SQL Server"));
    EXPECT_EQ(form.CboPlataformaDB->List(1), QStringLiteral("ORACLE"));
    // Tab order: user, password, database, server, platform.
    EXPECT_EQ(SiguienteTab(form.TxtUserId), form.TxtUserPassword);
    EXPECT_EQ(SiguienteTab(form.TxtUserPassword), form.TxtDbName);
    EXPECT_EQ(SiguienteTab(form.TxtDbName), form.TxtServidor);
    EXPECT_EQ(SiguienteTab(form.TxtServidor), form.CboPlataformaDB);

    // Enter in a box accepts, Esc cancels; both hide the form.
    form.show();
    testsupport::click(*form.TxtServidor);
    testsupport::pressKey(*form.TxtServidor, Qt::Key_Return);
    // Aceptar records how the form was closed: true after Enter, false after Esc.
    EXPECT_TRUE(form.Aceptar);
    EXPECT_FALSE(form.isVisible());
    form.show();
    testsupport::click(*form.TxtUserId);
    testsupport::pressKey(*form.TxtUserId, Qt::Key_Escape);
    EXPECT_FALSE(form.Aceptar);
    EXPECT_FALSE(form.isVisible());
}

// The dialog remembers the last login in the user's configuration folder:
// a test that shows it has a folder of its own.
struct CarpetaPropia {
    CarpetaPropia() : home("ZELTO_HOME", carpeta.path().toUtf8()) { }
    testsupport::TempFolder carpeta;
    testsupport::ScopedEnvironment home;
};

// The login dialog as a person fills it.
ui::DialogScript::WindowWork Completar(QString servidor, QString base, int plataforma, bool aceptar,
                                       QStringList* vistos = nullptr)
{
    // Reads the boxes before writing them, so vistos holds what the dialog proposed: server,
    // database, user, then the text of the selected platform.
    return [=](QWidget& w) {
        auto& form = dynamic_cast<frmAcceso&>(w);
        if (vistos)
            *vistos << form.TxtServidor->Text() << form.TxtDbName->Text() << form.TxtUserId->Text()
                    << form.CboPlataformaDB->List(form.CboPlataformaDB->ListIndex());
        form.TxtServidor->setText(servidor);
        form.TxtDbName->setText(base);
        // Platform indexes as these tests use them: 0 SQL Server, 1 ORACLE, 2 the PostgreSQL entry
        // that writes the server with "pg:".
        form.CboPlataformaDB->setListIndex(plataforma);
        (aceptar ? form.bcAceptar : form.bcCancelar)->Press();
    };
}

// The database the login dialog is pointed at: a fresh one on the test
// server on the server run, a new file otherwise.
struct BaseNueva {
    // A login is made only when a user is named; ruta is the server database's name, or a file in
    // the test's folder.
    explicit BaseNueva(const QString& archivo, const QString& usuario = QString())
    {
        if (testsupport::onServer()) {
            servidor = testsupport::ServerDatabase::create(QString());
            if (!usuario.isEmpty())
                testsupport::ServerDatabase::ensureLogin(servidor->server(), usuario);
        }
        ruta = servidor ? servidor->name() : carpeta.file(archivo);
    }
    QString server() const { return servidor ? servidor->server().server : QStringLiteral("sqlite"); }
    // What the connection values add: the file is made when missing.
    QString extended() const { return servidor ? QString() : QStringLiteral("Create=yes;"); }

    testsupport::TempFolder carpeta;
    std::unique_ptr<testsupport::ServerDatabase> servidor;
    QString ruta;
};

TEST(Conexion, ElDialogoLlenaLasVariablesYAbre)
{
    const CarpetaPropia carpetaPropia;
    const BaseNueva base(QStringLiteral("a.db"), QStringLiteral("ana"));
    DB_Dll db;
    db.gServidor = QStringLiteral("#viejo");
    db.gUsuario = QStringLiteral("ana");
    db.gExtended = base.extended();
    QStringList vistos;
    ui::DialogScript script;
    script.window(Completar(base.server(), base.ruta, 0, true, &vistos));
    // The connection string passed in is not what opens: the dialog's values decide the provider
    // and the server, as gConnString below shows.
    db.OpenServerADODB(true, ado::adUseClient, QStringLiteral("PROVIDER=X;Server=otro;"), false);
    // The dialog starts on SQL Server whatever the server holds.
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("#viejo"), QString(), QStringLiteral("ana"), QStringLiteral("SQL Server")}));
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_TRUE(db.gConnString.startsWith(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =").arg(base.server())));
    // Without the administrator check gEsAdmin is true.
    EXPECT_TRUE(db.gEsAdmin); // no administrator check asked
}

TEST(Conexion, CancelarElDialogoNoAbre)
{
    const CarpetaPropia carpetaPropia;
    DB_Dll db;
    ui::DialogScript script;
    script.window(Completar(QStringLiteral("sqlite"), QStringLiteral("x.db"), 0, false));
    // Cancel leaves the flag false and the connection unopened, with no message after it.
    db.OpenServerADODB(true, ado::adUseClient, QString(), true);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_NE(db.gCnn()->State(), ado::adStateOpen);
}

TEST(Conexion, OracleMarcaElServidorYFallaPorElCaminoDeErrores)
{
    const CarpetaPropia carpetaPropia;
    DB_Dll db;
    db.gServidor = QStringLiteral("srv");
    ui::DialogScript script;
    // Platform 1 is ORACLE; No declines trying again.
    script.window(Completar(QStringLiteral("srv"), QStringLiteral("orcl"), 1, true)).answer(ui::vbNo);
    db.OpenServerADODB(true, ado::adUseClient, QString(), false);
    // Choosing ORACLE marks the server with a leading "#".
    EXPECT_EQ(db.gServidor, QStringLiteral("#srv"));
    EXPECT_EQ(db.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
    // User Id and Password come out empty, as nothing in this test fills them.
    EXPECT_EQ(db.gConnString, QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=orcl;User Id=;Password=;"));
    ASSERT_EQ(script.shown().size(), 2u);
    const ui::ShownDialog& aviso = script.shown()[1];
    EXPECT_EQ(aviso.title, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_EQ(aviso.buttons, ui::vbYesNo | ui::vbCritical);
    // The error box gives SQL state, error number, description and native code on lines split by
    // "\r", then the retry question.
    EXPECT_TRUE(aviso.prompt.startsWith(QLatin1String(" Estado de Sql: ")));
    EXPECT_TRUE(aviso.prompt.contains(QStringLiteral("\rNumero de Error: ")));
    EXPECT_TRUE(aviso.prompt.contains(QStringLiteral("\rDescripcion: ")));
    EXPECT_TRUE(aviso.prompt.contains(QStringLiteral("\rCodigo Nativo: ")));
    EXPECT_TRUE(aviso.prompt.endsWith(QStringLiteral("\r - Desea Intentarlo Nuevamente??? ")));
    // No Oracle client here: the provider itself is reported as missing.
    EXPECT_TRUE(aviso.prompt.contains(QStringLiteral("Descripcion: Provider cannot be found.")));
    EXPECT_TRUE(aviso.prompt.contains(QStringLiteral("'OraOLEDB.Oracle.1'")));
    EXPECT_FALSE(db.gOpenFlag);

    // Oracle again on a server already marked keeps one "#".
    DB_Dll otra;
    // A server that already carries "#" is not marked twice.
    otra.gServidor = QStringLiteral("#srv");
    ui::DialogScript script2;
    script2.window(Completar(QStringLiteral("#srv"), QStringLiteral("orcl"), 1, true)).answer(ui::vbNo);
    otra.OpenServerADODB(true, ado::adUseClient, QString(), false);
    EXPECT_EQ(otra.gServidor, QStringLiteral("#srv"));
}

TEST(Conexion, PostgreSqlEscribeElServidorConPg)
{
    const CarpetaPropia carpetaPropia;
    struct Caso {
        const char* escrito;
        const char* guardado;
    };
    // A bare address gets "pg:"; one that already has it, in either case, is kept as typed.
    const Caso casos[] = {{"127.0.0.1:1", "pg:127.0.0.1:1"}, {"PG:127.0.0.1:1", "PG:127.0.0.1:1"}};
    for (const Caso& c : casos) {
        DB_Dll db;
        ui::DialogScript script;
        script.window(Completar(QString::fromLatin1(c.escrito), QStringLiteral("base"), 2, true)).answer(ui::vbNo);
        db.OpenServerADODB(true, ado::adUseClient, QString(), false);
        EXPECT_EQ(db.gServidor, QString::fromLatin1(c.guardado));
        // PostgreSQL still goes through the SQLOLEDB provider name.
        EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
        EXPECT_TRUE(
            db.gConnString.startsWith(QStringLiteral("PROVIDER=SQLOLEDB;Server=") + QString::fromLatin1(c.guardado)));
        // Nobody listens on port 1: the driver's own error reaches the dialog.
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[1].title, QStringLiteral(" Error de Conexion a Base de Datos"));
        // SQL state class 08 is the standard class for connection exceptions.
        EXPECT_TRUE(script.shown()[1].prompt.startsWith(QLatin1String(" Estado de Sql: 08")))
            << script.shown()[1].prompt.toStdString();
        EXPECT_FALSE(db.gOpenFlag);
    }
}

TEST(Conexion, UnServidorSqlInalcanzableMuestraElErrorDelControlador)
{
    // SQL Server through FreeTDS at a port of this machine where nobody listens.
    DB_Dll db;
    // No dialog first: the failed open shows one error box, and No ends it.
    db.gServidor = QStringLiteral("127.0.0.1,1");
    db.gDBName = QStringLiteral("ZELTO");
    ui::DialogScript script;
    script.answer(ui::vbNo);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false);
    ASSERT_EQ(script.shown().size(), 1u);
    const QString aviso = script.shown()[0].prompt;
    // State class 08 again, with the driver's own "Unable to connect" as the description.
    EXPECT_TRUE(aviso.startsWith(QLatin1String(" Estado de Sql: 08"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("\rDescripcion: Unable to connect"))) << aviso.toStdString();
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_NE(db.gCnn()->State(), ado::adStateOpen);
}

TEST(Conexion, UnaBaseInexistenteEnElServidorSeCorrigeAlReintentar)
{
    const CarpetaPropia carpetaPropia;
    const auto servidor = testsupport::testServer();
    // Without a test server the test is skipped.
    if (!servidor)
        GTEST_SKIP() << testsupport::kNoTestServer;
    DB_Dll db;
    db.gServidor = servidor->server;
    // The database does not exist on the server: the error names it, Yes opens the dialog, and the
    // retry with postgres succeeds.
    db.gDBName = QStringLiteral("zelto_no_existe");
    db.gUsuario = servidor->user;
    ui::DialogScript script;
    script.answer(ui::vbYes).window(Completar(servidor->server, QStringLiteral("postgres"), 2, true));
    db.OpenServerADODB(false, ado::adUseClient, QString(), false);
    ASSERT_EQ(script.shown().size(), 2u);
    const QString aviso = script.shown()[0].prompt;
    EXPECT_EQ(script.shown()[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_TRUE(aviso.contains(QStringLiteral("zelto_no_existe"))) << aviso.toStdString();
    EXPECT_EQ(db.gServidor, servidor->server); // already in the pg: form
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn()->State(), ado::adStateOpen);
    // A successful retry leaves no errors from the failed attempt on the connection.
    EXPECT_EQ(db.gCnn()->errors().Count(), 0);
}

TEST(Conexion, UnNumeralDejadoConSqlServerSigueSiendoOracle)
{
    const CarpetaPropia carpetaPropia;
    DB_Dll db;
    ui::DialogScript script;
    script.window(Completar(QStringLiteral("#srv"), QStringLiteral("orcl"), 0, true)).answer(ui::vbNo);
    db.OpenServerADODB(true, ado::adUseClient, QString(), false);
    // With "#" left in the server and SQL Server chosen, the provider reported is SQLOLEDB while
    // the string built is Oracle's, and no connection stands.
    EXPECT_EQ(db.gProveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(db.gServidor, QStringLiteral("#srv"));
    EXPECT_TRUE(db.gConnString.startsWith(QLatin1String("Provider=OraOLEDB.Oracle.1;Data Source=orcl;")));
    EXPECT_FALSE(db.gOpenFlag);
}

TEST(Conexion, ReintentarPasaPorElDialogoAunSinPedirlo)
{
    const CarpetaPropia carpetaPropia;
    const BaseNueva base(QStringLiteral("b.db"), QStringLiteral("ana"));
    DB_Dll db;
    db.gUsuario = QStringLiteral("ana");
    db.gServidor = QStringLiteral("servidor-inexistente");
    db.gDBName = QStringLiteral("base");
    db.gExtended = base.extended();
    ui::DialogScript script;
    // Yes on the error box leads to the dialog even though this call asked for none; accepting a
    // working database there opens it.
    script.answer(ui::vbYes).window(Completar(base.server(), base.ruta, 0, true));
    // A blank connection string counts as none.
    db.OpenServerADODB(false, ado::adUseClient, QStringLiteral("   "), false);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(db.gCnn()->errors().Count(), 0);
}

TEST(Conexion, CancelarElDialogoDelReintentoDejaSinConexion)
{
    const CarpetaPropia carpetaPropia;
    DB_Dll db;
    db.gServidor = QStringLiteral("servidor-inexistente");
    ui::DialogScript script;
    // Yes to retry, then Cancelar in the dialog: two shown, no connection.
    script.answer(ui::vbYes).window(Completar(QStringLiteral("sqlite"), QStringLiteral("x.db"), 0, false));
    db.OpenServerADODB(false, ado::adUseClient, QString(), false);
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_NE(db.gCnn()->State(), ado::adStateOpen);
}

TEST(Conexion, UnFalloSinErroresDelProveedorSoloSeInforma)
{
    // No provider error: the description alone, OK, the default title.
    const BaseNueva base(QStringLiteral("c.db"), QStringLiteral("ana"));
    DB_Dll db;
    db.gUsuario = QStringLiteral("ana");
    db.gServidor = base.server();
    db.gDBName = base.ruta;
    db.gExtended = base.extended();
    ui::DialogScript script;
    script.answer(ui::vbOK).answer(ui::vbOK);
    // Cursor location 99 makes the open fail without provider errors, so a single OK-only message
    // carries the description.
    db.OpenServerADODB(false, 99, QString(), false); // no such cursor location
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].buttons, ui::vbOKOnly);
    EXPECT_FALSE(script.shown()[0].prompt.isEmpty());
    // No connection stands, so the flag does not say there is one.
    EXPECT_NE(db.gCnn()->State(), ado::adStateOpen);
    EXPECT_FALSE(db.gOpenFlag);

    // A connection that stands keeps the flag true.
    db.OpenServerADODB(false, ado::adUseClient, QString(), false);
    ASSERT_EQ(db.gCnn()->State(), ado::adStateOpen);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false); // already open
    // Opening while already open shows one more message, answered by the second scripted OK, and
    // the flag stays true.
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(db.gOpenFlag);
}

TEST(Conexion, UnArchivoLocalQueNoAbreSeInforma)
{
    DB_Dll db;
    // A provider name that no system has, so the local open fails.
    db.gProveedor = QStringLiteral("Proveedor.Inexistente");
    ui::DialogScript script;
    script.answer(ui::vbOK);
    db.OpenLocalADODB(QString(), QStringLiteral("User ID"), QStringLiteral("Password"));
    // No dialog here: exactly one critical message.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].buttons, ui::vbCritical);
    // The error number, two blanks and the description.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+  \\S")).match(script.shown()[0].prompt).hasMatch())
        << script.shown()[0].prompt.toStdString();
    EXPECT_NE(db.gCnn()->State(), ado::adStateOpen);
}

TEST(Conexion, ComprobacionDeAdministrador)
{
    // A second connection to the test's file, opened with the check.
    auto abrir = [](const BaseDePrueba& b) {
        // A second DB_Dll on the test's database, with the administrator check asked for and no
        // dialog.
        auto db = std::make_unique<DB_Dll>();
        db->gServidor = b.servidor();
        db->gDBName = b.ruta();
        db->gUsuario = QStringLiteral("ana");
        db->OpenServerADODB(false, ado::adUseClient, QString(), true);
        return db;
    };
    struct Caso {
        const char* valor;
        bool admin;
    };
    // Administrador is text here: "1" counts even with spaces around it; "-1", "2", empty and NULL
    // do not.
    for (const Caso c : {Caso{"'1'", true}, Caso{"' 1 '", true}, Caso{"'-1'", false}, Caso{"'2'", false},
                         Caso{"''", false}, Caso{"NULL", false}}) {
        // A fresh database for each case, so rows from one case never reach the next.
        BaseDePrueba b;
        b.ejecutar(
            QStringLiteral("CREATE TABLE TA_USUARIOS (nombre varchar(30) NOT NULL, Administrador varchar(5) NULL)"));
        // The stored name ' ana ' has spaces around it and still matches the user "ana".
        b.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, Administrador) VALUES (' ana ', ")
                   + QString::fromLatin1(c.valor) + QLatin1Char(')'));
        ui::DialogScript script;
        EXPECT_EQ(abrir(b)->gEsAdmin, c.admin) << c.valor;
    }
    // A missing row, and a database without the users table, leave it false.
    BaseDePrueba otroUsuario;
    otroUsuario.ejecutar(
        QStringLiteral("CREATE TABLE TA_USUARIOS (nombre varchar(30) NOT NULL, Administrador int NULL)"));
    otroUsuario.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (nombre, Administrador) VALUES ('luis', 1)"));
    // The table's only row belongs to another user.
    EXPECT_FALSE(abrir(otroUsuario)->gEsAdmin);
    BaseDePrueba sinTabla;
    // No TA_USUARIOS table at all: the open still returns, and gEsAdmin is false.
    EXPECT_FALSE(abrir(sinTabla)->gEsAdmin);
}

} // namespace
