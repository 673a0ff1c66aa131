#pragma once

#include "platform/engine/ConnectionValues.h"

#include <QString>
#include <functional>

namespace ado::odbc {

// The driver names of the ODBC configuration (odbcinst.ini) this engine uses.
inline const QString kPostgreSqlDriver = QStringLiteral("PostgreSQL Unicode");
inline const QString kFreeTdsDriver = QStringLiteral("FreeTDS");
inline const QString kTdsVersion = QStringLiteral("7.4");
constexpr int kPostgreSqlPort = 5432;

// What the login names: the connection values of the program.
struct ServerLogin {
    QString server;
    QString database;
    QString user;
    QString password;
};

enum class ServerKind {
    PostgreSql, // "pg:HOST[:PORT]"
    DataSource, // a DSN of the ODBC configuration
    SqlServer,  // HOST, HOST,PORT or HOST\INSTANCE through FreeTDS
};

struct ConnectionTarget {
    ServerKind kind = ServerKind::SqlServer;
    QString odbcString; // for SQLDriverConnect
    QString host;       // as the messages name the server
};

// Builds the ODBC connection string for a login. isDataSource tells whether a
// name is a DSN of the ODBC configuration (blind to case).
ConnectionTarget connectionTarget(const ServerLogin& login, const std::function<bool(const QString&)>& isDataSource);

} // namespace ado::odbc
