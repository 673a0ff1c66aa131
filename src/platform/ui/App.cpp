#include "platform/ui/App.h"

#include "platform/files/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <optional>

namespace ui {

namespace {
std::optional<QString>& commandOverride()
{
    static std::optional<QString> command;
    return command;
}
} // namespace

QString App::Path()
{
    return QDir::toNativeSeparators(files::programFolder());
}

QString App::EXEName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString App::Title()
{
    const QString shown = QGuiApplication::applicationDisplayName();
    return shown.isEmpty() ? EXEName() : shown;
}

void App::setTitle(const QString& title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

QString Command()
{
    if (commandOverride())
        return *commandOverride();
    QStringList parts = QCoreApplication::arguments().mid(1);
    for (QString& part : parts)
        if (part.contains(QLatin1Char(' ')) || part.contains(QLatin1Char('\t')))
            part = QLatin1Char('"') + part + QLatin1Char('"');
    return parts.join(QLatin1Char(' '));
}

void setCommand(const QString& commandLine)
{
    commandOverride() = commandLine;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui
