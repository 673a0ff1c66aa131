// ss_schema_nocheck(definition, names) and ss_schema_recheck(definition,
// names): a table's stored definition with its FOREIGN KEY and CHECK table
// constraints switched off (each put inside a comment "/*ss_nocheck, ...*/"
// that SQLite reads past, so it checks no row) or on again. `names` holds
// the constraints' names upper-case, one a line; empty for all of them.
// ss_schema_recheck of NULL gives the definition as it is.
#include "platform/sqlite/SqlServerGlue.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ado::sqlite::glue {
namespace {

const QLatin1String kOpen("/*ss_nocheck");
const QLatin1String kClose("*/");

// The definition's top-level commas, between the parenthesis that opens the
// elements and the one that closes them (last entry); quoted texts, names,
// comments and nested parentheses are stepped over.
QList<qsizetype> topLevelCuts(const QString& sql)
{
    QList<qsizetype> cuts;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(kClose, i + 2);
            if (end < 0)
                return {};
            i = end + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                cuts << i;
                return cuts;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            cuts << i;
        }
    }
    return {};
}

// A FOREIGN KEY or CHECK table constraint: whether the element is one, and
// its name (upper-case, unquoted; empty when it has none).
bool switchable(const QString& element, QString& name)
{
    static const QRegularExpression constraint(
        QStringLiteral("^\\s*,?\\s*(?:CONSTRAINT\\s+(?:\"([^\"]*)\"|\\[([^\\]]*)\\]|`([^`]*)`|(\\S+))\\s+)?"
                       "(?:FOREIGN\\s+KEY|CHECK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = constraint.match(element);
    if (!m.hasMatch())
        return false;
    for (int k = 1; k <= 4; ++k)
        if (m.hasCaptured(k) && !m.captured(k).isEmpty())
            name = m.captured(k).toUpper();
    return true;
}

bool chosen(const QStringList& names, const QString& name)
{
    return names.isEmpty() || names.contains(name);
}

QStringList namesOf(sqlite3_value* value)
{
    const ArgText text(value);
    const QString all = QString::fromUtf8(text.view().data(), qsizetype(text.view().size()));
    return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
}

QString textOf(sqlite3_value* value)
{
    const ArgText text(value);
    return QString::fromUtf8(text.view().data(), qsizetype(text.view().size()));
}

void nocheckFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_value(context, argv[0]);
    QString sql = textOf(argv[0]);
    const QStringList names = namesOf(argv[1]);
    const QList<qsizetype> cuts = topLevelCuts(sql);
    if (cuts.size() < 2)
        return sqlite3_result_value(context, argv[0]);
    // From the last element back, so the offsets before stay true. The first
    // element is a column: a constraint always has a comma before it.
    for (qsizetype k = cuts.size() - 2; k >= 0; --k) {
        const qsizetype from = cuts[k];
        const QString element = sql.mid(from, cuts[k + 1] - from);
        QString name;
        if (!switchable(element, name) || !chosen(names, name))
            continue;
        if (element.contains(kClose))
            return fail(context, 4902, "The constraint's definition cannot be switched off here.");
        sql = sql.left(from) + kOpen + element + kClose + sql.mid(cuts[k + 1]);
    }
    const QByteArray out = sql.toUtf8();
    resultText(context, std::string_view(out.constData(), std::size_t(out.size())));
}

void recheckFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_value(context, argv[0]);
    QString sql = textOf(argv[0]);
    const QStringList names = namesOf(argv[1]);
    for (qsizetype at = sql.indexOf(kOpen); at >= 0; at = sql.indexOf(kOpen, at)) {
        const qsizetype end = sql.indexOf(kClose, at);
        if (end < 0)
            break;
        const QString element = sql.mid(at + kOpen.size(), end - at - kOpen.size());
        QString name;
        if (switchable(element, name) && chosen(names, name)) {
            sql = sql.left(at) + element + sql.mid(end + kClose.size());
            at += element.size();
        } else {
            at = end + kClose.size();
        }
    }
    const QByteArray out = sql.toUtf8();
    resultText(context, std::string_view(out.constData(), std::size_t(out.size())));
}

} // namespace

void registerConstraintSwitchFunctions(sqlite3* db)
{
    define(db, "ss_schema_nocheck", 2, nocheckFunction);
    define(db, "ss_schema_recheck", 2, recheckFunction);
}

} // namespace ado::sqlite::glue
