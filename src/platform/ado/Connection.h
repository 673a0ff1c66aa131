#pragma once

#include "platform/ado/Errors.h"
#include "platform/engine/AdoEnums.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {

class Recordset;
class RecordsetImpl;
class DatabaseEngine;
namespace speaking {
class Pipeline;
}

// ADO's Connection. Shared by reference (std::shared_ptr), as VB's object
// variables are. Every failing operation fills Errors() and throws vb::VbError.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString ConnectionString() const;
    void setConnectionString(const QString& s);
    // Opens with the given string (or ConnectionString when empty).
    void Open(const QString& connectionString = {}, const QString& userId = {}, const QString& password = {},
              long options = -1);
    void Close();
    ObjectStateEnum State() const;

    int CursorLocation() const;
    void setCursorLocation(int location);
    int CommandTimeout() const; // seconds; the engine's busy timeout
    void setCommandTimeout(int seconds);
    int IsolationLevel() const;
    void setIsolationLevel(int level);
    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString& name);
    QString Provider() const;

    // Runs a statement or batch in the SQL Server dialect. Returns the last
    // result set (an open Recordset) when the batch produced one, else a
    // closed Recordset. recordsAffected receives the sum over the batch.
    std::shared_ptr<Recordset> Execute(const QString& commandText, long* recordsAffected = nullptr, long options = -1);

    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    Errors& errors();
    const Errors& errors() const;

    // adSchemaTables (20) and adSchemaColumns (4), with ADO's column names.
    std::shared_ptr<Recordset> OpenSchema(int schema);
    // With ADO's restrictions: tables (catalog, schema, table, type),
    // columns (catalog, schema, table, column); an Empty value restricts nothing.
    std::shared_ptr<Recordset> OpenSchema(int schema, const std::vector<vb::Variant>& restrictions);

    DatabaseEngine* databaseEngine() const; // the open engine, or nullptr
    // What puts the program's SQL into the open engine's dialect, or nullptr.
    speaking::Pipeline* pipeline() const;

private:
    friend class RecordsetImpl;
    // Recordsets open on this connection, closed when it closes.
    void attach(RecordsetImpl* cursor);
    void detach(RecordsetImpl* cursor);

    Connection();
    struct State_;
    std::unique_ptr<State_> d_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

} // namespace ado
