// A column-widths file that cannot be written is told once in the run, not at
// every close of a look-up.

#include "EntornoConsultas.h"

#include "lookup/Lib_FrmCons3.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/DialogScript.h"

#include <QDir>

namespace {

TEST_F(EntornoConsultas, UnArchivoDeAnchosQueNoSePuedeEscribirSeAvisaUnaVez)
{
    // A folder where the file should be: it can be neither replaced nor written.
    const QString anchos = QDir(qEnvironmentVariable("ZELTO_HOME")).filePath(QStringLiteral("CONSULTASLEN.VMD"));
    ASSERT_TRUE(QDir().mkpath(anchos + QStringLiteral("/dentro")));
    files::resetUnwritableReports();
    QStringList avisos;
    files::setUnwritableReporter([&](const QString& m) { avisos << m; });
    ui::DialogScript script; // no dialog of its own
    for (int i = 0; i < 2; ++i) {
        Lib_FrmCons3 d;
        d.SQL = QStringLiteral("SELECT IdArticulo, DESCRIPCION FROM MA_ARTICULOS");
        d.Form_Load();
        d.GrabarCfg = true;
        d.setAnchoColumna(1, 1200);
        d.Form_Unload();
    }
    files::setUnwritableReporter({});
    files::resetUnwritableReports();
    EXPECT_TRUE(script.shown().empty());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("No se pudo escribir en ") + QDir::toNativeSeparators(anchos)
                                        + QStringLiteral(" (")))
        << avisos.at(0).toStdString();
    EXPECT_TRUE(QFileInfo(anchos).isDir());
}

} // namespace
