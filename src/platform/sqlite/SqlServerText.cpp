#include "platform/sqlite/SqlServerText.h"

#include <QChar>

namespace ado::sqlite {
namespace {

constexpr char32_t lowerAscii(char32_t c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// Base letter of the lower-case letters U+00E0..U+017F: '.' has none (a
// letter of its own), '~' is "ñ", which Spanish sorts as a separate letter.
constexpr std::string_view kBaseLetters = "aaaaaa.ceeeeiiii.~ooooo.ouuuuy.y" // U+00E0..U+00FF
                                          "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii..jjkkk"
                                          "llllllllllnnnnnnn..oooooo..rrrrrrsssssssstttttt"
                                          "uuuuuuuuuuuuwwyyyzzzzzzs"; // .. U+017F

static_assert(kBaseLetters.size() == 0x180 - 0xE0);

// Unmatched continuation or lead bytes are read alone as 0xDC00 + byte.
char32_t invalidByte(const char*& p)
{
    const auto byte = static_cast<unsigned char>(*p++);
    return 0xDC00 + byte;
}

// Whether [t, tend) starts with find, case-blind; on success end is set to
// the byte after the matched text.
bool matchesAt(std::string_view find, const char* t, const char* tend, const char*& end)
{
    const char* f = find.data();
    const char* fend = f + find.size();
    while (f < fend) {
        if (t >= tend)
            return false;
        if (!sameCharacter(nextCodePoint(f, fend), nextCodePoint(t, tend)))
            return false;
    }
    end = t;
    return true;
}

// Compares two characters in collation order (primary, then secondary).
int compareCharacters(char32_t a, char32_t b)
{
    if (a < 0x80 && b < 0x80) {
        a = lowerAscii(a);
        b = lowerAscii(b);
        return a == b ? 0 : (a < b ? -1 : 1);
    }
    const CollationKey ka = collationKey(a);
    const CollationKey kb = collationKey(b);
    if (ka.primary != kb.primary)
        return ka.primary < kb.primary ? -1 : 1;
    if (ka.secondary != kb.secondary)
        return ka.secondary < kb.secondary ? -1 : 1;
    return 0;
}

// Reads a bracket class starting just after '['. Sets end past the ']'.
// Returns false when the class has no closing bracket.
bool matchClass(const char* p, const char* pend, char32_t escape, char32_t c, bool& matched, const char*& end)
{
    bool negate = false;
    if (p < pend && *p == '^') {
        negate = true;
        ++p;
    }
    bool found = false;
    bool first = true;
    while (p < pend) {
        char32_t lo = nextCodePoint(p, pend);
        if (lo == ']' && !first) {
            matched = found != negate;
            end = p;
            return true;
        }
        first = false;
        if (escape != 0 && lo == escape) {
            if (p >= pend)
                return false;
            lo = nextCodePoint(p, pend);
        }
        char32_t hi = lo;
        if (p + 1 < pend && *p == '-' && p[1] != ']') {
            ++p;
            hi = nextCodePoint(p, pend);
            if (escape != 0 && hi == escape) {
                if (p >= pend)
                    return false;
                hi = nextCodePoint(p, pend);
            }
        }
        if (!found) {
            if (lo == hi)
                found = sameCharacter(lo, c);
            else
                found = compareCharacters(lo, c) <= 0 && compareCharacters(c, hi) <= 0;
        }
    }
    return false;
}

} // namespace

char32_t decodeMultiByte(const char*& p, const char* end)
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const auto left = end - p;
    const unsigned char b0 = s[0];
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return invalidByte(p);
    }
    if (left <= extra)
        return invalidByte(p);
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return invalidByte(p);
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return invalidByte(p);
    p += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp >= 0xDC80 && cp <= 0xDCFF) { // a byte that was not UTF-8: as it came
        out.push_back(static_cast<char>(cp - 0xDC00));
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

CollationKey collationKey(char32_t cp)
{
    if (cp < 0x80)
        return {lowerAscii(cp) * 2, 0};
    const char32_t lower = QChar::toLower(cp);
    if (lower >= 0xE0 && lower < 0x180) {
        const char base = kBaseLetters[lower - 0xE0];
        if (base == '~')
            return {std::uint32_t('n') * 2 + 1, 0};
        if (base != '.')
            return {std::uint32_t(base) * 2, lower};
        return {lower * 2, 0};
    }
    return {QChar::toCaseFolded(cp) * 2, 0};
}

std::size_t lengthWithoutTrailingBlanks(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::size_t characterCount(std::string_view s)
{
    std::size_t n = 0;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        nextCodePoint(p, end);
        ++n;
    }
    return n;
}

std::size_t utf16Units(std::string_view s)
{
    std::size_t n = 0;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        n += (b & 0xC0) != 0x80; // a character's first byte
        n += b >= 0xF0;          // and a second unit for one of four bytes
    }
    return n;
}

