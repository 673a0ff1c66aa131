#include "platform/tsql/StatementShape.h"

#include "platform/tsql/Lexer.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

namespace tsql {

namespace {

enum class TokKind { Word, Number, String, Other, Space };

struct Tok {
    TokKind kind;
    qsizetype begin;
    qsizetype end;
};

// The ASCII characters of a word, looked up: every character of a script
// passes here, the long hexadecimal values of pictures too.
constexpr std::array<bool, 128> kAsciiWord = [] {
    std::array<bool, 128> word{};
    for (int u = 0; u < 128; ++u)
        word[std::size_t(u)] = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '@' || u == '#' || u == '$';
    return word;
}();

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return kAsciiWord[u];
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
        } else if (c == u'\''
                   || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'' && (i == 0 || !wordChar(i - 1)))) {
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
        } else if (isCurrencySign(c) && i + 1 < n
                   && (digit(i + 1) || (s[i + 1] == u'.' && i + 2 < n && digit(i + 2)))) {
            // Money written $20.00 (or with another currency sign): the sign
            // on its own, then the number, a value as any other.
            ++i;
            sink(Tok{TokKind::Other, start, i});
        } else if (wordChar(i)) {
            while (i < n && wordChar(i))
                ++i;
            sink(Tok{TokKind::Word, start, i});
        } else {
            // Two-character operators stay one token.
            if (i + 1 < n) {
                const char16_t d = s[i + 1];
                if ((c == u'<' && (d == u'=' || d == u'>')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'=')
                    || (c == u'|' && d == u'|') || (c == u'=' && d == u'='))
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

// A binary value as written: 0x and hexadecimal digits (a word to the
// scanner).
bool isHexLiteral(QStringView t)
{
    if (t.size() < 2 || t[0] != u'0' || (t[1] != u'x' && t[1] != u'X'))
        return false;
    for (qsizetype i = 2; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

bool startsHex(QStringView t)
{
    return t.size() >= 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X');
}

// Whether a token is the one character c (an operator or a parenthesis).
bool isChar(QStringView token, char16_t c)
{
    return token.size() == 1 && token.front().unicode() == c;
}

// Tells, token by token, which literals stand for values. Numbers only
// after an operator, "(", "," or the $ of money; never in an ORDER BY or
// GROUP BY list, after TOP or LIMIT, in a type size, or as the digits the
// translator writes after the value in a call that fits it to a fine date
// type (binary values 0x... as numbers); texts anywhere but after LIKE or
// as the type a conversion the translator writes names.
class ValueTracker {
public:
    bool isValue(TokKind kind, QStringView text)
    {
        bool value = false;
        if (kind == TokKind::Space)
            return false;
        const bool datePart = datePartNext_;
        datePartNext_ = false;
        if (kind == TokKind::Other) {
            if (isChar(text, u'(')) {
                ++depth_;
                // A pattern in parentheses is still a pattern; a date part
                // written as a text is read by the translator.
                if (likeDepth_ < 0 && (is(prev_, "LIKE") || is(prev_, "ESCAPE")))
                    likeDepth_ = depth_;
                datePartNext_ = is(prev_, "DATEADD") || is(prev_, "DATEDIFF") || is(prev_, "DATEDIFF_BIG")
                    || is(prev_, "DATEPART") || is(prev_, "DATENAME");
                if (sizeDepth_ < 0
                    && (is(prev_, "TOP") || prev_.endsWith(QLatin1String("CHAR"), Qt::CaseInsensitive)
                        || is(prev_, "DECIMAL") || is(prev_, "NUMERIC") || is(prev_, "VARBINARY") || is(prev_, "BINARY")
                        || is(prev_, "FLOAT") || is(prev_, "DATETIME2") || is(prev_, "TIME")))
                    sizeDepth_ = depth_;
                if (digitsDepth_ < 0
                    && (is(prev_, "SS_TODATETIME2") || is(prev_, "SS_TODTO") || is(prev_, "SS_TOTIME")))
                    digitsDepth_ = depth_;
                if (castDepth_ < 0 && (is(prev_, "SS_CAST") || is(prev_, "SS_TONUM")))
                    castDepth_ = depth_;
            } else if (isChar(text, u')')) {
                if (orderDepth_ == depth_)
                    orderDepth_ = -1;
                if (sizeDepth_ == depth_)
                    sizeDepth_ = -1;
                if (digitsDepth_ == depth_)
                    digitsDepth_ = -1;
                if (castDepth_ == depth_)
                    castDepth_ = -1;
                if (likeDepth_ == depth_)
                    likeDepth_ = -1;
                --depth_;
            }
        } else if (kind == TokKind::Word) {
            if (startsHex(text)) // its digits are read for its kind (see addKindMarker)
                value = afterOperator() && sizeDepth_ < 0 && orderDepth_ < 0;
            else if (is(text, "BY") && (is(prev_, "ORDER") || is(prev_, "GROUP")))
                orderDepth_ = depth_;
            else if (orderDepth_ == depth_
                     && (is(text, "LIMIT") || is(text, "HAVING") || is(text, "UNION") || is(text, "OFFSET")
                         || is(text, "FOR")))
                orderDepth_ = -1;
        } else if (kind == TokKind::String) {
            value = !is(prev_, "LIKE") && !is(prev_, "ESCAPE") && orderDepth_ < 0 && likeDepth_ < 0 && !datePart
                && !(castDepth_ == depth_ && isChar(prev_, u','));
        } else if (kind == TokKind::Number) {
            value = afterOperator() && sizeDepth_ < 0 && orderDepth_ < 0
                && !(digitsDepth_ == depth_ && isChar(prev_, u','));
        }
        prev_ = text;
        return value;
    }

private:
    // = < > <= >= <> != , ( + - * / % == and the $ of money
    bool afterOperator() const
    {
        if (prev_.size() == 1) {
            switch (prev_.front().unicode()) {
            case u'=':
            case u'<':
            case u'>':
            case u',':
            case u'(':
            case u'+':
            case u'-':
            case u'*':
            case u'/':
            case u'%': return true;
            default: return isCurrencySign(prev_.front().unicode());
            }
        }
        if (prev_.size() != 2)
            return false;
        const char16_t a = prev_[0].unicode();
        const char16_t b = prev_[1].unicode();
        return (b == u'=' && (a == u'<' || a == u'>' || a == u'!' || a == u'=')) || (a == u'<' && b == u'>');
    }

    int depth_ = 0;
    int orderDepth_ = -1;       // depth of an open ORDER/GROUP BY list
    int sizeDepth_ = -1;        // depth of the parentheses of a type size or TOP count
    int likeDepth_ = -1;        // depth of the parentheses of a LIKE pattern
    int digitsDepth_ = -1;      // depth of a fine date fit's call: its digits follow its value
    int castDepth_ = -1;        // depth of a conversion's call: the type named after its value is no value
    bool datePartNext_ = false; // the next token is a date function's first argument
    QStringView prev_;          // previous significant token
};

std::vector<bool> valueLiterals(const QString& s, const std::vector<Tok>& toks)
{
    std::vector<bool> value(toks.size(), false);
    ValueTracker tracker;
    for (std::size_t k = 0; k < toks.size(); ++k)
        value[k] = tracker.isValue(toks[k].kind, QStringView(s).mid(toks[k].begin, toks[k].end - toks[k].begin));
    return value;
}

// A quoted number as the translator reads one for a number: blanks around
// it, a sign, digits and at most one point.
QChar numberText(QStringView body)
{
    const QStringView t = body.trimmed();
    qsizetype i = !t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    bool digits = false, dot = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !dot)
            dot = true;
        else
            return QLatin1Char('s');
    }
    return !digits ? QLatin1Char('s') : dot ? QLatin1Char('r') : QLatin1Char('n');
}

// The kind of a literal (see Shape): two characters, added to key.
void addKindMarker(QString& key, QStringView literal)
{
    const auto add = [&](char16_t a, char16_t b) {
        const QChar marker[2] = {QChar(a), QChar(b)};
        key.append(marker, 2);
    };
    const bool national = literal.startsWith(QLatin1Char('N')) || literal.startsWith(QLatin1Char('n'));
    if (national || literal.startsWith(QLatin1Char('\''))) {
        const QStringView body = literal.mid(national ? 2 : 1).chopped(1);
        const QChar sub = body.isEmpty()      ? QLatin1Char('0')
            : body.endsWith(QLatin1Char(' ')) ? QLatin1Char('b')
                                              : numberText(body);
        add(national ? u'N' : u'T', sub.unicode());
        return;
    }
    if (startsHex(literal)) // a word of another kind is no value a template takes
        return isHexLiteral(literal) ? add(u'#', u'x') : add(u'#', u'w');
    bool point = false;
    int significant = 0; // digits after the leading zeros
    for (const QChar c : literal) {
        if (c == u'e' || c == u'E')
            return add(u'#', u'e');
        point = point || c == u'.';
        if (c != u'.' && (significant > 0 || c != u'0'))
            ++significant;
    }
    // More digits than a double keeps: the translator writes them apart.
    if (significant > 15)
        return add(u'#', u'D');
    if (point)
        return add(u'#', u'd');
    // An integer beyond int is a number of another type: the translator
    // checks it where an int literal is written as it stands.
    QStringView digits = literal;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    if (digits.size() > 10 || (digits.size() == 10 && digits > QLatin1String("2147483647")))
        return add(u'#', u'I');
    long n = 0; // at most ten digits (a number token past its point and exponent forms)
    for (const QChar d : digits)
        n = n * 10 + (d.unicode() - u'0');
    add(u'#', n <= 1 ? u'z' : n <= 255 ? u't' : n <= 32767 ? u'h' : n == 32768 ? u'm' : u'i');
}

// A value literal as a template compares it with the translated text: a
// national text without its N, a binary value as the translator writes it
// (X'...' without the X, even digits, in capitals).
QString templateValue(QStringView literal)
{
    if (isHexLiteral(literal))
        return QLatin1Char('\'') + QString(literal.size() % 2 ? QStringLiteral("0") : QString())
            + literal.mid(2).toString().toUpper() + QLatin1Char('\'');
    if (literal.startsWith(QLatin1Char('N')) || literal.startsWith(QLatin1Char('n')))
        return literal.mid(1).toString();
    return literal.toString();
}

// Whether two value literals are the same value to a template (empty texts
// and binary values, which a template takes as written, are never). Sizes
// first: a picture's digits are long.
bool sameValue(QStringView a, QStringView b)
{
    const auto body
        = [](QStringView v) { return v.startsWith(QLatin1Char('N')) || v.startsWith(QLatin1Char('n')) ? v.mid(1) : v; };
    const bool hexA = startsHex(a), hexB = startsHex(b);
    if (!hexA && !hexB) {
        const QStringView x = body(a);
        return x != u"''" && x == body(b);
    }
    if (hexA && hexB) {
        if (a.size() <= 2 || (a.size() + 1) / 2 != (b.size() + 1) / 2 || !isHexLiteral(a) || !isHexLiteral(b))
            return a == b && !isHexLiteral(a); // words such as 0xZZ, as written
        return a.size() == b.size() ? a.mid(2).compare(b.mid(2), Qt::CaseInsensitive) == 0
                                    : templateValue(a) == templateValue(b);
    }
    const QStringView hex = hexA ? a : b;
    const QStringView other = body(hexA ? b : a);
    if (hex.size() <= 2 || other.size() != 2 + 2 * ((hex.size() - 1) / 2) || !isHexLiteral(hex))
        return false;
    return templateValue(hex) == other;
}

// Builds the shape of a statement that stands in a longer text from
// begin to end, token by token: the tokens of a statement are the same
// whether it is read alone or within its batch (each one starts and ends
// where it would in the statement's own text).
class ShapeBuilder {
public:
    // A statement that starts at begin and ends at or before end (its
    // blanks before end are given only when a token of it follows them);
    // finish gives where it ends.
    ShapeBuilder(QStringView all, qsizetype begin, qsizetype end) : all_(all), base_(begin), end_(end), copied_(begin)
    {
        shape_.key.reserve(std::min<qsizetype>(end - begin, 512) + 16);
        shape_.spans.reserve(8);
        shape_.sameAs.reserve(8);
        bodies_.reserve(8);
    }

    // The key holds the tokens with one blank wherever blanks and line ends
    // stood between them, and none beside "(", ")" or ",", which are tokens
    // of their own however written: statements laid out on other lines
    // share a shape (the translator reads tokens, never the blanks).
    // Comments stay as written, a line's comment with its line end. The
    // text between values is copied a run at a time: a lone blank that
    // stays is left in its run.
    void token(const Tok& t)
    {
        const QStringView token = all_.mid(t.begin, t.end - t.begin);
        if (t.kind == TokKind::Space) {
            const bool comment = token.startsWith(u"--") || token.startsWith(u"/*");
            const bool afterLineComment = lineComment_;
            lineComment_ = comment && token.startsWith(u"--");
            if (comment)
                return;
            const auto single = [](QChar c) { return c == u'(' || c == u')' || c == u','; };
            const bool kept = !afterLineComment && t.begin > base_ && t.end < end_ && !single(all_[t.begin - 1])
                && !single(all_[t.end]);
            if (kept && token.size() == 1 && token.front() == u' ')
                return;
            flush(t.begin);
            if (afterLineComment)
                shape_.key += QLatin1Char('\n');
            else if (kept)
                shape_.key += QLatin1Char(' ');
            copied_ = t.end;
            return;
        }
        lineComment_ = false;
        if (!tracker_.isValue(t.kind, token))
            return;
        flush(t.begin);
        copied_ = t.end;
        shape_.key += QChar(0x1);
        addKindMarker(shape_.key, token);
        // A value written before in the same statement: its place is part of
        // the shape, so every statement of the shape repeats it there too.
        const bool hex = startsHex(token);
        const QStringView body = !hex && (token.front() == u'N' || token.front() == u'n') ? token.mid(1) : token;
        int same = -1;
        for (std::size_t i = 0; i < bodies_.size() && same < 0; ++i) {
            // Texts and numbers are the same value only as long (their N aside).
            if (!hex && !bodies_[i].hex && bodies_[i].body.size() != body.size())
                continue;
            if (sameValue(all_.mid(base_ + shape_.spans[i].first, shape_.spans[i].second - shape_.spans[i].first),
                          token))
                same = static_cast<int>(i);
        }
        bodies_.push_back({body, hex});
        if (same >= 0) {
            shape_.key += QChar(0x2);
            shape_.key += QString::number(same);
        }
        shape_.sameAs.push_back(same);
        shape_.spans.emplace_back(t.begin - base_, t.end - base_);
    }

    Shape finish(qsizetype end)
    {
        shape_.text = all_.mid(base_, end - base_).toString();
        flush(end);
        shape_.valid = true;
        return std::move(shape_);
    }

private:
    void flush(qsizetype upTo)
    {
        if (upTo > copied_)
            shape_.key += all_.mid(copied_, upTo - copied_);
    }

    QStringView all_;
    qsizetype base_;
    qsizetype end_;
    qsizetype copied_;         // where the text not yet in the key starts
    bool lineComment_ = false; // the last token was a comment to the line's end
    ValueTracker tracker_;
    Shape shape_;
    struct Body {
        QStringView body; // a literal without the N of a national text
        bool hex;         // written 0x...
    };
    std::vector<Body> bodies_; // of the literals so far, for sameAs
};

} // namespace

Shape shapeOf(const QString& text)
{
    ShapeBuilder builder(text, 0, text.size());
    if (!scan(text, [&](const Tok& t) { builder.token(t); }))
        return Shape{};
    return builder.finish(text.size());
}

bool changesRows(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const QStringView head = QStringView(text).mid(i, 7);
    return head.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)
        || head.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
        || head.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
}

