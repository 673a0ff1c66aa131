// GROUP BY ... WITH ROLLUP. PostgreSQL has ROLLUP; for SQLite the query is
// written once per level, from every group expression down to none, joined
// by UNION ALL: at each level the group expressions rolled up are NULL in
// the select list, as SQL Server gives them.
#include "platform/tsql/Functions.h"
#include "platform/tsql/Generator.h"

#include <utility>

namespace tsql {

using namespace ast;

QString Generator::groupByList(const Select& s, const Scope& scope)
{
    if (s.groupBy.empty())
        return {};
    const std::size_t kept = rolledFrom_ >= 0 ? std::size_t(rolledFrom_) : s.groupBy.size();
    QStringList groups;
    for (std::size_t i = 0; i < kept; ++i) {
        const QString g = expr(*s.groupBy[i], scope).sql;
        // A binary value without its trailing zero bytes (BinaryGroups.cpp).
        groups << (scope.binaryGroups.contains(g) ? QStringLiteral("ss_bintrim(%1)").arg(g) : g);
    }
    if (groups.isEmpty()) {
        // The grand total: one row, also when the list has no aggregate.
        bool aggregate = false;
        for (const SelectItem& item : s.items)
            aggregate = aggregate || containsAggregate(*item.expr);
        return aggregate ? QString() : QStringLiteral(" GROUP BY NULL");
    }
    const QString list = groups.join(QStringLiteral(", "));
    if (s.rollup && rolledFrom_ < 0)
        return QStringLiteral(" GROUP BY ROLLUP (%1)").arg(list);
    return QStringLiteral(" GROUP BY ") + list;
}

void Generator::rolledNodes(const Expr& e, const Select& s, const Scope& scope, std::vector<const Expr*>& out)
{
    // At this level a rolled-up group expression is NULL wherever the row
    // reads it (TITULO + 1, CASE WHEN GROUPING(a) = 1 THEN 'Total' ELSE a
    // END), as on SQL Server's rows of subtotals; not what an aggregate or
    // GROUPING reads.
    const std::size_t n = s.groupBy.size();
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Kind::Function) {
            const FunctionRule* rule = findFunction(x->text.toUpper());
            if (rule && rule->result == FunctionRule::Result::Aggregate)
                continue; // what an aggregate reads is the group's rows
            if (x->text.compare(QLatin1String("GROUPING"), Qt::CaseInsensitive) == 0)
                continue; // it asks whether the value is rolled up
        }
        bool rolled = false;
        for (std::size_t j = std::size_t(rolledFrom_); j < n && !rolled; ++j)
            rolled = sameExpression(*x, *s.groupBy[j], scope);
        if (rolled) {
            out.push_back(x);
            continue;
        }
        for (const ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
    }
}

QString Generator::rollupLevels(const Select& s, const Scope* outer, std::vector<Column>* columns,
                                const std::vector<Column>* targets, Scope& scope)
{
    QStringList levels;
    const int n = int(s.groupBy.size());
    const Select* enclosing = rolledSelect_;
    rolledSelect_ = &s;
    for (int k = n; k >= 0; --k) {
        rolledFrom_ = k;
        Scope own;
        try {
            levels << selectCore(s, outer, k == n ? columns : nullptr, targets, k == n ? scope : own);
        } catch (...) {
            rolledFrom_ = -1;
            rolledSelect_ = enclosing;
            throw;
        }
    }
    rolledFrom_ = -1;
    rolledSelect_ = enclosing;
    return levels.join(QStringLiteral(" UNION ALL "));
}

namespace {

bool holdsGrouping(const Expr& e)
{
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Kind::Function && x->text.compare(QLatin1String("GROUPING"), Qt::CaseInsensitive) == 0)
            return true;
        for (const ExprPtr& a : x->args)
            if (a)
                pending.push_back(a.get());
    }
    return false;
}

