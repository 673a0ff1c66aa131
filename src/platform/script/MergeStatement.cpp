#include "platform/script/MergeStatement.h"

#include "platform/script/BatchFlow.h"
#include "platform/script/TokenSpans.h"
#include "platform/tsql/Lexer.h"

#include <QRegularExpression>

#include <algorithm>

namespace script {

using tsql::Token;

namespace {

// The type SQL Server gives a constant written as v (a number, a text or
// bytes); empty for any other expression.
QString literalType(const QString& v)
{
    static const QRegularExpression whole(QStringLiteral("^[-+]?\\d+$"));
    static const QRegularExpression exact(QStringLiteral("^[-+]?(\\d*)\\.(\\d*)$"));
    if (whole.match(v).hasMatch()) {
        const qsizetype digits = v.size() - (v.front().isDigit() ? 0 : 1);
        return digits <= 9 ? QStringLiteral("int")
                           : QStringLiteral("decimal(%1, 0)").arg(std::min<qsizetype>(digits, 38));
    }
    if (const QRegularExpressionMatch m = exact.match(v); m.hasMatch()) {
        const qsizetype scale = m.captured(2).size();
        return QStringLiteral("decimal(%1, %2)")
            .arg(std::min<qsizetype>(std::max<qsizetype>(m.captured(1).size() + scale, 1), 38))
            .arg(std::min<qsizetype>(scale, 38));
    }
    if (v.startsWith(QLatin1String("N'"), Qt::CaseInsensitive))
        return QStringLiteral("nvarchar(4000)");
    if (v.startsWith(QLatin1Char('\'')))
        return QStringLiteral("varchar(8000)");
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return QStringLiteral("varbinary(8000)");
    return {};
}

class MergeReader {
public:
    explicit MergeReader(const QString& text) : src_(text), t_(tsql::tokenize(text).tokens) { }

    Merge read()
    {
        Merge m;
        expect("MERGE");
        if (at().is("TOP"))
            throw ScriptError{
                true, 102,
                QStringLiteral("Incorrect syntax near '%1': MERGE TOP is not run by this database.").arg(at().raw)};
        accept("INTO");
        m.target = objectName();
        skipHints();
        m.targetAlias = alias({"USING"});
        expect("USING");
        if (at().isSymbol("(")) {
            const std::size_t open = i_;
            i_ = matching(open) + 1;
            m.source = slice(open, i_);
        } else {
            m.source = objectName();
        }
        skipHints();
        m.sourceAlias = alias({"ON"});
        if (m.source.startsWith(QLatin1Char('(')) && m.sourceAlias.isEmpty())
            syntaxError();
        if (at().isSymbol("(")) {
            const std::size_t open = i_;
            i_ = matching(open) + 1;
            m.sourceColumns = slice(open, i_);
        }
        expect("ON");
        m.on = until({"WHEN"}, false);
        while (at().is("WHEN"))
            m.clauses.push_back(clause());
        if (at().is("OUTPUT"))
            throw ScriptError{true, 102,
                              QStringLiteral("Incorrect syntax near '%1': the OUTPUT clause of MERGE is not run by "
                                             "this database.")
                                  .arg(at().raw)};
        if (at().is("OPTION")) {
            ++i_;
            if (!at().isSymbol("("))
                syntaxError();
            i_ = matching(i_) + 1;
        }
        if (m.clauses.empty() || at().kind != Token::Kind::End)
            syntaxError();
        refuseRepeatedActions(m.clauses);
        return m;
    }

private:
    // Each kind of WHEN clause takes each action once: one INSERT when not
    // matched by the target, one UPDATE and one DELETE of the others (10714).
    static void refuseRepeatedActions(const std::vector<MergeClause>& clauses)
    {
        for (std::size_t k = 0; k < clauses.size(); ++k)
            for (std::size_t j = 0; j < k; ++j) {
                if (clauses[j].when != clauses[k].when || clauses[j].action != clauses[k].action)
                    continue;
                const char* when = clauses[k].when == MergeClause::When::Matched ? "WHEN MATCHED"
                    : clauses[k].when == MergeClause::When::NotMatchedByTarget   ? "WHEN NOT MATCHED"
                                                                                 : "WHEN NOT MATCHED BY SOURCE";
                const char* action = clauses[k].action == MergeClause::Action::Update ? "UPDATE"
                    : clauses[k].action == MergeClause::Action::Delete                ? "DELETE"
                                                                                      : "INSERT";
                throw ScriptError{true, 10714,
                                  QStringLiteral("An action of type '%1' cannot appear more than once in a '%2' "
                                                 "clause of a MERGE statement.")
                                      .arg(QLatin1String(when), QLatin1String(action))};
            }
    }

