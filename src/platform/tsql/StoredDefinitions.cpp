// CHECK constraints keep the text SQL Server shows of them in
// sys.check_constraints.definition: SQL Server writes a condition again in
// a form of its own ("CHECK (Price >= 0)" is kept as "([Price]>=(0))": names
// in brackets, numbers in brackets, no blanks around operators, IN as ORs
// from its last value, BETWEEN as two comparisons, function names in lower
// case). The engines keep only their own translation, so the form is
// written beside it inside the constraint, as a text that is never NULL
// ("... AND 'ss_def:([Price]>=(0))' IS NOT NULL"), which changes no row's
// answer and goes wherever the constraint goes (NOCHECK, a table made
// again). A condition of any other shape (CASE, CAST, a subquery) keeps no
// form, and its definition reads NULL.
#include "platform/tsql/Generator.h"
#include "platform/tsql/Names.h"

#include <optional>

namespace tsql {

using namespace ast;

namespace {

// Binding strength, as T-SQL reads them: the larger binds tighter.
int strength(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Or: return 1;
    case Expr::Kind::And: return 2;
    case Expr::Kind::Not: return 3;
    case Expr::Kind::Compare:
    case Expr::Kind::In:
    case Expr::Kind::Between:
    case Expr::Kind::Like:
    case Expr::Kind::IsNull: return 4;
    case Expr::Kind::Binary:
        return e.text == QLatin1String("*") || e.text == QLatin1String("/") || e.text == QLatin1String("%") ? 6 : 5;
    default: return 9;
    }
}

std::optional<QString> stored(const Expr& e);

// A part of a larger condition, in brackets when it binds less tightly.
std::optional<QString> part(const Expr& e, int atLeast)
{
    const std::optional<QString> s = stored(e);
    if (!s)
        return std::nullopt;
    return strength(e) < atLeast ? QLatin1Char('(') + *s + QLatin1Char(')') : *s;
}

std::optional<QString> stored(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Number: return QLatin1Char('(') + e.text + QLatin1Char(')');
    case Expr::Kind::String: return (e.national ? QStringLiteral("N") : QString()) + sqlQuote(e.text);
    case Expr::Kind::Null: return QStringLiteral("NULL");
    case Expr::Kind::Column:
        return QLatin1Char('[') + QString(e.text).replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
    case Expr::Kind::Negate:
        if (e.args[0]->kind == Expr::Kind::Number)
            return QStringLiteral("(-") + e.args[0]->text + QLatin1Char(')');
        if (const auto s = part(*e.args[0], 9))
            return QLatin1Char('-') + *s;
        return std::nullopt;
    case Expr::Kind::Binary:
    case Expr::Kind::Compare: {
        const int own = strength(e);
        const auto left = part(*e.args[0], own);
        const auto right = part(*e.args[1], own + 1);
        if (!left || !right)
            return std::nullopt;
        return *left + e.text + *right;
    }
    case Expr::Kind::And:
    case Expr::Kind::Or: {
        const int own = strength(e);
        const auto left = part(*e.args[0], own);
        const auto right = part(*e.args[1], own);
        if (!left || !right)
            return std::nullopt;
        return *left + QLatin1Char(' ') + e.text + QLatin1Char(' ') + *right;
    }
    case Expr::Kind::Not: {
        const auto s = part(*e.args[0], 4);
        return s ? std::optional<QString>(QStringLiteral("NOT ") + *s) : std::nullopt;
    }
    case Expr::Kind::IsNull: {
        const auto s = part(*e.args[0], 5);
        return s
            ? std::optional<QString>(*s + (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")))
            : std::nullopt;
    }
    case Expr::Kind::Like: {
        if (e.args.size() != 2)
            return std::nullopt;
        const auto left = part(*e.args[0], 5);
        const auto right = part(*e.args[1], 5);
        if (!left || !right)
            return std::nullopt;
        return (e.negated ? QStringLiteral("NOT ") : QString()) + *left + QStringLiteral(" like ") + *right;
    }
    case Expr::Kind::Between: {
        if (e.negated)
            return std::nullopt;
        const auto value = part(*e.args[0], 5);
        const auto low = part(*e.args[1], 5);
        const auto high = part(*e.args[2], 5);
        if (!value || !low || !high)
            return std::nullopt;
        return *value + QStringLiteral(">=") + *low + QStringLiteral(" AND ") + *value + QStringLiteral("<=") + *high;
    }
    case Expr::Kind::In: {
        // IN (a, b, c) is kept as c OR b OR a.
        if (e.negated || e.query || e.args.size() < 2)
            return std::nullopt;
        const auto value = part(*e.args[0], 5);
        if (!value)
            return std::nullopt;
        QStringList terms;
        for (std::size_t i = e.args.size() - 1; i >= 1; --i) {
            const auto item = part(*e.args[i], 5);
            if (!item)
                return std::nullopt;
            terms << *value + QLatin1Char('=') + *item;
        }
        return terms.join(QStringLiteral(" OR "));
    }
    case Expr::Kind::Function: {
        if (e.over || e.distinct || e.query)
            return std::nullopt;
        QStringList args;
        for (const ExprPtr& a : e.args) {
            const auto s = stored(*a);
            if (!s)
                return std::nullopt;
            args << *s;
        }
        return e.text.toLower() + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    default: return std::nullopt;
    }
}

} // namespace

QString Generator::checkCondition(const Expr& e, const Scope& scope, bool ofColumn)
{
    const QString test = condition(e, scope);
    const std::optional<QString> form = stored(e);
    if (!form)
        return test;
    // A column's own CHECK is marked apart from the table's: the server
    // keeps no other trace of where it was written (parent_column_id).
    return QStringLiteral("(%1) AND %2 IS NOT NULL")
        .arg(test,
             sqlQuote((ofColumn ? QStringLiteral("ss_coldef:(") : QStringLiteral("ss_def:(")) + *form
                      + QLatin1Char(')')));
}

QString Generator::markedComputedValue(const Expr& e, const QString& name, bool persisted, const QString& value)
{
    // A computed column keeps SQL Server's text of it, and whether it was
    // declared PERSISTED, inside its value as a text that is never NULL:
    // "CASE WHEN 'ss_cc:Total:P([Amount]-[Discount])' IS NOT NULL THEN ...
    // END" (ComputedColumns in ColumnViews.cpp reads it back).
    const std::optional<QString> form = stored(e);
    const QString mark = QStringLiteral("ss_cc:%1:%2%3")
                             .arg(name, persisted ? QStringLiteral("P") : QStringLiteral("V"),
                                  form ? QLatin1Char('(') + *form + QLatin1Char(')') : QString());
    return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 END").arg(sqlQuote(mark), value);
}

} // namespace tsql
