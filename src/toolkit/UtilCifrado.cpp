#include "toolkit/Util.h"

#include <QByteArray>

// Values such as a database user kept in a plain configuration file are
// scrambled so that they do not read at a glance. Anyone with this source can
// undo it: it is no protection, and nothing secret should rely on it.
namespace toolkit {

namespace {

constexpr char kClave[] = "Zelto-utilidades";

unsigned char mezcla(qsizetype posicion)
{
    const auto largo = static_cast<qsizetype>(sizeof(kClave) - 1);
    return static_cast<unsigned char>(kClave[posicion % largo] ^ static_cast<unsigned char>(posicion * 31 + 7));
}

unsigned char suma(const QByteArray& bytes)
{
    unsigned int s = 0x5A;
    for (char b : bytes)
        s = (s * 33u + static_cast<unsigned char>(b)) & 0xFFu;
    return static_cast<unsigned char>(s);
}

} // namespace

QString Util::Encriptar(const QString& texto) const
{
    if (texto.isEmpty())
        return {};
    const QByteArray claro = texto.toUtf8();
    QByteArray oculto(claro.size(), '\0');
    for (qsizetype i = 0; i < claro.size(); ++i)
        oculto[i] = static_cast<char>(static_cast<unsigned char>(claro[i]) ^ mezcla(i));
    oculto.append(static_cast<char>(suma(claro)));
    return QString::fromLatin1(oculto.toHex().toUpper());
}

QString Util::Desencriptar(const QString& texto) const
{
    if (texto.isEmpty() || texto.size() % 2 != 0 || texto.size() < 4)
        return texto;
    for (QChar c : texto)
        if (!QStringLiteral("0123456789ABCDEFabcdef").contains(c))
            return texto;
    QByteArray oculto = QByteArray::fromHex(texto.toLatin1());
    const auto control = static_cast<unsigned char>(oculto.back());
    oculto.chop(1);
    QByteArray claro(oculto.size(), '\0');
    for (qsizetype i = 0; i < oculto.size(); ++i)
        claro[i] = static_cast<char>(static_cast<unsigned char>(oculto[i]) ^ mezcla(i));
    if (suma(claro) != control)
        return texto;
    return QString::fromUtf8(claro);
}

} // namespace toolkit
