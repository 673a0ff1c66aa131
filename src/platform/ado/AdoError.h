#pragma once

#include <QString>

namespace ado {

class Connection;

namespace err {
constexpr long ObjectOpen = 3705;   // operation not allowed when the object is open
constexpr long NotUpdatable = 3251; // recordset or provider does not support the operation
constexpr long BadArguments = 3001; // arguments of the wrong type or out of range
} // namespace err

// Raises one of ADO's own errors (3265, 3421, 3704, 3021, ...) with ADO's
// wording, as vb::VbError.
[[noreturn]] void raiseAdo(long number, const QString& source = QStringLiteral("ADODB.Recordset"));

} // namespace ado

namespace ado {
class EngineFailure;
// Puts a provider failure into the connection's Errors collection (replacing
// what was there) and raises its first error as vb::VbError.
[[noreturn]] void raiseProvider(Connection* connection, const EngineFailure& failure);
} // namespace ado
