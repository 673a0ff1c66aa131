#include "platform/tsql/PageShapes.h"

#include <QStringList>

namespace tsql::page {

using namespace ast;

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Functions whose value may change from one call to the next.
bool varies(const Expr& e)
{
    static const QStringList names{QStringLiteral("NEWID"), QStringLiteral("RAND"), QStringLiteral("GETDATE"),
                                   QStringLiteral("GETUTCDATE"), QStringLiteral("SYSDATETIME")};
    return e.kind == Expr::Kind::Function && names.contains(e.text, CI);
}

} // namespace

bool isAnd(const Expr& e)
{
    return e.kind == Expr::Kind::And && e.args.size() == 2;
}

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

} // namespace tsql::page
