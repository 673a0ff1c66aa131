#include "platform/tsql/SessionSettings.h"

#include "platform/tsql/DateLanguage.h"
#include "platform/tsql/Parser.h"

namespace tsql {

namespace {

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QString postgresSettingName(const QString& what)
{
    return what == QLatin1String("DATEFORMAT") ? QStringLiteral("zelto.dateformat") : QStringLiteral("zelto.language");
}

Statement sessionSetting(Target target, const QString& what, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const std::string_view given(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (what == QLatin1String("ROWCOUNT") || what == QLatin1String("XACT_ABORT")) {
        // Kept by the connection's pipeline, above the engine: no text to run.
        Statement st;
        st.kind = Statement::Kind::Setting;
        st.procedure = what;
        st.arguments = QStringList{value};
        return st;
    }
    QString kept;
    if (what == QLatin1String("DATEFORMAT")) {
        DateOrder order = DateOrder::DayMonthYear;
        if (!dateOrderFromName(given, order))
            throw SqlError{2741, QStringLiteral("SET DATEFORMAT date order '%1' is invalid.").arg(value)};
        const std::string_view name = dateOrderName(order);
        kept = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    } else {
        const DateLanguage* language = findDateLanguage(given);
        if (language == nullptr)
            throw SqlError{2740,
                           QStringLiteral("SET LANGUAGE failed because '%1' is not an official language name or "
                                          "a language alias on this SQL Server.")
                               .arg(value)};
        kept = QString::fromUtf8(language->name.data(), static_cast<qsizetype>(language->name.size()));
    }
    Statement st;
    st.kind = Statement::Kind::Setting;
    st.procedure = what;
    st.arguments = QStringList{kept};
    st.text = target == Target::Postgres
        ? QStringLiteral("SET %1 = %2").arg(postgresSettingName(what), quoted(kept))
        : QStringLiteral("SELECT ss_session_dates(%1, %2)").arg(quoted(what), quoted(kept));
    return st;
}

} // namespace tsql
