#include "platform/sqlite/SqlServerType.h"

#include <array>
#include <cstdint>
#include <limits>

namespace ado::sqlite {
namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool equalsBlind(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads "n" or "max" (max gives -1). False when neither.
bool readSize(std::string_view s, int& out)
{
    s = trim(s);
    if (equalsBlind(s, "max")) {
        out = -1;
        return true;
    }
    if (s.empty() || s.size() > 9)
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

} // namespace

bool parseType(std::string_view text, SsType& out)
{
    text = trim(text);
    std::string_view name = text;
    std::string_view arguments;
    const auto open = text.find('(');
    if (open != std::string_view::npos) {
        if (text.back() != ')')
            return false;
        name = trim(text.substr(0, open));
        arguments = text.substr(open + 1, text.size() - open - 2);
    }
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    SsType t;
    struct Entry {
        const char* name;
        SsTypeKind kind;
    };
    static constexpr std::array<Entry, 23> kTypes = {{{"varchar", SsTypeKind::Text},
                                                      {"nvarchar", SsTypeKind::Text},
                                                      {"char", SsTypeKind::Text},
                                                      {"nchar", SsTypeKind::Text},
                                                      {"text", SsTypeKind::Text},
                                                      {"ntext", SsTypeKind::Text},
                                                      {"sysname", SsTypeKind::Text},
                                                      {"int", SsTypeKind::Integer},
                                                      {"bigint", SsTypeKind::Integer},
                                                      {"smallint", SsTypeKind::Integer},
                                                      {"tinyint", SsTypeKind::Integer},
                                                      {"bit", SsTypeKind::Bit},
                                                      {"numeric", SsTypeKind::Decimal},
                                                      {"decimal", SsTypeKind::Decimal},
                                                      {"money", SsTypeKind::Money},
                                                      {"smallmoney", SsTypeKind::Money},
                                                      {"float", SsTypeKind::Float},
                                                      {"real", SsTypeKind::Float},
                                                      {"datetime", SsTypeKind::DateTime},
                                                      {"datetime2", SsTypeKind::DateTime},
                                                      {"smalldatetime", SsTypeKind::SmallDateTime},
                                                      {"date", SsTypeKind::Date},
                                                      {"uniqueidentifier", SsTypeKind::Guid}}};
    for (const Entry& e : kTypes) {
        if (equalsBlind(name, e.name)) {
            t.kind = e.kind;
            t.baseName = e.name;
            break;
        }
    }
    if (equalsBlind(name, "time")) {
        t.kind = SsTypeKind::Time;
        t.baseName = "time";
    }
    if (t.kind == SsTypeKind::Unknown)
        return false;
    const std::string_view base(t.baseName);
    switch (t.kind) {
    case SsTypeKind::Text:
        t.fixedLength = base == "char" || base == "nchar";
        t.unicode = base.front() == 'n';
        if (base == "text" || base == "ntext")
            t.length = -1;
        if (base == "sysname")
            t.length = 128;
        if (!arguments.empty() && !readSize(arguments, t.length))
            return false;
        if (t.length == 0)
            return false;
        break;
    case SsTypeKind::Integer:
        if (base == "int") {
            t.minimum = std::numeric_limits<std::int32_t>::min();
            t.maximum = std::numeric_limits<std::int32_t>::max();
        } else if (base == "smallint") {
            t.minimum = -32768;
            t.maximum = 32767;
        } else if (base == "tinyint") {
            t.minimum = 0;
            t.maximum = 255;
        } else {
            t.minimum = std::numeric_limits<std::int64_t>::min();
            t.maximum = std::numeric_limits<std::int64_t>::max();
        }
        if (!arguments.empty())
            return false;
        break;
    case SsTypeKind::Decimal:
        if (!arguments.empty()) {
            const auto comma = arguments.find(',');
            if (!readSize(arguments.substr(0, comma), t.precision) || t.precision < 1 || t.precision > 38)
                return false;
            if (comma != std::string_view::npos
                && (!readSize(arguments.substr(comma + 1), t.scale) || t.scale < 0 || t.scale > t.precision))
                return false;
        }
        break;
    case SsTypeKind::Money:
        t.precision = base == "money" ? 19 : 10;
        t.scale = 4;
        break;
    case SsTypeKind::DateTime:
    case SsTypeKind::Time:
        // The digits of the second's fraction: datetime keeps 1/300 s
        // (shown as three digits), datetime2(n) and time(n) n, 7 unsaid.
        t.scale = base == "datetime" ? -1 : 7;
        if (base == "datetime" && !arguments.empty())
            return false;
        if (!arguments.empty() && (!readSize(arguments, t.scale) || t.scale < 0 || t.scale > 7))
            return false;
        break;
    default: break;
    }
    out = t;
    return true;
}

} // namespace ado::sqlite
