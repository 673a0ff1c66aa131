#pragma once

#include "platform/ado/Connection.h"
#include "support/TestServer.h"

#include <QString>
#include <memory>

namespace testsupport {

// A fresh database on the test server (ZELTO_TEST_SERVER) for one test or
// fixture, cloned from a template database that holds the schema; the
// template is made once per schema text on the server, the clone is dropped
// with the object. The schema is in the SQL Server dialect and goes through
// the program's own connection.
class ServerDatabase {
public:
    // Nothing when no test server is set.
    static std::unique_ptr<ServerDatabase> create(const QString& schemaSql = {});
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const TestServer& server() const { return server_; }
    const QString& name() const { return name_; }
    // "Provider=SQLOLEDB;Server=pg:...;Database=<name>;UId=zelto;Pwd=;"
    QString connectionString() const;
    // The same for any database of the server (one made by a tool).
    static QString connectionStringFor(const TestServer& server, const QString& name);
    // A new open connection on the database.
    ado::ConnectionPtr open() const;
    // Makes a login of that name on the test server unless it has one (the
    // data layer logs in as the program's user).
    static void ensureLogin(const TestServer& server, const QString& name);
    // Drops a database of the server, closing its connections.
    static void drop(const TestServer& server, const QString& name);

private:
    ServerDatabase(TestServer server, QString name) : server_(std::move(server)), name_(std::move(name)) { }
    TestServer server_;
    QString name_;
};

} // namespace testsupport
