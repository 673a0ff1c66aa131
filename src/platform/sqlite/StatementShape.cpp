#include "platform/sqlite/StatementShape.h"

#include <QHash>
#include <QStringList>
#include <sqlite3.h>

#include <charconv>
#include <string>
#include <unordered_map>

namespace ado::sqlite {

namespace {

enum class TokKind { Word, Number, String, Other, Space };

struct Tok {
    TokKind kind;
    qsizetype begin;
    qsizetype end;
};

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '@' ||
               u == '#' || u == '$';
    return c.isLetterOrNumber();
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || (u >= 128 && c.isSpace());
}

// Splits SQL text (either dialect) into tokens; false on an unterminated
// string, identifier or comment.
bool tokenize(const QString& s, std::vector<Tok>& out)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const qsizetype start = i;
        if (isBlank(c)) {
            while (i < n && isBlank(s[i]))
                ++i;
            out.push_back({TokKind::Space, start, i});
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            out.push_back({TokKind::Space, start, i});
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype close = s.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return false;
            i = close + 2;
            out.push_back({TokKind::Space, start, i});
        } else if (c == QLatin1Char('\'') ||
                   ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n && s[i + 1] == QLatin1Char('\'') &&
                    (i == 0 || !isWordChar(s[i - 1])))) {
            i += c == QLatin1Char('\'') ? 1 : 2;
            for (;;) {
                if (i >= n)
                    return false;
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({TokKind::String, start, i});
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = s.indexOf(close, i + 1);
            if (end < 0)
                return false;
            i = end + 1;
            out.push_back({TokKind::Word, start, i});
        } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isDigit(s[i + 1]))) {
            while (i < n && (isDigit(s[i]) || s[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                ++i;
                if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
                    ++i;
                while (i < n && isDigit(s[i]))
                    ++i;
            }
            // "1abc" or "0x1F": not a plain number
            if (i < n && isWordChar(s[i])) {
                while (i < n && isWordChar(s[i]))
                    ++i;
                out.push_back({TokKind::Word, start, i});
            } else {
                out.push_back({TokKind::Number, start, i});
            }
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            out.push_back({TokKind::Word, start, i});
        } else {
            // Two-character operators stay one token.
            if (i + 1 < n) {
                const QStringView two = QStringView(s).mid(i, 2);
                if (two == u"<=" || two == u">=" || two == u"<>" || two == u"!=" || two == u"||" || two == u"==")
                    ++i;
            }
            ++i;
            out.push_back({TokKind::Other, start, i});
        }
    }
    return true;
}

bool is(QStringView token, const char* word)
{
    return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Which literal tokens stand for values. Numbers only after an operator,
// "(" or ","; never in an ORDER BY or GROUP BY list, after TOP or LIMIT, in
// a type size; texts anywhere but after LIKE.
std::vector<bool> valueLiterals(const QString& s, const std::vector<Tok>& toks)
{
    std::vector<bool> value(toks.size(), false);
    int depth = 0;
    int orderDepth = -1; // depth of an open ORDER/GROUP BY list
    int sizeDepth = -1;  // depth of the parentheses of a type size or TOP count
    QStringView prev;    // previous significant token
    for (std::size_t k = 0; k < toks.size(); ++k) {
        const Tok& t = toks[k];
        if (t.kind == TokKind::Space)
            continue;
        const QStringView text = QStringView(s).mid(t.begin, t.end - t.begin);
        if (t.kind == TokKind::Other) {
            if (text == u"(") {
                ++depth;
                if (sizeDepth < 0 &&
                    (is(prev, "TOP") || prev.contains(QLatin1String("CHAR"), Qt::CaseInsensitive) ||
                     is(prev, "DECIMAL") || is(prev, "NUMERIC") || is(prev, "VARBINARY") || is(prev, "BINARY") ||
                     is(prev, "FLOAT") || is(prev, "DATETIME2") || is(prev, "TIME")))
                    sizeDepth = depth;
            } else if (text == u")") {
                if (orderDepth == depth)
                    orderDepth = -1;
                if (sizeDepth == depth)
                    sizeDepth = -1;
                --depth;
            }
        } else if (t.kind == TokKind::Word) {
            if (is(text, "BY") && (is(prev, "ORDER") || is(prev, "GROUP")))
                orderDepth = depth;
            else if (orderDepth == depth && (is(text, "LIMIT") || is(text, "HAVING") || is(text, "UNION") ||
                                             is(text, "OFFSET") || is(text, "FOR")))
                orderDepth = -1;
        } else if (t.kind == TokKind::String) {
            value[k] = !is(prev, "LIKE") && !is(prev, "ESCAPE") && orderDepth < 0;
        } else if (t.kind == TokKind::Number) {
            const bool afterOperator = prev == u"=" || prev == u"<" || prev == u">" || prev == u"<=" ||
                                       prev == u">=" || prev == u"<>" || prev == u"!=" || prev == u"," ||
                                       prev == u"(" || prev == u"+" || prev == u"-" || prev == u"*" ||
                                       prev == u"/" || prev == u"%" || prev == u"==";
            value[k] = afterOperator && sizeDepth < 0 && orderDepth < 0;
        }
        prev = text;
    }
    return value;
}

QChar kindMarker(QStringView literal)
{
    if (literal.startsWith(QLatin1Char('N')) || literal.startsWith(QLatin1Char('n')))
        return QLatin1Char('N');
    if (literal.startsWith(QLatin1Char('\'')))
        return literal.size() == 2 ? QLatin1Char('0') : QLatin1Char('s');
    if (literal.contains(QLatin1Char('e')) || literal.contains(QLatin1Char('E')))
        return QLatin1Char('e');
    return literal.contains(QLatin1Char('.')) ? QLatin1Char('d') : QLatin1Char('i');
}

} // namespace

