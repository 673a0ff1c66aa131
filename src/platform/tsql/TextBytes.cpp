#include "platform/tsql/TextBytes.h"

#include "platform/tsql/Names.h"

namespace tsql {

bool isUnicodeType(const QString& typeName)
{
    const QString base = typeName.section(QLatin1Char('('), 0, 0).trimmed().toLower();
    return base == QLatin1String("nvarchar") || base == QLatin1String("nchar") || base == QLatin1String("ntext");
}

QString textDataLength(const QString& sql, const QString& declaredType, bool unicode)
{
    if (isGuidType(declaredType))
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE 16 END)").arg(sql);
    const int bytesPerCharacter = unicode || isUnicodeType(declaredType) ? 2 : 1;
    if (isFixedSizeText(declaredType))
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 END)")
            .arg(sql)
            .arg(fixedTextSize(declaredType) * bytesPerCharacter);
    // Both engines count a text's UTF-16 code units with ss_len16(): a character beyond the first plane is two.
    return bytesPerCharacter == 1 ? QStringLiteral("ss_len16(%1)").arg(sql)
                                  : QStringLiteral("(ss_len16(%1) * 2)").arg(sql);
}

} // namespace tsql
