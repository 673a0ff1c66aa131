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

    // The copy holds the same data as the file: it gets the file's
    // permissions before anything is written into it, never wider ones.
    {
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !empty.setPermissions(QFile::permissions(engine.path()))) {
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
        if (opened != SQLITE_OK)
            return QStringLiteral("no se pudo crear %1: %2")
                .arg(QDir::toNativeSeparators(partial), rawDb ? message(rawDb) : QString());
        const BackupHandle backup(sqlite3_backup_init(copy.get(), "main", engine.db(), "main"));
        if (!backup) {
            failure = message(copy.get());
        } else {
            int rc = SQLITE_OK;
            // Pages go over in steps; a writer of another connection may make
            // the copy start again, a busy file is waited for.
            while ((rc = sqlite3_backup_step(backup.get(), 256)) == SQLITE_OK || rc == SQLITE_BUSY
                   || rc == SQLITE_LOCKED)
                if (rc != SQLITE_OK)
                    sqlite3_sleep(50);
            if (rc != SQLITE_DONE)
                failure = QString::fromUtf8(sqlite3_errstr(rc));
        }
        if (failure.isEmpty()) {
            // One file for the copy: its log folded back in.
            char* error = nullptr;
            if (sqlite3_exec(copy.get(), "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr,
                             nullptr, &error)
                != SQLITE_OK)
                failure = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
        }
    }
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
