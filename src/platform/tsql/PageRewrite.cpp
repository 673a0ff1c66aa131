#include "platform/tsql/PageRewrite.h"

#include "platform/tsql/Generator.h"

#include <optional>

namespace tsql {

using namespace ast;

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// The one named table a query reads: no join, no second source, no derived table.
const TableRef* onlyTable(const Select& s)
{
    if (s.from.size() != 1 || s.from[0]->kind != TableRef::Kind::Named)
        return nullptr;
    return s.from[0].get();
}

QString exposedName(const TableRef& ref)
{
    return ref.alias.isEmpty() ? ref.name : ref.alias;
}

// The column of `table` a column reference names inside a query whose only
// source is `ref`; nullptr for anything else (an enclosing query's column,
// an expression, an unknown name).
const Column* columnOf(const Expr& e, const TableRef& ref, const Table& table)
{
    if (e.kind != Expr::Kind::Column)
        return nullptr;
    if (!e.qualifier.isEmpty() && e.qualifier.compare(exposedName(ref), CI) != 0)
        return nullptr;
    for (const Column& c : table.columns)
        if (c.name.compare(e.text, CI) == 0)
            return &c;
    return nullptr;
}

// Functions whose value may change from one call to the next.
bool varies(const Expr& e)
{
    static const QStringList names{QStringLiteral("NEWID"), QStringLiteral("RAND"), QStringLiteral("GETDATE"),
                                   QStringLiteral("GETUTCDATE"), QStringLiteral("SYSDATETIME")};
    return e.kind == Expr::Kind::Function && names.contains(e.text, CI);
}

// Whether condition `a`, read in the query over `ra`, is condition `b`, read
// in the query over `rb`, both over `table`: the same tree with the same
// columns of the table and the same literals. No subqueries.
bool sameCondition(const Expr& a, const TableRef& ra, const Expr& b, const TableRef& rb, const Table& table)
{
    if (a.kind != b.kind || a.args.size() != b.args.size() || a.negated != b.negated || a.distinct != b.distinct
        || a.hasOperand != b.hasOperand || a.hasElse != b.hasElse || a.query || b.query || varies(a))
        return false;
    switch (a.kind) {
    case Expr::Kind::Column: {
        const Column* c = columnOf(a, ra, table);
        return c && c == columnOf(b, rb, table);
    }
    case Expr::Kind::Star: return false;
    case Expr::Kind::String:
    case Expr::Kind::Number:
    case Expr::Kind::Date:
    case Expr::Kind::Variable:
        if (a.text != b.text)
            return false;
        break;
    default:
        if (a.text.compare(b.text, CI) != 0 || a.typeName.compare(b.typeName, CI) != 0)
            return false;
        break;
    }
    for (std::size_t i = 0; i < a.args.size(); ++i) {
        if (!a.args[i] || !b.args[i]) {
            if (a.args[i] != b.args[i])
                return false;
        } else if (!sameCondition(*a.args[i], ra, *b.args[i], rb, table)) {
            return false;
        }
    }
    return true;
}

bool isAnd(const Expr& e)
{
    return e.kind == Expr::Kind::And && e.args.size() == 2;
}

// The slots of the conjuncts of a condition (itself when it is no AND), in
// order; a long AND list is walked without recursion.
void conjuncts(ExprPtr& slot, std::vector<ExprPtr*>& out)
{
    std::vector<ExprPtr*> pending{&slot};
    while (!pending.empty()) {
        ExprPtr* s = pending.back();
        pending.pop_back();
        if (isAnd(**s)) {
            pending.push_back(&(*s)->args[1]);
            pending.push_back(&(*s)->args[0]);
        } else {
            out.push_back(s);
        }
    }
}

void conjuncts(const Expr& e, std::vector<const Expr*>& out)
{
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (isAnd(*x)) {
            pending.push_back(x->args[1].get());
            pending.push_back(x->args[0].get());
        } else {
            out.push_back(x);
        }
    }
}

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

// Whether conjunct `index` of the WHERE of a query over `ref` is a page
// condition whose inner conditions all stand among the other conjuncts.
std::optional<Match> pageCondition(const std::vector<ExprPtr*>& parts, std::size_t index, const TableRef& ref,
                                   const Table& table)
{
    const Expr& c = **parts[index];
    if (c.kind != Expr::Kind::In || !c.negated || !c.query || c.args.size() != 1)
        return std::nullopt;
    const Column* key = columnOf(*c.args[0], ref, table);
    if (!key || !key->notNull)
        return std::nullopt;
    const Select& q = *c.query;
    if (!q.unions.empty() || q.distinct || !q.into.isEmpty() || !q.groupBy.empty() || q.having || !q.top
        || q.items.size() != 1 || !q.items[0].alias.isEmpty() || q.orderBy.size() > 1)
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
    const Table* table = catalog.findTable(ref->name);
    if (!table || table->isView)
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
                if (m->unordered)
                    takesRowsByKey(s, *ref, *table, *m->key);
                removeConjunct(s.where, parts[i]->get());
            } else if (!m->unordered || takesRowsByKey(s, *ref, *table, *m->key)) {
                *parts[i] = seekCondition(**parts[i], *m);
            } else {
                continue;
            }
            changed = true;
        }
    }
}

void visit(Select& s, const Catalog& catalog);

void visit(Expr& e, const Catalog& catalog)
{
    // A long chain is a deep tree: its nodes are visited without recursion.
    std::vector<Expr*> pending{&e};
    while (!pending.empty()) {
        Expr* x = pending.back();
        pending.pop_back();
        if (x->query)
            visit(*x->query, catalog);
        for (ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
    }
}

void visit(TableRef& ref, const Catalog& catalog)
{
    if (ref.query)
        visit(*ref.query, catalog);
    if (ref.left)
        visit(*ref.left, catalog);
    if (ref.right)
        visit(*ref.right, catalog);
    if (ref.on)
        visit(*ref.on, catalog);
}

// Inner queries first: a rewritten condition is no longer looked into.
void visit(Select& s, const Catalog& catalog)
{
    for (SelectItem& item : s.items)
        if (item.expr)
            visit(*item.expr, catalog);
    for (TableRefPtr& ref : s.from)
        visit(*ref, catalog);
    if (s.where)
        visit(*s.where, catalog);
    if (s.having)
        visit(*s.having, catalog);
    for (auto& member : s.unions)
        visit(*member.second, catalog);
    rewriteWhere(s, catalog);
}

} // namespace

void rewritePageQueries(std::vector<ParsedStatement>& batch, const Catalog& catalog)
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
            visit(*st.select, catalog);
}

} // namespace tsql
