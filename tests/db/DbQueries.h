#pragma once

#include "platform/ado/Connection.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <QStringList>

// Small read helpers over an open connection, for assertions.
namespace dbtest {

// The first column of the first row, Null when the query gives no row.
vb::Variant scalar(ado::Connection& connection, const QString& sql);
double number(ado::Connection& connection, const QString& sql);
QString text(ado::Connection& connection, const QString& sql);

// Column names of a table or view, from a query on it.
QStringList columnNames(ado::Connection& connection, const QString& table);

// The defined size of one column (texts: their declared length).
long definedSize(ado::Connection& connection, const QString& table, const QString& column);

// Names of the views of the database, from the connection's schema rows.
QStringList viewNames(ado::Connection& connection);

} // namespace dbtest
