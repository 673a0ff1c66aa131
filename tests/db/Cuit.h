#pragma once

#include <QRegularExpression>
#include <QString>

namespace dbtest {

// The CUIT check of the companies window: weights 5 4 3 2 7 6 5 4 3 2 1 over
// the digits, the sum divisible by 11, 11 to 13 characters once the
// separators are gone.
inline bool validCuit(QString number)
{
    number.remove(QRegularExpression(QStringLiteral("[-/. ]")));
    if (number.size() < 11 || number.size() > 13)
        return false;
    const QString weights = QStringLiteral("54327654321");
    int sum = 0;
    int w = 0;
    for (const QChar c : number) {
        if (!c.isDigit())
            continue;
        if (w < weights.size())
            sum += c.digitValue() * weights[w].digitValue();
        ++w;
    }
    return sum % 11 == 0;
}

} // namespace dbtest
