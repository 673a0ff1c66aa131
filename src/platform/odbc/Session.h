#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/Error.h"
#include "platform/odbc/Dialect.h"
#include "platform/odbc/OdbcHandles.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ado::odbc {

// One connection to a server through the ODBC driver manager: its own
// environment and connection handles, the server's dialect read from the
// driver. Failures are thrown as EngineFailure.
class Session {
public:
    // expected: the dialect the connection's own errors are read in (the
    // server's is known only once connected).
    static std::unique_ptr<Session> connect(const QString& odbcString, int loginTimeoutSeconds, Dialect expected);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SQLHDBC dbc() const { return dbc_.get(); }
    const QString& dbmsName() const { return dbmsName_; }
    Dialect dialect() const { return dialect_; }
    QString currentDatabase() const;

    // A new statement handle on this connection.
    Handle newStatement();

    // Off: statements join one transaction until endTransaction.
    void setAutocommit(bool on);
    void endTransaction(bool commit);

    // How the columns of a result read back as the types their base columns
    // were declared with (PostgreSQL reports a domain as its base type).
    using ColumnTypes = std::function<void(std::vector<ColumnInfo>&)>;
    void setColumnTypes(ColumnTypes types) { columnTypes_ = std::move(types); }
    void applyColumnTypes(std::vector<ColumnInfo>& columns) const
    {
        if (columnTypes_)
            columnTypes_(columns);
    }

    // Told of each text a statement of this session sends, before it goes
    // (the engine's trace, as the embedded engine has its own).
    using Trace = std::function<void(const QString& text)>;
    void setTrace(Trace trace) { trace_ = std::move(trace); }
    void traced(const QString& text)
    {
        ++sent_;
        if (trace_)
            trace_(text);
    }
    // How many texts statements of this session have sent.
    quint64 sent() const { return sent_; }
    // How many times the connection was opened: what the server kept for
    // the connection (a prepared statement) is gone when this changes.
    quint64 opened() const { return opened_; }

    // Whether the driver finds the connection gone (the server ended it).
    bool dead() const;
    // Whether errors of this session tell that the connection went away.
    bool lostBy(const std::vector<Error>& errors) const;
    // Opens the connection again with the same values, keeping this object
    // (statements of the lost connection stay valid and fail when used).
    // Throws EngineFailure when the server does not take it.
    void reopen();

    [[noreturn]] void failOn(SQLSMALLINT handleType, SQLHANDLE handle) const;
    void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle) const
    {
        if (!succeeded(rc))
            failOn(handleType, handle);
    }

private:
    Session() = default;
    void open(Dialect expected);
    QString infoText(SQLUSMALLINT info) const;

    Handle env_;
    Handle dbc_;
    std::vector<Handle> retired_; // connections lost and replaced
    QString odbcString_;
    int loginTimeout_ = 0;
    bool connected_ = false;
    QString dbmsName_;
    Dialect dialect_ = Dialect::SqlServer;
    ColumnTypes columnTypes_;
    Trace trace_;
    quint64 sent_ = 0;
    quint64 opened_ = 0;
};

// Whether the ODBC configuration holds a data source of that name (blind to case).
bool dataSourceExists(const QString& name);

} // namespace ado::odbc
