#include "platform/odbc/Statement.h"

#include "platform/engine/ProviderFailure.h"
#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/ResultColumns.h"
#include "platform/odbc/RowFetcher.h"

namespace ado::odbc {

Statement::Statement(Session& session) : session_(session), handle_(session.newStatement()) { }

void Statement::setTimeout(int seconds)
{
    const auto value = static_cast<SQLULEN>(seconds < 0 ? 0 : seconds);
    // Drivers that cannot cancel on time say so with a warning; the statement still runs.
    SQLSetStmtAttrW(get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(value), 0);
}

SQLRETURN Statement::start(const QString& text)
{
    return start(text, QString(), 0);
}

SQLRETURN Statement::start(const QString& text, const QString& prefix, int commands)
{
    verb_ = statementVerb(text);
    table_ = statementTable(text);
    session_.traced(text);
    const QString sent = prefix + text;
    SQLRETURN rc = SQLExecDirectW(get(), wide(sent), static_cast<SQLINTEGER>(sent.size()));
    for (int i = 0; i < commands && succeeded(rc); ++i)
        rc = SQLMoreResults(get());
    return rc;
}

void Statement::describeAs(const QString& text)
{
    verb_ = statementVerb(text);
    table_ = statementTable(text);
}

SQLRETURN Statement::more()
{
    return SQLMoreResults(get());
}

std::vector<Error> Statement::errors() const
{
    if (session_.dialect() != Dialect::PostgreSql)
        return adoErrors(diagnostics(SQL_HANDLE_STMT, get()), session_.dialect());
    std::vector<DiagRecord> records = diagnostics(SQL_HANDLE_STMT, get());
    if (records.empty())
        return {};
    return adoErrors(records, session_.dialect(), {verb_, session_.currentDatabase(), table_});
}

bool Statement::execute(const QString& text)
{
    return execute(text, QString());
}

bool Statement::execute(const QString& text, const QString& prefix)
{
    const SQLRETURN rc = start(text, prefix, static_cast<int>(prefix.count(QLatin1Char(';'))));
    if (rc == SQL_NO_DATA)
        return false;
    if (!succeeded(rc)) {
        std::vector<Error> found = errors();
        if (found.empty())
            session_.failOn(SQL_HANDLE_STMT, get());
        throw EngineFailure(std::move(found));
    }
    return true;
}

bool Statement::returnsRows() const
{
    SQLSMALLINT count = 0;
    session_.check(SQLNumResultCols(get(), &count), SQL_HANDLE_STMT, get());
    return count > 0;
}

std::vector<ColumnInfo> Statement::columns() const
{
    return describeColumns(session_, get());
}

std::vector<Row> Statement::rows(const std::vector<ColumnInfo>& columns) const
{
    return fetchAll(session_, get(), columns);
}

long Statement::rowCount() const
{
    SQLLEN count = 0;
    session_.check(SQLRowCount(get(), &count), SQL_HANDLE_STMT, get());
    return static_cast<long>(count);
}

bool Statement::nextResult()
{
    const SQLRETURN rc = more();
    if (rc == SQL_NO_DATA)
        return false;
    session_.check(rc, SQL_HANDLE_STMT, get());
    return true;
}

void Statement::close()
{
    SQLFreeStmt(get(), SQL_CLOSE);
}

} // namespace ado::odbc
