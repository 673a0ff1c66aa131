#include "ScriptRows.h"

#include "platform/tsql/Names.h"
#include "platform/tsql/StatementShape.h"

#include <utility>
#include <vector>

namespace zeltosql {

namespace {

using tsql::Lexeme;

// A keyword test, blind to ASCII case.
bool is(const Lexeme& t, const char* word)
{
    return t.kind == Lexeme::Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Lexeme& t, char16_t c)
{
    return t.kind == Lexeme::Kind::Symbol && t.text.size() == 1 && t.text.front() == c;
}

// A name as it reads: without its brackets or double quotes (a doubled
// closing one standing for one).
QString nameOf(QStringView word)
{
    if (word.size() >= 2 && (word.front() == u'[' || word.front() == u'"')) {
        const QString close = word.front() == u'[' ? QStringLiteral("]") : QStringLiteral("\"");
        return word.mid(1, word.size() - 2).toString().replace(close + close, close);
    }
    return word.toString();
}

// Index past the parenthesised group that opens at `i`.
size_t skipGroup(const std::vector<Lexeme>& t, size_t i)
{
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (isSymbol(t[i], u'('))
            ++depth;
        else if (isSymbol(t[i], u')') && --depth == 0)
            return i + 1;
    }
    return i;
}

bool definesCode(const std::vector<Lexeme>& t)
{
    if (t.size() < 2 || !(is(t[0], "CREATE") || is(t[0], "ALTER")))
        return false;
    return is(t[1], "PROC") || is(t[1], "PROCEDURE") || is(t[1], "FUNCTION") || is(t[1], "TRIGGER");
}

} // namespace

void countInsertedRows(const QString& batch, ScriptRows& into)
{
    std::vector<Lexeme> t;
    t.reserve(static_cast<size_t>(batch.size() / 4));
    tsql::lexemesOf(batch, t); // a text left open: what came before it is counted
    if (definesCode(t))
        return;
    // The name as written before, and the table and key read from it: a run
    // of inserts names one table again and again.
    QStringView lastWritten;
    QString lastTable;
    QString lastKey;
    // The target of the MERGE being read: its WHEN NOT MATCHED ... INSERT
    // names no table of its own.
    size_t mergeBegin = 0;
    size_t mergeEnd = 0;
    auto nameAt = [&](size_t& k) {
        size_t end = k; // one past the name's last word
        while (k < t.size() && t[k].kind == Lexeme::Kind::Word && !t[k].text.startsWith(u'@') && !is(t[k], "VALUES")
               && !is(t[k], "DEFAULT") && !is(t[k], "SELECT") && !is(t[k], "EXEC") && !is(t[k], "EXECUTE")
               && !is(t[k], "USING")) {
            end = k + 1;
            ++k;
            if (k < t.size() && isSymbol(t[k], u'.'))
                ++k;
            else
                break;
        }
        return end;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (is(t[i], "MERGE")) {
            size_t k = i + 1;
            if (k < t.size() && is(t[k], "INTO"))
                ++k;
            mergeBegin = k;
            mergeEnd = nameAt(k);
            continue;
        }
        if (!is(t[i], "INSERT"))
            continue;
        size_t k = i + 1;
        if (k < t.size() && is(t[k], "INTO"))
            ++k;
        size_t nameBegin = k;
        size_t nameEnd = nameAt(k);
        const bool ofMerge = i > 0 && is(t[i - 1], "THEN") && mergeEnd > mergeBegin;
        if (ofMerge) {
            nameBegin = mergeBegin;
            nameEnd = mergeEnd;
        }
        if (nameEnd == nameBegin)
            continue;
        const QStringView written(t[nameBegin].text.data(),
                                  t[nameEnd - 1].text.data() + t[nameEnd - 1].text.size() - t[nameBegin].text.data());
        if (written != lastWritten) {
            QString table;
            QString schema;
            for (size_t w = nameBegin; w < nameEnd; ++w)
                if (t[w].kind == Lexeme::Kind::Word)
                    schema = std::exchange(table, nameOf(t[w].text));
            lastTable = tsql::schemaTableName(schema, table); // as the database keeps it
            lastKey = lastTable.toUpper();
            lastWritten = written;
        }
        const QString& table = lastTable;
        const QString& key = lastKey;
        if (!into.names.contains(key))
            into.names.insert(key, table);
        into.rows[key] += 0;
        if (k < t.size() && isSymbol(t[k], u'('))
            k = skipGroup(t, k); // the column list
        if (ofMerge) {
            into.fromQueries[key] = true; // its rows come from the source
            if (k < t.size() && is(t[k], "VALUES"))
                ++k;
        } else if (k < t.size() && is(t[k], "VALUES")) {
            ++k;
            long rows = 0;
            while (k < t.size() && isSymbol(t[k], u'(')) {
                ++rows;
                k = skipGroup(t, k);
                if (k < t.size() && isSymbol(t[k], u','))
                    ++k;
                else
                    break;
            }
            into.rows[key] += rows;
        } else if (k < t.size() && is(t[k], "DEFAULT")) {
            into.rows[key] += 1;
        } else {
            into.fromQueries[key] = true;
        }
        i = k > i ? k - 1 : i;
    }
}

} // namespace zeltosql
