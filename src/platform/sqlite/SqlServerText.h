#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text rules of the SSCI collation (case-blind, accents significant,
// trailing blanks ignored) and the string operations built on them:
// LIKE, case-blind search and replace, case mapping. Texts are UTF-8.
namespace ado::sqlite {

// Reads one code point at p and advances p. A byte that does not start a
// valid sequence is read alone as 0xDC00 + byte, so every input is readable.
char32_t decodeMultiByte(const char*& p, const char* end);
inline char32_t nextCodePoint(const char*& p, const char* end)
{
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) {
        ++p;
        return byte;
    }
    return decodeMultiByte(p, end);
}
void appendUtf8(std::string& out, char32_t cp);

// Sort key of one character: letters with accents share the primary weight
// of their base letter and differ in the secondary; "ñ" is a letter of its
// own between "n" and "o"; case never counts.
struct CollationKey {
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;
    bool operator==(const CollationKey&) const = default;
};
CollationKey collationKey(char32_t cp);

// Whether two characters are equal under the collation.
inline bool sameCharacter(char32_t a, char32_t b)
{
    if (a == b)
        return true;
    if ((a | b) < 0x80) {
        const char32_t la = (a >= 'A' && a <= 'Z') ? a + 32 : a;
        const char32_t lb = (b >= 'A' && b <= 'Z') ? b + 32 : b;
        return la == lb;
    }
    return collationKey(a) == collationKey(b);
}

// Length in bytes once the trailing blanks are dropped.
std::size_t lengthWithoutTrailingBlanks(std::string_view s);
std::size_t characterCount(std::string_view s);
// The text's UTF-16 code units, as SQL Server counts an nvarchar's
// characters: one beyond the first plane counts two.
std::size_t utf16Units(std::string_view s);
bool isAscii(std::string_view s);
// Byte offset of the character at 0-based index n (the size when past the end).
std::size_t byteOffsetOfCharacter(std::string_view s, std::size_t n);

// <0, 0, >0 as the SSCI collation orders a and b.
int compareSsci(std::string_view a, std::string_view b);

// SQL Server LIKE: % _ [set] [a-z] [^set], escape when escape != 0.
// Blind to case; trailing blanks of the pattern count, while trailing blanks
// of the text may stay unmatched (varchar rule: 'abc  ' LIKE 'abc' holds,
// 'abc' LIKE 'abc ' does not). A '[' without its ']' matches nothing.
bool likeMatches(std::string_view pattern, std::string_view text, char32_t escape);

// 1-based character position of the first case-blind occurrence of find in
// text starting at character start (1-based, values below 1 read as 1);
// 0 when absent or when find is empty.
std::int64_t findCaseBlind(std::string_view find, std::string_view text, std::int64_t start);

// Every case-blind occurrence of find replaced by replacement, left to right.
std::string replaceCaseBlind(std::string_view text, std::string_view find, std::string_view replacement);

std::string toUpperText(std::string_view s);
std::string toLowerText(std::string_view s);

} // namespace ado::sqlite
