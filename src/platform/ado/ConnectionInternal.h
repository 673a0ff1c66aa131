#pragma once

#include "platform/ado/Connection.h"
#include "platform/sqlite/Engine.h"

namespace ado {

// Runs a statement or batch on an open connection. When any statement
// failed, the connection's Errors collection receives the errors and the
// first one is raised (recordsAffected, when given, is set first).
Engine::BatchOutcome runOnConnection(Connection& connection, const QString& text, long* recordsAffected = nullptr);

} // namespace ado
