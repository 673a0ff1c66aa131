#include "platform/tsql/Lexer.h"

namespace tsql {

bool Token::is(const char* word) const
{
    if (kind != Kind::Ident && kind != Kind::Symbol)
        return false;
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(const char* sym) const
{
    return kind == Kind::Symbol && text == QLatin1String(sym);
}

bool isCurrencySignBeyondAscii(char16_t c)
{
    switch (c) {
    case 0x00A2:
    case 0x00A3:
    case 0x00A4:
    case 0x00A5:
    case 0x09F2:
    case 0x09F3:
    case 0x0E3F:
    case 0x17DB:
    case 0xFDFC:
    case 0xFE69:
    case 0xFF04:
    case 0xFFE0:
    case 0xFFE1:
    case 0xFFE5:
    case 0xFFE6: return true;
    default: return c >= 0x20A0 && c <= 0x20B1;
    }
}

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('@');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('@')
        || c == QLatin1Char('$');
}

// "#31/12/2026#" as Access writes a date: digits and date punctuation only.
int accessDateEnd(const QString& s, int i)
{
    const int n = int(s.size());
    if (i + 1 >= n || !s[i + 1].isDigit())
        return -1;
    for (int j = i + 1; j < n && j < i + 40; ++j) {
        const QChar c = s[j];
        if (c == QLatin1Char('#'))
            return j;
        if (!(c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char(':')
              || c == QLatin1Char(' ') || c == QLatin1Char('.')))
            return -1;
    }
    return -1;
}

// Reads a quoted run closed by `close`, where a doubled close stands for
// one: copied a run at a time, not a character at a time.
bool readQuoted(const QString& s, int& i, QChar close, QString& value)
{
    const int n = int(s.size());
    ++i;
    int from = i;
    while (i < n) {
        if (s[i] == close) {
            value += QStringView(s).mid(from, i - from);
            if (i + 1 < n && s[i + 1] == close) {
                value += close;
                i += 2;
                from = i;
                continue;
            }
            ++i;
            return true;
        }
        ++i;
    }
    value += QStringView(s).mid(from, i - from);
    return false;
}

} // namespace

LexResult tokenize(const QString& s)
{
    LexResult out;
    out.tokens.reserve(size_t(s.size() / 4 + 2));
    const int n = int(s.size());
    int i = 0;
    bool lineStart = true;
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int depth = 0;
            while (i < n) {
                if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    if (s[i] == QLatin1Char('\n'))
                        lineStart = true;
                    ++i;
                }
            }
            continue;
        }
        Token t;
        t.pos = i;
        t.lineStart = lineStart;
        lineStart = false;
        const int start = i;
        const bool national
            = (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && s[i + 1] == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || national || c == QLatin1Char('[') || c == QLatin1Char('"')) {
            // 'text' and N'text' are strings; [name] and "name" are names.
            if (national)
                ++i;
            const QChar open = s[i];
            t.kind = open == QLatin1Char('\'') ? Token::Kind::String : Token::Kind::QuotedIdent;
            const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
            if (!readQuoted(s, i, close, t.text)) {
                out.ok = false;
                out.unclosed = t.text;
                break;
            }
        } else if (c == QLatin1Char('#') && accessDateEnd(s, i) > 0) {
            const int end = accessDateEnd(s, i);
            t.kind = Token::Kind::DateLiteral;
            t.text = s.mid(i + 1, end - i - 1).trimmed();
            i = end + 1;
        } else if (isCurrencySign(c.unicode()) && i + 1 < n
                   && (s[i + 1].isDigit() || (s[i + 1] == QLatin1Char('.') && i + 2 < n && s[i + 2].isDigit()))) {
            // $20.00 or \u20AC20: a money constant, digits and a point (no
            // exponent), read as "$" and its digits whatever the sign.
            t.kind = Token::Kind::Number;
            ++i;
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            t.text = QLatin1Char('$') + s.mid(start + 1, i - start - 1);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            t.kind = Token::Kind::Number;
            if (c == QLatin1Char('0') && i + 1 < n && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
                i += 2;
                while (i < n && (s[i].isDigit() || QStringLiteral("abcdefABCDEF").contains(s[i])))
                    ++i;
            } else {
                while (i < n && s[i].isDigit())
                    ++i;
                if (i < n && s[i] == QLatin1Char('.')) {
                    ++i;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
                if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                    int j = i + 1;
                    if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                        ++j;
                    if (j < n && s[j].isDigit()) {
                        i = j;
                        while (i < n && s[i].isDigit())
                            ++i;
                    }
                }
            }
            t.text = s.mid(start, i - start);
        } else if (isNameStart(c)) {
            t.kind = c == QLatin1Char('@') ? Token::Kind::Variable : Token::Kind::Ident;
            ++i;
            while (i < n && isNamePart(s[i]))
                ++i;
            t.text = s.mid(start, i - start);
        } else {
            t.kind = Token::Kind::Symbol;
            static const char* const pairs[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||"};
            bool matched = false;
            if (i + 1 < n) {
                for (const char* p : pairs) {
                    if (s[i] == QLatin1Char(p[0]) && s[i + 1] == QLatin1Char(p[1])) {
                        i += 2;
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched)
                ++i;
            t.text = s.mid(start, i - start);
        }
        // A name, number or symbol is written as it reads: the same text, shared.
        const bool asWritten = t.kind == Token::Kind::Ident || t.kind == Token::Kind::Variable
            || t.kind == Token::Kind::Number || t.kind == Token::Kind::Symbol;
        t.raw = asWritten ? t.text : s.mid(start, i - start);
        out.tokens.push_back(std::move(t));
    }
    Token end;
    end.pos = n;
    end.lineStart = true;
    out.tokens.push_back(end);
    return out;
}

} // namespace tsql
