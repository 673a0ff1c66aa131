#include "platform/script/BatchFlow.h"

#include "platform/script/MergeStatement.h"
#include "platform/script/TokenSpans.h"
#include "platform/tsql/Lexer.h"
#include "platform/tsql/Parser.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace script {

using tsql::Token;

namespace {

bool isAny(const Token& t, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (t.is(w))
            return true;
    return false;
}

bool isLocalVariable(const Token& t)
{
    return t.kind == Token::Kind::Variable && !t.text.startsWith(QLatin1String("@@"));
}

[[noreturn]] void syntaxNear(const Token& t)
{
    const QString near = t.kind == Token::Kind::End ? QString() : t.raw;
    if (t.kind == Token::Kind::Ident && (tsql::isReservedWord(t.text) || t.is("TRIGGER")))
        throw ScriptError{false, 156, QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(near.toUpper())};
    throw ScriptError{false, 102, QStringLiteral("Incorrect syntax near '%1'.").arg(near)};
}

// Words that always begin a statement of their own.
bool alwaysStarts(const Token& t)
{
    return isAny(t, {"DECLARE", "PRINT",    "RAISERROR", "RETURN", "IF",    "ELSE",   "WHILE",     "BEGIN",
                     "COMMIT",  "ROLLBACK", "TRUNCATE",  "CREATE", "GOTO",  "USE",    "BREAK",     "CONTINUE",
                     "WAITFOR", "SAVE",     "MERGE",     "DENY",   "GRANT", "REVOKE", "CHECKPOINT"});
}

class Parser {
public:
    explicit Parser(const QString& text) : src_(text)
    {
        tsql::LexResult lexed = tsql::tokenize(text);
        if (!lexed.ok)
            throw ScriptError{
                false, 105,
                QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(lexed.unclosed)};
        t_ = std::move(lexed.tokens);
    }

    std::vector<Batch> batches()
    {
        std::vector<Batch> out;
        while (true) {
            Batch b;
            bool first = true;
            while (!atEnd() && !atGo()) {
                if (skipSemicolons())
                    continue;
                b.statements.push_back(statement(first));
                first = false;
            }
            b.flow = anyFlow(b.statements);
            merge(b.statements);
            if (!b.statements.empty())
                out.push_back(std::move(b));
            if (atEnd())
                break;
            ++i_; // GO
        }
        return out;
    }

    std::vector<Node> body()
    {
        std::vector<Node> out;
        while (!atEnd()) {
            if (skipSemicolons())
                continue;
            if (atGo())
                syntaxNear(t_[i_]);
            out.push_back(statement(false));
        }
        merge(out);
        return out;
    }

    std::vector<Parameter> parameters()
    {
        std::vector<Parameter> out;
        std::size_t end = t_.size() - 1;
        if (t_[i_].isSymbol("(")) {
            std::size_t close = matching(i_);
            if (close != end - 1)
                syntaxNear(t_[close]);
            ++i_;
            end = close;
        }
        while (i_ < end) {
            if (!isLocalVariable(t_[i_]))
                syntaxNear(t_[i_]);
            Parameter p;
            p.name = t_[i_++].text;
            if (t_[i_].is("AS"))
                ++i_;
            const std::size_t typeStart = i_;
            while (i_ < end && !t_[i_].isSymbol(",") && !t_[i_].isSymbol("=") && !isOption(t_[i_]))
                i_ = t_[i_].isSymbol("(") ? matching(i_) + 1 : i_ + 1;
            if (i_ == typeStart)
                syntaxNear(t_[i_]);
            p.type = slice(typeStart, i_);
            if (i_ < end && t_[i_].isSymbol("=")) {
                const std::size_t valueStart = ++i_;
                while (i_ < end && !t_[i_].isSymbol(",") && !isOption(t_[i_]))
                    ++i_;
                if (i_ == valueStart)
                    syntaxNear(t_[i_]);
                p.defaultValue = slice(valueStart, i_);
                p.hasDefault = true;
            }
            while (i_ < end && isOption(t_[i_])) {
                if (t_[i_].is("READONLY"))
                    throw ScriptError{true, 102,
                                      QStringLiteral("Incorrect syntax near '%1': parameter %2 cannot be "
                                                     "READONLY in this database.")
                                          .arg(t_[i_].raw, p.name)};
                p.output = p.output || t_[i_].is("OUT") || t_[i_].is("OUTPUT");
                ++i_;
            }
            out.push_back(std::move(p));
            if (i_ < end && t_[i_].isSymbol(","))
                ++i_;
            else if (i_ < end)
                syntaxNear(t_[i_]);
        }
        return out;
    }

private:
    static bool isOption(const Token& t) { return isAny(t, {"OUT", "OUTPUT", "READONLY", "VARYING"}); }

