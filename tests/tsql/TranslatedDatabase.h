#pragma once

#include "platform/tsql/Translator.h"
#include "support/TempFolder.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;

// A real SQLite database file on which SQL Server batches run through the
// translator, with the SQL Server functions and collation installed. It is
// its own catalogue: columns and types come from SQLite's schema.
class TranslatedDatabase : public tsql::Catalog {
public:
    TranslatedDatabase();
    ~TranslatedDatabase() override;

    struct Outcome {
        bool ok = true;
        long error = 0; // SQL Server number: from the translator or "[SSn]" of a function
        QString message;
        std::vector<QStringList> rows; // of the last query, values as text, NULL as "NULL"
        int changes = 0;               // rows written by the last change
        QString sqlite;                // the text that ran, for failure messages
    };

    // Translates and runs a batch; stops at the first error.
    Outcome run(const QString& batch);
    // Runs a batch that must succeed (test set-up); fails the test otherwise.
    void setUp(const QString& batch);
    // SQLite's complaint about a text, empty when it prepares.
    QString prepareError(const QString& sqlite);
    // Runs SQLite text directly, to look at what was stored.
    std::vector<QStringList> raw(const QString& sqlite);

    const tsql::Table* findTable(const QString& name) const override;

private:
    struct Handle;
    testsupport::TempFolder m_folder;
    std::unique_ptr<Handle> m_db;
    mutable QHash<QString, std::shared_ptr<tsql::Table>> m_tables;
    Outcome execute(const QString& sqlite);
};

// Rows as one text: values joined by "|", rows by ";".
QString joinRows(const std::vector<QStringList>& rows);
