#include "platform/odbc/BatchPieces.h"

#include <QRegularExpression>

namespace ado::odbc {

QStringList batchesOf(const QString& script)
{
    static const QRegularExpression go(QStringLiteral("^[ \\t]*GO[ \\t]*\\r?$"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::MultilineOption);
    QStringList batches;
    for (const QString& piece : script.split(go))
        if (!piece.trimmed().isEmpty())
            batches << piece;
    return batches;
}

QStringList statementsOf(const QString& batch)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = batch.size();
    auto cut = [&](qsizetype end) {
        const QString s = batch.mid(start, end - start).trimmed();
        if (!s.isEmpty())
            out << s;
        start = end + 1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = batch[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n; ++i) {
                if (batch[i] == close) {
                    if (i + 1 < n && batch[i + 1] == close) // doubled: part of the text
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && batch[i + 1] == QLatin1Char('-')) {
            while (i < n && batch[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && batch[i + 1] == QLatin1Char('*')) {
            const qsizetype end = batch.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char(';')) {
            cut(i);
        }
    }
    cut(n);
    return out;
}

} // namespace ado::odbc
