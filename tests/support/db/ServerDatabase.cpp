#include "support/db/ServerDatabase.h"

#include "platform/engine/ProviderFailure.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Statement.h"
#include "platform/tsql/Translator.h"
#include "platform/variant/VbError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSet>
#include <atomic>
#include <stdexcept>

namespace testsupport {

namespace {

using namespace ado::odbc;

// The server's own maintenance database, straight through ODBC: the
// program's dialect has no CREATE DATABASE ... TEMPLATE nor DROP DATABASE.
std::unique_ptr<Session> maintenance(const TestServer& server)
{
    const ConnectionTarget t
        = connectionTarget({server.server, QStringLiteral("postgres"), server.user, QString()}, {});
    return Session::connect(t.odbcString, 10, Dialect::PostgreSql);
}

void run(Session& session, const QString& sql)
{
    Statement(session).execute(sql);
}

bool exists(Session& session, const QString& name)
{
    Statement st(session);
    st.execute(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name));
    return !st.rows(st.columns()).empty();
}

QString stringFor(const TestServer& server, const QString& name)
{
    return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UId=%3;Pwd=;").arg(server.server, name, server.user);
}

// Makes the template of a schema (and of the functions the server form of
// the statements counts on) unless the server has it. Test programs
// run side by side: one makes it while the others wait on the same lock.
QString templateFor(Session& admin, const TestServer& server, const QString& schemaSql)
{
    const QString name = QStringLiteral("zelto_tpl_")
        + QString::fromLatin1(QCryptographicHash::hash((tsql::postgresPreamble() + schemaSql).toUtf8(),
                                                       QCryptographicHash::Sha1)
                                  .toHex()
                                  .left(16));
    if (exists(admin, name))
        return name;
    const QString made = name + QStringLiteral("_made");
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS ") + made + QStringLiteral(" WITH (FORCE)"));
    {
        // Made by the program's own connection, with what its translated statements need.
        auto c = ado::Connection::create();
        c->Open(stringFor(server, made) + QStringLiteral("Create=yes;"));
        try {
            if (!schemaSql.trimmed().isEmpty())
                c->Execute(schemaSql);
        } catch (const vb::VbError& e) {
            throw std::runtime_error("schema does not apply on the server: " + e.Description().toStdString());
        }
        c->Close();
    }
    // Renamed only once complete, so a template that exists is whole.
    run(admin, QStringLiteral("ALTER DATABASE ") + made + QStringLiteral(" RENAME TO ") + name);
    return name;
}

} // namespace

std::unique_ptr<ServerDatabase> ServerDatabase::create(const QString& schemaSql)
{
    const std::optional<TestServer> server = testServer();
    if (!server)
        return nullptr;
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("zelto_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    auto admin = maintenance(*server);
    // Held until this session ends, whatever happens.
    run(*admin, QStringLiteral("SELECT pg_advisory_lock(7412)"));
    const QString from = templateFor(*admin, *server, schemaSql);
    run(*admin, QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
    run(*admin, QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") + from);
    return std::unique_ptr<ServerDatabase>(new ServerDatabase(*server, name));
}

void ServerDatabase::ensureLogin(const TestServer& server, const QString& name)
{
    static QSet<QString> made;
    if (made.contains(name))
        return;
    auto admin = maintenance(server);
    run(*admin, QStringLiteral("SELECT pg_advisory_lock(7412)"));
    Statement st(*admin);
    st.execute(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'")
                   .arg(QString(name).replace(QLatin1Char('\''), QLatin1String("''"))));
    if (st.rows(st.columns()).empty())
        run(*admin,
            QStringLiteral("CREATE ROLE ") + quotedName(name, Dialect::PostgreSql)
                + QStringLiteral(" LOGIN SUPERUSER"));
    made.insert(name);
}

void ServerDatabase::drop(const TestServer& server, const QString& name)
{
    auto admin = maintenance(server);
    run(*admin, QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

ServerDatabase::~ServerDatabase()
{
    try {
        drop(server_, name_);
    } catch (const ado::EngineFailure&) {
        // The throwaway server goes with all its databases.
    }
}

QString ServerDatabase::connectionString() const
{
    return stringFor(server_, name_);
}

QString ServerDatabase::connectionStringFor(const TestServer& server, const QString& name)
{
    return stringFor(server, name);
}

ado::ConnectionPtr ServerDatabase::open() const
{
    auto c = ado::Connection::create();
    c->Open(connectionString());
    return c;
}

} // namespace testsupport
