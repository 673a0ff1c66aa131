#pragma once

#include "platform/tsql/Translator.h"

// SET DATEFORMAT and SET LANGUAGE: checked when translated, and written as
// what the target keeps for the rest of the session.
namespace tsql {

// The statement for `SET what value` (what: "DATEFORMAT", "LANGUAGE" or
// "ROWCOUNT", the last kept by the connection, not sent to the engine):
// Kind::Setting, procedure = what, arguments = {the value as the session
// keeps it: "mdy", "us_english"}. Throws SqlError 2741 / 2740 for a format
// or a language SQL Server does not know.
Statement sessionSetting(Target target, const QString& what, const QString& value);

// PostgreSQL: the session setting each value is kept in, read by the
// preamble's date functions.
QString postgresSettingName(const QString& what);

} // namespace tsql