    bool atEnd() const { return t_[i_].kind == Token::Kind::End; }
    bool atGo() const { return t_[i_].lineStart && t_[i_].is("GO"); }

    bool skipSemicolons()
    {
        if (!t_[i_].isSymbol(";"))
            return false;
        ++i_;
        return true;
    }

    // The text of tokens [from, to).
    QString slice(std::size_t from, std::size_t to) const { return tokensText(src_, t_, from, to); }

    // The closing parenthesis of the one at open (the End token when none).
    std::size_t matching(std::size_t open) const { return closingParenthesis(t_, open); }

    // Where the statement beginning at start ends: the first token of the
    // next statement, a ";" or the end. T-SQL needs no separators, so the
    // words that begin statements decide, minding where they continue one
    // (INSERT ... SELECT, UPDATE ... SET, ON DELETE SET NULL, UNION SELECT,
    // CASE ... END, DROP IF EXISTS).
    std::size_t statementEnd(std::size_t start) const
    {
        const Token* first = &t_[start];
        int depth = 0;
        int cases = 0;
        bool sawSet = false;
        bool sawRows = false;
        // ALTER DATABASE name SET ...: its SET is its own.
        const bool alterDatabase = first->is("ALTER") && t_[start + 1].is("DATABASE");
        for (std::size_t k = start + 1; k < t_.size(); ++k) {
            const Token& tok = t_[k];
            // WITH name AS (...) [, ...] is followed by the statement that
            // reads it: from there on that statement's words decide.
            if (first->is("WITH") && depth == 0 && t_[k - 1].isSymbol(")")
                && isAny(tok, {"SELECT", "INSERT", "UPDATE", "DELETE"})) {
                first = &tok;
                continue;
            }
            if (tok.kind == Token::Kind::End || (tok.lineStart && tok.is("GO")))
                return k;
            if (tok.isSymbol("(")) {
                ++depth;
                continue;
            }
            if (tok.isSymbol(")")) {
                depth = depth > 0 ? depth - 1 : 0;
                continue;
            }
            if (depth > 0)
                continue;
            if (tok.isSymbol(";"))
                return k;
            if (tok.kind != Token::Kind::Ident)
                continue;
            if (tok.is("CASE")) {
                ++cases;
                continue;
            }
            if (tok.is("END")) {
                if (cases == 0)
                    return k;
                --cases;
                continue;
            }
            if (cases > 0)
                continue;
            const Token& prev = t_[k - 1];
            if (tok.is("WITH") && startsCommonTable(k))
                throw ScriptError{true, 319,
                                  QStringLiteral("Incorrect syntax near the keyword 'with'. If this statement is a "
                                                 "common table expression, an xmlnamespaces clause or a change "
                                                 "tracking context clause, the previous statement must be terminated "
                                                 "with a semicolon.")};
            if (alterDatabase && tok.is("SET") && !sawSet) {
                sawSet = true;
                continue;
            }
            if (startsHere(*first, prev, tok, sawSet, sawRows))
                return k;
            sawSet = sawSet || tok.is("SET");
            sawRows = sawRows || tok.is("SELECT") || tok.is("VALUES");
        }
        return t_.size() - 1;
    }

    // WITH name AS (, WITH name (columns) AS ( or WITH XMLNAMESPACES (:
    // a statement of its own, which needs a semicolon before it.
    bool startsCommonTable(std::size_t k) const
    {
        const Token& name = at(k + 1);
        if (name.is("XMLNAMESPACES"))
            return at(k + 2).isSymbol("(");
        if (name.kind != Token::Kind::Ident && name.kind != Token::Kind::QuotedIdent)
            return false;
        std::size_t as = k + 2;
        if (at(as).isSymbol("("))
            as = matching(as) + 1;
        return at(as).is("AS") && at(as + 1).isSymbol("(");
    }