    const Token& at(std::size_t ahead = 0) const { return t_[std::min(i_ + ahead, t_.size() - 1)]; }

    [[noreturn]] void syntaxError() const
    {
        const Token& t = at();
        if (t.kind == Token::Kind::Ident
            && (t.is("INSERT") || t.is("UPDATE") || t.is("DELETE") || t.is("WHEN") || t.is("THEN") || t.is("SET")
                || t.is("VALUES") || t.is("ON") || t.is("USING") || t.is("DEFAULT")))
            throw ScriptError{true, 156,
                              QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(t.text.toUpper())};
        throw ScriptError{true, 102, QStringLiteral("Incorrect syntax near '%1'.").arg(t.raw)};
    }

    void expect(const char* word)
    {
        if (!at().is(word))
            syntaxError();
        ++i_;
    }

    bool accept(const char* word)
    {
        if (!at().is(word))
            return false;
        ++i_;
        return true;
    }

    QString slice(std::size_t from, std::size_t to) const { return tokensText(src_, t_, from, to); }

    std::size_t matching(std::size_t open) const
    {
        const std::size_t k = closingParenthesis(t_, open);
        if (t_[k].kind == Token::Kind::End)
            throw ScriptError{true, 102, QStringLiteral("Incorrect syntax near '%1'.").arg(t_[open].raw)};
        return k;
    }

    static bool isNamePart(const Token& t)
    {
        return t.kind == Token::Kind::Ident || t.kind == Token::Kind::QuotedIdent || t.kind == Token::Kind::Variable;
    }

    QString objectName()
    {
        const std::size_t start = i_;
        if (!isNamePart(at()))
            syntaxError();
        ++i_;
        while (at().isSymbol(".") && isNamePart(at(1)))
            i_ += 2;
        return slice(start, i_);
    }

    // WITH (HOLDLOCK) and other table hints change nothing here.
    void skipHints()
    {
        if (at().is("WITH") && at(1).isSymbol("(")) {
            ++i_;
            i_ = matching(i_) + 1;
        }
    }

    QString alias(std::initializer_list<const char*> stops)
    {
        const bool as = accept("AS");
        bool stop = at().kind != Token::Kind::Ident && at().kind != Token::Kind::QuotedIdent;
        for (const char* w : stops)
            stop = stop || (at().kind == Token::Kind::Ident && at().is(w));
        if (stop) {
            if (as)
                syntaxError();
            return {};
        }
        return t_[i_++].raw;
    }

    // The text up to one of the words at the top level (outside parentheses
    // and CASE ... END), or to the end; not empty.
    QString until(std::initializer_list<const char*> words, bool orEnd)
    {
        const std::size_t start = i_;
        int depth = 0;
        int cases = 0;
        for (;; ++i_) {
            const Token& t = at();
            if (t.kind == Token::Kind::End)
                break;
            if (t.isSymbol("(")) {
                ++depth;
                continue;
            }
            if (t.isSymbol(")")) {
                --depth;
                continue;
            }
            if (depth > 0 || t.kind != Token::Kind::Ident)
                continue;
            if (t.is("CASE")) {
                ++cases;
                continue;
            }
            if (t.is("END") && cases > 0) {
                --cases;
                continue;
            }
            if (cases > 0)
                continue;
            bool found = false;
            for (const char* w : words)
                found = found || t.is(w);
            if (found)
                break;
        }
        if (i_ == start || (!orEnd && at().kind == Token::Kind::End))
            syntaxError();
        return slice(start, i_);
    }

