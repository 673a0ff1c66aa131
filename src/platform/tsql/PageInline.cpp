#include "platform/tsql/PageInline.h"

#include "platform/tsql/Generator.h"
#include "platform/tsql/PageShapes.h"

namespace tsql {

using namespace ast;
using namespace page;

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Every column reference of an expression, outside subqueries.
template <typename E, typename Visit>
void eachColumn(E& e, Visit&& visit)
{
    std::vector<E*> pending{&e};
    while (!pending.empty()) {
        E* x = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Kind::Column || x->kind == Expr::Kind::Star)
            visit(*x);
        for (const ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
    }
}

// Whether every column an expression reads is a column of `table` read
// through `ref`.
bool readsOnly(const Expr& e, const TableRef& ref, const Table& table)
{
    bool only = true;
    eachColumn(e, [&](const Expr& c) {
        if (c.kind == Expr::Kind::Star)
            only = only && (c.qualifier.isEmpty() || c.qualifier.compare(exposedName(ref), CI) == 0);
        else
            only = only && columnOf(c, ref, table) != nullptr;
    });
    return only;
}

bool isPlainQuery(const Select& s)
{
    return !s.distinct && s.into.isEmpty() && s.groupBy.empty() && !s.rollup && !s.having && s.unions.empty();
}

// Whether an unqualified name in the outer ORDER BY would mean the list's
// value of that name rather than the column: an item named so that is not
// the column itself.
bool shadowed(const Expr& term, const std::vector<SelectItem>& items, const TableRef& outer, const Table& table)
{
    if (!term.qualifier.isEmpty())
        return false;
    const Column* column = columnOf(term, outer, table);
    for (const SelectItem& item : items) {
        if (!item.expr)
            continue;
        const QString name = !item.alias.isEmpty()  ? item.alias
            : item.expr->kind == Expr::Kind::Column ? item.expr->text
                                                    : QString();
        if (name.compare(term.text, CI) == 0 && columnOf(*item.expr, outer, table) != column)
            return true;
    }
    return false;
}

// Whether the outer query's order is the page's own (or none).
bool sameOrder(const Select& s, const Select& page, const TableRef& outer, const TableRef& ref, const Table& table)
{
    if (s.orderBy.empty())
        return true;
    if (s.orderBy.size() != page.orderBy.size())
        return false;
    for (std::size_t i = 0; i < s.orderBy.size(); ++i) {
        const OrderItem& a = s.orderBy[i];
        const OrderItem& b = page.orderBy[i];
        const Column* c = columnOf(*a.expr, outer, table);
        if (a.descending != b.descending || !c || c != columnOf(*b.expr, ref, table)
            || shadowed(*a.expr, s.items, outer, table))
            return false;
    }
    return true;
}

// Whether each of the outer query's conditions is one of the page's own.
bool conditionsAmongPage(const Select& s, const Select& page, const TableRef& outer, const TableRef& ref,
                         const Table& table)
{
    if (!s.where)
        return true;
    if (!page.where)
        return false;
    std::vector<const Expr*> wanted, held;
    conjuncts(*s.where, wanted);
    conjuncts(*page.where, held);
    for (const Expr* w : wanted) {
        bool found = false;
        for (std::size_t j = 0; j < held.size() && !found; ++j)
            found = sameCondition(*w, outer, *held[j], ref, table);
        if (!found)
            return false;
    }
    return true;
}

} // namespace

bool inlineDerivedPage(Select& s, const Catalog& catalog)
{
    if (s.from.size() != 1 || s.from[0]->kind != TableRef::Kind::Derived || !s.from[0]->query || !isPlainQuery(s)
        || s.top || s.offset)
        return false;
    Select& page = *s.from[0]->query;
    const TableRef* ref = onlyTable(page);
    if (!ref || !isPlainQuery(page) || !page.top || page.topPercent || page.withTies || page.items.size() != 1
        || !page.items[0].expr || page.items[0].expr->kind != Expr::Kind::Star || !page.items[0].alias.isEmpty())
        return false;
    const Table* table = catalog.findTable(ref->name);
    if (!table || table->isView || !readsOnly(*page.items[0].expr, *ref, *table))
        return false;
    // The outer query reads the page's rows under the derived table's name.
    TableRef outer;
    outer.name = s.from[0]->alias;
    for (SelectItem& item : s.items)
        if (!item.expr || holdsQuery(*item.expr) || Generator::containsAggregate(*item.expr)
            || !readsOnly(*item.expr, outer, *table))
            return false;
    for (OrderItem& o : page.orderBy)
        if (o.expr->kind != Expr::Kind::Column || !columnOf(*o.expr, *ref, *table))
            return false;
    // The page's conditions read T's columns and nothing of an enclosing
    // query (their subqueries have scopes of their own).
    if (page.where && !readsOnly(*page.where, *ref, *table))
        return false;
    if (!sameOrder(s, page, outer, *ref, *table) || !conditionsAmongPage(s, page, outer, *ref, *table))
        return false;

    const QString name = exposedName(*ref);
    for (SelectItem& item : s.items)
        eachColumn(*item.expr, [&](Expr& c) {
            if (!c.qualifier.isEmpty())
                c.qualifier = name;
        });
    for (OrderItem& o : page.orderBy)
        o.expr->qualifier = name;
    s.where = std::move(page.where);
    s.orderBy = std::move(page.orderBy);
    s.top = std::move(page.top);
    s.offset = std::move(page.offset);
    TableRefPtr source = std::move(page.from[0]);
    s.from[0] = std::move(source);
    return true;
}

} // namespace tsql
