#pragma once

#include <QString>

namespace ado::odbc {

// What a failing statement was doing, for messages that name it.
struct MessageContext {
    QString verb = QStringLiteral("INSERT"); // INSERT, UPDATE, DELETE
    QString database;
    QString table; // the table the statement writes, when its text names one
};

// The SQL Server number of an error whose PostgreSQL state stands for more
// than one of them (a text too big for an int is 248, not 8115).
long sqlServerNumber(long mappedNumber, const QString& postgresText);

// PostgreSQL's text of an error worded as SQL Server words the error of that
// number (2627 "Violation of PRIMARY KEY constraint ...", 2601 "Cannot
// insert duplicate key row ... with unique index ...", 515 "Cannot insert
// the value NULL ...", 8152, 207, 208, 102 ...). Other texts stay as they are.
QString sqlServerDescription(long sqlServerNumber, const QString& postgresText, const MessageContext& context);

// The verb of a statement's text: its first word when that is INSERT,
// UPDATE or DELETE, INSERT otherwise.
QString statementVerb(const QString& text);

// The table an INSERT INTO, UPDATE or DELETE FROM writes, as its text names
// it; empty for any other statement.
QString statementTable(const QString& text);

} // namespace ado::odbc
