#pragma once

#include "support/db/TestDatabase.h"

#include <QString>
#include <QStringList>

// zelto-sql run as a user runs it, on a test database's file or, on the
// server run, on its database on the test server.
namespace dbtest {

struct ProgramRun {
    int exitCode = -1; // -1 when it did not end by itself
    QString output;    // standard output, then standard error
};

ProgramRun runZeltoSql(const testsupport::TestDatabase& target, const QStringList& arguments,
                       const QByteArray& input = {});

} // namespace dbtest
