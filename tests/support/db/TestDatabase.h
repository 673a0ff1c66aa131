#pragma once

#include "platform/ado/Connection.h"
#include "support/TempFolder.h"

#include <QString>

namespace testsupport {

// A fresh database file in a temporary folder with an open connection on it.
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
    const TempFolder& folder() const { return folder_; }
    // A second, independent connection on the same file (another copy of the program).
    ado::ConnectionPtr openAnother() const;

    // The text of db/schema.sql, empty while it does not exist.
    static QString projectSchema();

private:
    TempFolder folder_;
    QString path_;
    ado::ConnectionPtr connection_;
};

} // namespace testsupport
