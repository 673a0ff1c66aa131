#pragma once

#include <QMap>
#include <QString>

// The rows a batch of a script inserts, counted per table from its text:
// each row of INSERT ... VALUES (...), (...) counts once. The table is the
// last part of its name ([dbo].[T] is T), compared blind to case.
namespace zeltosql {

struct ScriptRows {
    QMap<QString, long> rows;        // upper-case table name -> rows in VALUES
    QMap<QString, QString> names;    // upper-case table name -> the name as first written
    QMap<QString, bool> fromQueries; // tables also filled by INSERT ... SELECT or EXEC
};

// Adds the rows of one batch. A batch that defines a procedure, function or
// trigger inserts nothing when it runs.
void countInsertedRows(const QString& batch, ScriptRows& into);

} // namespace zeltosql
