#pragma once

#include "platform/engine/DeclaredType.h"
#include "platform/odbc/CatalogRows.h"
#include "platform/odbc/Session.h"
#include "platform/tsql/Translator.h"

#include <QHash>
#include <optional>

namespace ado::odbc {

// The translator's view of a server's database: its tables and views (names
// blind to case) with their columns, read from the driver's catalogue
// functions on demand and kept until invalidate().
//
// On PostgreSQL a definition need not throw it all away: from the first
// changed() on, each reading begins with one query for a stamp of every
// table and view (the versions of the catalogue rows its columns, defaults
// and comments are read from), taken again after each changed(), and only
// what a stamp says changed is read again; a table made, dropped or
// renamed reads the list of names again. A connection that defines nothing
// never reads stamps.
class ServerCatalog : public tsql::Catalog {
public:
    explicit ServerCatalog(Session& session) : session_(session) { }
    const tsql::Table* findTable(const QString& name) const override;
    // Everything is read again.
    void invalidate();
    // The schema may have been changed by this connection: what the stamps
    // say changed is read again.
    void changed();
    // The table's primary-key columns, read once until invalidate(): every
    // recordset written to the table asks for them.
    const QStringList& primaryKey(const QString& table) const;
    // Gives the columns read straight from a table the type that table's
    // column was declared with.
    void declare(std::vector<ColumnInfo>& columns) const;

private:
    // A table's or view's stamp, by "schema.name.kind"; the domains' under "".
    using Stamps = QHash<QString, QString>;
    Stamps readStamps() const;
    // Before a reading: the stamps taken when the reading began, then
    // compared after changed().
    void beginReading() const;
    void loadNames() const;
    // The names, from the tables and views given (SQLTables' list).
    void setNames(std::vector<ServerTable> tables) const;
    void namesFromStamps() const;
    // The name given of one the server keeps shortened (tsql::postgresStoredName).
    QString given(const QString& stored) const;
    std::optional<tsql::Table> load(const ServerTable& known) const;

    Session& session_;
    mutable bool declaring_ = false;
    mutable bool namesLoaded_ = false;
    mutable QHash<QString, ServerTable> names_;                 // by lower-case name
    mutable QHash<QString, QString> longNames_;                 // the names given, by stored name
    mutable QHash<QString, std::optional<tsql::Table>> tables_; // by lower-case name
    mutable QHash<QString, QStringList> keys_;                  // by name as asked
    // The declared type of each column of a table, read once: by lower-case
    // table name, then lower-case column name (empty for an unknown table).
    mutable QHash<QString, QHash<QString, DeclaredType>> declared_;
    const bool stamped_ = session_.dialect() == Dialect::PostgreSql;
    mutable bool wantStamps_ = false;  // a definition ran: stamps are taken at the next reading
    mutable bool stampsTaken_ = false; // stamps_ describe what is kept
    mutable bool suspect_ = false;     // changed() since the stamps were taken
    mutable Stamps stamps_;
    mutable quint64 prepared_ = 0; // the session's opened() when the stamps' query was prepared
    // The tables and views listed with the stamps last read, as SQLTables
    // lists them; nothing when one is of a kind it may name otherwise.
    mutable std::optional<std::vector<ServerTable>> listed_;
};

} // namespace ado::odbc
