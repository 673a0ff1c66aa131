#pragma once

#include "data/DB_Dll.h"

#include "support/TempFolder.h"
#include "support/db/ServerDatabase.h"

#include <QString>
#include <memory>

// A data-access object connected to a fresh embedded database file of the
// test's own, opened the way the program opens it (server "sqlite"); on the
// server run, to a fresh empty database of the test server (ruta() is its name).
class BaseDePrueba {
public:
    explicit BaseDePrueba(const QString& archivo = QStringLiteral("zelto.db"));

    DB_Dll& db() { return *db_; }
    QString ruta() const { return ruta_; }
    // "sqlite", or the test server on the server run.
    QString servidor() const { return db_->gServidor; }
    // Runs DDL or data statements directly on the connection (no rewrite).
    void ejecutar(const QString& sql);

    testsupport::TempFolder carpeta;

private:
    std::unique_ptr<testsupport::ServerDatabase> servidor_;
    QString ruta_;
    std::unique_ptr<DB_Dll> db_;
};
