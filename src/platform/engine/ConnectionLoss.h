#pragma once

#include "platform/engine/Error.h"

#include <QString>
#include <optional>
#include <vector>

// What a server connection that went away tells its caller. The engine opens
// a lost connection again with the same values; these are the errors of what
// could not be saved by that, in the user's words.
namespace ado {

// SQL state of every error below.
inline const QString kConnectionLossState = QStringLiteral("08S01");

enum class ConnectionLoss {
    ServerAway,       // the connection could not be opened again
    StatementLost,    // opened again, but the statement was cut off midway
    StatementUnknown, // cut off midway outside a transaction, and not opened again
    TransactionLost,  // opened again; the open transaction was undone by the server
    CommitUnknown,    // lost with the commit's answer: stored or not, the server alone knows
};

// The error of one of those outcomes; server names the server for the message.
Error connectionLossError(ConnectionLoss kind, const QString& server);

// Whether an error text is one of those (the data layer shows one per action).
bool isConnectionLossText(const QString& description);

// Whether the error says a statement's fate is unknown: the connection went
// while it ran, or with its commit's answer (stored or not, the server alone
// knows).
bool leavesInDoubt(const Error& error);

// Which of those outcomes an error text tells; none for another text.
std::optional<ConnectionLoss> connectionLossKind(const QString& description);

// The start of such an error's text, naming the server: "Se perdió la
// conexión con el servidor de base de datos (SERVIDOR)"; empty for another.
QString connectionLossLead(const QString& description);

// A statement cancelled by the server's administrator (not by the time-out).
Error cancelledByServerError();

} // namespace ado
