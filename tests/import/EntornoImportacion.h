#pragma once

#include "import/frmZeltoInterface.h"
#include "platform/ui/DialogScript.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/db/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A fresh database of the project's schema as the run's connection (customers
// under the title account "112"), a folder for the import files, the import
// window with that folder in its path box, and a script that fails the test
// on any dialog it did not expect.
class EntornoImportacion : public ::testing::Test {
protected:
    EntornoImportacion();
    ~EntornoImportacion() override;

    // Writes an import file in the ANSI code page (Windows-1252).
    void archivo(const QString& nombre, const QString& texto) const;
    // Writes an import file in UTF-8, with or without the byte-order mark.
    void archivoUtf8(const QString& nombre, const QString& texto, bool marca) const;
    void ejecutar(const QString& sql) const;
    // The first column of the first row, as text ("" when no row;
    // "<null>" for Null).
    QString valor(const QString& sql) const;
    long contar(const QString& tablaYCondicion) const;
    // The message of every error dialog shown so far.
    QStringList errores() const;
    // The refused lines of the window's import so far, "FILE:LINE: FIELD: REASON".
    QStringList rechazos() const;
    // "stored/refused" of one file of the window's import ("" when not read).
    QString cuenta(const QString& archivo) const;

    testsupport::TestDatabase base;
    testsupport::TempFolder carpeta;
    ui::DialogScript guion;
    std::unique_ptr<frmZeltoInterface> ventana;

private:
    std::optional<testsupport::ScopedEnvironment> home_; // ZELTO_HOME: the test database's folder
};

// A record of `cuantos` comma-separated fields, all empty but the given ones.
QString registro(int cuantos, std::initializer_list<std::pair<int, const char*>> campos);
