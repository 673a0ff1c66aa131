// GROUP BY and DISTINCT of binary values: values that differ only in their
// trailing zero bytes are one group, as they compare equal (0x01 = 0x0100).
// The group is made by the value without them (ss_bintrim); the value shown
// for it is its least member, the shortest of them.
#include "platform/tsql/Generator.h"

namespace tsql {

using namespace ast;

// The binary values the query groups by go into scope.binaryGroups. For a
// DISTINCT query without aggregates whose list holds a binary value, the
// GROUP BY that stands for its DISTINCT; empty otherwise.
QString Generator::bytesGroupedBy(const Select& s, Scope& scope)
{
    if (s.rollup || rolledFrom_ >= 0)
        return {};
    if (!s.groupBy.empty()) {
        for (const ExprPtr& g : s.groupBy)
            if (const Value v = expr(*g, scope); v.type == TypeClass::Binary && v.literal == Value::Literal::None)
                scope.binaryGroups << v.sql;
        return {};
    }
    if (!s.distinct)
        return {};
    QStringList groups;
    QStringList binary;
    for (const SelectItem& item : s.items) {
        if (item.expr->kind == Expr::Kind::Star || containsAggregate(*item.expr) || holdsWindow(*item.expr))
            return {};
        const Value v = expr(*item.expr, scope);
        if (v.literal != Value::Literal::None)
            continue; // a constant is the same in every row
        if (v.type == TypeClass::Binary) {
            binary << v.sql;
            groups << QStringLiteral("ss_bintrim(%1)").arg(v.sql);
        } else {
            groups << v.sql;
        }
    }
    if (binary.isEmpty())
        return {};
    scope.binaryGroups = binary;
    return QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
}

QString Generator::groupMember(const QString& sql) const
{
    // PostgreSQL has no min() of bytea, but orders it.
    if (m_d.target() == Target::Postgres)
        return QStringLiteral("(array_agg(%1 ORDER BY %1))[1]").arg(sql);
    return QStringLiteral("min(%1)").arg(sql);
}

} // namespace tsql
