#include "platform/providers/OpenEngine.h"

#include "platform/odbc/ServerEngine.h"
#include "platform/sqlite/Engine.h"

namespace ado {

bool isEmbeddedServer(const QString& server)
{
    return server.trimmed().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<DatabaseEngine> openEngine(const EngineRequest& request)
{
    if (!isEmbeddedServer(request.server)) {
        odbc::ServerEngine::OpenOptions open;
        open.login = {request.server, request.database, request.user, request.password};
        open.create = request.create;
        open.commandTimeout = request.commandTimeout;
        return odbc::ServerEngine::open(open);
    }
    sqlite::Engine::OpenOptions open;
    open.path = request.file;
    open.create = request.create;
    open.busyTimeoutMs = request.commandTimeout * 1000;
    open.catalogName = request.database;
    return sqlite::Engine::open(open);
}

sqlite::Engine* embeddedEngine(DatabaseEngine* engine)
{
    return dynamic_cast<sqlite::Engine*>(engine);
}

} // namespace ado
