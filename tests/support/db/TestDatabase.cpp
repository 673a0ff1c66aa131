/*
 * Gives each test a database of its own. On the server run this is a ServerDatabase clone.
 * Otherwise it is a copy of an SQLite template file, built once per schema text and cached for the
 * run in a static temporary folder. connectionString() and openAnother() follow whichever backend
 * the constructor chose. projectSchema() returns an empty schema when db/schema.sql cannot be
 * read.
 */
#include "support/db/TestDatabase.h"

#include "platform/ado/Recordset.h"
#include "platform/variant/VbError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

QString connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;").arg(path);
}

// Database files made from each schema text, kept for the test program's run.
QString templateFor(const QString& schemaSql)
{
    static TempFolder folder;
    static QHash<QByteArray, QString> made;
    // The key is the hex SHA-1 of the schema text, so the same text reuses one template file
    // without rebuilding it.
    const QByteArray key = QCryptographicHash::hash(schemaSql.toUtf8(), QCryptographicHash::Sha1).toHex();
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    const QString path = folder.file(QString::fromLatin1(key) + QStringLiteral(".db"));
    {
        auto c = ado::Connection::create();
        c->Open(connectionStringFor(path) + QStringLiteral("Create=yes;"));
        if (!schemaSql.trimmed().isEmpty()) {
            try {
                // The schema is applied in one transaction, and a failure surfaces as a
                // runtime_error carrying the engine's description.
                c->BeginTrans();
                c->Execute(schemaSql);
                c->CommitTrans();
            } catch (const vb::VbError& e) {
                throw std::runtime_error("schema does not apply: " + e.Description().toStdString());
            }
        }
        c->Close();
    }
    // A template is cached only after its schema applied.
    made.insert(key, path);
    return path;
}

} // namespace

QString TestDatabase::projectSchema()
{
    QFile f(sourcePath(QStringLiteral("db/schema.sql")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

TestDatabase::TestDatabase() : TestDatabase(projectSchema()) { }

TestDatabase::TestDatabase(const QString& schemaSql)
{
    if (onServer()) {
        server_ = ServerDatabase::create(schemaSql);
        connection_ = server_->open();
        return;
    }
    path_ = folder_.file(QStringLiteral("zelto.db"));
    // Each test writes to its own copy, so the template stays as built for later tests.
    // QFile::copy fails when the target already exists.
    if (!QFile::copy(templateFor(schemaSql), path_))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    connection_ = ado::Connection::create();
    connection_->Open(connectionString());
}

QString TestDatabase::connectionString() const
{
    if (server_)
        return server_->connectionString();
    return connectionStringFor(path_);
}

ado::ConnectionPtr TestDatabase::openAnother() const
{
    auto c = ado::Connection::create();
    c->Open(connectionString());
    return c;
}

} // namespace testsupport