// The select list's item an ORDER BY term names by alias or position; -1 when none.
int namedItem(const Expr& e, const Select& s)
{
    if (e.kind == Expr::Kind::Number && !e.text.contains(QLatin1Char('.'))) {
        const qlonglong position = e.text.toLongLong();
        return position >= 1 && position <= qlonglong(s.items.size()) ? int(position - 1) : -1;
    }
    if (e.kind != Expr::Kind::Column || !e.qualifier.isEmpty())
        return -1;
    for (std::size_t i = 0; i < s.items.size(); ++i)
        if (s.items[i].alias.compare(e.text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

// On the file a ROLLUP is a UNION ALL of its levels, whose ORDER BY may name
// only their output columns: ordered by GROUPING, each level carries the
// values it orders by, and a query around them orders the rows and gives
// back the select list alone.
bool Generator::ordersByGrouping(const Select& s) const
{
    if (!s.rollup || m_d.target() != Target::Sqlite || rolledFrom_ >= 0 || s.orderBy.empty() || s.top)
        return false;
    for (const SelectItem& item : s.items)
        if (item.expr->kind == Expr::Kind::Star)
            return false;
    bool grouping = false;
    for (const OrderItem& o : s.orderBy)
        grouping = grouping || holdsGrouping(*o.expr);
    return grouping;
}

Value Generator::rolledExpr(const Expr& e, const Select& s, const Scope& scope)
{
    std::vector<const Expr*> nulled;
    rolledNodes(e, s, scope, nulled);
    const std::vector<const Expr*> saved = std::exchange(nulledAtLevel_, std::move(nulled));
    Value v;
    try {
        v = expr(e, scope);
    } catch (...) {
        nulledAtLevel_ = saved;
        throw;
    }
    nulledAtLevel_ = saved;
    return v;
}

QStringList Generator::rollupOrderItems(const Select& s, const Scope& scope)
{
    QStringList items;
    rollupOrderTypes_.clear();
    for (std::size_t i = 0; i < s.orderBy.size(); ++i) {
        const Expr& e = *s.orderBy[i].expr;
        if (namedItem(e, s) >= 0) {
            rollupOrderTypes_.push_back(TypeClass::Other);
            continue;
        }
        const Value v = rolledExpr(e, s, scope);
        rollupOrderTypes_.push_back(v.column ? TypeClass::Other : v.type);
        items << QStringLiteral("%1 AS zt_o%2").arg(v.sql).arg(i + 1);
    }
    return items;
}

QString Generator::rollupOrdered(const Select& s, const Scope* outer, std::vector<Column>* columns,
                                 const std::vector<Column>* targets)
{
    const bool result = resultColumns_;
    resultColumns_ = false;
    Scope first;
    first.parent = outer;
    std::vector<Column> own;
    std::vector<Column>& out = columns ? *columns : own;
    const Select* enclosing = std::exchange(rollupOrdered_, &s);
    QString levels;
    try {
        levels = selectCore(s, outer, &out, targets, first);
    } catch (...) {
        rollupOrdered_ = enclosing;
        throw;
    }
    rollupOrdered_ = enclosing;
    // Each item under the name the level would have given it.
    QStringList items;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        QString item = QStringLiteral("zt_c%1").arg(i + 1);
        if (!s.items[i].alias.isEmpty())
            item += QStringLiteral(" AS ") + quoteName(s.items[i].alias);
        else if (i < out.size() && !out[i].name.isEmpty())
            item += QStringLiteral(" AS ") + quoteName(out[i].name);
        else if (result && !m_d.unnamedColumnAlias().isEmpty())
            item += QStringLiteral(" AS ") + m_d.unnamedColumnAlias();
        items << item;
    }
    QStringList terms;
    for (std::size_t i = 0; i < s.orderBy.size(); ++i) {
        const int named = namedItem(*s.orderBy[i].expr, s);
        QString term = named >= 0 ? QStringLiteral("zt_c%1").arg(named + 1) : QStringLiteral("zt_o%1").arg(i + 1);
        const TypeClass type = named >= 0 || i >= rollupOrderTypes_.size()
            ? (named >= 0 && std::size_t(named) < out.size() ? out[std::size_t(named)].type : TypeClass::Other)
            : rollupOrderTypes_[i];
        if (type == TypeClass::Text)
            term += QStringLiteral(" COLLATE ") + m_d.textCollation();
        terms << orderTerm(term, s.orderBy[i].descending, false);
    }
    return QStringLiteral("SELECT %1 FROM (%2) AS zt_rollup ORDER BY %3")
               .arg(items.join(QStringLiteral(", ")), levels, terms.join(QStringLiteral(", ")))
        + offsetRows(s, first);
}

// PostgreSQL has GROUPING; on the embedded file each level of the UNION ALL
// knows which group expressions it rolls up. Outside ROLLUP no row is a
// rolled-up one.
Value Generator::grouping(const Expr& e, const Scope& scope)
{
    Value out;
    out.type = TypeClass::Integer;
    out.prec = prec::Atom;
    if (m_d.target() == Target::Postgres) {
        out.sql = QStringLiteral("GROUPING(%1)").arg(expr(e, scope).sql);
        return out;
    }
    bool rolled = false;
    if (rolledFrom_ >= 0 && rolledSelect_)
        for (std::size_t j = std::size_t(rolledFrom_); j < rolledSelect_->groupBy.size(); ++j)
            rolled = rolled || sameExpression(e, *rolledSelect_->groupBy[j], scope);
    out.sql = rolled ? QStringLiteral("1") : QStringLiteral("0");
    return out;
}

} // namespace tsql
