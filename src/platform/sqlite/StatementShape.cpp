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

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || (u >= 128 && c.isSpace());
}

// Splits SQL text (either dialect) into tokens, handing each to the sink;
// false on an unterminated string, identifier or comment.
template <typename Sink>
bool scan(const QString& text, Sink&& sink)
{
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    auto wordChar = [&](qsizetype k) { return isWordChar(QChar(s[k])); };
    auto digit = [&](qsizetype k) { return s[k] >= u'0' && s[k] <= u'9'; };
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = s[i];
        const qsizetype start = i;
        if (isBlank(QChar(c))) {
            while (i < n && isBlank(QChar(s[i])))
                ++i;
            sink(Tok{TokKind::Space, start, i});
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
            sink(Tok{TokKind::Space, start, i});
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return false;
            i = close + 2;
            sink(Tok{TokKind::Space, start, i});
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'' &&
                                   (i == 0 || !wordChar(i - 1)))) {
            i += c == u'\'' ? 1 : 2;
            for (;;) {
                if (i >= n)
                    return false;
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            sink(Tok{TokKind::String, start, i});
        } else if (c == u'[' || c == u'"' || c == u'`') {
            const char16_t close = c == u'[' ? u']' : c;
            ++i;
            while (i < n && s[i] != close)
                ++i;
            if (i >= n)
                return false;
            ++i;
            sink(Tok{TokKind::Word, start, i});
        } else if (digit(i) || (c == u'.' && i + 1 < n && digit(i + 1))) {
            while (i < n && (digit(i) || s[i] == u'.'))
                ++i;
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                ++i;
                if (i < n && (s[i] == u'+' || s[i] == u'-'))
                    ++i;
                while (i < n && digit(i))
                    ++i;
            }
            // "1abc" or "0x1F": not a plain number
            if (i < n && wordChar(i)) {
                while (i < n && wordChar(i))
                    ++i;
                sink(Tok{TokKind::Word, start, i});
            } else {
                sink(Tok{TokKind::Number, start, i});
            }
        } else if (wordChar(i)) {
            while (i < n && wordChar(i))
                ++i;
            sink(Tok{TokKind::Word, start, i});
        } else {
            // Two-character operators stay one token.
            if (i + 1 < n) {
                const char16_t d = s[i + 1];
                if ((c == u'<' && (d == u'=' || d == u'>')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'=') ||
                    (c == u'|' && d == u'|') || (c == u'=' && d == u'='))
                    ++i;
            }
            ++i;
            sink(Tok{TokKind::Other, start, i});
        }
    }
    return true;
}

bool tokenize(const QString& text, std::vector<Tok>& out)
{
    return scan(text, [&](const Tok& t) { out.push_back(t); });
}