    MergeClause clause()
    {
        MergeClause c;
        expect("WHEN");
        if (accept("NOT")) {
            expect("MATCHED");
            c.when = MergeClause::When::NotMatchedByTarget;
            if (accept("BY")) {
                if (accept("SOURCE"))
                    c.when = MergeClause::When::NotMatchedBySource;
                else
                    expect("TARGET");
            }
        } else {
            expect("MATCHED");
        }
        if (accept("AND"))
            c.condition = until({"THEN"}, false);
        expect("THEN");
        const bool inserts = c.when == MergeClause::When::NotMatchedByTarget;
        if (!inserts && accept("UPDATE")) {
            expect("SET");
            c.action = MergeClause::Action::Update;
            c.set = until({"WHEN", "OUTPUT", "OPTION"}, true);
        } else if (!inserts && accept("DELETE")) {
            c.action = MergeClause::Action::Delete;
        } else if (inserts && accept("INSERT")) {
            c.action = MergeClause::Action::Insert;
            if (at().isSymbol("(")) {
                const std::size_t open = i_;
                i_ = matching(open) + 1;
                c.columns = slice(open, i_);
            }
            if (at().is("DEFAULT"))
                throw ScriptError{
                    true, 102,
                    QStringLiteral("Incorrect syntax near '%1': INSERT DEFAULT VALUES in MERGE is not run "
                                   "by this database.")
                        .arg(at().raw)};
            expect("VALUES");
            if (!at().isSymbol("("))
                syntaxError();
            const std::size_t open = i_;
            i_ = matching(open) + 1;
            c.values = slice(open + 1, i_ - 1);
            if (c.values.trimmed().isEmpty())
                syntaxError();
        } else {
            syntaxError();
        }
        return c;
    }

