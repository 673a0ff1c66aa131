#include "platform/ado/ConnectionString.h"

#include "platform/engine/ConnectionValues.h"

namespace ado {

ConnectionString::ConnectionString(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0 || (semi >= 0 && semi < eq)) { // a piece without "=": skipped
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).simplified().toLower();
        qsizetype j = eq + 1;
        while (j < n && text[j].isSpace())
            ++j;
        QString value;
        if (j < n && text[j] == QLatin1Char('{')) {
            // Braces: everything up to the "}" that is not doubled, "}}" read as "}".
            qsizetype k = j + 1;
            while (k < n) {
                if (text[k] == QLatin1Char('}')) {
                    if (k + 1 < n && text[k + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        k += 2;
                        continue;
                    }
                    break;
                }
                value += text[k++];
            }
            const qsizetype after = k < n ? text.indexOf(QLatin1Char(';'), k) : -1;
            i = after < 0 ? n : after + 1;
        } else if (j < n && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('\''))) {
            const QChar quote = text[j];
            const qsizetype close = text.indexOf(quote, j + 1);
            value = text.mid(j + 1, close < 0 ? -1 : close - j - 1);
            const qsizetype after = close < 0 ? -1 : text.indexOf(QLatin1Char(';'), close);
            i = after < 0 ? n : after + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, end < 0 ? -1 : end - j).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty() && !values_.contains(key))
            values_.insert(key, value);
    }
}

QString ConnectionString::value(std::initializer_list<const char*> keys) const
{
    for (const char* k : keys) {
        const auto it = values_.constFind(QString::fromLatin1(k));
        if (it != values_.constEnd())
            return *it;
    }
    return {};
}

bool ConnectionString::has(const char* key) const
{
    return values_.contains(QString::fromLatin1(key));
}

QString ConnectionString::quoted(QString value)
{
    const QChar quote
        = value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\'')) ? QLatin1Char('\'') : QLatin1Char('"');
    value.remove(quote);
    return quote + value + quote;
}

QString ConnectionString::literal(const QString& value)
{
    return odbcValue(value);
}

bool ConnectionString::createRequested() const
{
    const QString v = value({"create"}).toLower();
    return v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("1")
        || v == QLatin1String("si") || v == QLatin1String("sí");
}

bool isEngineAddress(const QString& server)
{
    return server.trimmed().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0 || isPostgreSqlServer(server);
}

} // namespace ado
