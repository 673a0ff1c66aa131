// The unattended import when its server goes away: it says so, lists what
// was stored and ends with 2, never a crash; run again it stores the rest.

#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/db/PrivateCluster.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct SalidaSinServidor {
    int codigo = -1;
    QStringList lineas;
    QString errores;
};

class ServidorPerdido : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cluster is the test's own: one run of it is enough.
        if (testsupport::onServer())
            GTEST_SKIP() << "runs on a private cluster of its own, in the embedded run";
        if (!QFileInfo::exists(QStringLiteral(ZELTO_PROGRAM)))
            GTEST_SKIP() << "the program is not built here (the sanitizer subset leaves it out): " ZELTO_PROGRAM;
        QString porque;
        cluster = testsupport::PrivateCluster::start(porque);
        if (!cluster)
            GTEST_SKIP() << porque.toStdString();
        cluster->createProjectDatabase(QStringLiteral("importacion"));
        cluster->psql(QStringLiteral("CREATE ROLE admin LOGIN SUPERUSER"));
    }

    QString parametros() const
    {
        return QStringLiteral("@Server=%1;@DbName=importacion;@Usuario=admin;@Password=").arg(cluster->server());
    }
    void iniciar(QProcess& p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("ZELTO_HOME"), programa.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZELTO_PROGRAM), {QStringLiteral("--importar"), carpeta.path(), parametros()});
    }
    static SalidaSinServidor terminar(QProcess& p)
    {
        SalidaSinServidor s;
        // However long the run takes; ctest's own timeout bounds a hang.
        if (!p.waitForFinished(-1))
            return s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        s.lineas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        s.errores = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    SalidaSinServidor correr() const
    {
        QProcess p;
        iniciar(p);
        return terminar(p);
    }
    long empresas() const
    {
        return cluster->psql(QStringLiteral("SELECT count(*) FROM \"MA_CUENTAS\""), QStringLiteral("importacion"))
            .trimmed()
            .toLong();
    }

    std::unique_ptr<testsupport::PrivateCluster> cluster;
    testsupport::TempFolder carpeta;
    testsupport::TempFolder programa;
};

TEST_F(ServidorPerdido, ConElServidorDetenidoAntesTerminaConDos)
{
    carpeta.write(QStringLiteral("Especialidades.txt"), "Luz,x,1\r\n");
    ASSERT_TRUE(cluster->stop());
    const SalidaSinServidor s = correr();
    EXPECT_EQ(s.codigo, 2) << s.errores.toStdString();
    EXPECT_TRUE(s.errores.startsWith(QStringLiteral("No se pudo abrir la base de datos importacion")))
        << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("terminate called")));
}

// Stopped half way: the run says the connection was lost, lists what it
// stored (exactly what the database holds) and ends with 2; run again once
// the server is back, it stores the rest.
TEST_F(ServidorPerdido, DetenidoAMitadDiceLoGuardadoYOtraCorridaGuardaElResto)
{
    // The server is stopped as soon as the first group is stored; a file
    // the import got through before that (a fast machine) is made four
    // times longer and the run made again.
    long kEmpresas = 4000;
    long guardadas = 0;
    SalidaSinServidor s;
    for (;; kEmpresas *= 4) {
        ASSERT_LE(kEmpresas, 256000) << "the import always ended before the server could be stopped";
        cluster->psql(QStringLiteral("DELETE FROM \"MA_CUENTASADIC\"; DELETE FROM \"MA_CUENTAS\""),
                      QStringLiteral("importacion"));
        QByteArray texto;
        for (long i = 1; i <= kEmpresas; ++i)
            texto += QStringLiteral("Empresa %1,Calle %1,,,,,,,,,,,,,,,,,,%1\r\n").arg(i).toUtf8();
        carpeta.write(QStringLiteral("Empresa.txt"), texto);

        QProcess p;
        iniciar(p);
        ASSERT_TRUE(p.waitForStarted(-1));
        // Until a group is stored or the run ends, however long either takes.
        while (empresas() == 0 && p.state() != QProcess::NotRunning)
            p.waitForFinished(5);
        ASSERT_TRUE(cluster->stop());
        s = terminar(p);
        ASSERT_TRUE(cluster->startAgain());
        guardadas = empresas();
        if (guardadas < kEmpresas)
            break;
    }
    EXPECT_EQ(s.codigo, 2) << s.errores.toStdString();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("La importación se detuvo: Se perdió la conexión con el servidor")))
        << s.errores.toStdString();
    ASSERT_FALSE(s.lineas.isEmpty());
    // The group the stop undid and the rest of the file are not imported,
    // none of them refused.
    EXPECT_EQ(s.lineas.back(),
              QStringLiteral("Empresa.txt: %1 guardados, 0 rechazados, %2 sin importar")
                  .arg(guardadas)
                  .arg(kEmpresas - guardadas));

    const SalidaSinServidor otra = correr();
    EXPECT_EQ(otra.codigo, guardadas > 0 ? 1 : 0) << otra.errores.toStdString();
    ASSERT_FALSE(otra.lineas.isEmpty());
    EXPECT_EQ(otra.lineas.back(),
              QStringLiteral("Empresa.txt: %1 guardados, %2 rechazados").arg(kEmpresas - guardadas).arg(guardadas));
    EXPECT_EQ(empresas(), kEmpresas);
}

} // namespace
