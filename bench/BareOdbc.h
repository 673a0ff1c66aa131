#pragma once

// What the benchmarks need of a PostgreSQL server: the server named by
// ZELTO_TEST_SERVER ("pg:HOST:PORT", user zelto, as scripts/test starts it),
// a database of the benchmark's own made through the program's connection
// (so it has what the translated statements rely on) and dropped at the end,
// and the bare side of a comparison: statements run and read through plain
// ODBC calls on the same driver.

#include "platform/ado/Connection.h"
#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/Session.h"
#include "platform/odbc/Statement.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace bench {

// The server of the benchmarks; nothing when ZELTO_TEST_SERVER names none.
inline std::optional<QString> ServidorPrueba()
{
    const QString s = qEnvironmentVariable("ZELTO_TEST_SERVER").trimmed();
    if (!s.startsWith(QLatin1String("pg:")))
        return std::nullopt;
    return s;
}

// A connection of its own to one database of the server, for the bare side.
inline std::unique_ptr<ado::odbc::Session> SesionDesnuda(const QString& servidor, const QString& base)
{
    using namespace ado::odbc;
    const ConnectionTarget t = connectionTarget({servidor, base, QStringLiteral("zelto"), QString()}, {});
    return Session::connect(t.odbcString, 10, Dialect::PostgreSql);
}

// One statement through SQLExecDirect, its result (if any) discarded.
inline void EjecutarDesnudo(ado::odbc::Session& s, const QString& sql)
{
    ado::odbc::Statement(s).execute(sql);
}

// A database of the benchmark's own on the server: made through the
// program's connection (Create=yes), dropped when the value goes.
class BaseServidor {
public:
    BaseServidor(QString servidor, const QString& prefijo)
        : servidor_(std::move(servidor)),
          nombre_(QStringLiteral("%1_%2").arg(prefijo).arg(QCoreApplication::applicationPid()))
    {
        Borrar();
        cn = ado::Connection::create();
        cn->Open(CadenaConexion() + QStringLiteral("Create=yes;"));
        desnuda = SesionDesnuda(servidor_, nombre_);
    }
    ~BaseServidor()
    {
        try {
            desnuda.reset();
            if (cn && cn->State() == ado::adStateOpen)
                cn->Close();
            Borrar();
        } catch (...) { // the server went away: nothing left to drop
        }
    }
    BaseServidor(const BaseServidor&) = delete;
    BaseServidor& operator=(const BaseServidor&) = delete;

    QString CadenaConexion() const
    {
        return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=zelto;PWD=;").arg(servidor_, nombre_);
    }

    ado::ConnectionPtr cn;                       // the program's connection
    std::unique_ptr<ado::odbc::Session> desnuda; // the bare side's

private:
    void Borrar()
    {
        auto admin = SesionDesnuda(servidor_, QStringLiteral("postgres"));
        EjecutarDesnudo(*admin, QStringLiteral("DROP DATABASE IF EXISTS ") + nombre_ + QStringLiteral(" WITH (FORCE)"));
    }

    QString servidor_;
    QString nombre_;
};

// A query read as a careful program reads it by hand: SQLExecDirect, every
// column bound as text, SQLFetch by blocks of rows. Returns the rows read;
// throws when the statement fails.
inline int LeerDesnudo(ado::odbc::Session& s, const QString& sql)
{
    using namespace ado::odbc;
    constexpr SQLULEN kBloque = 256;
    constexpr SQLLEN kAncho = 256; // characters per value, terminator included
    const Handle h = s.newStatement();
    SQLHSTMT st = h.get();
    SQLULEN leidas = 0;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBloque), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &leidas, 0);
    if (!succeeded(SQLExecDirectW(st, wide(sql), static_cast<SQLINTEGER>(sql.size()))))
        s.failOn(SQL_HANDLE_STMT, st);
    SQLSMALLINT columnas = 0;
    SQLNumResultCols(st, &columnas);
    std::vector<SQLWCHAR> texto(static_cast<std::size_t>(columnas) * kBloque * kAncho);
    std::vector<SQLLEN> indicador(static_cast<std::size_t>(columnas) * kBloque);
    for (SQLSMALLINT c = 0; c < columnas; ++c)
        SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_WCHAR,
                   &texto[static_cast<std::size_t>(c) * kBloque * kAncho],
                   kAncho * static_cast<SQLLEN>(sizeof(SQLWCHAR)), &indicador[static_cast<std::size_t>(c) * kBloque]);
    int filas = 0;
    for (SQLRETURN rc = SQLFetch(st); succeeded(rc); rc = SQLFetch(st)) {
        for (SQLULEN r = 0; r < leidas; ++r)
            for (SQLSMALLINT c = 0; c < columnas; ++c)
                benchmark::DoNotOptimize(indicador[static_cast<std::size_t>(c) * kBloque + r]);
        filas += static_cast<int>(leidas);
    }
    return filas;
}

} // namespace bench