    const QString& src_;
    std::vector<Token> t_;
    std::size_t i_ = 0;
};

// The values of a VALUES list, split at its top-level commas.
QStringList valueList(const QString& values)
{
    const std::vector<Token> tokens = tsql::tokenize(values).tokens;
    QStringList out;
    int depth = 0;
    int start = 0;
    for (const Token& t : tokens) {
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        else if ((depth == 0 && t.isSymbol(",")) || t.kind == Token::Kind::End) {
            out << values.mid(start, t.kind == Token::Kind::End ? -1 : t.pos - start).trimmed();
            start = t.pos + 1;
        }
    }
    return out;
}

// Whether a condition holds (NULL does not), as a predicate.
QString holds(const QString& condition)
{
    return QStringLiteral("(CASE WHEN (%1) THEN 1 ELSE 0 END) = 1").arg(condition);
}

QString holdsNot(const QString& condition)
{
    return QStringLiteral("(CASE WHEN (%1) THEN 1 ELSE 0 END) = 0").arg(condition);
}

// The tokens of text between positions, as written.
QString between(const QString& text, const Token& from, const Token& to)
{
    return text.mid(from.pos, to.pos - from.pos).trimmed();
}

// A derived table whose columns an alias list names, "(VALUES (1, 'a'),
// (2, 'b')) AS s (k, v)" or "(SELECT @a, @b) AS s (k, v)", written as a
// query that names them itself; empty when it has neither form.
QString namedDerivedTable(const QString& source, const QString& columnList)
{
    const QStringList names = valueList(columnList.mid(1, columnList.size() - 2));
    const QString inner = source.mid(1, source.size() - 2);
    const std::vector<Token> t = tsql::tokenize(inner).tokens;
    auto named = [&](const QStringList& values) {
        QStringList items;
        for (qsizetype k = 0; k < values.size(); ++k)
            items << (k < names.size() ? values[k] + QStringLiteral(" AS ") + names[k] : values[k]);
        return items.join(QStringLiteral(", "));
    };
    if (t.front().is("VALUES")) {
        std::vector<QStringList> rowValues;
        std::size_t k = 1;
        while (k < t.size() && t[k].isSymbol("(")) {
            int depth = 0;
            std::size_t close = k;
            for (; close < t.size() && t[close].kind != Token::Kind::End; ++close) {
                if (t[close].isSymbol("("))
                    ++depth;
                else if (t[close].isSymbol(")") && --depth == 0)
                    break;
            }
            if (close >= t.size() || t[close].kind == Token::Kind::End)
                return {};
            rowValues.push_back(valueList(between(inner, t[k + 1], t[close])));
            k = close + 1;
            if (t[k].isSymbol(","))
                ++k;
        }
        if (rowValues.empty() || t[k].kind != Token::Kind::End)
            return {};
        // The rows are read as a UNION, typed by its first row: a NULL
        // there takes the type of the column's first value of another row
        // (a number, a text or bytes written as such), and a column of
        // NULLs alone is an int column, as SQL Server types it.
        const auto isNull
            = [](const QString& v) { return v.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; };
        for (qsizetype c = 0; c < rowValues.front().size(); ++c) {
            if (!isNull(rowValues.front()[c]))
                continue;
            QString type = QStringLiteral("int");
            for (const QStringList& row : rowValues) {
                if (c >= row.size() || isNull(row[c]))
                    continue;
                type = literalType(row[c].trimmed());
                break;
            }
            if (!type.isEmpty())
                rowValues.front()[c] = QStringLiteral("CAST(NULL AS %1)").arg(type);
        }
        QStringList rows;
        for (const QStringList& row : rowValues)
            rows << QStringLiteral("SELECT ") + named(row);
        return QLatin1Char('(') + rows.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
    }
    if (!t.front().is("SELECT"))
        return {};
    std::size_t start = 1;
    if (t[start].is("DISTINCT"))
        ++start;
    if (t[start].is("TOP"))
        start += t[start + 1].isSymbol("(") ? 4 : 2;
    std::size_t end = start;
    int depth = 0;
    for (; t[end].kind != Token::Kind::End; ++end) {
        if (t[end].isSymbol("("))
            ++depth;
        else if (t[end].isSymbol(")"))
            --depth;
        else if (depth == 0
                 && (t[end].is("FROM") || t[end].is("WHERE") || t[end].is("GROUP") || t[end].is("ORDER")
                     || t[end].is("UNION")))
            break;
    }
    QStringList values = valueList(between(inner, t[start], t[end]));
    for (QString& v : values) {
        // An alias written in the query gives way to the list's.
        const std::vector<Token> item = tsql::tokenize(v).tokens;
        if (item.size() >= 4 && item[item.size() - 3].is("AS"))
            v = v.left(item[item.size() - 3].pos).trimmed();
    }
    QString out = inner;
    out.replace(t[start].pos, t[end].pos - t[start].pos, named(values) + QLatin1Char(' '));
    return QLatin1Char('(') + out.trimmed() + QLatin1Char(')');
}

} // namespace

Merge parseMerge(const QString& text)
{
    Merge m = MergeReader(text).read();
    if (!m.sourceColumns.isEmpty()) {
        const QString named = namedDerivedTable(m.source, m.sourceColumns);
        if (named.isEmpty())
            throw ScriptError{true, 102,
                              QStringLiteral("Incorrect syntax near '%1': a column list after the source's alias is "
                                             "run by this database for VALUES and SELECT only.")
                                  .arg(m.sourceColumns)};
        m.source = named;
        m.sourceColumns.clear();
    }
    return m;
}

MergePlan planMerge(const Merge& m, const QString& snapshot)
{
    MergePlan plan;
    const QString target = m.targetAlias.isEmpty() ? m.target : m.targetAlias;
    const QString targetFrom = m.targetAlias.isEmpty() ? m.target : m.target + QStringLiteral(" AS ") + m.targetAlias;
    const QString sourceFrom
        = m.sourceAlias.isEmpty() ? m.source : m.source + QStringLiteral(" AS ") + m.sourceAlias + m.sourceColumns;
    const QString matches = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE (%2)").arg(sourceFrom, m.on);
    const QString noMatch = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE (%2))").arg(sourceFrom, m.on);

    // Each group's clauses: a row takes the first whose condition holds.
    auto effective = [&](MergeClause::When when, std::size_t index) {
        QStringList parts;
        for (std::size_t k = 0; k < index; ++k)
            if (m.clauses[k].when == when && !m.clauses[k].condition.isEmpty())
                parts << holdsNot(m.clauses[k].condition);
        if (!m.clauses[index].condition.isEmpty())
            parts << holds(m.clauses[index].condition);
        return parts.join(QStringLiteral(" AND "));
    };
    // Whether an earlier clause of the group takes every row (no condition).
    auto shadowed = [&](MergeClause::When when, std::size_t index) {
        for (std::size_t k = 0; k < index; ++k)
            if (m.clauses[k].when == when && m.clauses[k].condition.isEmpty())
                return true;
        return false;
    };

