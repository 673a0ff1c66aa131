#include "toolkit/NumeroTexto.h"
#include "toolkit/Util.h"

#include "platform/variant/Conversions.h"

namespace toolkit {

namespace {

[[noreturn]] void desborde(const QString& texto)
{
    throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"), QStringLiteral("TextoANumero: ") + texto);
}

} // namespace

vb::Currency Util::TextoANumero(const QString& texto) const
{
    const auto n = leerNumero(texto, vb::regional());
    if (!n)
        return vb::Currency{0};
    const auto escalado = escalar(*n, 4);
    if (!escalado)
        desborde(texto);
    return vb::Currency{*escalado};
}

std::int32_t Util::TextoAEntero(const QString& texto) const
{
    const auto n = leerNumero(texto, vb::regional());
    if (!n)
        return 0;
    const auto entero = escalar(*n, 0);
    if (!entero || *entero > INT32_MAX || *entero < INT32_MIN)
        desborde(texto);
    return static_cast<std::int32_t>(*entero);
}

double Util::TextoADoble(const QString& texto) const
{
    const auto n = leerNumero(texto, vb::regional());
    return n ? aDoble(*n) : 0.0;
}

QString Util::NuloATexto(const vb::Variant& valor) const
{
    if (valor.isNull() || valor.isEmpty())
        return {};
    return vb::CStr(valor);
}

} // namespace toolkit
