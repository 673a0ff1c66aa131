#pragma once

// PostgreSQL's plan of a statement in the program's dialect, as the server
// engine translates it: the EXPLAIN lines (with each node's output when
// verbose) joined by newlines; empty when it does not translate.

#include "platform/odbc/ConnectionTarget.h"
#include "platform/odbc/ServerCatalog.h"
#include "platform/odbc/Session.h"
#include "platform/odbc/Statement.h"

#include "support/db/ServerDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// A bare session on a database of the test server, for its catalogue and plans.
inline std::unique_ptr<ado::odbc::Session> postgresSession(const ServerDatabase& database)
{
    using namespace ado::odbc;
    const TestServer& server = database.server();
    return Session::connect(connectionTarget({server.server, database.name(), server.user, QString()}, {}).odbcString,
                            10, Dialect::PostgreSql);
}

inline QString postgresPlan(ado::odbc::Session& session, const ado::odbc::ServerCatalog& catalog, const QString& sql,
                            bool verbose = false)
{
    const tsql::Translation t = tsql::translate(sql, catalog, tsql::Target::Postgres);
    EXPECT_TRUE(t.ok) << t.failure.message.toStdString();
    if (!t.ok || t.statements.empty())
        return {};
    ado::odbc::Statement st(session);
    st.execute((verbose ? QStringLiteral("EXPLAIN VERBOSE ") : QStringLiteral("EXPLAIN ")) + t.statements.back().text);
    QString text;
    for (const ado::Row& row : st.rows(st.columns()))
        text += row.front().stringValue() + QLatin1Char('\n');
    return text;
}

} // namespace testsupport
