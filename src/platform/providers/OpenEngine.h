#pragma once

#include "platform/engine/DatabaseEngine.h"

#include <QString>
#include <memory>

namespace ado {

namespace sqlite {
class Engine;
}

// What a connection string asks of the database, once read.
struct EngineRequest {
    QString server;   // "sqlite" for the embedded file, else a server address or DSN
    QString database; // the database the connection names
    QString file;     // the embedded database's file, a full path
    QString user;
    QString password;
    bool create = false;     // make the database when it does not exist
    int commandTimeout = 30; // seconds; 0 waits for ever
};

// Whether the server value names the embedded file.
bool isEmbeddedServer(const QString& server);

// The engine that reaches the database asked for. Failures are thrown as
// EngineFailure, reported by the provider that tried.
std::unique_ptr<DatabaseEngine> openEngine(const EngineRequest& request);

// The engine as the embedded SQLite engine, or nullptr when it is a server.
sqlite::Engine* embeddedEngine(DatabaseEngine* engine);

} // namespace ado
