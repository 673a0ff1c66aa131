#include "app/IniciarSistema.h"
#include "app/AcercaDe.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/frmAcceso.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Connection.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/TestServer.h"
#include "support/db/ProgramStart.h"
#include "support/db/TestDatabase.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The start-up against a project database, with the program folder in the
// test's temporary folder.
class IniciarSistemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("ZELTO_HOME", db_.folder().path().toUtf8());
        gAplicacion().setCarpetaAplicacion(QString()); // a run starts from ZELTO_HOME
        DB_Dll& db = gBaseDatos();
        if (db.gCnn() && db.gCnn()->State() == ado::adStateOpen)
            db.gCnn()->Close();
        db.gOpenFlag = false;
        db.gServidor.clear();
        db.gDBName.clear();
        db.gUsuario.clear();
        db.gUserPassWord.clear();
        gCaja.clear();
        gUsuarioLogeado.clear();
        gParametroAdicional.clear();
        db_.connection()->Execute(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '1105')"));
        db_.connection()->Execute(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, Administrador) VALUES ('ana', 1)"));
        testsupport::ensureProgramUser(QStringLiteral("ana"));
    }
    void TearDown() override { qunsetenv("ZELTO_HOME"); }

    testsupport::TestDatabase db_;
};

TEST_F(IniciarSistemaTest, ConnectsFromTheParameterStringWithoutTheLoginDialog)
{
    ui::DialogScript script; // no dialog is expected
    QString oracle;
    IniciarSistema(false,
                   QStringLiteral("@SERVER=") + db_.server() + QStringLiteral("; @dbname=") + db_.databaseName()
                       + QStringLiteral("; @Usuario=ana; @Password=; @caja = 3; @ParametroAdicional=Clientes;"),
                   oracle, 3);
    DB_Dll& db = gBaseDatos();
    ASSERT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(db.gCnn()->CommandTimeout(), 360);
    EXPECT_EQ(db.gCnn()->IsolationLevel(), 256);
    EXPECT_EQ(gCaja, QStringLiteral("3"));
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ana"));
    EXPECT_EQ(gParametroAdicional, QStringLiteral("Clientes"));
    EXPECT_TRUE(db.gEsAdmin);
    EXPECT_EQ(TituloClientes, QStringLiteral("1105"));
    EXPECT_FALSE(gPuesto.isEmpty());
    EXPECT_LE(gPuesto.size(), 50);
    // The default mask file is written into the program folder.
    EXPECT_TRUE(QFileInfo::exists(db_.folder().file(QStringLiteral("consultas.vmd"))));
    EXPECT_EQ(gConsulta().gRutaMascaraConsultas.right(13), QStringLiteral("consultas.vmd"));
    EXPECT_TRUE(script.unexpected().isEmpty());
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(IniciarSistemaTest, CancellingTheLoginDialogEndsTheProgram)
{
    ui::DialogScript script;
    bool mostrado = false;
    script.windowOf<frmAcceso>([&](frmAcceso& f) {
        mostrado = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Control de Acceso"));
        testsupport::click(*f.bcCancelar);
    });
    QString oracle;
    EXPECT_THROW(IniciarSistema(false, QStringLiteral("@Caja=1;"), oracle, 3), FinPrograma);
    EXPECT_TRUE(mostrado);
    EXPECT_FALSE(gBaseDatos().gOpenFlag);
}

// The embedded file is named by the server "sqlite" and the file; a server
// database by the dialog's "PostgreSQL" platform and the server's address.
TEST_F(IniciarSistemaTest, TheLoginDialogOpensTheDatabaseItNames)
{
    ui::DialogScript script;
    script.windowOf<frmAcceso>([&](frmAcceso& f) {
        if (const auto servidor = testsupport::onServer() ? testsupport::testServer() : std::nullopt) {
            f.TxtServidor->setText(QStringLiteral("%1:%2").arg(servidor->host).arg(servidor->port));
            const int postgres = f.CboPlataformaDB->findText(QStringLiteral("PostgreSQL"));
            ASSERT_GE(postgres, 0);
            f.CboPlataformaDB->setListIndex(postgres);
        } else {
            f.TxtServidor->setText(QStringLiteral("sqlite"));
        }
        f.TxtDbName->setText(db_.databaseName());
        f.TxtUserId->setText(QStringLiteral("ana"));
        testsupport::click(*f.bcAceptar);
    });
    QString oracle;
    IniciarSistema(false, QStringLiteral(" "), oracle, 3);
    EXPECT_TRUE(gBaseDatos().gOpenFlag);
    EXPECT_EQ(gBaseDatos().gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ana"));
    EXPECT_EQ(gCaja, QStringLiteral("1"));
}

// The workstation key (cut to 50 characters) names the INI section of the
// per-workstation settings; the INI branch reads the connection from the
// section of the key with "BaseDeDatos" added, which is not cut.
TEST_F(IniciarSistemaTest, TheWorkstationKeyNamesTheIniSections)
{
    const QByteArray usuarioAnterior = qgetenv("USER");
    qputenv("USER", QByteArray("operadora_con_un_nombre_muy_largo_de_la_feria_de_muestras"));
    const QString clave
        = gEquipo().NombreEquipo().toUpper() + QStringLiteral("|") + gEquipo().NombreUsuario().toUpper();
    ASSERT_GT(clave.size(), 50);
    const QString ini = QStringLiteral("[%1]\r\nFlatToolbars=0\r\n[%2BaseDeDatos]\r\nServidor=%3\r\n"
                                       "DbName=%4\r\nUsuario=%5\r\nUserPassWord=%6\r\n")
                            .arg(clave.left(50), clave, db_.server(), db_.databaseName(),
                                 gUtil().Encriptar(QStringLiteral("ana")), gUtil().Encriptar(QString()));
    db_.folder().write(QStringLiteral("ZI000da.INI"), ini.toUtf8());
    ui::DialogScript script;
    QString oracle;
    IniciarSistema(true, QString(), oracle, 3);
    qputenv("USER", usuarioAnterior);
    EXPECT_EQ(gPuesto, clave.left(50));
    EXPECT_EQ(vb::CInt(gFlatToolbars), 0);
    EXPECT_EQ(gBaseDatos().gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("ana"));
    EXPECT_EQ(gCaja, QStringLiteral("1"));
    EXPECT_TRUE(script.shown().empty());
}

// "@Caja" as the last entry without ";": the failed pick is passed over,
// the cash box stays empty and the start-up goes on to the configuration.
// The last entry needs no closing ";": its value runs to the end of the string.
TEST_F(IniciarSistemaTest, TheLastKeyWithoutAClosingSemicolonKeepsItsValue)
{
    ui::DialogScript script;
    QString oracle;
    IniciarSistema(false,
                   QStringLiteral("@Server=") + db_.server() + QStringLiteral(";@DbName=") + db_.databaseName()
                       + QStringLiteral(";@Usuario=ana;@Caja=3"),
                   oracle, 3);
    EXPECT_EQ(gBaseDatos().gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(gCaja, QStringLiteral("3"));
    EXPECT_EQ(TituloClientes, QStringLiteral("1105"));
    EXPECT_TRUE(script.shown().empty());
}

// A "#" server is Oracle: the data layer gets the name without any "#" and the
// Oracle string built from the entries; with no Oracle client the open
// fails, and declining the retry ends the program.
TEST_F(IniciarSistemaTest, AnOracleServerBuildsItsStringAndEndsWhenNoClientAnswers)
{
    ui::DialogScript script;
    script.answer(ui::vbNo);
    QString oracle;
    EXPECT_THROW(IniciarSistema(false,
                                QStringLiteral("@Server= #tcp/or#cl:1521 ;@DbName=ventas;@Usuario=ana;"
                                               "@Password=pw;"),
                                oracle, 3),
                 FinPrograma);
    EXPECT_EQ(oracle, QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ventas;User Id=ana;Password=pw;"));
    DB_Dll& db = gBaseDatos();
    EXPECT_EQ(db.gServidor, QStringLiteral("orcl"));
    EXPECT_EQ(db.gConnString, oracle);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_TRUE(script.shown()[0].prompt.contains(QStringLiteral("Provider cannot be found.")));
}

// Any other error ends the start-up quietly where it happens: a mask file
// that cannot be written (its name taken by a folder) leaves the run
// connected but without its configuration, and nothing is shown.
// A mask file that cannot be written no longer ends the start-up before the
// configuration: it is told once and the settings are loaded all the same.
TEST_F(IniciarSistemaTest, AMaskFileThatCannotBeWrittenIsToldOnceAndTheConfigurationStillLoads)
{
    const QString mascaras = db_.folder().file(QStringLiteral("consultas.vmd"));
    ASSERT_TRUE(QDir().mkpath(mascaras));
    TituloClientes.clear();
    files::resetUnwritableReports();
    AvisarArchivosNoEscritosEnDialogo();
    ui::DialogScript script;
    script.answer(ui::vbOK);
    QString oracle;
    EXPECT_NO_THROW(IniciarSistema(false, testsupport::startupParameters(db_, QStringLiteral("ana")), oracle, 3));
    files::setUnwritableReporter({});
    EXPECT_EQ(gBaseDatos().gCnn()->State(), ado::adStateOpen);
    EXPECT_EQ(TituloClientes, QStringLiteral("1105"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("No se pudo escribir en %1 (Error de acceso a la ruta o el archivo: %2); el programa "
                             "sigue igualmente.")
                  .arg(QDir::toNativeSeparators(mascaras), mascaras));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbExclamation + ui::vbOKOnly);
    EXPECT_TRUE(script.unexpected().isEmpty());
}

} // namespace