bool lexemesOf(const QString& text, std::vector<Lexeme>& out)
{
    const QStringView all(text);
    return scan(text, [&](const Tok& t) {
        if (t.kind == TokKind::Space)
            return;
        const Lexeme::Kind kind = t.kind == TokKind::Word ? Lexeme::Kind::Word
            : t.kind == TokKind::Number                   ? Lexeme::Kind::Number
            : t.kind == TokKind::String                   ? Lexeme::Kind::Text
                                                          : Lexeme::Kind::Symbol;
        out.push_back({kind, all.mid(t.begin, t.end - t.begin)});
    });
}

std::vector<Shape> shapesOfChanges(const QString& batch)
{
    // One reading of the batch: each statement's shape is built from its
    // tokens as they are read, and finished where the next one is cut. The
    // blanks and comments after a token are given to its statement only
    // when another token of it follows them.
    const QStringView all(batch);
    std::vector<Shape> out;
    std::optional<ShapeBuilder> current;
    std::vector<Tok> between; // blanks and comments since the current statement's last token
    qsizetype end = 0;        // where the last token of the current statement ends
    int depth = 0;
    auto close = [&] {
        if (current)
            out.push_back(current->finish(end));
        current.reset();
        between.clear();
    };
    const bool read = scan(batch, [&](const Tok& t) {
        if (t.kind == TokKind::Space) {
            if (current)
                between.push_back(t);
            return; // no value, and no statement's end
        }
        const QStringView token = all.mid(t.begin, t.end - t.begin);
        if (t.kind == TokKind::Other) {
            if (isChar(token, u'('))
                ++depth;
            else if (isChar(token, u')'))
                --depth;
            else if (isChar(token, u';') && depth == 0)
                return close();
        } else if (t.kind == TokKind::Word && depth == 0
                   && (is(token, "INSERT") || is(token, "UPDATE") || is(token, "DELETE"))) {
            close();
        }
        if (!current)
            current.emplace(all, t.begin, all.size());
        for (const Tok& blank : between)
            current->token(blank);
        between.clear();
        current->token(t);
        end = t.end;
    });
    if (!read)
        return {};
    close();
    return out;
}

