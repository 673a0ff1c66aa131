#include "platform/sqlite/ShapeBinding.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <string>

namespace ado::sqlite {

QString numberedParameters(const tsql::ShapeTemplate& tpl)
{
    return tpl.text([](std::size_t p) { return QStringLiteral("?%1").arg(p + 1); });
}

void bindLiterals(sqlite3_stmt* stmt, const tsql::ShapeTemplate& tpl, const tsql::Shape& shape)
{
    std::string bytes; // reused for every literal of the statement
    for (std::size_t p = 0; p < tpl.parameterOf.size(); ++p) {
        const QStringView literal = shape.literal(static_cast<std::size_t>(tpl.parameterOf[p]));
        const int index = static_cast<int>(p + 1);
        if (literal.size() >= 2 && literal[0] == u'0' && (literal[1] == u'x' || literal[1] == u'X')) {
            // A binary value 0x...: its bytes, an odd first digit read as
            // 0 and that digit.
            bytes.clear();
            const QStringView digits = literal.mid(2);
            const auto nibble = [](QChar c) {
                const char16_t u = c.unicode();
                return u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
            };
            qsizetype k = 0;
            if (digits.size() % 2)
                bytes += static_cast<char>(nibble(digits[k++]));
            for (; k + 1 < digits.size(); k += 2)
                bytes += static_cast<char>(nibble(digits[k]) * 16 + nibble(digits[k + 1]));
            if (bytes.empty())
                sqlite3_bind_zeroblob(stmt, index, 0);
            else
                sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            continue;
        }
        const bool isText = literal.endsWith(QLatin1Char('\''));
        QStringView body = literal;
        if (isText) {
            const qsizetype open = literal.indexOf(QLatin1Char('\''));
            body = literal.mid(open + 1, literal.size() - open - 2);
        }
        // UTF-8 of the literal, quotes written twice taken back to one.
        bytes.clear();
        bool ascii = true;
        for (QChar c : body)
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            bytes.reserve(static_cast<std::size_t>(body.size()));
            for (qsizetype k = 0; k < body.size(); ++k) {
                const char ch = static_cast<char>(body[k].unicode());
                bytes += ch;
                if (ch == '\'' && k + 1 < body.size() && body[k + 1] == QLatin1Char('\''))
                    ++k;
            }
        } else {
            QByteArray utf8 = body.toUtf8();
            if (isText && utf8.indexOf('\'') >= 0)
                utf8.replace("''", "'");
            bytes.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        }
        if (isText) {
            bytes.append(static_cast<std::size_t>(tpl.paddingOf(p)), ' ');
            sqlite3_bind_text(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            continue;
        }
        std::int64_t i = 0;
        const auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), i);
        if (ec == std::errc() && end == bytes.data() + bytes.size()) {
            sqlite3_bind_int64(stmt, index, i);
        } else {
            double d = 0;
            std::from_chars(bytes.data(), bytes.data() + bytes.size(), d);
            sqlite3_bind_double(stmt, index, d);
        }
    }
}

} // namespace ado::sqlite
