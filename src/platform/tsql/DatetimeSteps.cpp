// A datetime made a datetime2 or a time: the moment its 1/300 s step is, to
// the tick, as SQL Server converts it from compatibility level 130 on
// ('... 22.333' as datetime is '... 22.3333333' as datetime2). ss_dt300 on
// both engines (SqlServerDateFunctions.cpp, PostgresValues.cpp).
#include "platform/tsql/Generator.h"

namespace tsql {

Value Generator::datetimeExactly(Value v, const QString& type) const
{
    if (v.type != TypeClass::Date || v.literal == Value::Literal::Null)
        return v;
    const QString base = type.section(QLatin1Char('('), 0, 0).trimmed();
    if (base.compare(QLatin1String("datetime2"), Qt::CaseInsensitive) != 0 && !isTimeType(type))
        return v;
    if (dateTypeOf(v).trimmed().compare(QLatin1String("datetime"), Qt::CaseInsensitive) != 0)
        return v;
    v.sql = QStringLiteral("ss_dt300(%1)").arg(v.sql);
    v.prec = prec::Atom;
    v.literal = Value::Literal::None;
    v.column = nullptr;
    v.castType = QStringLiteral("datetime2(7)");
    return v;
}

} // namespace tsql
