#include "db/DbQueries.h"

#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"

namespace dbtest {

vb::Variant scalar(ado::Connection& connection, const QString& sql)
{
    auto rs = connection.Execute(sql);
    if (rs->State() != ado::adStateOpen || rs->EOF_())
        return vb::Variant::null();
    return rs->fields().Item(0).Value();
}

double number(ado::Connection& connection, const QString& sql)
{
    const vb::Variant v = scalar(connection, sql);
    return v.isNull() ? 0.0 : vb::CDbl(v);
}

QString text(ado::Connection& connection, const QString& sql)
{
    const vb::Variant v = scalar(connection, sql);
    return v.isNull() ? QString() : vb::CStr(v);
}

QStringList columnNames(ado::Connection& connection, const QString& table)
{
    auto rs = connection.Execute(QStringLiteral("SELECT TOP 1 * FROM ") + table);
    QStringList names;
    const ado::Fields fields = rs->fields();
    for (int i = 0; i < fields.Count(); ++i)
        names << fields.Item(i).Name();
    return names;
}

long definedSize(ado::Connection& connection, const QString& table, const QString& column)
{
    auto rs = connection.Execute(QStringLiteral("SELECT TOP 1 %1 FROM %2").arg(column, table));
    return rs->fields().Item(0).DefinedSize();
}

QStringList viewNames(ado::Connection& connection)
{
    auto rs = connection.OpenSchema(ado::adSchemaTables);
    QStringList views;
    while (!rs->EOF_()) {
        if (vb::CStr(rs->fields().Item(QStringLiteral("TABLE_TYPE")).Value())
                .trimmed()
                .compare(QStringLiteral("VIEW"), Qt::CaseInsensitive)
            == 0)
            views << vb::CStr(rs->fields().Item(QStringLiteral("TABLE_NAME")).Value()).trimmed();
        rs->MoveNext();
    }
    return views;
}

} // namespace dbtest
