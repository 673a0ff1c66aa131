/*
 * Converts between Unicode text and single-byte Windows-1252 in both directions through one
 * 32-slot table for bytes 0x80..0x9F; every other byte maps to the code point of the same value.
 */
#include "lookup/Cp1252.h"

#include <array>

namespace lookup {
namespace {

// 0x80..0x9F; 0 marks the five bytes the page leaves undefined (kept as is).
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QByteArray aCp1252(const QString& texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (std::size_t i = 0; i < kAltos.size(); ++i) {
            // A zero slot matches the character equal to its own byte, so the undefined bytes
            // survive a round trip; any other character with no slot becomes '?'.
            if (kAltos[i] == u || (kAltos[i] == 0 && u == 0x80 + i)) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(b);
    }
    return out;
}

QString deCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Zero slots fall through and decode as the code point of the same value.
        if (b >= 0x80 && b < 0xA0 && kAltos[b - 0x80] != 0)
            out.append(QChar(kAltos[b - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

} // namespace lookup
