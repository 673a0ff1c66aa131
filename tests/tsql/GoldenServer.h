#pragma once

#include "PostgresServer.h"
#include "TranslatedDatabase.h"

// The golden schema and rows in a fresh database on the test server, with
// the embedded engine's database of the same schema as its catalogue.
struct GoldenServer {
    TranslatedDatabase catalog; // describes the tables, as the server's catalogue would
    PostgresServer pg;
    bool loaded = false;
    QString problem;

    GoldenServer();
};
