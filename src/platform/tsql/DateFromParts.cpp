// DATEFROMPARTS(year, month, day): the date of those parts, NULL when any is
// NULL, 289 when they make no date. The embedded file reads the ISO text
// ss_date_parts writes as a CAST to date reads a text; PostgreSQL's
// ss_date_parts (the database's preamble) gives the date itself.
// EOMONTH(date[, months]): the last day of date's month, or of the month
// that many months after it; a date, 517 beyond year 9999 or before year 1.
#include "platform/tsql/Generator.h"

namespace tsql {

using namespace ast;

Value Generator::dateFromParts(const Expr& e, const Scope& scope)
{
    if (e.args.size() != 3)
        throw SqlError{174, QStringLiteral("The datefromparts function requires 3 argument(s).")};
    QStringList parts;
    for (const ExprPtr& a : e.args)
        parts << QLatin1Char('(') + coerce(expr(*a, scope), TypeClass::Integer, QStringLiteral("int")).sql
                + QLatin1Char(')');
    Value out;
    out.type = TypeClass::Date;
    out.castType = QStringLiteral("date");
    // Both engines check the parts (289) and give NULL for a NULL part.
    if (m_d.target() == Target::Postgres) {
        out.sql = QStringLiteral("ss_date_parts(CAST(%1 AS integer), CAST(%2 AS integer), CAST(%3 AS integer))")
                      .arg(parts[0], parts[1], parts[2]);
        return out;
    }
    Value text;
    text.type = TypeClass::Text;
    text.sql = QStringLiteral("ss_date_parts(%1, %2, %3)").arg(parts[0], parts[1], parts[2]);
    out.sql = m_d.convert(text, QStringLiteral("date"), {}, false);
    return out;
}

Value Generator::endOfMonth(const Expr& e, const Scope& scope)
{
    if (e.args.empty() || e.args.size() > 2)
        throw SqlError{174, QStringLiteral("The eomonth function requires 1 to 2 arguments.")};
    const QString date = QStringLiteral("date");
    Value day = expr(*e.args[0], scope);
    if (day.type == TypeClass::Date)
        day.sql = m_d.convert(day, date, {}, false);
    else
        day = coerce(day, TypeClass::Date, date);
    const QString months = e.args.size() == 2
        ? coerce(expr(*e.args[1], scope), TypeClass::Integer, QStringLiteral("int")).sql
        : QStringLiteral("0");
    Value out;
    out.type = TypeClass::Date;
    out.castType = date;
    if (m_d.target() == Target::Postgres) {
        out.sql = QStringLiteral("ss_eomonth(CAST(%1 AS date), CAST(%2 AS integer))").arg(day.sql, months);
        return out;
    }
    Value end;
    end.type = TypeClass::Text;
    end.sql = QStringLiteral("ss_eomonth(%1, %2)").arg(day.sql, months);
    out.sql = m_d.convert(end, date, {}, false);
    return out;
}

} // namespace tsql
