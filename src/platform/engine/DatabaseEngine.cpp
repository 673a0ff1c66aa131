#include "platform/engine/DatabaseEngine.h"

namespace ado {

QString DatabaseEngine::copyFile(const QString& destination)
{
    Q_UNUSED(destination);
    return QStringLiteral("the database is not a file");
}

} // namespace ado
