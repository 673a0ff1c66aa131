// Values as the columns of a fixed width store them, as on SQL Server:
// ss_real(x) a 4-byte float, ss_pad(t, n) a text padded with blanks to n
// characters (char(n), nchar(n)).
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/SqlServerText.h"

#include <algorithm>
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

// A longer text loses its blanks beyond the size, as SQL Server cuts them
// without a word; other characters beyond it are left for the column's
// size check to refuse.
void padFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    const std::int64_t size = sqlite3_value_int64(argv[1]);
    // nchar(n) counts UTF-16 code units, as SQL Server does.
    const auto count = static_cast<std::int64_t>(utf16Units(text.view()));
    if (count > size) {
        std::string_view kept = text.view();
        std::int64_t over = count - size;
        while (over > 0 && !kept.empty() && kept.back() == ' ') {
            kept.remove_suffix(1);
            --over;
        }
        return resultText(context, kept);
    }
    if (count == size)
        return resultText(context, text.view());
    const std::size_t bytes = text.view().size();
    resultBuilt(context, bytes + std::size_t(size - count), [&](char* out) {
        std::copy(text.view().begin(), text.view().end(), out);
        std::fill(out + bytes, out + bytes + std::size_t(size - count), ' ');
    });
}

} // namespace

void registerFixedWidthFunctions(sqlite3* db)
{
    define(db, "ss_real", 1, realFunction);
    define(db, "ss_pad", 2, padFunction);
}

} // namespace ado::sqlite::glue
