// The import window copies the embedded database before each run, says where
// in its status strip, and keeps the last five copies; the INI setting turns
// the copy off. On a server nothing is copied nor said.

#include "EntornoImportacion.h"

#include "import/CopiaImportacion.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "support/RealInput.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class CopiaPreviaVentana : public EntornoImportacion {
protected:
    QStringList copias() const
    {
        const QFileInfo archivo(base.path());
        return archivo.absoluteDir().entryList({archivo.fileName() + QStringLiteral(".copia-*.db")}, QDir::Files,
                                               QDir::Name);
    }
    void importarActividades()
    {
        guion.answer(ui::vbOK);
        testsupport::click(*ventana->cmdImportar);
    }
};

TEST_F(CopiaPreviaVentana, CadaCorridaCopiaLaBaseYDiceDonde)
{
    archivo(QStringLiteral("Actividades.txt"), QStringLiteral("Ferias,x,101\r\n"));
    ventana->Show();
    testsupport::click(*ventana->chkActividades);
    importarActividades();
    if (testsupport::onServer()) {
        EXPECT_TRUE(ventana->PicStatus->toolTip().isEmpty());
        EXPECT_EQ(cuenta(QStringLiteral("Actividades.txt")), QStringLiteral("1/0"));
        return;
    }
    ASSERT_EQ(copias().size(), 1);
    const QString ruta = QFileInfo(base.path()).absoluteDir().filePath(copias().at(0));
    EXPECT_EQ(ventana->PicStatus->toolTip(),
              QStringLiteral("Copia de la base de datos antes de importar: ") + QDir::toNativeSeparators(ruta));
    // The list keeps only the files' outcome.
    for (int i = 0; i < ventana->lstResultado->ListCount(); ++i)
        EXPECT_FALSE(ventana->lstResultado->List(i).startsWith(QStringLiteral("Copia")));
    EXPECT_EQ(cuenta(QStringLiteral("Actividades.txt")), QStringLiteral("1/0"));
    EXPECT_EQ(contar(QStringLiteral("TA_CATEGORIA")), 1);

    // Runs enough to pass the five kept: the oldest go. The names carry the
    // time to the second, so runs of one second get -2, -3...
    for (int i = 0; i < 6; ++i)
        importarActividades();
    EXPECT_EQ(copias().size(), 5);
}

TEST_F(CopiaPreviaVentana, ElIniPuedeApagarLaCopia)
{
    SKIP_ON_SERVER("on a server there is no copy to turn off");
    QFile ini(QDir(qEnvironmentVariable("ZELTO_HOME")).filePath(QStringLiteral("ZI000da.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Importacion]\r\nCopiaPrevia=0\r\n");
    ini.close();
    EXPECT_FALSE(importacion::CopiaPreviaActivada());
    ventana->Show();
    importarActividades();
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_TRUE(ventana->PicStatus->toolTip().isEmpty());
    ASSERT_TRUE(ini.remove());
    EXPECT_TRUE(importacion::CopiaPreviaActivada());
}

} // namespace
