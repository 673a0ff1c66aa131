#pragma once

#include <QString>

// The PostgreSQL functions that read a text as a date the way the session
// says (SET DATEFORMAT and SET LANGUAGE, kept in the settings
// zelto.dateformat and zelto.language): ss_todate(text), the month names
// of each language (ss_monthnames), the month a word names
// (ss_monthnumber) and the session's name of a month (ss_monthname, for
// DATENAME). Part of the preamble.
namespace tsql {

QString postgresDateReading();

} // namespace tsql
