// ss_real(x): x as a real column stores it, a 4-byte float as on SQL Server.
#include "platform/sqlite/SqlServerGlue.h"

#include <cmath>
#include <limits>

namespace ado::sqlite::glue {
namespace {

void realFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double value = 0;
    if (!readFloat(context, argv[0], value))
        return;
    if (std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max()))
        return fail(context, 8115, "Arithmetic overflow error converting expression to data type real.");
    sqlite3_result_double(context, double(static_cast<float>(value)));
}

} // namespace

void registerRealFunction(sqlite3* db)
{
    define(db, "ss_real", 1, realFunction);
}

} // namespace ado::sqlite::glue
