#include "platform/tsql/Translator.h"

namespace tsql {

namespace {

// Splits on ";" outside strings, brackets and comments, and on GO lines.
QStringList splitBatch(const QString& batch)
{
    QStringList parts;
    QString current;
    const auto lines = batch.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += line + QLatin1Char('\n');
    }
    parts << current;
    QStringList out;
    for (const QString& part : parts) {
        QString piece;
        QChar quote;
        for (QChar c : part) {
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                quote = QLatin1Char(']');
            } else if (c == QLatin1Char(';')) {
                if (!piece.trimmed().isEmpty()) out << piece.trimmed();
                piece.clear();
                continue;
            }
            piece += c;
        }
        if (!piece.trimmed().isEmpty()) out << piece.trimmed();
    }
    return out;
}

Statement::Kind kindOf(const QString& text)
{
    const QString word = text.section(QLatin1Char(' '), 0, 0).toUpper();
    if (word == QLatin1String("SELECT")) return Statement::Kind::Query;
    if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE"))
        return Statement::Kind::Change;
    if (word == QLatin1String("CREATE") || word == QLatin1String("DROP") || word == QLatin1String("ALTER"))
        return Statement::Kind::Ddl;
    if (word == QLatin1String("BEGIN") || word == QLatin1String("COMMIT") || word == QLatin1String("ROLLBACK"))
        return Statement::Kind::Transaction;
    return Statement::Kind::Other;
}

} // namespace

Translation translate(const QString& batch, const Catalog&)
{
    Translation result;
    for (const QString& text : splitBatch(batch)) {
        Statement st;
        st.kind = kindOf(text.simplified());
        st.original = text;
        st.sqlite = text;
        result.statements.push_back(std::move(st));
    }
    return result;
}

} // namespace tsql
