// The program installed (no ZELTO_HOME, no INI beside it): the start-up and
// the error log write into the user's folders, a folder that cannot be
// written is told once and never stops the start-up or the configuration;
// "Acerca de" says the version, the engine and those folders.

#include "app/AcercaDe.h"
#include "app/IniciarSistema.h"
#include "app/MDIZelto.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "installation/Entorno.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Connection.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/VbError.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/ProgramStart.h"
#include "support/db/TestDatabase.h"
#include "toolkit/Globales.h"

#include "ZeltoVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Runs the program as if installed: ZELTO_HOME is removed and both XDG folders point into a fresh
// temporary folder, so the user folders the code picks land under xdg_ and can be checked by path.
class InicioUsuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entorno records each change and undoes it when entorno_ is destroyed, so later tests see
        // the environment as it was.
        entorno_.quitar("ZELTO_HOME")
            .poner("XDG_CONFIG_HOME", xdg_.file(QStringLiteral("config")))
            .poner("XDG_DATA_HOME", xdg_.file(QStringLiteral("data")));
        // Cleared so that no application folder set by an earlier test carries over into this one.
        gAplicacion().setCarpetaAplicacion(QString());
        DB_Dll& db = gBaseDatos();
        // The shared database object may still hold an open connection from a previous test; it is
        // closed and gOpenFlag is reset so the start-up under test opens its own.
        if (db.gCnn() && db.gCnn()->State() == ado::adStateOpen)
            db.gCnn()->Close();
        db.gOpenFlag = false;
        db.gLogErr.clear();
        TituloClientes.clear();
        // TituloClientes was cleared just above, so finding 1105 there later shows the
        // configuration was read during start-up.
        base_.connection()->Execute(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TituloClientes', '1105')"));
        base_.connection()->Execute(
            QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, Administrador) VALUES ('ana', 1)"));
        testsupport::ensureProgramUser(QStringLiteral("ana"));
        // From here on, notices about files that cannot be written are shown as dialogs, which is
        // how the tests below see them as script entries.
        AvisarArchivosNoEscritosEnDialogo();
    }
    void TearDown() override
    {
        DB_Dll& db = gBaseDatos();
        if (db.gCnn() && db.gCnn()->State() == ado::adStateOpen)
            db.gCnn()->Close();
        db.gOpenFlag = false;
    }

    // A file in the way: no folder can be made under it, not even by root.
    QString carpetaImposible()
    {
        // The file is created empty; its path then cannot serve as a folder, so the returned path
        // below it can never be made.
        QFile estorbo(xdg_.file(QStringLiteral("estorbo")));
        estorbo.open(QIODevice::WriteOnly);
        return xdg_.file(QStringLiteral("estorbo/datos"));
    }

    void iniciar()
    {
        QString oracle;
        IniciarSistema(false, testsupport::startupParameters(base_, QStringLiteral("ana")), oracle, 3);
    }

    // Declared in this order so xdg_ exists before the environment points into it, and on
    // destruction the environment is restored before the temporary folder goes away.
    testsupport::TempFolder xdg_;
    testsupport::Entorno entorno_;
    testsupport::TestDatabase base_;
};

