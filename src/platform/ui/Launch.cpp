#include "platform/ui/Launch.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <vector>

namespace ui {

namespace {
std::vector<LaunchRecorder*>& recorders()
{
    static std::vector<LaunchRecorder*> alive;
    return alive;
}
} // namespace

LaunchRecorder::LaunchRecorder() { recorders().push_back(this); }

LaunchRecorder::~LaunchRecorder() { std::erase(recorders(), this); }

LaunchRecorder* LaunchRecorder::active() { return recorders().empty() ? nullptr : recorders().back(); }

bool OpenDocument(const QString& path)
{
    if (LaunchRecorder* recorder = LaunchRecorder::active()) {
        recorder->opened << path;
        return recorder->openSucceeds;
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

long Shell(const QString& commandLine, int /*windowStyle*/)
{
    if (LaunchRecorder* recorder = LaunchRecorder::active()) {
        recorder->started << commandLine;
        return recorder->taskNumber;
    }
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return 0;
    const QString program = parts.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, parts, QString(), &pid))
        return 0;
    return static_cast<long>(pid);
}

} // namespace ui
