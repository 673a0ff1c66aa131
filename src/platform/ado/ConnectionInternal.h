#pragma once

#include "platform/ado/Connection.h"
#include "platform/engine/DatabaseEngine.h"

#include <functional>

namespace ado {

// Runs a statement or batch on an open connection. When any statement
// failed, the connection's Errors collection receives the errors and the
// first one is raised (recordsAffected, when given, is set first).
DatabaseEngine::BatchOutcome runOnConnection(Connection& connection, const QString& text,
                                             long* recordsAffected = nullptr);

// One statement of a batch as executeEach reports it.
struct EachStatement {
    bool changesRows = false; // an INSERT, UPDATE or DELETE
    long changes = 0;
    std::vector<Error> errors;
    std::shared_ptr<Recordset> rows; // open when the statement returned rows
    QString message;                 // a PRINT's text (nothing else is set), else null
};

// Runs a batch statement by statement, handing each one's outcome to the
// callback as it ends (for tools that show every result set). Errors also
// replace the connection's Errors collection; nothing is raised for them.
// Returns whether every statement succeeded.
bool executeEach(Connection& connection, const QString& text, const std::function<void(EachStatement&)>& onEach);

} // namespace ado
