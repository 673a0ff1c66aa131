// CHARINDEX, LEN, DATALENGTH, SUBSTRING, LEFT, RIGHT, LTRIM, RTRIM, UPPER,
// LOWER, REPLACE and STR as SQL Server computes them, texts read under the
// case-blind collation.
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/SqlServerNumber.h"
#include "platform/sqlite/SqlServerText.h"

#include <algorithm>
#include <limits>

namespace ado::sqlite::glue {
namespace {

std::string_view characters(std::string_view s, std::int64_t from, std::int64_t count)
{
    // from is 0-based and not negative; count not negative.
    const std::size_t begin = byteOffsetOfCharacter(s, static_cast<std::size_t>(from));
    const std::string_view rest = s.substr(begin);
    return rest.substr(0, byteOffsetOfCharacter(rest, static_cast<std::size_t>(count)));
}

void charindexFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t start = 1;
    if (argc == 3 && !readInteger(context, argv[2], start))
        return;
    const ArgText find(argv[0]);
    const ArgText text(argv[1]);
    sqlite3_result_int64(context, findCaseBlind(find.view(), text.view(), start));
}

void lenFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    // A binary value counts its bytes as characters, without trailing blanks (0x20).
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(argv[0]));
        return sqlite3_result_int64(context,
                                    static_cast<std::int64_t>(lengthWithoutTrailingBlanks(std::string_view(
                                        p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))))));
    }
    const ArgText text(argv[0]);
    const std::string_view v = text.view();
    sqlite3_result_int64(context, static_cast<std::int64_t>(utf16Units(v.substr(0, lengthWithoutTrailingBlanks(v)))));
}

// ss_len16(t): the text's UTF-16 code units, trailing blanks included (DATALENGTH counts them).
void len16Function(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    sqlite3_result_int64(context, static_cast<std::int64_t>(utf16Units(text.view())));
}

// Bytes as SQL Server stores the value: varchar texts take one byte a
// character, int 4 bytes (bigint 8), float 8.
void datalengthFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(context);
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_value_int64(argv[0]);
        const bool fitsInt
            = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        return sqlite3_result_int(context, fitsInt ? 4 : 8);
    }
    case SQLITE_FLOAT: return sqlite3_result_int(context, 8);
    case SQLITE_BLOB: return sqlite3_result_int(context, sqlite3_value_bytes(argv[0]));
    default: {
        const ArgText text(argv[0]);
        sqlite3_result_int64(context, static_cast<std::int64_t>(utf16Units(text.view())));
    }
    }
}

void substringFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t start = 0;
    std::int64_t length = 0;
    if (!readInteger(context, argv[1], start) || !readInteger(context, argv[2], length))
        return;
    if (length < 0)
        return fail(context, 537, "Invalid length parameter passed to the LEFT or SUBSTRING function.");
    const ArgText text(argv[0]);
    // Characters start .. start+length-1, counting from 1; positions before
    // the first character exist but hold nothing.
    const std::int64_t first = std::max<std::int64_t>(start, 1);
    const std::int64_t end = start > std::numeric_limits<std::int64_t>::max() - length
        ? std::numeric_limits<std::int64_t>::max()
        : start + length;
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        // A binary value's bytes, as a binary value.
        const auto size = static_cast<std::int64_t>(sqlite3_value_bytes(argv[0]));
        const auto* p = static_cast<const char*>(sqlite3_value_blob(argv[0]));
        const std::int64_t from = std::min(first - 1, size);
        const std::int64_t count = std::max<std::int64_t>(std::min(end, size + 1) - first, 0);
        return sqlite3_result_blob64(context, p ? p + from : "", static_cast<sqlite3_uint64>(count), SQLITE_TRANSIENT);
    }
    if (end <= first)
        return resultText(context, "");
    resultText(context, characters(text.view(), first - 1, end - first));
}

void leftFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t count = 0;
    if (!readInteger(context, argv[1], count))
        return;
    if (count < 0)
        return fail(context, 536, "Invalid length parameter passed to the left function.");
    const ArgText text(argv[0]);
    resultText(context, characters(text.view(), 0, count));
}

void rightFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t count = 0;
    if (!readInteger(context, argv[1], count))
        return;
    if (count < 0)
        return fail(context, 536, "Invalid length parameter passed to the right function.");
    const ArgText text(argv[0]);
    const auto total = static_cast<std::int64_t>(characterCount(text.view()));
    const std::int64_t skip = std::max<std::int64_t>(total - count, 0);
    resultText(context, characters(text.view(), skip, total - skip));
}

void ltrimFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    std::string_view v = text.view();
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    resultText(context, v);
}

void rtrimFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    resultText(context, text.view().substr(0, lengthWithoutTrailingBlanks(text.view())));
}

void upperFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    const std::string_view v = text.view();
    if (!isAscii(v))
        return resultText(context, toUpperText(v));
    resultBuilt(context, v.size(), [&](char* out) {
        for (char c : v)
            *out++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    });
}

void lowerFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    const std::string_view v = text.view();
    if (!isAscii(v))
        return resultText(context, toLowerText(v));
    resultBuilt(context, v.size(), [&](char* out) {
        for (char c : v)
            *out++ = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    });
}

void replaceFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    const ArgText find(argv[1]);
    if (findCaseBlind(find.view(), text.view(), 1) == 0)
        return resultText(context, text.view());
    const ArgText replacement(argv[2]);
    resultText(context, replaceCaseBlind(text.view(), find.view(), replacement.view()));
}

// STUFF(text, start, length, insert): NULL for a start outside the text
// or a negative length; a NULL insert deletes without inserting.
void stuffFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(context);
    std::int64_t start = 0;
    std::int64_t length = 0;
    if (!readInteger(context, argv[1], start) || !readInteger(context, argv[2], length))
        return;
    const ArgText text(argv[0]);
    const auto total = static_cast<std::int64_t>(characterCount(text.view()));
    if (start < 1 || start > total || length < 0)
        return sqlite3_result_null(context);
    const std::int64_t removed = std::min(length, total - start + 1);
    std::string out(characters(text.view(), 0, start - 1));
    if (sqlite3_value_type(argv[3]) != SQLITE_NULL) {
        const ArgText insert(argv[3]);
        out += insert.view();
    }
    out += characters(text.view(), start - 1 + removed, total - start + 1 - removed);
    resultText(context, out);
}

// STR(x[, length[, decimals]]): NULL for a length outside 1..8000 or
// negative decimals, as SQL Server gives.
void strFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    double value = 0;
    if (!readFloat(context, argv[0], value))
        return;
    std::int64_t length = 10;
    std::int64_t decimals = 0;
    if (argc >= 2 && !readInteger(context, argv[1], length))
        return;
    if (argc >= 3 && !readInteger(context, argv[2], decimals))
        return;
    if (length < 1 || length > 8000 || decimals < 0)
        return sqlite3_result_null(context);
    resultText(context,
               strText(value, static_cast<int>(length), static_cast<int>(std::min<std::int64_t>(decimals, 16))));
}

// CHAR(n): the character of code n of the database's code page (Latin-1
// here); NULL outside 0..255, as on SQL Server.
void charFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    std::int64_t code = 0;
    if (!readInteger(context, argv[0], code))
        return;
    if (code < 0 || code > 255)
        return sqlite3_result_null(context);
    const auto c = static_cast<unsigned>(code);
    const char utf8[2] = {static_cast<char>(c < 0x80 ? c : 0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    resultText(context, std::string_view(utf8, c < 0x80 ? 1 : 2));
}

} // namespace

void registerStringFunctions(sqlite3* db)
{
    define(db, "ss_char", 1, charFunction);
    define(db, "ss_charindex", 2, charindexFunction);
    define(db, "ss_charindex", 3, charindexFunction);
    define(db, "ss_len", 1, lenFunction);
    define(db, "ss_datalength", 1, datalengthFunction);
    define(db, "ss_len16", 1, len16Function);
    define(db, "ss_substring", 3, substringFunction);
    define(db, "ss_left", 2, leftFunction);
    define(db, "ss_right", 2, rightFunction);
    define(db, "ss_ltrim", 1, ltrimFunction);
    define(db, "ss_rtrim", 1, rtrimFunction);
    define(db, "ss_upper", 1, upperFunction);
    define(db, "ss_lower", 1, lowerFunction);
    define(db, "ss_replace", 3, replaceFunction);
    define(db, "ss_stuff", 4, stuffFunction);
    define(db, "ss_str", 1, strFunction);
    define(db, "ss_str", 2, strFunction);
    define(db, "ss_str", 3, strFunction);
}

} // namespace ado::sqlite::glue
