#include "platform/speaking/GoBatches.h"

#include <QRegularExpression>

namespace ado::speaking {

QStringList batchesOf(const QString& script)
{
    static const QRegularExpression go(QStringLiteral("^[ \\t]*GO[ \\t]*\\r?$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList batches;
    for (const QString& piece : script.split(go))
        if (!piece.trimmed().isEmpty())
            batches << piece;
    return batches;
}

} // namespace ado::speaking
