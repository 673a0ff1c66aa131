#pragma once

#include "platform/ado/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

// Building test databases from the project's SQL files, batch by batch, as
// zelto-sql and a SQL Server client run them.
namespace dbtest {

struct BatchFailure {
    int batch = 0; // 1-based position of the batch in its file
    QString text;  // the batch as written
    long nativeError = 0;
    QString description;
};

// The batches of a script: the text between lines that hold only GO (any
// case, blanks around it allowed). Batches holding only blanks are dropped.
QStringList splitBatches(const QString& script);

// Runs every batch of a file on the connection and reports each one that
// failed; the run goes on after a failure, so one test sees them all.
std::vector<BatchFailure> runScriptFile(ado::Connection& connection, const QString& path);

// Failures listed one per line, for assertion messages.
QString describe(const std::vector<BatchFailure>& failures);

} // namespace dbtest