Shape shapeOf(const QString& text)
{
    Shape shape;
    shape.text = text;
    std::vector<Tok> toks;
    toks.reserve(static_cast<std::size_t>(text.size() / 3 + 8));
    if (!tokenize(text, toks))
        return shape;
    const std::vector<bool> value = valueLiterals(text, toks);
    shape.key.reserve(text.size());
    qsizetype copied = 0;
    const QStringView all(text);
    for (std::size_t k = 0; k < toks.size(); ++k) {
        if (!value[k])
            continue;
        shape.key += all.mid(copied, toks[k].begin - copied);
        shape.key += QChar(0x1);
        shape.key += kindMarker(all.mid(toks[k].begin, toks[k].end - toks[k].begin));
        copied = toks[k].end;
        shape.spans.emplace_back(toks[k].begin, toks[k].end);
    }
    shape.key += all.mid(copied);
    shape.valid = true;
    return shape;
}

bool makeTemplate(const Shape& sample, const QString& sqlite, ShapeTemplate& out)
{
    if (!sample.valid)
        return false;
    std::unordered_map<QString, int> indexOf;
    for (std::size_t i = 0; i < sample.count(); ++i) {
        QString v = sample.literal(i).toString();
        if (v.startsWith(QLatin1Char('N')) || v.startsWith(QLatin1Char('n')))
            v = v.mid(1);
        if (!indexOf.emplace(v, static_cast<int>(i)).second)
            return false; // the same value twice: its uses could not be told apart
    }
    std::vector<Tok> toks;
    if (!tokenize(sqlite, toks))
        return false;
    const std::vector<bool> value = valueLiterals(sqlite, toks);
    std::vector<bool> used(sample.count(), false);
    out = {};
    qsizetype copied = 0;
    for (std::size_t k = 0; k < toks.size(); ++k) {
        if (toks[k].kind != TokKind::String && toks[k].kind != TokKind::Number)
            continue;
        const QString literal = sqlite.mid(toks[k].begin, toks[k].end - toks[k].begin);
        const auto it = indexOf.find(literal);
        if (!value[k]) {
            if (it != indexOf.end())
                return false; // a sample value kept as written: it may shape the statement
            continue;
        }
        if (it == indexOf.end() || used[static_cast<std::size_t>(it->second)])
            return false;
        used[static_cast<std::size_t>(it->second)] = true;
        out.sqlite += QStringView(sqlite).mid(copied, toks[k].begin - copied);
        out.parameterOf.push_back(it->second);
        out.sqlite += QStringLiteral("?%1").arg(out.parameterOf.size());
        copied = toks[k].end;
    }
    for (bool u : used)
        if (!u)
            return false;
    out.sqlite += QStringView(sqlite).mid(copied);
    return true;
}

void bindLiterals(sqlite3_stmt* stmt, const ShapeTemplate& tpl, const Shape& shape)
{
    for (std::size_t p = 0; p < tpl.parameterOf.size(); ++p) {
        const QStringView literal = shape.literal(static_cast<std::size_t>(tpl.parameterOf[p]));
        const int index = static_cast<int>(p + 1);
        if (literal.endsWith(QLatin1Char('\''))) {
            const qsizetype open = literal.indexOf(QLatin1Char('\''));
            QByteArray utf8 = literal.mid(open + 1, literal.size() - open - 2).toUtf8();
            if (utf8.contains("''"))
                utf8.replace("''", "'");
            sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            continue;
        }
        const QByteArray latin = literal.toLatin1();
        const std::string_view number(latin.constData(), static_cast<std::size_t>(latin.size()));
        std::int64_t i = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), i);
        if (ec == std::errc() && end == number.data() + number.size()) {
            sqlite3_bind_int64(stmt, index, i);
        } else {
            double d = 0;
            std::from_chars(number.data(), number.data() + number.size(), d);
            sqlite3_bind_double(stmt, index, d);
        }
    }
}

} // namespace ado::sqlite
