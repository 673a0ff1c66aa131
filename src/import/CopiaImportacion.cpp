/*
 * Decides whether the pre-import copy is made, runs the quick check and the copy before an import
 * writes anything, and prints the copy's message in the window's status strip. A process-wide flag
 * set by setSinCopiaPrevia overrides the INI setting, so it must be set before CopiaPreviaActivada
 * is asked.
 */
#include "import/CopiaImportacion.h"

#include "data/CopiaPrevia.h"
#include "platform/ado/Maintenance.h"
#include "platform/engine/DatabaseFileErrors.h"
#include "platform/ui/PictureBox.h"
#include "toolkit/Globales.h"
#include "toolkit/Ini.h"

namespace importacion {

namespace {
bool& sinCopia()
{
    // A function-local static, so the flag exists before any caller uses it and keeps its value
    // for the whole process.
    static bool sin = false;
    return sin;
}
} // namespace

void setSinCopiaPrevia(bool sin)
{
    sinCopia() = sin;
}

bool CopiaPreviaActivada()
{
    if (sinCopia())
        return false;
    // Any value other than "0" after trimming, a missing key included (default "1"), keeps the
    // copy on: " 0 " turns it off, "no" does not.
    return gIni()
               .LeerIni(QStringLiteral("ZI000da.INI"), QStringLiteral("Importacion"), QStringLiteral("CopiaPrevia"),
                        QStringLiteral("1"))
               .trimmed()
        != QLatin1String("0");
}

QString RevisionAntesDeImportar(ado::Connection& cnn)
{
    const ado::MaintenanceOutcome revision = ado::quickCheckDatabase(cnn);
    if (revision.done)
        return {};
    // At most the first three lines of the check's report go into the message, fewer if it gave
    // fewer.
    QStringList primeros = revision.lines.mid(0, 3);
    return ado::damagedDatabaseText(ado::databaseFile(cnn)) + QStringLiteral(" No se importó nada. Se encontró: ")
        + primeros.join(QStringLiteral("; "));
}

QString CopiaAntesDeImportar(ado::Connection& cnn)
{
    if (!CopiaPreviaActivada())
        return {};
    return data::CopiarBaseAntesDeImportar(cnn).mensaje;
}

void MostrarCopiaPrevia(ui::PictureBox& estado, const QString& texto)
{
    // The tip is set even for an empty text, so the tip of an earlier run is cleared.
    estado.setToolTip(texto);
    if (texto.isEmpty())
        return;
    estado.Cls();
    estado.setCurrentX(1);
    // Centres the text vertically: a strip 20 high and a text 12 high put it at 4.
    estado.setCurrentY((estado.ScaleHeight() - estado.TextHeight(texto)) / 2);
    estado.Print(texto);
    estado.Refresh();
}

} // namespace importacion
