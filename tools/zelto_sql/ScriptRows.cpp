#include "ScriptRows.h"

#include "platform/tsql/Lexer.h"
#include "platform/tsql/Names.h"

#include <utility>

namespace zeltosql {

namespace {

using tsql::Token;

// Index past the parenthesised group that opens at `i`.
size_t skipGroup(const std::vector<Token>& t, size_t i)
{
    int depth = 0;
    for (; i < t.size() && t[i].kind != Token::Kind::End; ++i) {
        if (t[i].isSymbol("("))
            ++depth;
        else if (t[i].isSymbol(")") && --depth == 0)
            return i + 1;
    }
    return i;
}

bool isName(const Token& t)
{
    return t.kind == Token::Kind::Ident || t.kind == Token::Kind::QuotedIdent;
}

bool definesCode(const std::vector<Token>& t)
{
    if (t.size() < 2 || !(t[0].is("CREATE") || t[0].is("ALTER")))
        return false;
    return t[1].is("PROC") || t[1].is("PROCEDURE") || t[1].is("FUNCTION") || t[1].is("TRIGGER");
}

} // namespace

void countInsertedRows(const QString& batch, ScriptRows& into)
{
    const tsql::LexResult lexed = tsql::tokenize(batch);
    const std::vector<Token>& t = lexed.tokens;
    if (definesCode(t))
        return;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Token::Kind::Ident || !t[i].is("INSERT"))
            continue;
        size_t k = i + 1;
        if (k < t.size() && t[k].is("INTO"))
            ++k;
        QString table;
        QString schema;
        while (k < t.size() && isName(t[k])) {
            schema = std::exchange(table, t[k].text);
            ++k;
            if (k < t.size() && t[k].isSymbol("."))
                ++k;
            else
                break;
        }
        if (table.isEmpty())
            continue;
        table = tsql::schemaTableName(schema, table); // as the database keeps it
        const QString key = table.toUpper();
        if (!into.names.contains(key))
            into.names.insert(key, table);
        into.rows[key] += 0;
        if (k < t.size() && t[k].isSymbol("("))
            k = skipGroup(t, k); // the column list
        if (k < t.size() && t[k].is("VALUES")) {
            ++k;
            long rows = 0;
            while (k < t.size() && t[k].isSymbol("(")) {
                ++rows;
                k = skipGroup(t, k);
                if (k < t.size() && t[k].isSymbol(","))
                    ++k;
                else
                    break;
            }
            into.rows[key] += rows;
        } else if (k < t.size() && t[k].is("DEFAULT")) {
            into.rows[key] += 1;
        } else {
            into.fromQueries[key] = true;
        }
        i = k > i ? k - 1 : i;
    }
}

} // namespace zeltosql
