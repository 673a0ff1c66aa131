#include "platform/tsql/Generator.h"

// LEFT(a, LEN(b)) = b: whether a starts with b, as the views over the
// accounts under a title account read the title from the settings.
namespace tsql {

using ast::Expr;

namespace {

bool isCall(const Expr& e, const char* name, std::size_t arguments)
{
    return e.kind == Expr::Kind::Function && e.args.size() == arguments
        && e.text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isConstant(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Number:
    case Expr::Kind::String:
    case Expr::Kind::Null:
    case Expr::Kind::Date:
    case Expr::Kind::Variable: return true;
    case Expr::Kind::Column:
    case Expr::Kind::Subquery:
    case Expr::Kind::Exists:
    case Expr::Kind::Star: return false;
    default: break;
    }
    if (e.query)
        return false;
    for (const ast::ExprPtr& a : e.args)
        if (a && !isConstant(*a))
            return false;
    return true;
}

} // namespace

bool Generator::comparesStart(const Expr& comparison, const Scope& scope)
{
    if (comparison.kind != Expr::Kind::Compare || comparison.text != QLatin1String("=") || comparison.args.size() != 2)
        return false;
    for (int side = 0; side < 2; ++side) {
        const Expr& left = *comparison.args[side];
        const Expr& start = *comparison.args[1 - side];
        if (!isCall(left, "LEFT", 2) || !left.args[1] || !isCall(*left.args[1], "LEN", 1) || !left.args[1]->args[0])
            continue;
        if (!isConstant(start) && sameExpression(*left.args[1]->args[0], start, scope))
            return true;
    }
    return false;
}

} // namespace tsql