std::size_t byteOffsetOfCharacter(std::string_view s, std::size_t n)
{
    const char* p = s.data();
    const char* end = p + s.size();
    while (n > 0 && p < end) {
        nextCodePoint(p, end);
        --n;
    }
    return static_cast<std::size_t>(p - s.data());
}

int compareSsci(std::string_view a, std::string_view b)
{
    const char* p = a.data();
    const char* pe = p + lengthWithoutTrailingBlanks(a);
    const char* q = b.data();
    const char* qe = q + lengthWithoutTrailingBlanks(b);
    int secondary = 0;
    while (p < pe && q < qe) {
        const auto x = static_cast<unsigned char>(*p);
        const auto y = static_cast<unsigned char>(*q);
        if (x < 0x80 && y < 0x80) {
            if (x != y) {
                const char32_t lx = lowerAscii(x);
                const char32_t ly = lowerAscii(y);
                if (lx != ly)
                    return lx < ly ? -1 : 1;
            }
            ++p;
            ++q;
            continue;
        }
        const CollationKey kx = collationKey(nextCodePoint(p, pe));
        const CollationKey ky = collationKey(nextCodePoint(q, qe));
        if (kx.primary != ky.primary)
            return kx.primary < ky.primary ? -1 : 1;
        if (secondary == 0 && kx.secondary != ky.secondary)
            secondary = kx.secondary < ky.secondary ? -1 : 1;
    }
    if (p < pe)
        return 1;
    if (q < qe)
        return -1;
    return secondary;
}

bool likeMatches(std::string_view pattern, std::string_view text, char32_t escape)
{
    const char* p = pattern.data();
    const char* pend = p + pattern.size();
    const char* t = text.data();
    const char* tend = t + text.size();
    const char* blanksFrom = t + lengthWithoutTrailingBlanks(text);
    const char* starP = nullptr; // pattern just after the last '%'
    const char* starT = nullptr; // text position that '%' was tried against
    for (;;) {
        if (p == pend) {
            if (t >= blanksFrom)
                return true;
        } else {
            const char* after = p;
            char32_t pc = nextCodePoint(after, pend);
            bool literal = false;
            if (escape != 0 && pc == escape) {
                if (after >= pend)
                    return false; // an escape with nothing after it
                pc = nextCodePoint(after, pend);
                literal = true;
            }
            if (!literal && pc == '%') {
                starP = after;
                starT = t;
                p = after;
                continue;
            }
            if (t < tend) {
                const char* tnext = t;
                const char32_t tc = nextCodePoint(tnext, tend);
                bool ok = false;
                if (literal)
                    ok = sameCharacter(pc, tc);
                else if (pc == '_')
                    ok = true;
                else if (pc == '[') {
                    if (!matchClass(after, pend, escape, tc, ok, after))
                        return false;
                } else
                    ok = sameCharacter(pc, tc);
                if (ok) {
                    p = after;
                    t = tnext;
                    continue;
                }
            }
        }
        if (starP == nullptr || starT >= tend)
            return false;
        nextCodePoint(starT, tend);
        t = starT;
        p = starP;
    }
}

std::int64_t findCaseBlind(std::string_view find, std::string_view text, std::int64_t start)
{
    if (find.empty())
        return 0;
    const char* t = text.data();
    const char* tend = t + text.size();
    std::int64_t position = 1;
    while (position < start && t < tend) {
        nextCodePoint(t, tend);
        ++position;
    }
    for (; t < tend; ++position) {
        const char* end = nullptr;
        if (matchesAt(find, t, tend, end))
            return position;
        nextCodePoint(t, tend);
    }
    return 0;
}

std::string replaceCaseBlind(std::string_view text, std::string_view find, std::string_view replacement)
{
    if (find.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    const char* t = text.data();
    const char* tend = t + text.size();
    while (t < tend) {
        const char* end = nullptr;
        if (matchesAt(find, t, tend, end)) {
            out.append(replacement);
            t = end;
            continue;
        }
        const char* from = t;
        nextCodePoint(t, tend);
        out.append(from, t);
    }
    return out;
}

namespace {

template <typename Map>
std::string mapCase(std::string_view s, Map map)
{
    std::string out;
    out.reserve(s.size());
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        const char32_t cp = nextCodePoint(p, end);
        appendUtf8(out, (cp >= 0xDC80 && cp <= 0xDCFF) ? cp : map(cp));
    }
    return out;
}

} // namespace

std::string toUpperText(std::string_view s)
{
    return mapCase(s, [](char32_t c) -> char32_t {
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') ? c - 32 : c;
        return QChar::toUpper(c);
    });
}

std::string toLowerText(std::string_view s)
{
    return mapCase(s, [](char32_t c) -> char32_t {
        if (c < 0x80)
            return lowerAscii(c);
        return QChar::toLower(c);
    });
}

} // namespace ado::sqlite
