#include "support/TempFolder.h"
#include "toolkit/Globales.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

TEST(ObjetosGlobales, AreOneInstanceEach)
{
    EXPECT_EQ(&gUtil(), &gUtil());
    EXPECT_EQ(&gIni(), &gIni());
    EXPECT_EQ(&gProgreso(), &gProgreso());
}

TEST(Aplicacion, KeepsTheProgramFolderItReceives)
{
    toolkit::Aplicacion app;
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
    EXPECT_FALSE(equipo.NombreUsuario().isEmpty());
    // a missing document is reported as the shell call does, without opening anything
    EXPECT_EQ(equipo.AbrirDocumento(nullptr, QStringLiteral("Open"), QStringLiteral("/no/such/file.pdf")), 2);
}

TEST(Sonido, AMissingFileIsNoError)
{
    toolkit::Sonido sonido;
    EXPECT_FALSE(sonido.ReproducirSonido(QStringLiteral("/no/such/msclick.WAV")));
}

TEST(Progreso, ShowsTitlePercentCaptionAndDetail)
{
    toolkit::Progreso progreso;
    progreso.AbrirProgreso(QStringLiteral("Generando Reporte de Saldos"));
    EXPECT_TRUE(progreso.Abierto());
    EXPECT_EQ(progreso.Titulo(), QStringLiteral("Generando Reporte de Saldos"));
    progreso.ActualizarProgreso(vb::Variant(45), QStringLiteral("Generando Reporte"), QStringLiteral("45 % Completado"));
    EXPECT_EQ(progreso.Porcentaje(), 45);
    EXPECT_EQ(progreso.Leyenda(), QStringLiteral("Generando Reporte"));
    EXPECT_EQ(progreso.Detalle(), QStringLiteral("45 % Completado"));
    EXPECT_EQ(progreso.Espera(), QStringLiteral("Por Favor Espere...."));
    // an empty percent keeps the bar; out of range is held within 0..100
    progreso.ActualizarProgreso(vb::Variant(QString()), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("Por Favor Espere."));
    EXPECT_EQ(progreso.Porcentaje(), 45);
    EXPECT_EQ(progreso.Espera(), QStringLiteral("Por Favor Espere."));
    progreso.ActualizarProgreso(vb::Variant(250), QString(), QString());
    EXPECT_EQ(progreso.Porcentaje(), 100);
    progreso.CerrarProgreso();
    EXPECT_FALSE(progreso.Abierto());
}

} // namespace
