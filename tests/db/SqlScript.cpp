#include "db/SqlScript.h"

#include "platform/variant/VbError.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace dbtest {

QStringList splitBatches(const QString& script)
{
    static const QRegularExpression goLine(QStringLiteral("^[ \\t]*GO[ \\t]*\\r?$"),
                                           QRegularExpression::MultilineOption
                                               | QRegularExpression::CaseInsensitiveOption);
    QStringList batches;
    for (const QString& part : script.split(goLine)) {
        if (!part.trimmed().isEmpty())
            batches << part;
    }
    return batches;
}

std::vector<BatchFailure> runScriptFile(ado::Connection& connection, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QStringList batches = splitBatches(QString::fromUtf8(f.readAll()));

    std::vector<BatchFailure> failures;
    for (int i = 0; i < batches.size(); ++i) {
        try {
            connection.Execute(batches[i]);
        } catch (const vb::VbError& e) {
            BatchFailure failure;
            failure.batch = i + 1;
            failure.text = batches[i].trimmed();
            failure.description = e.Description();
            if (connection.errors().Count() > 0)
                failure.nativeError = connection.errors().Item(0).NativeError;
            failures.push_back(failure);
        }
    }
    return failures;
}

QString describe(const std::vector<BatchFailure>& failures)
{
    QString text;
    for (const auto& f : failures) {
        text += QStringLiteral("batch %1: [%2] %3\n    %4\n")
                    .arg(f.batch)
                    .arg(f.nativeError)
                    .arg(f.description, f.text.left(160).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    return text;
}

} // namespace dbtest
