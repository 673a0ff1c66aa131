#include "platform/files/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <cstdio>

namespace files {

namespace {

const QString kSubfolder = QStringLiteral("zelto");
const QString kIni = QStringLiteral("ZI000da.INI");

struct Reports {
    QMutex mutex;
    QSet<QString> told;
    UnwritableReporter reporter;
};

Reports& reports()
{
    static Reports r;
    return r;
}

QString executableFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString base = QStandardPaths::writableLocation(location);
    const QString made = QDir::cleanPath((base.isEmpty() ? QDir::homePath() : base) + QLatin1Char('/') + kSubfolder);
    if (QFileInfo(made).isDir())
        return made; // the user's own: its permissions stay as they are
    // What the program keeps for the user is the user's alone: the folder is
    // made readable by its owner only (the folders above it as usual).
    const bool created = QDir().mkpath(QFileInfo(made).absolutePath())
        && (QDir().mkdir(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(made).isDir());
    if (!created)
        reportUnwritable(made, QStringLiteral("no se pudo crear la carpeta"));
    return made;
}

// The folders that may hold the program's own read-only data, in order.
QStringList sharedFolders()
{
    QStringList found{programFolder()};
    if (!portable()) {
        found << QDir::cleanPath(executableFolder() + QStringLiteral("/../share/") + kSubfolder);
        for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            found << QDir::cleanPath(data + QLatin1Char('/') + kSubfolder);
    }
    found.removeDuplicates();
    return found;
}

} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("ZELTO_HOME");
    return QDir::cleanPath(home.isEmpty() ? executableFolder() : home);
}

bool portable()
{
    return !qEnvironmentVariableIsEmpty("ZELTO_HOME") || QFileInfo(QDir(executableFolder()).filePath(kIni)).isFile();
}

QString folder(Kind kind)
{
    if (portable())
        return programFolder();
    switch (kind) {
    case Kind::Settings: return userFolder(QStandardPaths::GenericConfigLocation);
    case Kind::Data: return userFolder(QStandardPaths::GenericDataLocation);
    case Kind::Shared: break;
    }
    return sharedFolders().value(1);
}

QString path(Kind kind, const QString& name)
{
    if (kind != Kind::Shared)
        return QDir(folder(kind)).filePath(name);
    const QStringList candidates = sharedFolders();
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(QDir(candidate).filePath(name)))
            return QDir(candidate).filePath(name);
    return QDir(candidates.value(portable() ? 0 : 1)).filePath(name);
}

bool createPrivateFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

QString unwritableMessage(const QString& path, const QString& reason)
{
    QString message = QStringLiteral("No se pudo escribir en %1").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        message += QStringLiteral(" (") + reason + QLatin1Char(')');
    return message + QStringLiteral("; el programa sigue igualmente.");
}

void setUnwritableReporter(UnwritableReporter reporter)
{
    Reports& r = reports();
    const QMutexLocker lock(&r.mutex);
    r.reporter = std::move(reporter);
}

void reportUnwritable(const QString& path, const QString& reason)
{
    Reports& r = reports();
    UnwritableReporter reporter;
    {
        const QMutexLocker lock(&r.mutex);
        // A path inside a folder already told of is not told again.
        const QString key = QDir::cleanPath(path);
        for (const QString& told : std::as_const(r.told))
            if (key == told || key.startsWith(told + QLatin1Char('/')))
                return;
        r.told.insert(key);
        reporter = r.reporter;
    }
    const QString message = unwritableMessage(path, reason);
    if (reporter)
        reporter(message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void resetUnwritableReports()
{
    Reports& r = reports();
    const QMutexLocker lock(&r.mutex);
    r.told.clear();
}

} // namespace files
