// ss_format_number(value, fewest decimals, most decimals, grouping, fewest
// integer digits, powers of ten): a number's digits as FORMAT writes them
// in en-US: multiplied by 10^powers (a percent), rounded half away from
// zero to the most decimals, trailing zeros dropped down to the fewest,
// the integer part padded with zeros to its fewest digits and grouped by
// thousands with ',' when asked; '-' before a number that is not zero once
// rounded. NULL for NULL or a value that is no number.
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/StoredDecimal.h"

#include <sqlite3.h>

#include <string>

namespace ado::sqlite::glue {

namespace {

void formatNumberFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::optional<vb::Decimal> d = storedDecimal(argv[0]);
    if (!d)
        return sqlite3_result_null(context);
    const int fewest = sqlite3_value_int(argv[1]);
    const int most = sqlite3_value_int(argv[2]);
    const bool grouping = sqlite3_value_int(argv[3]) != 0;
    const int integerDigits = sqlite3_value_int(argv[4]);
    const int shift = sqlite3_value_int(argv[5]);

    std::string text = d->text();
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    for (int k = 0; k < shift; ++k) {
        whole += fraction.empty() ? '0' : fraction.front();
        if (!fraction.empty())
            fraction.erase(0, 1);
    }
    // Rounded half away from zero to `most` decimals.
    std::string digits = whole + fraction.substr(0, std::min<std::size_t>(fraction.size(), std::size_t(most)));
    digits.append(std::size_t(most) - std::min<std::size_t>(fraction.size(), std::size_t(most)), '0');
    if (fraction.size() > std::size_t(most) && fraction[std::size_t(most)] >= '5') {
        int k = static_cast<int>(digits.size()) - 1;
        for (; k >= 0 && digits[std::size_t(k)] == '9'; --k)
            digits[std::size_t(k)] = '0';
        if (k < 0)
            digits.insert(0, 1, '1');
        else
            ++digits[std::size_t(k)];
    }
    whole = digits.substr(0, digits.size() - std::size_t(most));
    fraction = digits.substr(digits.size() - std::size_t(most));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    while (fraction.size() > std::size_t(fewest) && fraction.back() == '0')
        fraction.pop_back();
    const std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);
    if (whole.size() < std::size_t(integerDigits))
        whole.insert(0, std::size_t(integerDigits) - whole.size(), '0');
    if (grouping)
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3)
            whole.insert(std::size_t(k), 1, ',');
    std::string out = negative && !zero ? "-" : "";
    out += whole;
    if (!fraction.empty())
        out += '.' + fraction;
    resultText(context, out);
}

} // namespace

void registerFormatNumberFunction(sqlite3* db)
{
    define(db, "ss_format_number", 6, formatNumberFunction);
}

} // namespace ado::sqlite::glue
