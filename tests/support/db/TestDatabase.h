#pragma once

#include "platform/ado/Connection.h"
#include "support/TempFolder.h"
#include "support/db/ServerDatabase.h"

#include <QString>

namespace testsupport {

// A fresh database file in a temporary folder with an open connection on it;
// on the server run (ZELTO_TEST_ENGINE=server) a fresh database on the test
// server instead, and path() is empty.
// By default the schema is the project's db/schema.sql (an empty database
// while that file does not exist); a test may pass its own schema text in
// the SQL Server dialect instead. The schema is applied once per text and
// the resulting file copied for each database, so tests stay fast.
class TestDatabase {
public:
    TestDatabase();
    explicit TestDatabase(const QString& schemaSql);
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const ado::ConnectionPtr& connection() const { return connection_; }
    // "Provider=SQLOLEDB;Server=sqlite;Database=<path>;"
    QString connectionString() const;
    QString path() const { return path_; }
    // The connection values of the database as the program writes them:
    // "sqlite" and the file, or the test server and the database's name.
    QString server() const { return server_ ? server_->server().server : QStringLiteral("sqlite"); }
    QString databaseName() const { return server_ ? server_->name() : path_; }
    const TempFolder& folder() const { return folder_; }
    // A second, independent connection on the same file (another copy of the program).
    ado::ConnectionPtr openAnother() const;

    // The text of db/schema.sql, empty while it does not exist.
    static QString projectSchema();

private:
    TempFolder folder_;
    QString path_;
    std::unique_ptr<ServerDatabase> server_;
    ado::ConnectionPtr connection_;
};

} // namespace testsupport
