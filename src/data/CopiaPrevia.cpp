/*
 * Copies a local database file beside itself before an import and trims the older copies.
 * CopiarBaseAntesDeImportar asks the connection for its file, builds a timestamped name that no
 * existing file uses, and copies through ado::copyDatabase. Only after a successful copy does
 * podarCopias list the copies by name and delete all but the newest kCopiasConservadas.
 */
#include "data/CopiaPrevia.h"

#include "platform/ado/Maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

const QString kMarca = QStringLiteral(".copia-");

// The older copies of the same database beyond the ones kept are removed.
void podarCopias(const QFileInfo& base)
{
    QDir carpeta = base.absoluteDir();
    const QString patron = base.fileName() + kMarca + QString(8, QLatin1Char('?')) + QLatin1Char('-')
        + QString(6, QLatin1Char('?')) + QStringLiteral("*.db");
    const QStringList copias = carpeta.entryList({patron}, QDir::Files, QDir::Name);
    // The timestamp part sorts by time, so the oldest copies come first; with 7 copies and 5 kept,
    // indexes 0 and 1 are removed.
    for (qsizetype i = 0; i + kCopiasConservadas < copias.size(); ++i)
        carpeta.remove(copias.at(i));
}

} // namespace

CopiaPrevia CopiarBaseAntesDeImportar(ado::Connection& cnn, const QDateTime& momento)
{
    CopiaPrevia copia;
    const QString archivo = ado::databaseFile(cnn);
    if (archivo.isEmpty())
        return copia;
    const QFileInfo base(archivo);
    const QString raiz = base.absoluteFilePath() + kMarca + momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = raiz + QStringLiteral(".db");
    // A second import within the same second gets "-2", then "-3", and so on, so an earlier copy
    // is never overwritten.
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = raiz + QStringLiteral("-%1.db").arg(n);
    const ado::MaintenanceOutcome hecho = ado::copyDatabase(cnn, ruta);
    if (!hecho.done) {
        copia.mensaje = QStringLiteral("No se pudo copiar la base de datos antes de importar (%1); la importación "
                                       "sigue sin copia.")
                            .arg(hecho.lines.join(QLatin1Char(' ')));
        return copia;
    }
    // Pruning follows the copy, so a failed copy leaves every older copy in place.
    podarCopias(base);
    copia.hecha = true;
    copia.ruta = ruta;
    copia.mensaje
        = QStringLiteral("Copia de la base de datos antes de importar: %1").arg(QDir::toNativeSeparators(ruta));
    return copia;
}

} // namespace data