TEST_F(InicioUsuario, ElInicioEscribeLasMascarasEnLaCarpetaDeDatosDelUsuario)
{
    ui::DialogScript script;
    iniciar();
    ASSERT_TRUE(gBaseDatos().gOpenFlag);
    const QString mascaras = xdg_.file(QStringLiteral("data/zelto/consultas.vmd"));
    EXPECT_TRUE(QFileInfo(mascaras).isFile());
    EXPECT_EQ(QDir::cleanPath(gConsulta().gRutaMascaraConsultas), mascaras);
    EXPECT_EQ(TituloClientes, QStringLiteral("1105"));
    EXPECT_TRUE(script.shown().empty());

    // The error log goes beside them.
    script.answer(ui::vbIgnore);
    // Error 7 brings up the error box, which is answered Ignore; the error is logged beside the
    // masks, which creates VMERR.LOG.
    gBaseDatos().TratamientoErrores(vb::VbError(7, QStringLiteral("sin memoria")));
    EXPECT_TRUE(QFileInfo(xdg_.file(QStringLiteral("data/zelto/VMERR.LOG"))).isFile());
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(InicioUsuario, SinCarpetaDeDatosSeAvisaUnaVezYLaConfiguracionSeCarga)
{
    // XDG_DATA_HOME now names a path under a plain file, so the program's zelto folder beneath it
    // cannot be created.
    const QString imposible = carpetaImposible();
    entorno_.poner("XDG_DATA_HOME", imposible);
    const QString datos = imposible + QStringLiteral("/zelto");
    ui::DialogScript script;
    script.answer(ui::vbOK);
    iniciar();
    ASSERT_TRUE(gBaseDatos().gOpenFlag);
    EXPECT_EQ(TituloClientes, QStringLiteral("1105"));
    // Start-up reads the configuration and still shows just this one notice.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("No se pudo escribir en %1 (no se pudo crear la carpeta); el programa sigue igualmente.")
                  .arg(QDir::toNativeSeparators(datos)));

    // Errors later in the run: the log cannot be written either, and nothing more is said about it.
    script.answer(ui::vbIgnore).answer(ui::vbIgnore);
    // Each error shows its own error box; the total of 3 proves the unwritable log adds no second
    // notice.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(gBaseDatos().TratamientoErrores(vb::VbError(7, QStringLiteral("sin memoria"))), ui::vbIgnore);
    EXPECT_EQ(script.shown().size(), 3u);
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(InicioUsuario, UnRegistroDeErroresQueNoSePuedeEscribirSeAvisaUnaVez)
{
    const QString log = carpetaImposible() + QStringLiteral("/VMERR.LOG");
    gBaseDatos().gLogErr = log;
    ui::DialogScript script;
    // Answers are used in order: the first error box gets Retry, the unwritable-log notice that
    // follows it gets OK, and the second error box gets Ignore with no notice repeated.
    script.answer(ui::vbRetry).answer(ui::vbOK).answer(ui::vbIgnore);
    EXPECT_EQ(gBaseDatos().TratamientoErrores(vb::VbError(7, QStringLiteral("x"))), ui::vbRetry);
    EXPECT_EQ(gBaseDatos().TratamientoErrores(vb::VbError(7, QStringLiteral("x"))), ui::vbIgnore);
    gBaseDatos().gLogErr.clear();
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].prompt,
              QStringLiteral("No se pudo escribir en %1 (registro de errores); el programa sigue igualmente.")
                  .arg(QDir::toNativeSeparators(log)));
    EXPECT_TRUE(script.shown()[2].prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (7)")));
}

TEST_F(InicioUsuario, AcercaDeDesdeElMenuConVersionMotorYCarpetas)
{
    ui::DialogScript script;
    iniciar();
    ASSERT_TRUE(gBaseDatos().gOpenFlag);
    MDIZelto::Acciones acciones;
    acciones.acercaDe = [] { MostrarAcercaDe(); };
    MDIZelto principal(acciones);
    principal.resize(1100, 650);
    principal.show();
    script.answer(ui::vbOK);
    // Drives the real menu bar so the action reaches the acercaDe callback set above.
    testsupport::clickMenuBar(*principal.menuBar(), *principal.MenuItem(QStringLiteral("mnuAcercaDe")).action());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Acerca de Zelto"));
    EXPECT_EQ(script.shown()[0].buttons, ui::vbInformation + ui::vbOKOnly);
    const QString motor = testsupport::onServer() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite (archivo)");
    const QStringList lineas = script.shown()[0].prompt.split(QLatin1Char('\n'));
    const QStringList esperadas{
        QStringLiteral("Zelto " ZELTO_VERSION),
        QStringLiteral("Programa de gestión para organizadores de ferias y exposiciones."),
        QString(),
        QStringLiteral("Motor de base de datos: ") + motor,
        QStringLiteral("Servidor: ") + gBaseDatos().gServidor,
        QStringLiteral("Base de datos: ") + base_.databaseName(),
        QString(),
        QStringLiteral("Configuración del usuario: ")
            + QDir::toNativeSeparators(xdg_.file(QStringLiteral("config/zelto"))),
        QStringLiteral("Datos del usuario: ") + QDir::toNativeSeparators(xdg_.file(QStringLiteral("data/zelto"))),
    };
    // The first nine lines must match exactly; the count check then allows just one more line.
    EXPECT_EQ(lineas.mid(0, esperadas.size()), esperadas);
    ASSERT_EQ(lineas.size(), esperadas.size() + 1);
    // Only the label of the last line is pinned; its folder is not compared.
    EXPECT_TRUE(lineas.last().startsWith(QStringLiteral("Datos del programa: ")));
    EXPECT_FALSE(gBaseDatos().gServidor.isEmpty());
}

} // namespace
