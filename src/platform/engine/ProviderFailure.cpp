#include "platform/engine/ProviderFailure.h"

namespace ado {

Error providerError(const QString& source, long hresult, const QString& sqlState, long nativeError,
                    const QString& description)
{
    Error e;
    e.Number = hresult;
    e.Description = description;
    e.Source = source;
    e.SQLState = sqlState;
    e.NativeError = nativeError;
    return e;
}

Error statementTerminated(const QString& source, long hresult)
{
    return providerError(source, hresult, QStringLiteral("01000"), 3621,
                         QStringLiteral("The statement has been terminated."));
}

} // namespace ado
