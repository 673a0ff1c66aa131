#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A throwaway PostgreSQL cluster of one test's own (trust authentication,
// superuser "zelto", only on 127.0.0.1), for tests that stop, restart or
// kill its server, which the shared test server must never suffer. It can
// be stopped and started again on the same port, and is removed with the
// object. As root the cluster belongs to "postgres", which PostgreSQL asks.
class PrivateCluster {
public:
    // The cluster, started; nothing when the server tools are missing or it
    // did not start, with the reason in whyNot.
    static std::unique_ptr<PrivateCluster> start(QString& whyNot);
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    // The program's server value: "pg:127.0.0.1:PORT".
    QString server() const;
    int port() const { return port_; }
    QString user() const { return QStringLiteral("zelto"); }

    // Stops the server (fast shutdown: connections are ended) and waits.
    bool stop();
    // Stops it as a crash would (immediate shutdown: no connection is told).
    bool stopImmediately();
    // Starts it again on the same port and waits until it answers.
    bool startAgain();
    // Ends every client connection but the one asking (pg_terminate_backend).
    // Returns how many were ended.
    int terminateClients();
    // Makes a database of the project's schema (db/schema.sql) through the
    // program's own connection; its connection string (user "zelto").
    QString createProjectDatabase(const QString& name) const;
    // Runs one statement as the superuser on a database; its output.
    QString psql(const QString& sql, const QString& database = QStringLiteral("postgres")) const;
    // Starts statements as the superuser on a database and leaves them
    // running (a session that holds a lock while it sleeps); the caller
    // ends the process.
    std::unique_ptr<QProcess> hold(const QString& sql, const QString& database) const;

private:
    PrivateCluster() = default;
    bool run(const QStringList& command, QString* output = nullptr) const;
    bool launch();

    QTemporaryDir folder_;
    QString bin_;
    int port_ = 0;
};

} // namespace testsupport
