#include "platform/sqlite/Backup.h"

#include "platform/sqlite/Engine.h"
#include "platform/sqlite/SqliteHandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ado::sqlite {

namespace {

struct BackupFinisher {
    void operator()(sqlite3_backup* b) const noexcept { sqlite3_backup_finish(b); }
};
using BackupHandle = std::unique_ptr<sqlite3_backup, BackupFinisher>;

QString message(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Runs a statement that returns one text column; each row is one line.
QStringList rowsOf(sqlite3* db, const char* sql, QString& failure)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        failure = message(db);
        return {};
    }
    const StmtHandle stmt(raw);
    QStringList rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(stmt.get()); ++i)
            cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i)));
        rows << cells.join(QLatin1Char(' '));
    }
    if (rc != SQLITE_DONE)
        failure = message(db);
    return rows;
}

// Why writing the copy failed, in the user's words; SQLite's result code
// is kept for whoever looks into it.
QString writeFailure(int rc, const QString& partial)
{
    const QString file = QDir::toNativeSeparators(partial);
    switch (rc & 0xff) {
    case SQLITE_FULL: return QStringLiteral("no queda espacio en el disco para %1").arg(file);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("no se puede escribir %1 (el archivo o su carpeta es de solo lectura para este "
                              "usuario)")
            .arg(file);
    case SQLITE_IOERR: return QStringLiteral("error de lectura o escritura al escribir %1").arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("la base de datos está dañada y no se puede leer entera");
    default: return QStringLiteral("no se pudo escribir %1 (código %2 de SQLite)").arg(file).arg(rc);
    }
}

void removeWithCompanions(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QString backupTo(Engine& engine, const QString& destination)
{
    const QFileInfo target(destination);
    if (target.exists())
        return QStringLiteral("ya existe %1").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    if (!target.absoluteDir().exists())
        return QStringLiteral("no existe la carpeta %1").arg(QDir::toNativeSeparators(target.absolutePath()));
    const QString partial = target.absoluteFilePath() + QStringLiteral(".parcial");
    removeWithCompanions(partial);

    // The copy holds the same data as the file: while it is written it is
    // the owner's alone (a read-only mode would keep SQLite from writing it),
    // and it takes the file's own permissions once whole, never wider ones.
    // (Only the owner, group and other bits: Qt's "user" bits say what this
    // process may do, write for root on a read-only file, and setting them
    // would set the owner's.)
    const QFileDevice::Permissions sourceMode = QFileInfo(engine.path()).permissions()
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    {
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            const QString why = empty.errorString();
            empty.close();
            removeWithCompanions(partial);
            return QStringLiteral("no se pudo crear %1: %2").arg(QDir::toNativeSeparators(partial), why);
        }
    }

    QString failure;
    {
        sqlite3* rawDb = nullptr;
        const int opened = sqlite3_open_v2(partial.toUtf8().constData(), &rawDb,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const DbHandle copy(rawDb);
        if (opened != SQLITE_OK) {
            failure = writeFailure(opened, partial);
        } else if (const BackupHandle backup(sqlite3_backup_init(copy.get(), "main", engine.db(), "main")); !backup) {
            failure = writeFailure(sqlite3_extended_errcode(copy.get()), partial);
        } else {
            int rc = SQLITE_OK;
            // Pages go over in steps; a writer of another connection may make
            // the copy start again, a busy file is waited for.
            while ((rc = sqlite3_backup_step(backup.get(), 256)) == SQLITE_OK || rc == SQLITE_BUSY
                   || rc == SQLITE_LOCKED)
                if (rc != SQLITE_OK)
                    sqlite3_sleep(50);
            if (rc != SQLITE_DONE)
                failure = writeFailure(rc, partial);
        }
        if (failure.isEmpty()) {
            // One file for the copy: its log folded back in.
            if (sqlite3_exec(copy.get(), "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr,
                             nullptr, nullptr)
                != SQLITE_OK)
                failure = writeFailure(sqlite3_extended_errcode(copy.get()), partial);
        }
    }
    if (failure.isEmpty() && !QFile::setPermissions(partial, sourceMode))
        failure
            = QStringLiteral("no se pudieron dar a %1 los permisos del archivo").arg(QDir::toNativeSeparators(partial));
    if (failure.isEmpty() && !QFile::rename(partial, target.absoluteFilePath()))
        failure = QStringLiteral("no se pudo escribir %1").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    if (!failure.isEmpty())
        removeWithCompanions(partial);
    return failure;
}

QStringList quickCheck(Engine& engine)
{
    QString failure;
    QStringList problems = rowsOf(engine.db(), "PRAGMA quick_check", failure);
    if (problems == QStringList{QStringLiteral("ok")})
        problems.clear();
    if (!failure.isEmpty())
        problems << failure;
    return problems;
}

QStringList checkIntegrity(Engine& engine)
{
    QString failure;
    QStringList problems = rowsOf(engine.db(), "PRAGMA integrity_check", failure);
    if (problems == QStringList{QStringLiteral("ok")})
        problems.clear();
    if (failure.isEmpty()) {
        const QStringList keys = rowsOf(engine.db(), "PRAGMA foreign_key_check", failure);
        for (const QString& row : keys)
            problems << QStringLiteral("clave foránea sin su fila: ") + row;
    }
    if (!failure.isEmpty())
        problems << QStringLiteral("no se pudo verificar: ") + failure;
    return problems;
}

} // namespace ado::sqlite
