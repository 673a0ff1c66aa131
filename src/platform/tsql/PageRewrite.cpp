#include "platform/tsql/PageRewrite.h"

#include "platform/tsql/Generator.h"
#include "platform/tsql/PageInline.h"
#include "platform/tsql/PageShapes.h"

#include <optional>

namespace tsql {

using namespace ast;
using namespace page;

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Takes one conjunct out of a condition; the condition goes when it was the only one.
bool removeConjunct(ExprPtr& where, const Expr* target)
{
    if (where.get() == target) {
        where.reset();
        return true;
    }
    std::vector<ExprPtr*> pending{&where};
    while (!pending.empty()) {
        ExprPtr* slot = pending.back();
        pending.pop_back();
        Expr& e = **slot;
        if (!isAnd(e))
            continue;
        for (std::size_t i = 0; i < 2; ++i) {
            if (e.args[i].get() == target) {
                ExprPtr other = std::move(e.args[1 - i]);
                *slot = std::move(other);
                return true;
            }
        }
        pending.push_back(&e.args[1]);
        pending.push_back(&e.args[0]);
    }
    return false;
}

// TOP n written as a whole number; nothing otherwise.
std::optional<long long> pageRows(const Expr& top)
{
    if (top.kind != Expr::Kind::Number || top.text.isEmpty())
        return std::nullopt;
    for (const QChar ch : top.text)
        if (!ch.isDigit())
            return std::nullopt;
    bool ok = false;
    const long long n = top.text.toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

struct Match {
    long long rows = 0;
    bool descending = false;
    bool unordered = false; // the inner query has no ORDER BY
    const Column* key = nullptr;
};

// Whether the key is known never to be NULL: only then is "not among the
// first n keys" the same as "beyond the n-th key". What a catalogue tells of
// a view's columns is not relied on: a view's pages keep the NOT IN, taken
// in the key's order all the same.
bool seekable(const Match& m, const Table& table)
{
    return m.key->notNull && !table.isView;
}

// Whether conjunct `index` of the WHERE of a query over `ref` is a page
// condition whose inner conditions all stand among the other conjuncts.
std::optional<Match> pageCondition(const std::vector<ExprPtr*>& parts, std::size_t index, const TableRef& ref,
                                   const Table& table)
{
    const Expr& c = **parts[index];
    if (c.kind != Expr::Kind::In || !c.negated || !c.query || c.args.size() != 1)
        return std::nullopt;
    const Column* key = columnOf(*c.args[0], ref, table);
    if (!key)
        return std::nullopt;
    const Select& q = *c.query;
    if (!q.unions.empty() || q.distinct || !q.into.isEmpty() || !q.groupBy.empty() || q.having || !q.top || q.topPercent
        || q.withTies || q.items.size() != 1 || !q.items[0].alias.isEmpty() || q.orderBy.size() > 1)
        return std::nullopt;
    const TableRef* inner = onlyTable(q);
    if (!inner || inner->name.compare(ref.name, CI) != 0)
        return std::nullopt;
    if (columnOf(*q.items[0].expr, *inner, table) != key
        || (!q.orderBy.empty() && columnOf(*q.orderBy[0].expr, *inner, table) != key))
        return std::nullopt;
    const std::optional<long long> rows = pageRows(*q.top);
    if (!rows)
        return std::nullopt;
    if (q.where) {
        std::vector<const Expr*> wanted;
        conjuncts(*q.where, wanted);
        for (const Expr* w : wanted) {
            bool found = false;
            for (std::size_t j = 0; j < parts.size() && !found; ++j)
                found = j != index && sameCondition(*w, *inner, **parts[j], ref, table);
            if (!found)
                return std::nullopt;
        }
    }
    const bool unordered = q.orderBy.empty();
    return Match{*rows, !unordered && q.orderBy[0].descending, unordered, key};
}

ExprPtr node(Expr::Kind kind, const QString& text, int pos)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = text;
    e->pos = pos;
    return e;
}

// K NOT IN (page query) -> K > (the n-th key of the page query), or < when
// descending: the n-th key read straight off the key's order, with no
// aggregate over the n keys before it. Fewer than n keys give NULL, and no
// row is beyond it, as no row is beyond the last of fewer keys.
ExprPtr seekCondition(Expr& notIn, const Match& m)
{
    Select& q = *notIn.query;
    if (m.unordered)
        q.orderBy.push_back(OrderItem{node(Expr::Kind::Column, m.key->name, notIn.pos), false});
    q.top = node(Expr::Kind::Number, QStringLiteral("1"), notIn.pos);
    q.offset = node(Expr::Kind::Number, QString::number(m.rows - 1), notIn.pos);
    ExprPtr value = node(Expr::Kind::Subquery, {}, notIn.pos);
    value->query = std::move(notIn.query);
    ExprPtr seek = node(Expr::Kind::Compare, m.descending ? QStringLiteral("<") : QStringLiteral(">"), notIn.pos);
    seek->args.push_back(std::move(notIn.args[0]));
    seek->args.push_back(std::move(value));
    return seek;
}

// TOP n without ORDER BY may take any n rows: the first n by the key are as
// good as any. The query around it then takes its rows by the key too
// (ascending, as the inner ones), so that pages follow one another without
// gaps or repeats: it must be ordered so already, want every row, or have no
// order of its own and nothing an ORDER BY would change; then it gets one.
bool takesRowsByKey(Select& s, const TableRef& ref, const Table& table, const Column& key)
{
    if (!s.orderBy.empty())
        return s.orderBy.size() == 1 && !s.orderBy[0].descending && columnOf(*s.orderBy[0].expr, ref, table) == &key;
    if (!s.top)
        return true;
    if (!s.unions.empty() || s.distinct || !s.groupBy.empty() || s.having)
        return false;
    for (const SelectItem& item : s.items)
        if (item.expr && Generator::containsAggregate(*item.expr))
            return false;
    ExprPtr byKey = node(Expr::Kind::Column, key.name, s.top->pos);
    byKey->qualifier = exposedName(ref);
    s.orderBy.push_back(OrderItem{std::move(byKey), false});
    return true;
}

void rewriteWhere(Select& s, const Catalog& catalog)
{
    const TableRef* ref = onlyTable(s);
    if (!ref || !s.where)
        return;
    // Views too: a view's stored order is no more the key's than a table's.
    const Table* table = catalog.findTable(ref->name);
    if (!table)
        return;
    for (bool changed = true; changed && s.where;) {
        changed = false;
        std::vector<ExprPtr*> parts;
        conjuncts(s.where, parts);
        for (std::size_t i = 0; i < parts.size() && !changed; ++i) {
            const std::optional<Match> m = pageCondition(parts, i, *ref, *table);
            if (!m)
                continue;
            if (m->rows == 0) {
                // The first page: the rows by the key as well, when free to be.
                // An empty list excludes nothing, a NULL key included.
                if (m->unordered)
                    takesRowsByKey(s, *ref, *table, *m->key);
                removeConjunct(s.where, parts[i]->get());
            } else if (m->unordered && !takesRowsByKey(s, *ref, *table, *m->key)) {
                continue;
            } else if (seekable(*m, *table)) {
                *parts[i] = seekCondition(**parts[i], *m);
            } else if (m->unordered) {
                // The skipped keys by the key as well: the NOT IN stays.
                (*parts[i])->query->orderBy.push_back(
                    OrderItem{node(Expr::Kind::Column, m->key->name, s.where->pos), false});
            } else {
                continue;
            }
            changed = true;
        }
    }
}

// What the walk rewrites: the page conditions, and the derived page tables
// where the target runs them apart.
struct Pass {
    const Catalog& catalog;
    bool inlinePages;
};

void visit(Select& s, const Pass& pass);

void visit(Expr& e, const Pass& pass)
{
    // A long chain is a deep tree: its nodes are visited without recursion.
    std::vector<Expr*> pending{&e};
    while (!pending.empty()) {
        Expr* x = pending.back();
        pending.pop_back();
        if (x->query)
            visit(*x->query, pass);
        for (ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
    }
}

void visit(TableRef& ref, const Pass& pass)
{
    if (ref.query)
        visit(*ref.query, pass);
    if (ref.left)
        visit(*ref.left, pass);
    if (ref.right)
        visit(*ref.right, pass);
    if (ref.on)
        visit(*ref.on, pass);
}

// Inner queries first: a rewritten condition is no longer looked into.
void visit(Select& s, const Pass& pass)
{
    for (SelectItem& item : s.items)
        if (item.expr)
            visit(*item.expr, pass);
    for (TableRefPtr& ref : s.from)
        visit(*ref, pass);
    if (s.where)
        visit(*s.where, pass);
    if (s.having)
        visit(*s.having, pass);
    for (auto& member : s.unions)
        visit(*member.second, pass);
    rewriteWhere(s, pass.catalog);
    if (pass.inlinePages)
        inlineDerivedPage(s, pass.catalog);
}

} // namespace

void rewritePageQueries(std::vector<ParsedStatement>& batch, const Catalog& catalog, bool inlinePages)
{
    using K = ParsedStatement::Kind;
    for (const ParsedStatement& st : batch) {
        switch (st.kind) {
        case K::Select:
        case K::Insert:
        case K::Update:
        case K::Delete:
        case K::Transaction:
        case K::Setting:
        case K::NoOp: break;
        default: return;
        }
        if (st.kind == K::Select && !st.select->into.isEmpty())
            return;
    }
    for (ParsedStatement& st : batch)
        if (st.kind == K::Select)
            visit(*st.select, Pass{catalog, inlinePages});
}

} // namespace tsql
