#pragma once

#include "platform/ado/Connection.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Where zelto-gendata writes its rows: the embedded engine's file straight
// through SQLite, or a database server through the program's own data layer.
// Statements are written once with numbered parameters (?1, ?2 ...) in the
// SQL Server dialect that SQLite also reads.
namespace gendata {

class RowStatement {
public:
    virtual ~RowStatement() = default;
    virtual RowStatement& text(int i, const std::string& v) = 0;
    virtual RowStatement& integer(int i, std::int64_t v) = 0;
    virtual RowStatement& real(int i, double v) = 0;
    virtual RowStatement& null(int i) = 0;
    // A date and time given as "YYYY-MM-DD HH:MM:SS".
    virtual RowStatement& dateTime(int i, const std::string& v) = 0;
    // Runs the statement with the values bound (an insert may be held back
    // and written with others; every query sees it).
    virtual void run() = 0;
    // The first column of the first row as text, empty when there is none.
    virtual std::string firstText() = 0;
    // The first column of every row as text.
    virtual std::vector<std::string> allTexts() = 0;
};

class RowTarget {
public:
    virtual ~RowTarget() = default;
    virtual std::unique_ptr<RowStatement> prepare(const char* sql) = 0;
    // The whole load is one transaction: it lands whole or not at all.
    virtual void begin() = 0;
    virtual void commit() = 0;
};

// The embedded engine's database file, which must exist.
std::unique_ptr<RowTarget> embeddedTarget(const QString& file);
// A database on a server, open on the connection.
std::unique_ptr<RowTarget> serverTarget(ado::ConnectionPtr connection);

} // namespace gendata