    bool matchedChanges = false;
    bool allConditioned = true;
    QStringList anyMatched;
    bool changesMatching = false; // a change that may alter which source rows find a target row
    for (const MergeClause& c : m.clauses) {
        if (c.when == MergeClause::When::Matched) {
            matchedChanges = true;
            changesMatching = true;
            if (c.condition.isEmpty())
                allConditioned = false;
            else
                anyMatched << QLatin1Char('(') + c.condition + QLatin1Char(')');
        }
        if (c.when == MergeClause::When::NotMatchedBySource && c.action == MergeClause::Action::Update)
            changesMatching = true;
    }
    if (matchedChanges) {
        const QString filter
            = allConditioned ? QStringLiteral(" AND (") + anyMatched.join(QStringLiteral(" OR ")) + ')' : QString();
        plan.repeatedMatches = QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 JOIN %2 ON (%3)%4) - (SELECT COUNT(*) "
                                              "FROM %1 WHERE %5%4))")
                                   .arg(targetFrom, sourceFrom, m.on, filter, matches);
    }

    // Deletes before updates, so an update never changes what a delete's
    // condition reads; rows not matched before rows matched.
    for (const MergeClause::When when : {MergeClause::When::NotMatchedBySource, MergeClause::When::Matched}) {
        for (const MergeClause::Action action : {MergeClause::Action::Delete, MergeClause::Action::Update}) {
            for (std::size_t k = 0; k < m.clauses.size(); ++k) {
                const MergeClause& c = m.clauses[k];
                if (c.when != when || c.action != action || shadowed(when, k))
                    continue;
                const QString condition = effective(when, k);
                const QString also = condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
                if (when == MergeClause::When::Matched && action == MergeClause::Action::Update)
                    plan.changes << QStringLiteral("UPDATE %1 SET %2 FROM %3 JOIN %4 ON (%5)%6")
                                        .arg(target, c.set, targetFrom, sourceFrom, m.on,
                                             condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
                else if (when == MergeClause::When::Matched)
                    plan.changes
                        << QStringLiteral("DELETE %1 FROM %2 WHERE %3%4)").arg(target, targetFrom, matches, also);
                else if (action == MergeClause::Action::Update)
                    plan.changes << QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE %4%5")
                                        .arg(target, c.set, targetFrom, noMatch, also);
                else
                    plan.changes
                        << QStringLiteral("DELETE %1 FROM %2 WHERE %3%4").arg(target, targetFrom, noMatch, also);
            }
        }
    }

    for (const MergeClause& c : m.clauses) {
        if (c.when != MergeClause::When::NotMatchedByTarget)
            continue;
        const QString targetNoMatch = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE (%2))").arg(targetFrom, m.on);
        const QString where = QStringLiteral(" WHERE ") + targetNoMatch
            + (c.condition.isEmpty() ? QString() : QStringLiteral(" AND ") + holds(c.condition));
        const QString into = QStringLiteral("INSERT INTO %1 %2").arg(m.target, c.columns);
        if (!changesMatching) {
            plan.insert = QStringLiteral("%1 SELECT %2 FROM %3%4").arg(into, c.values, sourceFrom, where);
            break;
        }
        // The rows to insert are those no target row matched before the
        // changes: kept aside first, inserted after them.
        const QStringList values = valueList(c.values);
        QStringList named;
        QStringList columns;
        for (qsizetype k = 0; k < values.size(); ++k) {
            named << QStringLiteral("%1 AS c%2").arg(values[k]).arg(k + 1);
            columns << QStringLiteral("c%1").arg(k + 1);
        }
        plan.keepInserts = QStringLiteral("SELECT %1 INTO %2 FROM %3%4")
                               .arg(named.join(QStringLiteral(", ")), snapshot, sourceFrom, where);
        plan.insert = QStringLiteral("%1 SELECT %2 FROM %3").arg(into, columns.join(QStringLiteral(", ")), snapshot);
        plan.dropSnapshot = QStringLiteral("DROP TABLE ") + snapshot;
        break;
    }
    return plan;
}

} // namespace script
