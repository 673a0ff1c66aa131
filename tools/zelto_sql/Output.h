#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QTextStream>
#include <optional>
#include <vector>

// How zelto-sql writes what the engine answers: a result set as a header
// line and one line per row, tab-separated, NULL written NULL, binary values
// as 0x and their bytes in hexadecimal; a backslash, tab, line feed or
// carriage return inside a value is written \\, \t, \n or \r, so every row
// stays on one line.
namespace zeltosql {

// "ERROR native state: text" for each error. A lost connection is said in
// zelto-sql's own words with the line of its batch (when line is given) and
// the statement of the batch (counting from 1, when above 1): whether the
// statement is known not stored ("ERROR 0 08S01: línea N: ...") or in doubt
// ("EN DUDA línea N: ...").
void printErrors(QTextStream& out, const std::vector<ado::Error>& errors, int line = 0, int statement = 0);
// An error's text as zelto-sql says it (a lost connection in its own words).
QString toolText(const ado::Error& error);
void printRows(QTextStream& out, ado::Recordset& rs);

// The errors of a batch that no statement of it reported (the connection was
// lost between statements or while one ran): those of all not in shown.
std::vector<ado::Error> unreported(const std::vector<ado::Error>& all, const std::vector<ado::Error>& shown);
// Whether a statement's errors say the connection went while it ran (a
// communication failure, or the server ending the session).
bool lostConnection(const std::vector<ado::Error>& errors);
// Writes them as printErrors does, N the batch's first line and K the
// statement of the batch (counting from 1) that was running.
void printUnreported(QTextStream& out, const std::vector<ado::Error>& errors, int line, int statement);

// Whether the batch leaves SET NOCOUNT ON (true), OFF (false), or does not
// say (the state before it stays): the last SET NOCOUNT of its text.
std::optional<bool> noCountAfter(const QString& batch);
// Whether the batch's changes are counted in the output: off when it starts
// with SET NOCOUNT ON, or when an earlier batch left it on and it does not
// start by turning it off.
bool countsRows(const QString& batch, bool noCountBefore);

} // namespace zeltosql
