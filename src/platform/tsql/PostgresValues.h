#pragma once

#include <QString>

// The PostgreSQL functions for EOMONTH (ss_eomonth) and DATEDIFF_BIG
// (ss_datediff_big), under the names the embedded file gives them
// (src/platform/sqlite/SqlServerDateFunctions.cpp). Part of the preamble,
// after the tick functions they build on.
namespace tsql {

QString postgresValueFunctions();

} // namespace tsql
