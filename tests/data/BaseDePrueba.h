#pragma once

#include "data/DB_Dll.h"

#include "support/TempFolder.h"

#include <QString>
#include <memory>

// A data-access object connected to a fresh embedded database file of the
// test's own, opened the way the program opens it (server "sqlite").
class BaseDePrueba {
public:
    explicit BaseDePrueba(const QString& archivo = QStringLiteral("zelto.db"));

    DB_Dll& db() { return *db_; }
    QString ruta() const { return ruta_; }
    // Runs DDL or data statements directly on the connection (no rewrite).
    void ejecutar(const QString& sql);

    testsupport::TempFolder carpeta;

private:
    QString ruta_;
    std::unique_ptr<DB_Dll> db_;
};
