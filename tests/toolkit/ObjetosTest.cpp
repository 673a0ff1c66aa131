/*
 * Tests the global objects and small system helpers. gUtil, gIni and gProgreso each give one
 * shared instance. Aplicacion provides the program folder, and Equipo the machine and user names
 * and the results of AbrirDocumento. Sonido handles a missing file, and Progreso keeps the
 * progress window's state. Dialogs are caught by ui::DialogScript and document launches by
 * ui::LaunchRecorder, so nothing is opened.
 */
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Launch.h"
#include "support/TempFolder.h"
#include "toolkit/Globales.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

TEST(ObjetosGlobales, AreOneInstanceEach)
{
    // Each call returns the same address.
    EXPECT_EQ(&gUtil(), &gUtil());
    EXPECT_EQ(&gIni(), &gIni());
    EXPECT_EQ(&gProgreso(), &gProgreso());
}

TEST(Aplicacion, KeepsTheProgramFolderItReceives)
{
    toolkit::Aplicacion app;
    // With no folder set, CarpetaAplicacion gives ZELTO_HOME. A folder that is set wins and is
    // kept as given, trailing slash included.
    qputenv("ZELTO_HOME", "/tmp/zelto-casa");
    EXPECT_EQ(app.CarpetaAplicacion(), QStringLiteral("/tmp/zelto-casa"));
    app.setCarpetaAplicacion(QStringLiteral("/opt/zelto/"));
    EXPECT_EQ(app.CarpetaAplicacion(), QStringLiteral("/opt/zelto/"));
    qunsetenv("ZELTO_HOME");
}

TEST(Equipo, NamesThisMachineAndUser)
{
    toolkit::Equipo equipo;
    EXPECT_EQ(equipo.NombreEquipo(), QSysInfo::machineHostName());
    // A missing file gives 2 before anything is launched.
    EXPECT_FALSE(equipo.NombreUsuario().isEmpty());
    // a missing document is reported as the shell call does, without opening anything
    EXPECT_EQ(equipo.AbrirDocumento(nullptr, QStringLiteral("Open"), QStringLiteral("/no/such/file.pdf")), 2);
}

// A file no program takes: the user reads which file and type found no
// program, instead of nothing happening.
TEST(Equipo, AFileWithoutAProgramIsReported)
{
    testsupport::TempFolder carpeta;
    const QString ruta = carpeta.write(QStringLiteral("plano.pdf"), "%PDF-1.4");
    ui::LaunchRecorder lanzador;
    // The recorder takes the launch, and this setting makes it fail as if no program handled the
    // file.
    lanzador.openSucceeds = false;
    ui::DialogScript script;
    script.answer(ui::vbOK);
    toolkit::Equipo equipo;
    // Failure gives 31 and one message naming the file, its extension and its MIME type.
    EXPECT_EQ(equipo.AbrirDocumento(nullptr, QStringLiteral("Open"), ruta), 31);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt,
              QStringLiteral("No se pudo abrir el archivo %1: no hay ningún programa instalado para los archivos .pdf "
                             "de tipo application/pdf (se buscó entre los programas del escritorio).")
                  .arg(ruta));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Aviso al Usuario"));

    lanzador.openSucceeds = true;
    // Success gives a value above 32, with no further message.
    EXPECT_GT(equipo.AbrirDocumento(nullptr, QStringLiteral("Open"), ruta), 32);
    EXPECT_EQ(script.shown().size(), 1u) << "an opened file is not reported";
}

TEST(Sonido, AMissingFileIsNoError)
{
    toolkit::Sonido sonido;
    // A missing sound file returns false without raising an error.
    EXPECT_FALSE(sonido.ReproducirSonido(QStringLiteral("/no/such/msclick.WAV")));
}

TEST(Progreso, ShowsTitlePercentCaptionAndDetail)
{
    toolkit::Progreso progreso;
    progreso.AbrirProgreso(QStringLiteral("Generando Reporte de Saldos"));
    EXPECT_TRUE(progreso.Abierto());
    EXPECT_EQ(progreso.Titulo(), QStringLiteral("Generando Reporte de Saldos"));
    progreso.ActualizarProgreso(vb::Variant(45), QStringLiteral("Generando Reporte"),
                                QStringLiteral("45 % Completado"));
    EXPECT_EQ(progreso.Porcentaje(), 45);
    EXPECT_EQ(progreso.Leyenda(), QStringLiteral("Generando Reporte"));
    EXPECT_EQ(progreso.Detalle(), QStringLiteral("45 % Completado"));
    EXPECT_EQ(progreso.Espera(), QStringLiteral("Por Favor Espere...."));
    // an empty percent keeps the bar; out of range is held within 0..100
    progreso.ActualizarProgreso(vb::Variant(QString()), QStringLiteral("c"), QStringLiteral("d"),
                                QStringLiteral("Por Favor Espere."));
    // An empty percent keeps 45, and the fourth argument replaces the wait text.
    EXPECT_EQ(progreso.Porcentaje(), 45);
    EXPECT_EQ(progreso.Espera(), QStringLiteral("Por Favor Espere."));
    progreso.ActualizarProgreso(vb::Variant(250), QString(), QString());
    // 250 is held to 100.
    EXPECT_EQ(progreso.Porcentaje(), 100);
    progreso.CerrarProgreso();
    EXPECT_FALSE(progreso.Abierto());
}

} // namespace
