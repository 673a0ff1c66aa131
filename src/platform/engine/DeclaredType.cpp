#include "platform/engine/DeclaredType.h"

#include <QRegularExpression>

namespace ado {

namespace {

constexpr long kLongText = 2147483647;

DeclaredType make(DataTypeEnum type, long size, int precision, int scale, tsql::TypeClass cls)
{
    DeclaredType t;
    t.adoType = type;
    t.definedSize = size;
    t.precision = precision;
    t.scale = scale;
    t.typeClass = cls;
    t.known = true;
    return t;
}

} // namespace

DeclaredType parseDeclaredType(const QString& declared)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z_0-9 ]*?)\\s*(?:\\(\\s*(\\w+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const auto m = shape.match(declared);
    if (!m.hasMatch())
        return {};
    const QString base = m.captured(1).toLower().simplified();
    const QString arg1 = m.captured(2).toLower();
    const bool isMax = arg1 == QLatin1String("max");
    const int n = arg1.isEmpty() || isMax ? 0 : arg1.toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    using tsql::TypeClass;

    auto text = [&](DataTypeEnum sized, DataTypeEnum longType, int defaultSize) {
        if (isMax)
            return make(longType, kLongText, 255, 255, TypeClass::Text);
        DeclaredType t = make(sized, n > 0 ? n : defaultSize, 255, 255, TypeClass::Text);
        t.textSize = static_cast<int>(t.definedSize);
        return t;
    };
    if (base == QLatin1String("varchar") || base == QLatin1String("character varying"))
        return text(adVarChar, adLongVarChar, 1);
    if (base == QLatin1String("char") || base == QLatin1String("character"))
        return text(adChar, adLongVarChar, 1);
    if (base == QLatin1String("nvarchar"))
        return text(adVarWChar, adLongVarWChar, 1);
    if (base == QLatin1String("nchar"))
        return text(adWChar, adLongVarWChar, 1);
    if (base == QLatin1String("sysname")) {
        DeclaredType t = make(adVarWChar, 128, 255, 255, TypeClass::Text);
        t.textSize = 128;
        return t;
    }
    if (base == QLatin1String("text"))
        return make(adLongVarChar, kLongText, 255, 255, TypeClass::Text);
    if (base == QLatin1String("ntext"))
        return make(adLongVarWChar, 1073741823, 255, 255, TypeClass::Text);
    if (base == QLatin1String("int") || base == QLatin1String("integer"))
        return make(adInteger, 4, 10, 255, TypeClass::Integer);
    if (base == QLatin1String("smallint"))
        return make(adSmallInt, 2, 5, 255, TypeClass::Integer);
    if (base == QLatin1String("tinyint"))
        return make(adUnsignedTinyInt, 1, 3, 255, TypeClass::Integer);
    if (base == QLatin1String("bigint"))
        return make(adBigInt, 8, 19, 255, TypeClass::Integer);
    if (base == QLatin1String("bit"))
        return make(adBoolean, 2, 255, 255, TypeClass::Bit);
    if (base == QLatin1String("money"))
        return make(adCurrency, 8, 19, 4, TypeClass::Money);
    if (base == QLatin1String("smallmoney"))
        return make(adCurrency, 4, 10, 4, TypeClass::Money);
    if (base == QLatin1String("decimal") || base == QLatin1String("numeric"))
        return make(adNumeric, 19, n > 0 ? n : 18, s, TypeClass::Real);
    if (base == QLatin1String("float") || base == QLatin1String("double precision"))
        return make(adDouble, 8, 15, 255, TypeClass::Real);
    if (base == QLatin1String("real"))
        return make(adSingle, 4, 7, 255, TypeClass::Real);
    if (base == QLatin1String("datetime"))
        return make(adDBTimeStamp, 16, 23, 3, TypeClass::Date);
    if (base == QLatin1String("datetime2")) {
        // datetime2(n): n digits of the second, 7 unsaid.
        const int digits = arg1.isEmpty() ? 7 : qBound(0, n, 7);
        return make(adDBTimeStamp, 16, 20 + (digits > 0 ? digits : -1), digits, TypeClass::Date);
    }
    if (base == QLatin1String("smalldatetime"))
        return make(adDBTimeStamp, 16, 16, 0, TypeClass::Date);
    if (base == QLatin1String("date"))
        return make(adDBDate, 3, 10, 255, TypeClass::Date);
    if (base == QLatin1String("time")) {
        // time(n): n digits of the second, 7 unsaid.
        const int digits = arg1.isEmpty() ? 7 : qBound(0, n, 7);
        return make(adDBTime, 5, 8 + (digits > 0 ? digits + 1 : 0), digits, TypeClass::Date);
    }
    if (base == QLatin1String("image"))
        return make(adLongVarBinary, kLongText, 255, 255, TypeClass::Binary);
    if (base == QLatin1String("varbinary"))
        return make(isMax ? adLongVarBinary : adVarBinary, isMax ? kLongText : (n > 0 ? n : 1), 255, 255,
                    TypeClass::Binary);
    if (base == QLatin1String("binary"))
        return make(adBinary, n > 0 ? n : 1, 255, 255, TypeClass::Binary);
    if (base == QLatin1String("datetimeoffset")) {
        // Kept as SQL Server writes it: 'YYYY-MM-DD hh:mm:ss.nnnnnnn +hh:mm'.
        DeclaredType t = make(adVarWChar, 34, 255, 255, TypeClass::Text);
        t.textSize = 34;
        return t;
    }
    if (base == QLatin1String("timestamp") || base == QLatin1String("rowversion"))
        return make(adBinary, 8, 255, 255, TypeClass::Binary);
    if (base == QLatin1String("uniqueidentifier"))
        return make(adGUID, 16, 255, 255, TypeClass::Text);
    return {};
}

} // namespace ado
