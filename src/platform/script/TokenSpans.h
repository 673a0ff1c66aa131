#pragma once

#include "platform/tsql/Lexer.h"

#include <QString>

#include <vector>

// Spans of a statement's tokens, as the script's readers take them apart.
namespace script {

// The text of tokens [from, to) as written in src.
inline QString tokensText(const QString& src, const std::vector<tsql::Token>& t, std::size_t from, std::size_t to)
{
    if (from >= to)
        return {};
    const int start = t[from].pos;
    const int stop = t[to - 1].pos + static_cast<int>(t[to - 1].raw.size());
    return src.mid(start, stop - start);
}

// The closing parenthesis of the one at open: the End token (the last one)
// when it is never closed.
inline std::size_t closingParenthesis(const std::vector<tsql::Token>& t, std::size_t open)
{
    int depth = 0;
    for (std::size_t k = open; k < t.size(); ++k) {
        if (t[k].kind == tsql::Token::Kind::End)
            return k;
        if (t[k].isSymbol("("))
            ++depth;
        else if (t[k].isSymbol(")") && --depth == 0)
            return k;
    }
    return t.size() - 1;
}

} // namespace script
