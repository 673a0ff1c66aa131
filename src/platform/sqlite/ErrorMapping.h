#pragma once

#include "platform/engine/Error.h"
#include "platform/engine/ProviderFailure.h"

#include <QString>
#include <exception>
#include <vector>

struct sqlite3;

namespace ado::sqlite {

// HRESULTs the provider reports, as ADO's Error.Number.
namespace hr = ado::hresult;

inline const QString kProviderSource = QStringLiteral("Zelto SQLite Provider");

// A failure of the engine: the provider errors that replace the connection's
// Errors collection. The first one is raised to the caller.
using ProviderFailure = EngineFailure;

Error providerError(long hresult, const QString& sqlState, long native, const QString& description);

// The "statement has been terminated" companion SQL Server sends after a
// statement-ending constraint or truncation error.
Error statementTerminated(long hresult);

// What a statement was doing, for SQL Server's wording of constraint errors.
struct StatementContext {
    QString verb = QStringLiteral("INSERT"); // INSERT, UPDATE, DELETE
    QString database;                        // catalogue name for the messages
    QString file;                            // the database file, for the file's own failures
};

// Maps an SQLite failure (extended result code and message) to SQL Server's
// numbers and wording; messages that start with "[SS<native>] " keep the
// native number and the rest of the text.
std::vector<Error> mapSqliteError(int extendedCode, const QString& message, const StatementContext& context);
std::vector<Error> mapSqliteError(sqlite3* db, int rc, const StatementContext& context);

// Whether an SQLite result code means another connection (or a statement of
// this one) holds the lock the statement needed.
bool isBusy(int rc);

} // namespace ado::sqlite
