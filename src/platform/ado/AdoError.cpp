/*
 * Turns ADO and provider failures into vb::VbError exceptions. raiseAdo gives ADO's own errors
 * their standard wording. raiseProvider first records a provider failure in the connection's
 * Errors collection and then throws its first error, so a caller that catches it can inspect the
 * collection.
 */
#include "platform/ado/AdoError.h"

#include "platform/ado/Connection.h"
#include "platform/engine/AdoEnums.h"
#include "platform/engine/DatabaseEngine.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/variant/VbError.h"

namespace ado {

namespace {

QString adoDescription(long number)
{
    switch (number) {
    case err::ItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    case err::WrongType: return QStringLiteral("Application uses a value of the wrong type for the current operation.");
    case err::ObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    case err::ObjectOpen: return QStringLiteral("Operation is not allowed when the object is open.");
    case err::NoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    case err::NotUpdatable:
        return QStringLiteral("Current Recordset does not support updating. "
                              "This may be a limitation of the provider, or of the selected locktype.");
    case err::BadArguments:
        return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, "
                              "or are in conflict with one another.");
    // A number without its own text here still raises, with a generic description that names the
    // number.
    default: return QStringLiteral("ADO error %1.").arg(number);
    }
}

} // namespace

void raiseAdo(long number, const QString& source)
{
    throw vb::VbError(number, adoDescription(number), source);
}

void raiseProvider(Connection* connection, const EngineFailure& failure)
{
    std::vector<Error> errors = failure.errors();
    // A failure that carries no errors gets one unspecified error, so there is always a first
    // error to throw. Its source is the open engine's provider name, or "ADODB.Connection" when
    // there is no connection or no engine.
    if (errors.empty())
        errors.push_back(
            providerError(connection && connection->databaseEngine() ? connection->databaseEngine()->providerName()
                                                                     : QStringLiteral("ADODB.Connection"),
                          hresult::Unspecified, QStringLiteral("HY000"), 0, QStringLiteral("Unspecified error")));
    // The first error is copied before the list is moved into the collection. With a null
    // connection nothing is recorded, but the error is still thrown.
    const Error first = errors.front();
    if (connection)
        connection->errors().replace(std::move(errors));
    throw vb::VbError(first.Number, first.Description, first.Source);
}

} // namespace ado
