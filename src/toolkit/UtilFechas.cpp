/*
 * Turns dates into SQL literals for the dialect in dialecto_, and lets the operator pick a date
 * for a box's text, which is read and written with the regional settings.
 */
#include "toolkit/Util.h"

#include "platform/ui/Dialogs.h"
#include "platform/variant/TextParsing.h"

namespace toolkit {

QString Util::FechaSQL(const QString& fecha) const
{
    // Blank or unreadable text gives the unquoted NULL keyword.
    if (fecha.trimmed().isEmpty())
        return QStringLiteral("NULL");
    const auto leida = vb::parseDate(fecha.trimmed(), vb::regional());
    if (!leida || !leida->isValid())
        return QStringLiteral("NULL");
    return FechaSQL(*leida);
}

QString Util::FechaSQL(const QDateTime& fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    // The time is written only when it is not midnight.
    const bool conHora = fecha.time() != QTime(0, 0);
    switch (dialecto_) {
    case DialectoSQL::Oracle:
        return conHora ? QStringLiteral("TO_DATE('%1','YYYY-MM-DD HH24:MI:SS')")
                             .arg(fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                       : QStringLiteral("TO_DATE('%1','YYYY-MM-DD')").arg(fecha.toString(QStringLiteral("yyyy-MM-dd")));
    case DialectoSQL::Access:
        return QLatin1Char('#')
            + fecha.toString(conHora ? QStringLiteral("MM/dd/yyyy HH:mm:ss") : QStringLiteral("MM/dd/yyyy"))
            + QLatin1Char('#');
    case DialectoSQL::SqlServer: break;
    }
    // SQL Server, and any value that reaches past the switch, gets a quoted yyyyMMdd literal.
    return QLatin1Char('\'')
        + fecha.toString(conHora ? QStringLiteral("yyyyMMdd HH:mm:ss") : QStringLiteral("yyyyMMdd"))
        + QLatin1Char('\'');
}

bool Util::ElegirFecha(QString& texto) const
{
    QDate inicial = QDate::currentDate();
    // Unreadable text opens the picker on today.
    if (const auto leida = vb::parseDate(texto.trimmed(), vb::regional()); leida && leida->date().isValid())
        inicial = leida->date();
    const QDate elegida = ui::PickDate(inicial);
    // An invalid pick returns false and leaves the text unchanged.
    if (!elegida.isValid())
        return false;
    texto = vb::formatDate(vb::toOleDate(QDateTime(elegida, QTime(0, 0))), vb::regional());
    return true;
}

} // namespace toolkit
