#pragma once

#include "platform/engine/Error.h"
#include "platform/odbc/Dialect.h"
#include "platform/odbc/OdbcHandles.h"
#include "platform/odbc/PostgresMessages.h"

#include <vector>

namespace ado::odbc {

inline const QString kOdbcSource = QStringLiteral("Zelto ODBC Provider");

// One diagnostic record of an ODBC handle, as the driver gave it.
struct DiagRecord {
    QString sqlState;
    long native = 0;
    QString message;
};

// Every diagnostic record of the handle, in order.
std::vector<DiagRecord> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// The records as ADO errors: SQL Server's native numbers and SQL states as
// they come; PostgreSQL's SQL states mapped to SQL Server's numbers and states.
// The driver's bracketed prefixes are taken off the descriptions.
// On PostgreSQL the errors take SQL Server's numbers, states and wording;
// context: what the failing statement did, for the words that name it.
std::vector<Error> adoErrors(const std::vector<DiagRecord>& records, Dialect dialect,
                             const MessageContext& context = {});

// Throws EngineFailure with the handle's records (a generic error when the
// driver left none).
[[noreturn]] void fail(SQLSMALLINT handleType, SQLHANDLE handle, Dialect dialect);

// Fails with the handle's records unless rc is a success.
inline void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, Dialect dialect)
{
    if (!succeeded(rc))
        fail(handleType, handle, dialect);
}

} // namespace ado::odbc
