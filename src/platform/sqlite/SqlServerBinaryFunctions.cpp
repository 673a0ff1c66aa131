// binary and varbinary values as SQL Server converts them: to and from
// integers (big-endian, cut or padded on the left), texts (a varchar's
// Windows-1252 bytes, an nvarchar's UTF-16LE), hexadecimal texts (CONVERT's
// styles 1 and 2), padded to binary(n), compared without trailing zeros.
#include "platform/sqlite/SqlServerGlue.h"
#include "platform/sqlite/StoredDecimal.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <string>

namespace ado::sqlite::glue {
namespace {

std::string_view bytesOf(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_BLOB) {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
        return {p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void resultBytes(sqlite3_context* context, std::string_view bytes)
{
    sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

// ss_binpad(b, n): b with zero bytes on its right up to n bytes (binary(n)); a longer b as it is.
void padFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t n = 0;
    if (!readInteger(context, argv[1], n))
        return;
    std::string bytes(bytesOf(argv[0]));
    if (n > 0 && static_cast<std::size_t>(n) > bytes.size())
        bytes.resize(static_cast<std::size_t>(n), '\0');
    resultBytes(context, bytes);
}

// ss_binint(b, width): the integer of `width` bytes (1 tinyint, 2, 4, 8) the
// bytes hold, big-endian: the rightmost bytes of a longer value, a shorter
// one as if zeros stood on its left.
void toIntegerFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t width = 4;
    if (!readInteger(context, argv[1], width))
        return;
    const std::string_view bytes = bytesOf(argv[0]);
    const std::size_t take = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width));
    std::uint64_t u = 0;
    for (std::size_t i = bytes.size() - take; i < bytes.size(); ++i)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    std::int64_t v = static_cast<std::int64_t>(u);
    if (width > 1 && width < 8 && (u >> (8 * width - 1)) & 1u) // the sign bit of the type
        v = static_cast<std::int64_t>(u) - (std::int64_t{1} << (8 * width));
    sqlite3_result_int64(context, v);
}

// ss_intbin(i, width, n, fixed): the integer's `width` bytes, big-endian;
// to n bytes: the rightmost n when fewer, zeros on the left of a binary(n) when more.
void fromIntegerFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    std::int64_t i = 0, width = 4, n = 30, fixed = 0;
    if (!readInteger(context, argv[0], i) || !readInteger(context, argv[1], width) || !readInteger(context, argv[2], n)
        || !readInteger(context, argv[3], fixed))
        return;
    std::string bytes;
    for (std::int64_t k = width - 1; k >= 0; --k)
        bytes += static_cast<char>((static_cast<std::uint64_t>(i) >> (8 * k)) & 0xFF);
    if (n >= 0 && static_cast<std::size_t>(n) < bytes.size())
        bytes.erase(0, bytes.size() - static_cast<std::size_t>(n));
    else if (fixed != 0 && static_cast<std::size_t>(n) > bytes.size())
        bytes.insert(0, static_cast<std::size_t>(n) - bytes.size(), '\0');
    resultBytes(context, bytes);
}

// ss_textbin(t, unicode): the bytes SQL Server keeps for a text: a
// varchar's in Windows-1252, an nvarchar's in UTF-16LE.
void textToBytesFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB)
        return resultBytes(context, bytesOf(argv[0]));
    const ArgText text(argv[0]);
    const QString s = QString::fromUtf8(text.view().data(), static_cast<qsizetype>(text.view().size()));
    if (sqlite3_value_int(argv[1]) != 0) {
        const auto* units = reinterpret_cast<const char16_t*>(s.utf16());
        std::string bytes;
        for (qsizetype k = 0; k < s.size(); ++k) {
            bytes += static_cast<char>(units[k] & 0xFF);
            bytes += static_cast<char>(units[k] >> 8);
        }
        return resultBytes(context, bytes);
    }
    // One byte a character; '?' for one the code page lacks (the encoder's own substitute is 0x1A).
    QStringEncoder encoder("windows-1252", QStringEncoder::Flag::Stateless);
    std::string bytes;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QChar c = s.at(k);
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        if (c.isHighSurrogate() && k + 1 < s.size())
            ++k;
        const QByteArray one = c.isSurrogate() ? QByteArray() : QByteArray(encoder.encode(QStringView(&c, 1)));
        bytes += one.size() == 1 && one[0] != '\x1A' ? one[0] : '?';
    }
    resultBytes(context, bytes);
}

