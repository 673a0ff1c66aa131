/*
 * Wraps a QTemporaryDir that is deleted with the object and writes files into it; sourcePath
 * builds paths under the source tree from the build-time ZELTO_SOURCE_DIR.
 */
#include "support/TempFolder.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = file(name);
    QFile f(full);
    // Truncate means that writing the same name twice keeps only the second bytes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + full.toStdString());
    f.write(bytes);
    return full;
}

QString sourcePath(const QString& relative)
{
    return QStringLiteral(ZELTO_SOURCE_DIR "/") + relative;
}

} // namespace testsupport