// A keyword test, blind to ASCII case: lengths first, so most tokens are
// told apart without reading a character.
bool is(QStringView token, const char* word)
{
    const qsizetype n = static_cast<qsizetype>(std::char_traits<char>::length(word));
    if (token.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = token[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - (u'a' - u'A'));
        if (c != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

// Tells, token by token, which literals stand for values. Numbers only
// after an operator, "(" or ","; never in an ORDER BY or GROUP BY list,
// after TOP or LIMIT, or in a type size; texts anywhere but after LIKE.
class ValueTracker {
public:
    bool isValue(TokKind kind, QStringView text)
    {
        bool value = false;
        if (kind == TokKind::Space)
            return false;
        if (kind == TokKind::Other) {
            if (text == u"(") {
                ++depth_;
                if (sizeDepth_ < 0 &&
                    (is(prev_, "TOP") || prev_.endsWith(QLatin1String("CHAR"), Qt::CaseInsensitive) ||
                     is(prev_, "DECIMAL") || is(prev_, "NUMERIC") || is(prev_, "VARBINARY") || is(prev_, "BINARY") ||
                     is(prev_, "FLOAT") || is(prev_, "DATETIME2") || is(prev_, "TIME")))
                    sizeDepth_ = depth_;
            } else if (text == u")") {
                if (orderDepth_ == depth_)
                    orderDepth_ = -1;
                if (sizeDepth_ == depth_)
                    sizeDepth_ = -1;
                --depth_;
            }
        } else if (kind == TokKind::Word) {
            if (is(text, "BY") && (is(prev_, "ORDER") || is(prev_, "GROUP")))
                orderDepth_ = depth_;
            else if (orderDepth_ == depth_ && (is(text, "LIMIT") || is(text, "HAVING") || is(text, "UNION") ||
                                               is(text, "OFFSET") || is(text, "FOR")))
                orderDepth_ = -1;
        } else if (kind == TokKind::String) {
            value = !is(prev_, "LIKE") && !is(prev_, "ESCAPE") && orderDepth_ < 0;
        } else if (kind == TokKind::Number) {
            const bool afterOperator = prev_ == u"=" || prev_ == u"<" || prev_ == u">" || prev_ == u"<=" ||
                                       prev_ == u">=" || prev_ == u"<>" || prev_ == u"!=" || prev_ == u"," ||
                                       prev_ == u"(" || prev_ == u"+" || prev_ == u"-" || prev_ == u"*" ||
                                       prev_ == u"/" || prev_ == u"%" || prev_ == u"==";
            value = afterOperator && sizeDepth_ < 0 && orderDepth_ < 0;
        }
        prev_ = text;
        return value;
    }

private:
    int depth_ = 0;
    int orderDepth_ = -1; // depth of an open ORDER/GROUP BY list
    int sizeDepth_ = -1;  // depth of the parentheses of a type size or TOP count
    QStringView prev_;    // previous significant token
};

std::vector<bool> valueLiterals(const QString& s, const std::vector<Tok>& toks)
{
    std::vector<bool> value(toks.size(), false);
    ValueTracker tracker;
    for (std::size_t k = 0; k < toks.size(); ++k)
        value[k] = tracker.isValue(toks[k].kind, QStringView(s).mid(toks[k].begin, toks[k].end - toks[k].begin));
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
    if (literal.contains(QLatin1Char('.')))
        return QLatin1Char('d');
    // An integer beyond int is a number of another type: the translator
    // checks it where an int literal is written as it stands.
    QStringView digits = literal;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    return digits.size() > 10 || (digits.size() == 10 && digits > QLatin1String("2147483647")) ? QLatin1Char('I')
                                                                                               : QLatin1Char('i');
}

} // namespace

Shape shapeOf(const QString& text)
{
    Shape shape;
    shape.text = text;
    shape.key.reserve(text.size());
    qsizetype copied = 0;
    const QStringView all(text);
    ValueTracker tracker;
    const bool read = scan(text, [&](const Tok& t) {
        const QStringView token = all.mid(t.begin, t.end - t.begin);
        if (!tracker.isValue(t.kind, token))
            return;
        shape.key += all.mid(copied, t.begin - copied);
        shape.key += QChar(0x1);
        shape.key += kindMarker(token);
        copied = t.end;
        shape.spans.emplace_back(t.begin, t.end);
    });
    if (!read)
        return Shape{};
    shape.key += all.mid(copied);
    shape.valid = true;
    return shape;
}

bool makeTemplate(const Shape& sample, const QString& sqlite, ShapeTemplate& out)
{
    if (!sample.valid)
        return false;
    // An empty text is a kind of its own in the shape's key, so every text
    // of the shape has it where the sample has it: it needs no parameter,
    // and stays written in the statement however often it appears.
    const auto vacio = [](QStringView literal) { return literal == u"''"; };
    std::unordered_map<QString, int> indexOf;
    std::vector<bool> used(sample.count(), false);
    for (std::size_t i = 0; i < sample.count(); ++i) {
        if (vacio(sample.literal(i))) {
            used[i] = true;
            continue;
        }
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
    out = {};
    qsizetype copied = 0;
    for (std::size_t k = 0; k < toks.size(); ++k) {
        if (toks[k].kind != TokKind::String && toks[k].kind != TokKind::Number)
            continue;
        const QString literal = sqlite.mid(toks[k].begin, toks[k].end - toks[k].begin);
        if (vacio(literal))
            continue;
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
    std::string bytes; // reused for every literal of the statement
    for (std::size_t p = 0; p < tpl.parameterOf.size(); ++p) {
        const QStringView literal = shape.literal(static_cast<std::size_t>(tpl.parameterOf[p]));
        const int index = static_cast<int>(p + 1);
        const bool isText = literal.endsWith(QLatin1Char('\''));
        QStringView body = literal;
        if (isText) {
            const qsizetype open = literal.indexOf(QLatin1Char('\''));
            body = literal.mid(open + 1, literal.size() - open - 2);
        }
        // UTF-8 of the literal, quotes written twice taken back to one.
        bytes.clear();
        bool ascii = true;
        for (QChar c : body)
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            bytes.reserve(static_cast<std::size_t>(body.size()));
            for (qsizetype k = 0; k < body.size(); ++k) {
                const char ch = static_cast<char>(body[k].unicode());
                bytes += ch;
                if (ch == '\'' && k + 1 < body.size() && body[k + 1] == QLatin1Char('\''))
                    ++k;
            }
        } else {
            QByteArray utf8 = body.toUtf8();
            if (isText && utf8.indexOf('\'') >= 0)
                utf8.replace("''", "'");
            bytes.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        }
        if (isText) {
            sqlite3_bind_text(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            continue;
        }
        std::int64_t i = 0;
        const auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), i);
        if (ec == std::errc() && end == bytes.data() + bytes.size()) {
            sqlite3_bind_int64(stmt, index, i);
        } else {
            double d = 0;
            std::from_chars(bytes.data(), bytes.data() + bytes.size(), d);
            sqlite3_bind_double(stmt, index, d);
        }
    }
}

} // namespace ado::sqlite
