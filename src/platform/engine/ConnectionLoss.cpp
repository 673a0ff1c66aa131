/*
 * Builds the provider errors for a lost server connection and reads them back from their text.
 * Each message joins fixed pieces: the lost-connection lead, an optional server name in
 * parentheses, an outcome suffix and a closing sentence. connectionLossKind, connectionLossLead
 * and leavesInDoubt recognise an error only by finding those same pieces, so changing a piece
 * changes what is recognised. cancelledByServerError is a separate error with its own SQL state.
 */
#include "platform/engine/ConnectionLoss.h"

#include "platform/engine/ProviderFailure.h"

namespace ado {

namespace {

const QString kLost = QStringLiteral("Se perdió la conexión con el servidor de base de datos");
const QString kCheckStored = QStringLiteral("Compruebe qué quedó grabado antes de reintentarla.");

// How each outcome's text goes on after the server's name.
const QString kNotReopened = QStringLiteral(" y no se pudo volver a abrir");
const QString kWhileRunning = QStringLiteral(" mientras se ejecutaba la operación");
const QString kInTransaction = QStringLiteral(" en medio de una transacción");
const QString kAtCommit = QStringLiteral(" al confirmar la operación");

} // namespace

Error connectionLossError(ConnectionLoss kind, const QString& server)
{
    Error e;
    e.Number = hresult::Unspecified;
    e.Source = QStringLiteral("Zelto ODBC Provider");
    e.SQLState = kConnectionLossState;
    e.NativeError = 0;
    // A blank server adds nothing; a server "  db1 " adds " (db1)" right after the lead.
    const QString donde = server.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(server.trimmed());
    switch (kind) {
    case ConnectionLoss::ServerAway:
        e.Description = kLost + donde + kNotReopened
            + QStringLiteral(". Nada de esta operación quedó grabado; lo "
                             "escrito en la ventana se conserva. Cuando el servidor vuelva a responder, "
                             "reintente la operación.");
        break;
    case ConnectionLoss::StatementLost:
        e.Description
            = kLost + donde + kWhileRunning + QStringLiteral("; la conexión se volvió a abrir. ") + kCheckStored;
        break;
    // This text starts with kWhileRunning followed directly by kNotReopened, and
    // connectionLossKind relies on that joined form.
    case ConnectionLoss::StatementUnknown:
        e.Description = kLost + donde + kWhileRunning + kNotReopened
            + QStringLiteral(": la operación pudo "
                             "quedar grabada o no. ")
            + kCheckStored;
        break;
    case ConnectionLoss::TransactionLost:
        e.Description = kLost + donde + kInTransaction
            + QStringLiteral(": el servidor la deshizo y nada de ella quedó "
                             "grabado. La conexión se volvió a abrir; reintente la operación.");
        break;
    case ConnectionLoss::CommitUnknown:
        e.Description
            = kLost + donde + kAtCommit + QStringLiteral(": el servidor pudo haberla grabado o no. ") + kCheckStored;
        break;
    }
    return e;
}

bool isConnectionLossText(const QString& description)
{
    // The text is trimmed first, so leading blanks do not hide the lead; nothing after the lead is
    // checked.
    return description.trimmed().startsWith(kLost);
}

std::optional<ConnectionLoss> connectionLossKind(const QString& description)
{
    // The lead, server name included, is cut off first, so each outcome suffix is matched at the
    // very start of what is left.
    const QString lead = connectionLossLead(description);
    if (lead.isEmpty())
        return std::nullopt;
    // The lead was found in the trimmed text, so the same trimmed text is cut here to keep the
    // offsets in line.
    const QString rest = description.trimmed().mid(lead.size());
    // The joined suffix is tested before kWhileRunning alone, because a StatementUnknown text also
    // starts with kWhileRunning and would otherwise be read as StatementLost.
    if (rest.startsWith(kWhileRunning + kNotReopened))
        return ConnectionLoss::StatementUnknown;
    if (rest.startsWith(kWhileRunning))
        return ConnectionLoss::StatementLost;
    if (rest.startsWith(kNotReopened))
        return ConnectionLoss::ServerAway;
    if (rest.startsWith(kInTransaction))
        return ConnectionLoss::TransactionLost;
    if (rest.startsWith(kAtCommit))
        return ConnectionLoss::CommitUnknown;
    return std::nullopt;
}

QString connectionLossLead(const QString& description)
{
    const QString text = description.trimmed();
    if (!text.startsWith(kLost))
        return {};
    // The lead ends at the earliest outcome suffix found after kLost. The search starts at
    // kLost.size() so the lead itself is skipped. For kLost + " (db1)" + kAtCommit + "...", the
    // result is kLost + " (db1)". A text with no suffix is returned whole.
    qsizetype end = text.size();
    for (const QString& next : {kNotReopened, kWhileRunning, kInTransaction, kAtCommit}) {
        const qsizetype at = text.indexOf(next, kLost.size());
        if (at >= 0 && at < end)
            end = at;
    }
    return text.left(end);
}

bool leavesInDoubt(const Error& error)
{
    // Only StatementLost, StatementUnknown and CommitUnknown end with kCheckStored. ServerAway and
    // TransactionLost end with other text, so they return false even though they share the state
    // and the lead.
    return error.SQLState == kConnectionLossState && isConnectionLossText(error.Description)
        && error.Description.endsWith(kCheckStored);
}

Error cancelledByServerError()
{
    Error e;
    // Its state is HY008, not kConnectionLossState, so leavesInDoubt is false for it, and its text
    // does not start with the lost-connection lead.
    e.Number = hresult::ErrorsInCommand;
    e.Source = QStringLiteral("Zelto ODBC Provider");
    e.SQLState = QStringLiteral("HY008");
    e.NativeError = 0;
    e.Description = QStringLiteral("El servidor de base de datos canceló la sentencia a pedido de un administrador "
                                   "(no fue por tiempo de espera). Nada de ella quedó grabado; puede reintentarla.");
    return e;
}

} // namespace ado
