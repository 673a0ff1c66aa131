// GROUP BY ... WITH ROLLUP. PostgreSQL has ROLLUP; for SQLite the query is
// written once per level, from every group expression down to none, joined
// by UNION ALL: at each level the group expressions rolled up are NULL in
// the select list, as SQL Server gives them.
#include "platform/tsql/Functions.h"
#include "platform/tsql/Generator.h"

namespace tsql {

using namespace ast;

QString Generator::groupByList(const Select& s, const Scope& scope)
{
    if (s.groupBy.empty())
        return {};
    const std::size_t kept = rolledFrom_ >= 0 ? std::size_t(rolledFrom_) : s.groupBy.size();
    QStringList groups;
    for (std::size_t i = 0; i < kept; ++i)
        groups << expr(*s.groupBy[i], scope).sql;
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
