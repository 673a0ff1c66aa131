#pragma once

#include "platform/tsql/Translator.h"

#include <QString>
#include <QStringList>
#include <vector>

// The catalogue of a new database: a schema batch describes its own tables
// as it goes.
class NoTables : public tsql::Catalog {
public:
    const tsql::Table* findTable(const QString&) const override { return nullptr; }
};

// A fresh database on the PostgreSQL server the tests are given
// (ZELTO_TEST_SERVER=pg:HOST:PORT, user zelto without password), reached
// through psql. Dropped again when the object goes.
class PostgresServer {
public:
    // The server's address, or empty when the tests have none.
    static QString address();

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool ready() const { return m_ready; }
    const QString& problem() const { return m_problem; }

    struct Result {
        bool ok = false;
        QString output; // rows, values joined by "|", one row a line
        QString errors;
    };
    // Runs PostgreSQL text as one psql script that stops at its first error.
    Result run(const QString& sql) const;
    // The statements of a translation as one script.
    static QString script(const tsql::Translation& t);
    // Whether a translation opens or ends transactions of its own.
    static bool hasTransaction(const tsql::Translation& t);

private:
    QString m_host, m_port, m_database;
    bool m_ready = false;
    QString m_problem;
    Result psql(const QString& database, const QString& sql) const;
};