// ss_bintext(b, unicode): the text bytes hold (the reverse of ss_textbin).
void bytesToTextFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::string_view bytes = bytesOf(argv[0]);
    QString s;
    if (sqlite3_value_int(argv[1]) != 0) {
        for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
            s += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[k])
                                             | (static_cast<unsigned char>(bytes[k + 1]) << 8)));
    } else {
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        s = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    const QByteArray utf8 = s.toUtf8();
    resultText(context, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// ss_binhex(b, prefix): CONVERT's styles 1 ('0x' and the digits) and 2 (the
// digits alone), in capitals.
void hexTextFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::string_view bytes = bytesOf(argv[0]);
    std::string text = sqlite3_value_int(argv[1]) != 0 ? "0x" : "";
    for (const char c : bytes) {
        text += kDigits[static_cast<unsigned char>(c) >> 4];
        text += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    resultText(context, text);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ss_hexbin(t, style): the bytes a text of hexadecimal digits writes, '0x'
// before them in style 1; any other text is refused (8114).
void hexBytesFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const ArgText text(argv[0]);
    std::string_view digits = text.view();
    if (sqlite3_value_int(argv[1]) == 1) {
        if (digits.size() < 2 || digits[0] != '0' || (digits[1] != 'x' && digits[1] != 'X'))
            return failVarcharTo(context, "varbinary");
        digits.remove_prefix(2);
    }
    if (digits.size() % 2 != 0)
        return failVarcharTo(context, "varbinary");
    std::string bytes;
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        const int high = hexDigit(digits[k]), low = hexDigit(digits[k + 1]);
        if (high < 0 || low < 0)
            return failVarcharTo(context, "varbinary");
        bytes += static_cast<char>(high * 16 + low);
    }
    resultBytes(context, bytes);
}

// ss_bintrim(b): b without its trailing zero bytes, as SQL Server compares
// binary values (0x01 = 0x0100).
void trimFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    std::string_view bytes = bytesOf(argv[0]);
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    resultBytes(context, bytes);
}

// A decimal(p, s) as bytes: p, s, the sign (1 for positive), then its
// units, 10^s of them a unit, little-endian in 4, 8, 12 or 16 bytes as p
// asks. SQL Server keeps this layout inside and does not document it; what
// it documents is that a value made binary and back is the same value.
int decimalWidth(int precision)
{
    return precision <= 9 ? 4 : precision <= 19 ? 8 : precision <= 28 ? 12 : 16;
}

// ss_decbin(x, p, s, n, fixed): x as the bytes of a decimal(p, s), cut or
// padded with zeros on the left to n bytes (n < 0: as long as they are;
// padded only for a binary(n)).
void decimalToBytesFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    std::int64_t precision = 18;
    std::int64_t scale = 0;
    std::int64_t size = -1;
    std::int64_t fixed = 0;
    if (!readInteger(context, argv[1], precision) || !readInteger(context, argv[2], scale)
        || !readInteger(context, argv[3], size) || !readInteger(context, argv[4], fixed))
        return;
    const auto d = storedDecimal(argv[0]);
    const auto r = d ? d->rescaled(static_cast<int>(scale)) : std::nullopt;
    if (!r)
        return fail(context, 8115, "Arithmetic overflow error converting numeric to data type varbinary.");
    vb::UInt128 units = r->units < 0 ? vb::UInt128(0) - vb::UInt128(r->units) : vb::UInt128(r->units);
    std::string bytes;
    bytes += static_cast<char>(precision);
    bytes += static_cast<char>(scale);
    bytes += static_cast<char>(r->units < 0 ? 0 : 1);
    for (int i = 0; i < decimalWidth(static_cast<int>(precision)); ++i) {
        bytes += static_cast<char>(units & 0xFF);
        units >>= 8;
    }
    if (size >= 0 && bytes.size() > static_cast<std::size_t>(size))
        bytes.erase(0, bytes.size() - static_cast<std::size_t>(size));
    else if (fixed != 0 && size > 0 && bytes.size() < static_cast<std::size_t>(size))
        bytes.insert(0, static_cast<std::size_t>(size) - bytes.size(), '\0');
    resultBytes(context, bytes);
}

// ss_bindec(b): the decimal those bytes hold; 8114 for bytes of no decimal.
void bytesToDecimalFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const std::string_view bytes = bytesOf(argv[0]);
    const int precision = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const int scale = bytes.size() < 2 ? 0 : static_cast<unsigned char>(bytes[1]);
    if (precision < 1 || precision > 38 || scale > precision
        || bytes.size() != 3 + static_cast<std::size_t>(decimalWidth(precision)))
        return fail(context, 8114, "Error converting data type varbinary to numeric.");
    vb::UInt128 units = 0;
    for (std::size_t i = bytes.size(); i > 3; --i)
        units = (units << 8) | static_cast<unsigned char>(bytes[i - 1]);
    vb::Decimal d;
    d.units = bytes[2] == 0 ? -vb::Int128(units) : vb::Int128(units);
    d.scale = scale;
    resultDecimal(context, d);
}

} // namespace

void registerBinaryFunctions(sqlite3* db)
{
    define(db, "ss_binpad", 2, padFunction);
    define(db, "ss_binint", 2, toIntegerFunction);
    define(db, "ss_intbin", 4, fromIntegerFunction);
    define(db, "ss_textbin", 2, textToBytesFunction);
    define(db, "ss_bintext", 2, bytesToTextFunction);
    define(db, "ss_binhex", 2, hexTextFunction);
    define(db, "ss_hexbin", 2, hexBytesFunction);
    define(db, "ss_bintrim", 1, trimFunction);
    define(db, "ss_decbin", 5, decimalToBytesFunction);
    define(db, "ss_bindec", 1, bytesToDecimalFunction);
}

} // namespace ado::sqlite::glue
