#include "platform/sqlite/StatementShape.h"

#include <QHash>
#include <QStringList>
#include <sqlite3.h>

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
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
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
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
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
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                ++i;
                if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
                    ++i;
                while (i < n && s[i].isDigit())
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
                const QString two = s.mid(i, 2);
                if (two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("<>") ||
                    two == QLatin1String("!=") || two == QLatin1String("||") || two == QLatin1String("=="))
                    ++i;
            }
            ++i;
            out.push_back({TokKind::Other, start, i});
        }
    }
    return true;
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
    QString prev;        // previous significant token, upper case
    for (std::size_t k = 0; k < toks.size(); ++k) {
        const Tok& t = toks[k];
        if (t.kind == TokKind::Space)
            continue;
        const QString text = s.mid(t.begin, t.end - t.begin);
        const QString upper = text.toUpper();
        if (t.kind == TokKind::Other) {
            if (text == QLatin1String("(")) {
                ++depth;
                if (sizeDepth < 0 &&
                    (prev == QLatin1String("TOP") || prev.contains(QLatin1String("CHAR")) ||
                     prev == QLatin1String("DECIMAL") || prev == QLatin1String("NUMERIC") ||
                     prev == QLatin1String("VARBINARY") || prev == QLatin1String("BINARY") ||
                     prev == QLatin1String("FLOAT") || prev == QLatin1String("DATETIME2") ||
                     prev == QLatin1String("TIME")))
                    sizeDepth = depth;
            } else if (text == QLatin1String(")")) {
                if (orderDepth == depth)
                    orderDepth = -1;
                if (sizeDepth == depth)
                    sizeDepth = -1;
                --depth;
            }
        } else if (t.kind == TokKind::Word) {
            if (upper == QLatin1String("BY") && (prev == QLatin1String("ORDER") || prev == QLatin1String("GROUP")))
                orderDepth = depth;
            else if (orderDepth == depth &&
                     (upper == QLatin1String("LIMIT") || upper == QLatin1String("HAVING") ||
                      upper == QLatin1String("UNION") || upper == QLatin1String("OFFSET") ||
                      upper == QLatin1String("FOR")))
                orderDepth = -1;
        } else if (t.kind == TokKind::String) {
            value[k] = prev != QLatin1String("LIKE") && prev != QLatin1String("ESCAPE") && orderDepth < 0;
        } else if (t.kind == TokKind::Number) {
            static const QStringList after = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                                              QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                              QStringLiteral("!="), QStringLiteral(","),  QStringLiteral("("),
                                              QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"),
                                              QStringLiteral("/"),  QStringLiteral("%"),  QStringLiteral("==")};
            value[k] = after.contains(prev) && sizeDepth < 0 && orderDepth < 0;
        }
        prev = upper;
    }
    return value;
}

QChar kindMarker(const QString& literal)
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
    std::vector<Tok> toks;
    if (!tokenize(text, toks))
        return shape;
    const std::vector<bool> value = valueLiterals(text, toks);
    shape.key.reserve(text.size());
    qsizetype copied = 0;
    for (std::size_t k = 0; k < toks.size(); ++k) {
        if (!value[k])
            continue;
        const QString literal = text.mid(toks[k].begin, toks[k].end - toks[k].begin);
        shape.key += QStringView(text).mid(copied, toks[k].begin - copied);
        shape.key += QChar(0x1);
        shape.key += kindMarker(literal);
        copied = toks[k].end;
        shape.literals.push_back(literal);
    }
    shape.key += QStringView(text).mid(copied);
    shape.valid = true;
    return shape;
}

bool makeTemplate(const Shape& sample, const QString& sqlite, ShapeTemplate& out)
{
    if (!sample.valid)
        return false;
    std::unordered_map<QString, int> indexOf;
    for (std::size_t i = 0; i < sample.literals.size(); ++i) {
        QString v = sample.literals[i];
        if (v.startsWith(QLatin1Char('N')) || v.startsWith(QLatin1Char('n')))
            v = v.mid(1);
        if (!indexOf.emplace(v, static_cast<int>(i)).second)
            return false; // the same value twice: its uses could not be told apart
    }
    std::vector<Tok> toks;
    if (!tokenize(sqlite, toks))
        return false;
    const std::vector<bool> value = valueLiterals(sqlite, toks);
    std::vector<bool> used(sample.literals.size(), false);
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
        const QString& literal = shape.literals[static_cast<std::size_t>(tpl.parameterOf[p])];
        const int index = static_cast<int>(p + 1);
        if (literal.endsWith(QLatin1Char('\''))) {
            const qsizetype open = literal.indexOf(QLatin1Char('\''));
            QString text = literal.mid(open + 1, literal.size() - open - 2);
            text.replace(QLatin1String("''"), QLatin1String("'"));
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            continue;
        }
        bool isInteger = false;
        const qlonglong i = literal.toLongLong(&isInteger);
        if (isInteger)
            sqlite3_bind_int64(stmt, index, i);
        else
            sqlite3_bind_double(stmt, index, literal.toDouble());
    }
}

} // namespace ado::sqlite
