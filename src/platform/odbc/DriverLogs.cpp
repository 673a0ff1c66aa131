#include "platform/odbc/DriverLogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace ado::odbc {

namespace {

// Where unixODBC reads odbc.ini and odbcinst.ini without ODBCSYSINI (Debian's build).
const QString kSystemFolder = QStringLiteral("/etc");

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

void quiet()
{
    if (driverLogsWanted() || qEnvironmentVariableIsSet("ODBCSYSINI"))
        return;
    // Every CommLog and Debug line of every section set to 0.
    static const QRegularExpression logging(QStringLiteral("^\\s*(CommLog|Debug)\\s*=\\s*(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList lines
        = QString::fromUtf8(contents(kSystemFolder + QStringLiteral("/odbcinst.ini"))).split(QLatin1Char('\n'));
    bool on = false;
    for (QString& line : lines) {
        const auto m = logging.match(line);
        if (!m.hasMatch())
            continue;
        const QString value = m.captured(2).trimmed();
        on = on || (!value.isEmpty() && value != QLatin1String("0"));
        line = m.captured(1) + QStringLiteral("=0");
    }
    if (!on)
        return;
    const QString drivers = lines.join(QLatin1Char('\n'));
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/zelto/odbc");
    if (folder.startsWith(QLatin1Char('/')) && QDir().mkpath(folder)
        && write(folder + QStringLiteral("/odbcinst.ini"), drivers.toUtf8())
        && write(folder + QStringLiteral("/odbc.ini"), contents(kSystemFolder + QStringLiteral("/odbc.ini"))))
        qputenv("ODBCSYSINI", QFile::encodeName(folder));
}

} // namespace

bool driverLogsWanted()
{
    return qEnvironmentVariable("ZELTO_REGISTRO_ODBC").trimmed() == QLatin1String("1");
}

void quietDriverLogs()
{
    static std::once_flag once;
    std::call_once(once, quiet);
}

} // namespace ado::odbc
