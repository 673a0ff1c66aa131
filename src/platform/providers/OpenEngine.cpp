#include "platform/providers/OpenEngine.h"

#include "platform/odbc/ServerEngine.h"
#include "platform/sqlite/EmbeddedEngine.h"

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
    Engine::OpenOptions open;
    open.path = request.file;
    open.create = request.create;
    open.busyTimeoutMs = request.commandTimeout * 1000;
    open.catalogName = request.database;
    return std::make_unique<sqlite::EmbeddedEngine>(Engine::open(open));
}

Engine* embeddedEngine(DatabaseEngine* engine)
{
    auto* embedded = dynamic_cast<sqlite::EmbeddedEngine*>(engine);
    return embedded ? &embedded->sqlite() : nullptr;
}

} // namespace ado