    static bool startsHere(const Token& first, const Token& prev, const Token& tok, bool sawSet, bool sawRows)
    {
        if (tok.is("IF"))
            return !isAny(prev,
                          {"TABLE", "VIEW", "INDEX", "PROCEDURE", "PROC", "FUNCTION", "TRIGGER", "SCHEMA", "TYPE",
                           "DATABASE", "COLUMN", "CONSTRAINT", "SEQUENCE", "USER", "ROLE"});
        if (tok.is("ALTER"))
            return !prev.is("OR");
        if (tok.is("EXEC") || tok.is("EXECUTE"))
            return !(first.is("INSERT") && !sawRows) && !prev.is("WITH") && !prev.isSymbol(",");
        if (alwaysStarts(tok))
            return true;
        if (isAny(tok, {"INSERT", "UPDATE", "DELETE"}))
            return !isAny(prev, {"ON", "FOR", "OF", "AFTER", "INSTEAD", "GRANT", "DENY", "REVOKE", "THEN"})
                && !prev.isSymbol(",");
        if (tok.is("DROP"))
            return !first.is("ALTER");
        if (tok.is("SELECT")) {
            if (isAny(prev, {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS"}))
                return false;
            return !((first.is("INSERT") || first.is("WITH")) && !sawRows);
        }
        if (tok.is("SET"))
            return !(first.is("UPDATE") && !sawSet) && !isAny(prev, {"DELETE", "UPDATE"});
        return false;
    }

    Node plain(std::size_t from, std::size_t to) const
    {
        Node n;
        n.kind = Node::Kind::Plain;
        n.text = slice(from, to);
        return n;
    }

    // Splits tokens [from, to) at the commas outside parentheses.
    std::vector<std::pair<std::size_t, std::size_t>> commaParts(std::size_t from, std::size_t to) const
    {
        std::vector<std::pair<std::size_t, std::size_t>> parts;
        int depth = 0;
        std::size_t start = from;
        for (std::size_t k = from; k < to; ++k) {
            if (t_[k].isSymbol("("))
                ++depth;
            else if (t_[k].isSymbol(")"))
                --depth;
            else if (depth == 0 && t_[k].isSymbol(",")) {
                parts.emplace_back(start, k);
                start = k + 1;
            }
        }
        parts.emplace_back(start, to);
        return parts;
    }

    Node statement(bool firstInBatch)
    {
        const Token& tok = t_[i_];
        if (tok.kind == Token::Kind::Ident) {
            if (tok.is("BEGIN"))
                return beginStatement();
            if (tok.is("IF"))
                return ifStatement();
            if (tok.is("ELSE") || tok.is("END"))
                syntaxNear(tok);
            if (isAny(tok, {"WHILE", "GOTO", "BREAK", "CONTINUE", "WAITFOR"}))
                throw ScriptError{true, 102,
                                  QStringLiteral("Incorrect syntax near '%1': %2 is not run by this "
                                                 "database; only IF ... ELSE, BEGIN ... END and RETURN "
                                                 "direct a batch.")
                                      .arg(tok.raw, tok.text.toUpper())};
            if (tok.is("CREATE") || tok.is("ALTER"))
                if (auto n = definition(firstInBatch))
                    return *n;
            if (tok.is("DROP") && (t_[i_ + 1].is("PROC") || t_[i_ + 1].is("PROCEDURE")))
                return dropProcedure();
        }
        const std::size_t start = i_;
        const std::size_t end = statementEnd(start);
        i_ = end;
        if (firstInBatch && callsWithoutExec(tok))
            return call(start, start, end);
        if (tok.kind != Token::Kind::Ident)
            return plain(start, end);
        if (tok.is("DECLARE"))
            return declare(start, end);
        if (tok.is("SET") && isLocalVariable(t_[start + 1]))
            return assignment(start + 1, end, false);
        if (tok.is("SELECT") && isLocalVariable(t_[start + 1]) && assignsAt(start + 2))
            return assignment(start + 1, end, true);
        if (tok.is("PRINT")) {
            Node n;
            n.kind = Node::Kind::Print;
            n.text = slice(start + 1, end);
            if (n.text.isEmpty())
                syntaxNear(t_[end]);
            return n;
        }
        if (tok.is("RETURN")) {
            Node n;
            n.kind = Node::Kind::Return;
            n.text = slice(start + 1, end);
            return n;
        }
        if (tok.is("RAISERROR"))
            return raiserror(start, end);
        if (tok.is("MERGE"))
            return merge(start, end);
        if (tok.is("EXEC") || tok.is("EXECUTE"))
            return exec(start, end);
        return plain(start, end);
    }

    // "=" or a compound assignment ("+=" ...) at k.
    bool assignsAt(std::size_t k) const
    {
        if (t_[k].isSymbol("="))
            return true;
        return t_[k].kind == Token::Kind::Symbol && t_[k + 1].isSymbol("=") && t_[k + 1].pos == t_[k].pos + 1
            && QStringLiteral("+-*/%&|^").contains(t_[k].text);
    }

    Node beginStatement()
    {
        const Token& next = t_[i_ + 1];
        if (isAny(next, {"TRAN", "TRANSACTION", "DISTRIBUTED"})) {
            const std::size_t start = i_;
            i_ = statementEnd(start);
            return plain(start, i_);
        }
        if (next.is("TRY") || next.is("CATCH"))
            throw ScriptError{true, 102,
                              QStringLiteral("Incorrect syntax near '%1': TRY ... CATCH is not run by this "
                                             "database.")
                                  .arg(next.raw)};
        ++i_;
        Node block;
        block.kind = Node::Kind::Block;
        while (!t_[i_].is("END")) {
            if (atEnd() || atGo())
                syntaxNear(t_[i_]);
            if (skipSemicolons())
                continue;
            block.children.push_back(statement(false));
        }
        ++i_;
        merge(block.children);
        return block;
    }

    Node ifStatement()
    {
        const std::size_t ifAt = i_;
        std::size_t k = ++i_;
        int depth = 0;
        int cases = 0;
        for (;; ++k) {
            const Token& tok = t_[k];
            if (tok.kind == Token::Kind::End || (tok.lineStart && tok.is("GO")))
                syntaxNear(tok);
            if (tok.isSymbol("("))
                ++depth;
            else if (tok.isSymbol(")"))
                --depth;
            else if (depth == 0 && tok.is("CASE"))
                ++cases;
            else if (depth == 0 && tok.is("END") && cases > 0)
                --cases;
            else if (depth == 0 && cases == 0 && k > i_ && tok.kind == Token::Kind::Ident
                     && (alwaysStarts(tok)
                         || isAny(tok,
                                  {"SELECT", "INSERT", "UPDATE", "DELETE", "SET", "EXEC", "EXECUTE", "DROP", "ALTER"})))
                break;
        }
        if (k == i_)
            syntaxNear(t_[k]);
        Node n;
        n.kind = Node::Kind::If;
        n.text = slice(i_, k);
        const bool existsGuard = t_[i_].is("EXISTS") || (t_[i_].is("NOT") && t_[i_ + 1].is("EXISTS"));
        i_ = k;
        if (t_[i_].is("ELSE"))
            syntaxNear(t_[i_]);
        n.children.push_back(statement(false));
        while (t_[i_].isSymbol(";") && t_[i_ + 1].is("ELSE"))
            ++i_;
        if (t_[i_].is("ELSE")) {
            ++i_;
            while (skipSemicolons()) { }
            n.children.push_back(statement(false));
        }
        // IF [NOT] EXISTS (query) guarding one plain statement is the
        // engines' own form: it keeps their way. An ALTER TABLE has no such
        // form (the guards of "Generate Scripts" over sys.foreign_keys): the
        // condition is read first.
        const bool alters = t_[k].is("ALTER");
        if (existsGuard && !alters && n.children.size() == 1 && n.children.front().kind == Node::Kind::Plain
            && !holdsVariable(n.text) && !holdsVariable(n.children.front().text))
            return plain(ifAt, i_);
        return n;
    }

    Node declare(std::size_t start, std::size_t end)
    {
        Node n;
        n.kind = Node::Kind::Declare;
        for (const auto& [from, to] : commaParts(start + 1, end)) {
            std::size_t k = from;
            if (k >= to || !isLocalVariable(t_[k]))
                syntaxNear(t_[k < to ? k : end]);
            Declared d;
            d.name = t_[k++].text;
            if (k < to && t_[k].is("AS"))
                ++k;
            if (k < to && t_[k].is("CURSOR"))
                throw ScriptError{true, 102,
                                  QStringLiteral("Incorrect syntax near '%1': CURSOR variables are not run by "
                                                 "this database.")
                                      .arg(t_[k].raw)};
            if (k < to && t_[k].is("TABLE")) {
                // DECLARE @t TABLE (column, ..., constraint, ...)
                const std::size_t open = k + 1;
                if (open >= to || !t_[open].isSymbol("("))
                    syntaxNear(t_[open < to ? open : end]);
                const std::size_t close = matching(open);
                if (close + 1 != to)
                    syntaxNear(t_[std::min(close + 1, end)]);
                d.type = QStringLiteral("TABLE");
                d.columns = slice(open + 1, close);
                if (d.columns.isEmpty())
                    syntaxNear(t_[close]);
                n.declared.push_back(std::move(d));
                continue;
            }
            std::size_t typeEnd = k;
            while (typeEnd < to && !t_[typeEnd].isSymbol("="))
                ++typeEnd;
            if (typeEnd == k)
                syntaxNear(t_[k < to ? k : end]);
            d.type = slice(k, typeEnd);
            if (typeEnd < to) {
                d.init = slice(typeEnd + 1, to);
                if (d.init.isEmpty())
                    syntaxNear(t_[to]);
            }
            n.declared.push_back(std::move(d));
        }
        if (t_[start + 1].kind != Token::Kind::Variable)
            throw ScriptError{true, 102,
                              QStringLiteral("Incorrect syntax near '%1': cursors are not run by this "
                                             "database.")
                                  .arg(t_[start + 1].raw)};
        return n;
    }

    // SET @v = e, or SELECT @a = e1, @b = e2 [FROM ...].
    Node assignment(std::size_t from, std::size_t end, bool select)
    {
        Node n;
        n.kind = Node::Kind::Assign;
        std::size_t itemsEnd = end;
        if (select) {
            int depth = 0;
            for (std::size_t k = from; k < end; ++k) {
                if (t_[k].isSymbol("("))
                    ++depth;
                else if (t_[k].isSymbol(")"))
                    --depth;
                else if (depth == 0 && isAny(t_[k], {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION"})) {
                    itemsEnd = k;
                    break;
                }
            }
            n.text = slice(itemsEnd, end);
        }
        for (const auto& [a, b] : commaParts(from, itemsEnd)) {
            if (a >= b || !isLocalVariable(t_[a]) || !assignsAt(a + 1))
                throw ScriptError{true, 141,
                                  QStringLiteral("A SELECT statement that assigns a value to a variable must "
                                                 "not be combined with data-retrieval operations.")};
            Assigned item;
            item.name = t_[a].text;
            const bool compound = !t_[a + 1].isSymbol("=");
            const std::size_t valueStart = a + (compound ? 3 : 2);
            item.expression = slice(valueStart, b);
            if (item.expression.isEmpty())
                syntaxNear(t_[b]);
            if (compound)
                item.expression = QStringLiteral("%1 %2 (%3)").arg(item.name, t_[a + 1].text, item.expression);
            n.assigned.push_back(std::move(item));
            if (!select)
                break;
        }
        if (!select && commaParts(from, end).size() > 1)
            syntaxNear(t_[commaParts(from, end)[1].first - 1]);
        return n;
    }

    Node raiserror(std::size_t start, std::size_t end)
    {
        if (!t_[start + 1].isSymbol("("))
            syntaxNear(t_[start + 1]);
        const std::size_t close = matching(start + 1);
        if (close >= end)
            syntaxNear(t_[end]);
        Node n;
        n.kind = Node::Kind::Raiserror;
        for (const auto& [a, b] : commaParts(start + 2, close)) {
            if (a >= b)
                syntaxNear(t_[b]);
            n.arguments.push_back(Argument{{}, slice(a, b)});
        }
        if (n.arguments.size() < 3)
            syntaxNear(t_[close]);
        return n;
    }

    Node exec(std::size_t start, std::size_t end) { return call(start, start + 1, end); }

    // MERGE is read whole before anything runs: its parts' syntax, and the
    // semicolon SQL Server requires after it (10713).
    Node merge(std::size_t start, std::size_t end) const
    {
        Node n;
        n.kind = Node::Kind::Merge;
        n.text = slice(start, end);
        parseMerge(n.text);
        if (!t_[end].isSymbol(";"))
            throw ScriptError{true, 10713, QStringLiteral("A MERGE statement must be terminated by a semi-colon (;).")};
        return n;
    }

    // A batch's first statement may be a procedure's name and arguments,
    // with no EXEC ("[spGenerateDateDimension] '1/1/2010', '1/1/2017'").
    bool callsWithoutExec(const Token& tok) const
    {
        if (tok.kind == Token::Kind::QuotedIdent)
            return true;
        return tok.kind == Token::Kind::Ident
            && !isAny(tok, {"SELECT",    "INSERT",     "UPDATE",      "DELETE",   "CREATE", "DROP",       "ALTER",
                            "BEGIN",     "COMMIT",     "ROLLBACK",    "IF",       "SET",    "EXEC",       "EXECUTE",
                            "USE",       "CHECKPOINT", "WITH",        "TRUNCATE", "MERGE",  "DECLARE",    "PRINT",
                            "RAISERROR", "RETURN",     "ELSE",        "END",      "WHILE",  "GOTO",       "BREAK",
                            "CONTINUE",  "WAITFOR",    "SAVE",        "GRANT",    "DENY",   "REVOKE",     "DBCC",
                            "BACKUP",    "RESTORE",    "OPEN",        "FETCH",    "CLOSE",  "DEALLOCATE", "BULK",
                            "KILL",      "SHUTDOWN",   "RECONFIGURE", "SETUSER",  "ENABLE", "DISABLE",    "GO"});
    }

    // The call whose statement starts at start, its name at k.
    Node call(std::size_t start, std::size_t k, std::size_t end)
    {
        Node n;
        if (t_[k].isSymbol("(")) {
            const std::size_t close = matching(k);
            n.kind = Node::Kind::ExecText;
            n.text = slice(k + 1, close);
            return n;
        }
        n.kind = Node::Kind::Exec;
        if (isLocalVariable(t_[k]) && t_[k + 1].isSymbol("=")) {
            n.returnTo = t_[k].text;
            k += 2;
        }
        const std::size_t nameStart = k;
        while (k < end && (t_[k].kind == Token::Kind::Ident || t_[k].kind == Token::Kind::QuotedIdent)) {
            n.name = t_[k].text;
            if (k + 1 < end && t_[k + 1].isSymbol("."))
                k += 2;
            else {
                ++k;
                break;
            }
        }
        if (k == nameStart || n.name.isEmpty())
            syntaxNear(t_[k]);
        if (k < end) {
            for (const auto& [a, b] : commaParts(k, end)) {
                if (a >= b)
                    syntaxNear(t_[b]);
                Argument arg;
                std::size_t v = a;
                if (isLocalVariable(t_[a]) && a + 1 < b && t_[a + 1].isSymbol("=")) {
                    arg.name = t_[a].text;
                    v = a + 2;
                }
                std::size_t valueEnd = b;
                if (valueEnd > v && (t_[valueEnd - 1].is("OUTPUT") || t_[valueEnd - 1].is("OUT"))) {
                    // Only a variable takes a value back.
                    if (valueEnd != v + 2 || !isLocalVariable(t_[v]))
                        syntaxNear(t_[valueEnd - 1]);
                    arg.output = true;
                    --valueEnd;
                }
                if (valueEnd == v + 1 && t_[v].is("DEFAULT"))
                    valueEnd = v;
                else if (valueEnd == v)
                    syntaxNear(t_[b]);
                arg.value = slice(v, valueEnd);
                n.arguments.push_back(std::move(arg));
            }
        }
        if (isEngineProcedure(n.name) && n.returnTo.isEmpty() && !holdsVariable(slice(start, end)))
            return plain(start, end);
        n.text = slice(start, end);
        return n;
    }

    // CREATE/ALTER PROCEDURE (the rest of the batch is its body) and CREATE
    // TRIGGER; other definitions are plain statements.
    std::optional<Node> definition(bool firstInBatch)
    {
        std::size_t k = i_ + 1;
        QString word = t_[i_].text.toUpper();
        if (t_[i_].is("CREATE") && t_[k].is("OR") && t_[k + 1].is("ALTER")) {
            word = QStringLiteral("CREATE OR ALTER");
            k += 2;
        }
        const bool procedure = t_[k].is("PROC") || t_[k].is("PROCEDURE");
        const bool trigger = t_[k].is("TRIGGER");
        const bool function = t_[k].is("FUNCTION");
        if (!procedure && !trigger && !function)
            return std::nullopt;
        ++k;
        QString name;
        const std::size_t nameStart = k;
        while (t_[k].kind == Token::Kind::Ident || t_[k].kind == Token::Kind::QuotedIdent) {
            name = t_[k].text;
            if (t_[k + 1].isSymbol("."))
                k += 2;
            else {
                ++k;
                break;
            }
        }
        if (name.isEmpty())
            syntaxNear(t_[k]);
        if (trigger)
            throw ScriptError{true, 102,
                              QStringLiteral("Cannot create trigger '%1': triggers are not run by this "
                                             "database, so the trigger was not created.")
                                  .arg(slice(nameStart, k))};
        if (function)
            throw ScriptError{true, 102,
                              QStringLiteral("Cannot create function '%1': user-defined functions are not run by "
                                             "this database, so the function was not created.")
                                  .arg(slice(nameStart, k))};
        if (!firstInBatch)
            throw ScriptError{true, 111,
                              QStringLiteral("'CREATE/ALTER PROCEDURE' must be the first statement in a "
                                             "query batch.")};
        if (t_[k].isSymbol(";"))
            syntaxNear(t_[k]);
        const std::size_t paramsStart = k;
        // "@p AS int" is a parameter; the AS before the body follows no variable.
        while (!atEndAt(k) && !((t_[k].is("AS") && !isLocalVariable(t_[k - 1])) || t_[k].is("WITH")))
            k = t_[k].isSymbol("(") ? matching(k) + 1 : k + 1;
        Node n;
        n.kind = Node::Kind::CreateProcedure;
        n.word = word;
        n.name = name;
        k = std::min(k, t_.size() - 1);
        n.text = slice(paramsStart, k);
        if (t_[k].is("WITH")) {
            ++k;
            while (isAny(at(k), {"RECOMPILE", "ENCRYPTION"}) || at(k).isSymbol(",")
                   || ((at(k).is("EXECUTE") || at(k).is("EXEC")) && at(k + 1).is("AS")))
                k += at(k).is("EXECUTE") || at(k).is("EXEC") ? 3 : 1; // EXECUTE AS CALLER, OWNER, 'user'
            k = std::min(k, t_.size() - 1);
        }
        if (!t_[k].is("AS"))
            syntaxNear(t_[k]);
        ++k;
        std::size_t bodyEnd = k;
        while (!atEndAt(bodyEnd))
            ++bodyEnd;
        n.body = slice(k, bodyEnd);
        i_ = bodyEnd;
        return n;
    }

    bool atEndAt(std::size_t k) const
    {
        const Token& t = at(k);
        return t.kind == Token::Kind::End || (t.lineStart && t.is("GO"));
    }

    // The token at k, or the End token past it.
    const Token& at(std::size_t k) const { return t_[std::min(k, t_.size() - 1)]; }

    Node dropProcedure()
    {
        const std::size_t start = i_;
        const std::size_t end = statementEnd(start);
        Node n;
        n.kind = Node::Kind::DropProcedure;
        std::size_t k = start + 2;
        if (t_[k].is("IF") && t_[k + 1].is("EXISTS")) {
            n.ifExists = true;
            k += 2;
        }
        for (const auto& [a, b] : commaParts(k, end)) {
            if (a >= b || t_[b - 1].kind == Token::Kind::Symbol)
                syntaxNear(t_[b]);
            n.names << t_[b - 1].text;
        }
        i_ = end;
        return n;
    }

    static bool anyFlow(const std::vector<Node>& nodes)
    {
        for (const Node& n : nodes)
            if (n.kind != Node::Kind::Plain || holdsVariable(n.text) || readsLastStatement(n.text))
                return true;
        return false;
    }

    // Consecutive plain statements go to the engine together.
    void merge(std::vector<Node>& nodes) const
    {
        std::vector<Node> out;
        bool lastApart = false;
        for (Node& n : nodes) {
            // A statement reading @@ROWCOUNT or @@ERROR reads the one before: it runs apart;
            // so does one naming a table variable, which a query reads apart from a change.
            const bool apart
                = n.kind == Node::Kind::Plain && n.text.contains(QLatin1Char('@')) && namesTableVariable(n.text);
            if (n.kind == Node::Kind::Plain && !out.empty() && out.back().kind == Node::Kind::Plain && !apart
                && !lastApart && !readsLastStatement(n.text))
                out.back().text += QLatin1Char('\n') + n.text;
            else
                out.push_back(std::move(n));
            lastApart = apart;
        }
        nodes = std::move(out);
    }

    const QString& src_;
    std::vector<Token> t_;
    std::size_t i_ = 0;
};

} // namespace

namespace {

// Whether the text starts with what may be a procedure's name rather than a
// statement's first word: a bracketed name, or a word no statement starts
// with (a batch "[spFill] 1, 2" calls the procedure).
bool startsWithName(const QString& text)
{
    static const QLatin1String statements[]
        = {QLatin1String("select"),   QLatin1String("insert"), QLatin1String("update"), QLatin1String("delete"),
           QLatin1String("create"),   QLatin1String("alter"),  QLatin1String("drop"),   QLatin1String("set"),
           QLatin1String("with"),     QLatin1String("begin"),  QLatin1String("commit"), QLatin1String("rollback"),
           QLatin1String("truncate"), QLatin1String("use"),    QLatin1String("grant"),  QLatin1String("checkpoint"),
           QLatin1String("merge"),    QLatin1String("go"),     QLatin1String("save"),   QLatin1String("dbcc")};
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == QLatin1String("--")) {
            i = text.indexOf(QLatin1Char('\n'), i);
            i = i < 0 ? text.size() : i;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            i = text.indexOf(QLatin1String("*/"), i + 2);
            i = i < 0 ? text.size() : i + 2;
        } else {
            break;
        }
    }
    if (i == text.size())
        return false;
    if (text[i] == QLatin1Char('['))
        return true;
    qsizetype end = i;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == QLatin1Char('_')))
        ++end;
    if (end == i || !text[i].isLetter())
        return false;
    const QStringView word = QStringView(text).mid(i, end - i);
    for (const QLatin1String& w : statements)
        if (word.compare(w, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

} // namespace

bool mayHoldFlow(const QString& text)
{
    if (startsWithName(text))
        return true;
    // Runs before every statement the program sends: plain character tests,
    // texts and comments skipped whole, words compared only when they may be one.
    static const QLatin1String words[]
        = {QLatin1String("declare"), QLatin1String("print"),   QLatin1String("raiserror"), QLatin1String("if"),
           QLatin1String("return"),  QLatin1String("proc"),    QLatin1String("procedure"), QLatin1String("exec"),
           QLatin1String("execute"), QLatin1String("trigger"), QLatin1String("merge")};
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    auto wordChar = [](char16_t u) {
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
            || (u >= 0x80 && QChar(u).isLetterOrNumber());
    };
    auto skipTo = [&](qsizetype from, char16_t last, char16_t before = 0) {
        for (qsizetype k = from; k < n; ++k)
            if (s[k] == last && (before == 0 || s[k - 1] == before))
                return k;
        return n;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const char16_t next = i + 1 < n ? s[i + 1] : u'\0';
        if (c == u'\'') {
            i = skipTo(i + 1, u'\''); // a doubled quote reads as two texts
        } else if (c == u'-' && next == u'-') {
            i = skipTo(i + 2, u'\n');
        } else if (c == u'/' && next == u'*') {
            i = skipTo(i + 3, u'/', u'*');
        } else if (c == u'@') {
            if (wordChar(next) && (i == 0 || s[i - 1] != u'@'))
                return true;
            // @@ROWCOUNT reads the statement before, which the interpreter
            // keeps; @@IDENTITY and the like go to the engine.
            static const QLatin1String rowCount("@@rowcount");
            if (next == u'@' && n - i >= rowCount.size()
                && QStringView(s + i, rowCount.size()).compare(rowCount, Qt::CaseInsensitive) == 0
                && (n - i == rowCount.size() || !wordChar(s[i + rowCount.size()])))
                return true;
            ++i;
        } else if (wordChar(c)) {
            qsizetype end = i + 1;
            while (end < n && wordChar(s[end]))
                ++end;
            const char16_t first = c | 0x20; // lower case of an ASCII letter
            if (end - i <= 9
                && (first == u'd' || first == u'p' || first == u'r' || first == u'i' || first == u'e' || first == u't'
                    || first == u'm')) {
                const QStringView word(s + i, end - i);
                for (const QLatin1String& w : words)
                    if (w.size() == word.size() && w.front() == first && word.compare(w, Qt::CaseInsensitive) == 0)
                        return true;
            }
            i = end - 1;
        }
    }
    return false;
}

std::vector<Batch> parseBatches(const QString& text)
{
    return Parser(text).batches();
}

std::vector<Node> parseBody(const QString& body)
{
    return Parser(body).body();
}

std::vector<Parameter> parseParameters(const QString& list)
{
    return Parser(list).parameters();
}

bool readsLastStatement(const QString& text)
{
    for (const Token& tok : tsql::tokenize(text).tokens)
        if (tok.kind == Token::Kind::Variable
            && (tok.text.compare(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive) == 0
                || tok.text.compare(QLatin1String("@@ERROR"), Qt::CaseInsensitive) == 0))
            return true;
    return false;
}

bool namesTableVariable(const QString& text)
{
    const std::vector<Token> tokens = tsql::tokenize(text).tokens;
    for (std::size_t k = 1; k < tokens.size(); ++k)
        if (isLocalVariable(tokens[k])
            && isAny(tokens[k - 1], {"FROM", "JOIN", "INTO", "UPDATE", "DELETE", "INSERT", "MERGE", "USING", "APPLY"}))
            return true;
    return false;
}

bool holdsVariable(const QString& text)
{
    for (const Token& tok : tsql::tokenize(text).tokens)
        if (isLocalVariable(tok))
            return true;
    return false;
}

bool isEngineProcedure(const QString& name)
{
    static const QStringList own = {QStringLiteral("VMInsertaRemitosSF"), QStringLiteral("VMInsertaDetalleArticulos"),
                                    QStringLiteral("VMInsertaDetalleCobranzas")};
    if (name.startsWith(QLatin1String("sp_"), Qt::CaseInsensitive))
        return name.compare(QLatin1String("sp_executesql"), Qt::CaseInsensitive) != 0;
    return own.contains(name, Qt::CaseInsensitive);
}

} // namespace script
