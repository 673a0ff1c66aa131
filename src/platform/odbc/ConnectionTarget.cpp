#include "platform/odbc/ConnectionTarget.h"

#include "platform/odbc/DriverLogs.h"

#include <QStringList>

namespace ado::odbc {

namespace {

QString attribute(const char* key, const QString& value)
{
    return QString::fromLatin1(key) + QLatin1Char('=') + odbcValue(value) + QLatin1Char(';');
}

QString credentials(const ServerLogin& login)
{
    QString s;
    if (!login.database.trimmed().isEmpty())
        s += attribute("Database", login.database.trimmed());
    s += attribute("UID", login.user);
    s += attribute("PWD", login.password);
    return s;
}

// A value of libpq's own connection settings, in its quotes.
QString libpqValue(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The PostgreSQL driver takes its database and user names as they come,
// braces included (only the password is read out of its braces): a name
// that needs them goes in libpq's own settings instead, quoted there.
QString postgresCredentials(const ServerLogin& login)
{
    const QString database = login.database.trimmed();
    QString s;
    QStringList settings;
    if (!database.isEmpty()) {
        if (odbcValue(database) == database)
            s += attribute("Database", database);
        else
            settings << QStringLiteral("dbname=") + libpqValue(database);
    }
    if (odbcValue(login.user) == login.user)
        s += attribute("UID", login.user);
    else
        settings << QStringLiteral("user=") + libpqValue(login.user);
    if (!settings.isEmpty())
        s += attribute("pqopt", settings.join(QLatin1Char(' ')));
    s += attribute("PWD", login.password);
    return s;
}

// The driver's own logs (psqlODBC's CommLog and Debug, which Debian's
// odbcinst.ini turns on) stay off for the connection unless the user asks
// for them (see DriverLogs.h for the rest of it).
QString postgresLogs()
{
    return driverLogsWanted() ? QString() : QStringLiteral("CommLog=0;Debug=0;");
}

} // namespace

ConnectionTarget connectionTarget(const ServerLogin& login, const std::function<bool(const QString&)>& isDataSource)
{
    ConnectionTarget target;
    const QString server = login.server.trimmed();
    if (isPostgreSqlServer(server)) {
        QString host = server.mid(3).trimmed();
        int port = kPostgreSqlPort;
        const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && !host.endsWith(QLatin1Char(']'))) {
            bool ok = false;
            const int given = host.mid(colon + 1).toInt(&ok);
            if (ok && given > 0) {
                port = given;
                host.truncate(colon);
            }
        }
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        target.kind = ServerKind::PostgreSql;
        target.host = host;
        // Booleans as bit, text of unknown length as a long text column.
        // The driver leaves a failed statement of a transaction to the
        // engine (Protocol ...-0), which undoes that statement alone.
        target.odbcString = attribute("Driver", kPostgreSqlDriver) + attribute("Server", host)
            + attribute("Port", QString::number(port)) + postgresCredentials(login)
            + QStringLiteral("BoolsAsChar=0;Protocol=7.4-0;") + postgresLogs();
        return target;
    }
    if (!server.isEmpty() && isDataSource && isDataSource(server)) {
        target.kind = ServerKind::DataSource;
        target.host = server;
        target.odbcString = attribute("DSN", server) + credentials(login);
        return target;
    }
    target.kind = ServerKind::SqlServer;
    target.host = server;
    // FreeTDS reads "HOST,PORT" and "HOST\INSTANCE" itself.
    target.odbcString = attribute("Driver", kFreeTdsDriver) + attribute("Server", server)
        + attribute("TDS_Version", kTdsVersion) + QStringLiteral("ClientCharset=UTF-8;") + credentials(login);
    return target;
}

} // namespace ado::odbc
