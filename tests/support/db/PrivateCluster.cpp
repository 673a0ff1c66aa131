#include "support/db/PrivateCluster.h"

#include "platform/ado/Connection.h"
#include "support/db/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <pwd.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool asRoot()
{
    // Effective user id zero.
    return ::geteuid() == 0;
}

// PostgreSQL refuses to run as root: as root the tools run as "postgres".
QStringList asOwner(QStringList command)
{
    // Example: {"initdb", "-D", ...} becomes {"runuser", "-u", "postgres", "--", "initdb", "-D",
    // ...}.
    if (asRoot())
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                              QStringLiteral("--")}
            + command;
    return command;
}

} // namespace

std::unique_ptr<PrivateCluster> PrivateCluster::start(QString& whyNot)
{
    std::unique_ptr<PrivateCluster> c(new PrivateCluster());
    // ZELTO_PG_BIN overrides the default tool folder.
    c->bin_ = qEnvironmentVariable("ZELTO_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    // All three tools must be executable; the first missing one is named in whyNot.
    for (const char* tool : {"initdb", "pg_ctl", "psql"}) {
        if (!QFileInfo(c->bin_ + QLatin1Char('/') + QLatin1String(tool)).isExecutable()) {
            whyNot = QStringLiteral("the PostgreSQL server tools are missing (%1/%2; package postgresql)")
                         .arg(c->bin_, QLatin1String(tool));
            return nullptr;
        }
    }
    if (!c->folder_.isValid()) {
        whyNot = QStringLiteral("no temporary folder for the cluster");
        return nullptr;
    }
    // QTemporaryDir creates the folder for its owner only; this opens it to read and traverse for
    // group and others.
    QFile::setPermissions(c->folder_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);
    if (asRoot()) {
        const passwd* owner = ::getpwnam("postgres");
        // As root, a missing postgres user and a failed chown both end the start.
        if (!owner || ::chown(QFile::encodeName(c->folder_.path()).constData(), owner->pw_uid, owner->pw_gid) != 0) {
            whyNot = QStringLiteral("running as root without a \"postgres\" user to own the cluster");
            return nullptr;
        }
    }
    QString log;
    // Trust authentication lets every connection log in as zelto with an empty password. --no-sync
    // skips flushing the new files to disk. The output goes into whyNot on failure.
    if (!c->run(asOwner({c->bin_ + QStringLiteral("/initdb"), QStringLiteral("-D"),
                         c->folder_.filePath(QStringLiteral("data")), QStringLiteral("-U"), QStringLiteral("zelto"),
                         QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                         QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}),
                &log)) {
        whyNot = QStringLiteral("initdb failed: ") + log;
        return nullptr;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        // bounded(40000) gives 0 to 39999, so the port falls in 20000 to 59999. Another try covers
        // a port already taken.
        c->port_ = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(40000));
        if (c->launch())
            return c;
    }
    whyNot = QStringLiteral("the private PostgreSQL cluster did not start");
    // Reset so the destructor does not try to stop a server that never ran.
    c->port_ = 0;
    return nullptr;
}

PrivateCluster::~PrivateCluster()
{
    // A fast stop is tried first; only if it fails is the server stopped immediately.
    if (port_ != 0 && !stop())
        run(asOwner({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")),
                     QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")}));
}

QString PrivateCluster::server() const
{
    return QStringLiteral("pg:127.0.0.1:%1").arg(port_);
}

bool PrivateCluster::launch()
{
    // -k puts the server's socket in the temporary folder. The server listens only on loopback,
    // and fsync is off.
    const QString options
        = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(port_).arg(folder_.path());
    // -w waits up to 120 s for start-up; the server's own log goes to server.log in the folder.
    if (!run(asOwner({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")),
                      QStringLiteral("-l"), folder_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                      QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-o"), options,
                      QStringLiteral("start")})))
        return false;
    // The start counts only when a query returns "1", since pg_ctl reporting success alone is not
    // trusted as an answering server. -Atq prints the bare value.
    return psql(QStringLiteral("SELECT 1")).trimmed() == QLatin1String("1");
}

bool PrivateCluster::stop()
{
    return run(asOwner({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
                        folder_.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("fast"),
                        QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("stop")}));
}

bool PrivateCluster::stopImmediately()
{
    return run(asOwner({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
                        folder_.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("immediate"),
                        QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("stop")}));
}

bool PrivateCluster::startAgain()
{
    return launch();
}

int PrivateCluster::terminateClients()
{
    // pg_backend_pid() is psql's own connection, so it is left out of the count. Output that is
    // not a number gives 0.
    return psql(QStringLiteral("SELECT count(*) FILTER (WHERE pg_terminate_backend(pid)) FROM pg_stat_activity "
                               "WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()"))
        .trimmed()
        .toInt();
}

QString PrivateCluster::createProjectDatabase(const QString& name) const
{
    // The empty PWD matches trust authentication.
    const QString cadena
        = QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=zelto;PWD=;").arg(server(), name);
    auto cnn = ado::Connection::create();
    // Create=yes is only added for this open; the returned string lacks it, so later opens use the
    // existing database.
    cnn->Open(cadena + QStringLiteral("Create=yes;"));
    cnn->Execute(TestDatabase::projectSchema());
    cnn->Close();
    return cadena;
}

QString PrivateCluster::psql(const QString& sql, const QString& database) const
{
    QString out;
    // Not run through asOwner: psql connects over TCP as zelto, whichever local user runs it. Its
    // exit status is ignored, and the output, error text included, is returned.
    run({bin_ + QStringLiteral("/psql"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
         QString::number(port_), QStringLiteral("-U"), QStringLiteral("zelto"), QStringLiteral("-d"), database,
         QStringLiteral("-Atqc"), sql},
        &out);
    return out;
}

std::unique_ptr<QProcess> PrivateCluster::hold(const QString& sql, const QString& database) const
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(bin_ + QStringLiteral("/psql"),
             {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port_),
              QStringLiteral("-U"), QStringLiteral("zelto"), QStringLiteral("-d"), database, QStringLiteral("-Atqc"),
              sql});
    // Only start-up is awaited; the statements keep running in the returned process.
    p->waitForStarted(60000);
    return p;
}

bool PrivateCluster::run(const QStringList& command, QString* output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(folder_.path());
    p.start(command.front(), command.mid(1));
    // The process gets 60 s to start and 180 s to finish. Past either limit it is killed and
    // reaped, and no output is given.
    if (!p.waitForStarted(60000) || !p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAll());
    // Success needs a normal exit with code 0; the output is filled in either way.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace testsupport
