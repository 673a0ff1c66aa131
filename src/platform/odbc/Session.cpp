#include "platform/odbc/Session.h"

#include "platform/odbc/Diagnostics.h"
#include "platform/odbc/DriverLogs.h"

#include <vector>

namespace ado::odbc {

namespace {

Handle allocate(SQLSMALLINT type, SQLSMALLINT parentType, SQLHANDLE parent)
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (!succeeded(SQLAllocHandle(type, parent, &handle)))
        fail(parentType, parent, Dialect::SqlServer);
    return Handle(type, handle);
}

Handle environment()
{
    quietDriverLogs();
    Handle env = allocate(SQL_HANDLE_ENV, SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    check(SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, env.get(), Dialect::SqlServer);
    return env;
}

} // namespace

std::unique_ptr<Session> Session::connect(const QString& odbcString, int loginTimeoutSeconds, Dialect expected)
{
    std::unique_ptr<Session> s(new Session());
    s->env_ = environment();
    s->odbcString_ = odbcString;
    s->loginTimeout_ = loginTimeoutSeconds;
    s->open(expected);
    s->dbmsName_ = s->infoText(SQL_DBMS_NAME);
    s->dialect_ = dialectForDbms(s->dbmsName_);
    return s;
}

void Session::open(Dialect expected)
{
    Handle dbc = allocate(SQL_HANDLE_DBC, SQL_HANDLE_ENV, env_.get());
    if (loginTimeout_ > 0)
        SQLSetConnectAttrW(dbc.get(), SQL_ATTR_LOGIN_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeout_)), 0);
    const SQLRETURN rc
        = SQLDriverConnectW(dbc.get(), nullptr, wide(odbcString_), static_cast<SQLSMALLINT>(odbcString_.size()),
                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!succeeded(rc))
        fail(SQL_HANDLE_DBC, dbc.get(), expected);
    if (connected_)
        retired_.push_back(std::move(dbc_));
    dbc_ = std::move(dbc);
    connected_ = true;
    ++opened_;
}

void Session::reopen()
{
    open(dialect_);
}

bool Session::dead() const
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!succeeded(SQLGetConnectAttrW(dbc_.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return false;
    return dead == SQL_CD_TRUE;
}

bool Session::lostBy(const std::vector<Error>& errors) const
{
    for (const Error& e : errors) {
        const QString& state = e.SQLState;
        // Communication failures, and the server ending the session
        // (an administrator, a shutdown, a crash).
        if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
            || state == QLatin1String("57P03"))
            return true;
    }
    return !errors.empty() && dead();
}

Session::~Session()
{
    for (Handle& lost : retired_)
        SQLDisconnect(lost.get());
    if (connected_) {
        SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_ROLLBACK);
        SQLDisconnect(dbc_.get());
    }
}

QString Session::infoText(SQLUSMALLINT info) const
{
    SQLWCHAR buffer[256] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetInfoW(dbc_.get(), info, buffer, sizeof buffer, &length)))
        return {};
    return fromWide(buffer, std::min<qsizetype>(length / 2, 255));
}

QString Session::currentDatabase() const
{
    return infoText(SQL_DATABASE_NAME);
}

Handle Session::newStatement()
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_.get(), &handle), SQL_HANDLE_DBC, dbc_.get());
    return Handle(SQL_HANDLE_STMT, handle);
}

void Session::setAutocommit(bool on)
{
    const auto value = static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    check(SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0), SQL_HANDLE_DBC,
          dbc_.get());
}

void Session::endTransaction(bool commit)
{
    check(SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), commit ? SQL_COMMIT : SQL_ROLLBACK), SQL_HANDLE_DBC, dbc_.get());
}

void Session::failOn(SQLSMALLINT handleType, SQLHANDLE handle) const
{
    fail(handleType, handle, dialect_);
}

bool dataSourceExists(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return false;
    Handle env;
    try {
        env = environment();
    } catch (...) {
        return false;
    }
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR dsn[SQL_MAX_DSN_LENGTH + 1] = {};
        SQLWCHAR description[256] = {};
        SQLSMALLINT dsnLength = 0;
        SQLSMALLINT descriptionLength = 0;
        const SQLRETURN rc = SQLDataSourcesW(env.get(), direction, dsn, SQL_MAX_DSN_LENGTH + 1, &dsnLength, description,
                                             256, &descriptionLength);
        if (!succeeded(rc))
            return false;
        if (fromWide(dsn, std::min<qsizetype>(dsnLength, SQL_MAX_DSN_LENGTH)).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
        direction = SQL_FETCH_NEXT;
    }
}

} // namespace ado::odbc