QString ShapeTemplate::text(const std::function<QString(std::size_t parameter)>& write) const
{
    QString out = pieces.front();
    for (std::size_t p = 0; p < parameterOf.size(); ++p)
        out += write(p) + pieces[p + 1];
    return out;
}

namespace {

// '  ': a text of spaces alone, one at least.
bool onlySpaces(QStringView literal)
{
    if (literal.size() < 3 || literal.front() != QLatin1Char('\'') || literal.back() != QLatin1Char('\''))
        return false;
    for (qsizetype k = 1; k + 1 < literal.size(); ++k)
        if (literal[k] != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

bool makeTemplate(const Shape& sample, const QString& translated, ShapeTemplate& out, bool paddedTexts)
{
    if (!sample.valid)
        return false;
    // An empty text is a kind of its own in the shape's key, so every text
    // of the shape has it where the sample has it: it needs no parameter,
    // and stays written in the statement however often it appears.
    const auto vacio = [](QStringView literal) { return literal == u"''"; };
    // A value the sample holds more than once is one parameter, the first
    // of them: the shape holds it in each of those places, so which of them
    // the translator wrote where makes no difference. It has to be written
    // as many times as it stands in the sample.
    std::unordered_map<QString, int> indexOf;
    std::vector<int> expected(sample.count(), 0); // by first literal: how often it is to be written
    std::vector<int> written(sample.count(), 0);
    bool anyEmpty = false;
    for (std::size_t i = 0; i < sample.count(); ++i) {
        if (vacio(sample.literal(i))) {
            anyEmpty = true;
            continue;
        }
        const int first = i < sample.sameAs.size() && sample.sameAs[i] >= 0 ? sample.sameAs[i] : static_cast<int>(i);
        const auto [it, added] = indexOf.emplace(templateValue(sample.literal(i)), first);
        if (it->second != first)
            return false; // the same value twice, not so in the shape: its uses could not be told apart
        ++expected[static_cast<std::size_t>(first)];
    }
    std::vector<Tok> toks;
    if (!tokenize(translated, toks))
        return false;
    const std::vector<bool> value = valueLiterals(translated, toks);
    out = {};
    qsizetype copied = 0;
    for (std::size_t k = 0; k < toks.size(); ++k) {
        if (toks[k].kind != TokKind::String && toks[k].kind != TokKind::Number)
            continue;
        const QString literal = translated.mid(toks[k].begin, toks[k].end - toks[k].begin);
        if (vacio(literal))
            continue;
        auto it = indexOf.find(literal);
        int pad = 0;
        if (it == indexOf.end() && paddedTexts && value[k] && literal.endsWith(QLatin1String(" '"))) {
            // A sample's text padded to a fixed width: one of them only.
            for (int blanks = 1; blanks + 2 <= literal.size() && literal[literal.size() - 1 - blanks] == u' ';
                 ++blanks) {
                const auto shorter = indexOf.find(literal.left(literal.size() - 1 - blanks) + QLatin1Char('\''));
                if (shorter == indexOf.end())
                    continue;
                if (pad > 0)
                    return false;
                it = shorter;
                pad = blanks;
            }
        }
        if (!value[k]) {
            if (it != indexOf.end())
                return false; // a sample value kept as written: it may shape the statement
            continue;
        }
        // An empty text for a char(n) column is written as n spaces: a value
        // of no other literal of the sample (each of those is written exactly
        // as often as it stands there), so one of its empty texts, the same
        // in every statement of the shape.
        if (it == indexOf.end() && anyEmpty && onlySpaces(literal))
            continue;
        if (it == indexOf.end()
            || written[static_cast<std::size_t>(it->second)] >= expected[static_cast<std::size_t>(it->second)])
            return false;
        // A binary value stands as X'...' (its X is no piece of the text), and
        // only a binary value does.
        const bool binary = k > 0 && toks[k - 1].kind == TokKind::Word && toks[k - 1].end == toks[k].begin
            && toks[k - 1].end - toks[k - 1].begin == 1 && (translated[toks[k - 1].begin] == QLatin1Char('X'));
        if (binary != isHexLiteral(sample.literal(static_cast<std::size_t>(it->second))))
            return false;
        ++written[static_cast<std::size_t>(it->second)];
        out.pieces.push_back(translated.mid(copied, (binary ? toks[k - 1].begin : toks[k].begin) - copied));
        if (pad > 0) {
            out.padding.resize(out.parameterOf.size() + 1, 0);
            out.padding.back() = pad;
        }
        out.parameterOf.push_back(it->second);
        copied = toks[k].end;
    }
    if (written != expected)
        return false;
    out.pieces.push_back(translated.mid(copied));
    return true;
}

QString withLiterals(const ShapeTemplate& tpl, const Shape& shape)
{
    return tpl.text([&](std::size_t p) {
        QStringView literal = shape.literal(static_cast<std::size_t>(tpl.parameterOf[p]));
        if (literal.startsWith(QLatin1Char('N')) || literal.startsWith(QLatin1Char('n')))
            literal = literal.mid(1);
        if (const int pad = tpl.paddingOf(p); pad > 0 && literal.endsWith(QLatin1Char('\'')))
            return literal.chopped(1).toString() + QString(pad, QLatin1Char(' ')) + QLatin1Char('\'');
        return literal.toString();
    });
}

} // namespace tsql
