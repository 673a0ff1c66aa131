#pragma once

// What the benchmarks need of bare SQLite: the file and statement handles,
// running and preparing statements, and a database made from db/schema.sql
// through the embedded engine. The bare side of a comparison runs on these.

#include "platform/ado/Connection.h"
#include "platform/sqlite/SqlServerFunctions.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace bench {

struct CerrarSqlite {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Sqlite = std::unique_ptr<sqlite3, CerrarSqlite>;

struct FinalizarSentencia {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;

// The file opened (created when missing), with the SQL Server functions the
// translated statements call.
inline Sqlite AbrirArchivo(const QString& ruta)
{
    sqlite3* db = nullptr;
    const int r = sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Sqlite dueno(db);
    if (r != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    ado::sqlite::registerSqlServerFunctions(db);
    return dueno;
}

inline void Ejecutar(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string texto = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(texto + "\n" + sql);
    }
}

inline Sentencia Preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return Sentencia(s);
}

// The project schema, batch by batch, through the embedded engine.
inline void CrearEsquema(const QString& ruta)
{
    QFile f(QStringLiteral(ZELTO_SOURCE_DIR "/db/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("db/schema.sql not found");
    static const QRegularExpression go(QStringLiteral("^[ \\t]*GO[ \\t]*\\r?$"),
                                       QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    auto cnn = ado::Connection::create();
    cnn->Open(QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;Create=yes").arg(ruta));
    for (const QString& lote : QString::fromUtf8(f.readAll()).split(go))
        if (!lote.trimmed().isEmpty())
            cnn->Execute(lote);
    cnn->Close();
}

} // namespace bench
