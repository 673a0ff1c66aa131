#pragma once

#include <QString>

// The PostgreSQL functions for EOMONTH (ss_eomonth), DATEDIFF_BIG
// (ss_datediff_big) and a float in CONVERT's style 3 (ss_float_text17), under the names the embedded file gives them
// (src/platform/sqlite/SqlServerDateFunctions.cpp). Part of the preamble,
// after the tick functions they build on.
namespace tsql {

QString postgresValueFunctions();

} // namespace tsql
