#pragma once

#include <QString>

// datetime2(7) on PostgreSQL, whose timestamp keeps microseconds: the value
// is kept as its text with SQL Server's 100-nanosecond tick (the domain
// ss_datetime2), read from texts and dates (ss_dt7), and taken by DATEPART,
// DATENAME, DATEADD, DATEDIFF and CONVERT's styles as it is. Part of the
// preamble, after the date functions it builds on.
namespace tsql {

QString postgresTickFunctions();

} // namespace tsql
