#include "platform/odbc/SessionDates.h"

#include "platform/tsql/DateLanguage.h"
#include "platform/tsql/SessionSettings.h"

namespace ado::odbc {

namespace {

QString setCommand(const QString& what, const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("SET %1 = '%2'").arg(tsql::postgresSettingName(what), v);
}

} // namespace

void SessionDates::keep(const tsql::Statement& setting)
{
    const QString value = setting.arguments.value(0);
    if (setting.procedure == QLatin1String("LANGUAGE")) {
        // A language brings its own date format.
        const QByteArray utf8 = value.toUtf8();
        const tsql::DateLanguage* language
            = tsql::findDateLanguage(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        if (language == nullptr)
            return;
        language_ = value;
        const std::string_view order = tsql::dateOrderName(language->order);
        format_ = QString::fromUtf8(order.data(), static_cast<qsizetype>(order.size()));
    } else {
        format_ = value;
    }
    commands_ = QStringList{setCommand(QStringLiteral("DATEFORMAT"), format_)};
    if (!language_.isEmpty())
        commands_ << setCommand(QStringLiteral("LANGUAGE"), language_);
}

} // namespace ado::odbc
