#pragma once

#include <QString>
#include <vector>

// T-SQL lexical analysis: strings with doubled quotes and the N prefix,
// [bracketed] and "double-quoted" names, comments, numbers, #temp names,
// @variables and the Access date form #dd/mm/yyyy#.
namespace tsql {

struct Token {
    enum class Kind { Ident, QuotedIdent, String, Number, Variable, DateLiteral, Symbol, End };
    Kind kind = Kind::End;
    QString text; // value: name without brackets, string without quotes
    QString raw;  // as written, for error messages
    int pos = 0;
    bool lineStart = false; // first token on its line (GO separators)

    bool is(const char* word) const; // identifier or symbol, blind to case
    bool isSymbol(const char* sym) const;
};

struct LexResult {
    std::vector<Token> tokens; // always ends with an End token
    bool ok = true;
    QString unclosed; // the text after an unclosed quote
};

LexResult tokenize(const QString& text);

// The currency signs SQL Server takes before the digits of a money
// constant ($12, \u20AC3.50, \u00A3.5): the number is read as money, the sign
// itself is not kept.
bool isCurrencySignBeyondAscii(char16_t c);
inline bool isCurrencySign(char16_t c)
{
    return c == u'$' || (c >= 0xA2 && isCurrencySignBeyondAscii(c)); // read for every character of a statement
}

} // namespace tsql
