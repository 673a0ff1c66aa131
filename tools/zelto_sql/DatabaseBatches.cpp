#include "DatabaseBatches.h"

#include <QRegularExpression>
#include <QStringList>

namespace zeltosql {

namespace {

QString withoutComments(const QString& batch)
{
    static const QRegularExpression comments(QStringLiteral("--[^\\n]*|/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = batch;
    return text.replace(comments, QStringLiteral(" ")).simplified();
}

} // namespace

QString databaseStatement(const QString& batch)
{
    // Both forms name DATABASE or sp_dboption: a batch of rows, with
    // neither, is not read further.
    if (!batch.contains(QLatin1String("database"), Qt::CaseInsensitive)
        && !batch.contains(QLatin1String("sp_dboption"), Qt::CaseInsensitive))
        return {};
    const QString text = withoutComments(batch);
    static const QRegularExpression definition(
        QStringLiteral("^(?:IF\\s+(?:NOT\\s+)?EXISTS\\s*\\(\\s*SELECT\\b[^()]*\\bsysdatabases\\b[^()]*\\)\\s*)?"
                       "((?:CREATE|DROP|ALTER)\\s+DATABASE\\s+[^\\s;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = definition.match(text); m.hasMatch())
        return m.captured(1);
    // A batch of database options alone (other statements run as usual).
    static const QRegularExpression option(QStringLiteral("^(?:EXEC(?:UTE)?\\s+)?(?:\\w+\\.\\.)?sp_dboption\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = batch.split(QLatin1Char('\n'));
    QString first;
    for (const QString& line : lines) {
        const QString trimmed = withoutComments(line);
        if (trimmed.isEmpty())
            continue;
        if (!option.match(trimmed).hasMatch())
            return {};
        if (first.isEmpty())
            first = trimmed;
    }
    return first;
}

} // namespace zeltosql
