#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/providers/OpenEngine.h"
#include "platform/sqlite/Engine.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace adotest {

// The number of the VbError a call raises, 0 when it raises none.
inline long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.Number();
    }
    return 0;
}

// Runs SQL straight on the engine's SQLite handle, bypassing the dialect
// translator: for fixtures the translator is not under test for. On the
// server run the text goes through the connection (it must then be SQL both
// dialects share).
inline void rawExec(const ado::ConnectionPtr& c, const char* sql)
{
    if (testsupport::onServer()) {
        try {
            c->Execute(QString::fromUtf8(sql));
        } catch (const vb::VbError& e) {
            FAIL() << e.Description().toStdString() << "\n" << sql;
        }
        return;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(ado::embeddedEngine(c->databaseEngine())->db(), sql, nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// The first value of a query run straight on SQLite, as text.
inline std::string rawValue(const ado::ConnectionPtr& c, const char* sql)
{
    if (testsupport::onServer()) {
        ADD_FAILURE() << "SQLite's own SQL on the server: " << sql;
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(ado::embeddedEngine(c->databaseEngine())->db(), sql, -1, &stmt, nullptr);
    std::string out;
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
}

// The rows of a query run through the connection, so that either engine
// reads the same: numbers in their shortest form ("1.5", "2.3334"), dates as
// "yyyy-MM-dd HH:mm:ss", Booleans as 1 or 0, NULL as "none"; the values of a
// row joined by '|', the rows by ';'.
inline QString storedRows(const ado::ConnectionPtr& c, const QString& sql)
{
    QStringList rows;
    for (auto rs = c->Execute(sql); !rs->EOF_(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fields().Count(); ++i) {
            const vb::Variant v = rs->fields()[i].Value();
            if (v.isNull())
                values << QStringLiteral("none");
            else if (v.type() == vb::VarType::Date)
                values << vb::CDate(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.type() == vb::VarType::Boolean)
                values << (v.boolValue() ? QStringLiteral("1") : QStringLiteral("0"));
            else if (v.isNumeric())
                values << QString::number(vb::CDbl(v), 'g', 15);
            else
                values << vb::CStr(v);
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

constexpr long hrSyntax = static_cast<long>(static_cast<int>(0x80040E14u));
constexpr long hrIntegrity = static_cast<long>(static_cast<int>(0x80040E2Fu));
constexpr long hrNoTable = static_cast<long>(static_cast<int>(0x80040E37u));
constexpr long hrUnspecified = static_cast<long>(static_cast<int>(0x80004005u));
constexpr long hrTimeout = static_cast<long>(static_cast<int>(0x80040E31u));

// A small contacts schema in the SQL Server dialect.
inline const char* contactsSchema()
{
    return "CREATE TABLE contactos (\n"
           "  id int NOT NULL PRIMARY KEY,\n"
           "  nombre varchar(30) NOT NULL,\n"
           "  codigo char(4) NULL,\n"
           "  notas text NULL,\n"
           "  saldo money NULL,\n"
           "  activo bit NULL,\n"
           "  alta datetime NULL,\n"
           "  nacimiento date NULL,\n"
           "  peso float NULL,\n"
           "  importe decimal(12,2) NULL,\n"
           "  edad smallint NULL,\n"
           "  nivel tinyint NULL,\n"
           "  grande bigint NULL,\n"
           "  apodo nvarchar(20) NULL\n"
           ")\n";
}

} // namespace adotest
