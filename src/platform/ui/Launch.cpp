/*
 * Opens documents through the desktop and starts programs detached. While any LaunchRecorder is
 * alive, the newest one takes the call instead, logs it and returns its set answer. Recorders add
 * themselves to a shared list when built and remove themselves when destroyed. So nested recorders
 * in tests answer last-in-first-out.
 */
#include "platform/ui/Launch.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <vector>

namespace ui {

namespace {
std::vector<LaunchRecorder*>& recorders()
{
    // A function-local static, so the list exists before the first recorder registers.
    static std::vector<LaunchRecorder*> alive;
    return alive;
}
// Whether the desktop has a program for files of this type. Where the
// desktop's own look-up tool is missing the opener is left to decide.
bool desktopHasProgramFor(const QString& mimeType)
{
    const QString lookUp = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime, the answer depends only on whether xdg-open exists.
    if (lookUp.isEmpty())
        return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
    QProcess query;
    query.start(lookUp, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query still running after five seconds is killed and counted as a yes, which leaves the
    // decision to the opener.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    // An empty answer from the query means no default program is set for the type.
    return !QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty();
}

} // namespace

QString DocumentType(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path).name();
}

LaunchRecorder::LaunchRecorder()
{
    recorders().push_back(this);
}

LaunchRecorder::~LaunchRecorder()
{
    std::erase(recorders(), this);
}

LaunchRecorder* LaunchRecorder::active()
{
    return recorders().empty() ? nullptr : recorders().back();
}

bool OpenDocument(const QString& path)
{
    // A recorder answers before any check, so even a missing path is logged and gets openSucceeds.
    if (LaunchRecorder* recorder = LaunchRecorder::active()) {
        recorder->opened << path;
        return recorder->openSucceeds;
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    if (!desktopHasProgramFor(DocumentType(path)))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

long Shell(const QString& commandLine, int /*windowStyle*/)
{
    if (LaunchRecorder* recorder = LaunchRecorder::active()) {
        recorder->started << commandLine;
        return recorder->taskNumber;
    }
    // The command line is split with Qt's quoting rules; a line of only blanks yields no parts and
    // returns 0.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return 0;
    const QString program = parts.takeFirst();
    qint64 pid = 0;
    // A failed start returns 0, as does an empty command.
    if (!QProcess::startDetached(program, parts, QString(), &pid))
        return 0;
    return static_cast<long>(pid);
}

} // namespace ui
