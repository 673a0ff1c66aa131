/*
 * Parses number text by hand into a digit string with the position of its decimal point. It then
 * turns that into a 64-bit integer scaled by a power of ten, with half-to-even rounding, or into a
 * double. leerNumero checks the whole form: sign, "$", separators and exponent. escalar and aDoble
 * work only from the resulting NumeroLeido, so scaled values never pass through binary floating
 * point.
 */
#include "toolkit/NumeroTexto.h"

#include <QLocale>

namespace toolkit {

namespace {

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The integer part with its grouping removed, or nullopt when the separators
// do not group by three ("1.234.567" yes, "12.34" no).
std::optional<QString> desagrupar(const QString& parte, QChar miles)
{
    if (!parte.contains(miles))
        return parte;
    const QStringList grupos = parte.split(miles);
    // The first group takes one to three digits and every later group exactly three: "1.234.567"
    // passes, while "1234.567" and ".123" fail.
    if (grupos.first().isEmpty() || grupos.first().size() > 3)
        return std::nullopt;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3)
            return std::nullopt;
    return grupos.join(QString());
}

} // namespace

std::optional<NumeroLeido> leerNumero(const QString& texto, const vb::RegionalSettings& rs)
{
    QString t = texto.trimmed();
    NumeroLeido n;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        n.negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    while (i < t.size() && (t[i] == QLatin1Char('$') || t[i] == QLatin1Char(' ')))
        ++i;
    // A sign after "$" is taken only when no minus came first. So "$-5" and "+$-5" read -5, while
    // "-$-5" fails at the end check.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')) && !n.negativo) {
        n.negativo = t[i] == QLatin1Char('-');
        ++i;
    }

    // Mantissa: digits, separators; then an optional exponent.
    const qsizetype inicio = i;
    while (i < t.size() && (esDigito(t[i]) || t[i] == rs.decimalSeparator || t[i] == rs.thousandsSeparator))
        ++i;
    QString mantisa = t.mid(inicio, i - inicio);
    int exponente = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negativoExp = false;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            negativoExp = t[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype inicioExp = i;
        // The exponent takes at most four digits; a fifth is left unread and fails the end check.
        while (i < t.size() && esDigito(t[i]) && i - inicioExp < 4)
            exponente = exponente * 10 + t[i++].digitValue();
        if (i == inicioExp)
            return std::nullopt;
        if (negativoExp)
            exponente = -exponente;
    }
    // Any unread character left over rejects the whole text.
    if (i != t.size())
        return std::nullopt;

    QString enteros;
    QString fraccion;
    const qsizetype punto = mantisa.indexOf(rs.decimalSeparator);
    if (punto >= 0) {
        if (mantisa.indexOf(rs.decimalSeparator, punto + 1) >= 0)
            return std::nullopt;
        fraccion = mantisa.mid(punto + 1);
        if (fraccion.contains(rs.thousandsSeparator))
            return std::nullopt;
        auto limpio = desagrupar(mantisa.left(punto), rs.thousandsSeparator);
        // An integer part whose grouping is wrong rejects the text.
        if (!limpio && !mantisa.left(punto).isEmpty())
            return std::nullopt;
        enteros = limpio.value_or(QString());
    } else if (auto limpio = desagrupar(mantisa, rs.thousandsSeparator)) {
        enteros = *limpio;
    } else if (mantisa.count(rs.thousandsSeparator) == 1) {
        const qsizetype sep = mantisa.indexOf(rs.thousandsSeparator);
        enteros = mantisa.left(sep);
        fraccion = mantisa.mid(sep + 1);
    } else {
        return std::nullopt;
    }
    // Text with no digits, such as "$" or a lone separator, is rejected.
    if (enteros.isEmpty() && fraccion.isEmpty())
        return std::nullopt;

    // Leading zeros carry no value.
    qsizetype ceros = 0;
    while (ceros < enteros.size() && enteros[ceros] == QLatin1Char('0'))
        ++ceros;
    enteros = enteros.mid(ceros);
    n.digitos = enteros + fraccion;
    // "0012,50" gives digits "1250" with 2 integer digits. "1,5e3" gives digits "15" with 1+3 = 4
    // integer digits, that is 1500.
    n.enteros = static_cast<int>(enteros.size()) + exponente;
    return n;
}

std::optional<std::int64_t> escalar(const NumeroLeido& n, int decimales)
{
    // Digits "1250" with 2 integer digits and 4 decimals give usados 6. The loop pads two zeros,
    // giving 125000.
    const int usados = n.enteros + decimales; // digits that land before the scaled point
    std::int64_t valor = 0;
    for (int k = 0; k < usados; ++k) {
        const int d = k < n.digitos.size() ? n.digitos[k].digitValue() : 0;
        if (__builtin_mul_overflow(valor, 10, &valor) || __builtin_add_overflow(valor, d, &valor))
            return std::nullopt;
    }
    // Half to even on the digits left over.
    if (usados >= 0 && usados < n.digitos.size()) {
        const int primero = n.digitos[usados].digitValue();
        bool restoNoCero = false;
        for (qsizetype k = usados + 1; k < n.digitos.size(); ++k)
            restoNoCero = restoNoCero || n.digitos[k] != QLatin1Char('0');
        // Ties go to even: "2.5" with 0 decimals stays 2, and "3.5" becomes 4. A nonzero digit
        // after the 5 always rounds up.
        const bool subir = primero > 5 || (primero == 5 && (restoNoCero || (valor % 2) != 0));
        if (subir && __builtin_add_overflow(valor, 1, &valor))
            return std::nullopt;
    } else if (usados < 0) {
        valor = 0;
    }
    // The magnitude is built positive, so the most negative 64-bit value is itself rejected as
    // overflow.
    return n.negativo ? -valor : valor;
}

double aDoble(const NumeroLeido& n)
{
    // Builds C-locale scientific text such as "0.1250e2" for digits "1250" with 2 integer digits,
    // which is 12.5. No digits gives "0.0e…", which is 0.
    const QString c = QStringLiteral("%1.%2e%3")
                          .arg(n.negativo ? QStringLiteral("-0") : QStringLiteral("0"),
                               n.digitos.isEmpty() ? QStringLiteral("0") : n.digitos)
                          .arg(n.enteros);
    // The C locale reads "." as the decimal point whatever the user's regional settings.
    return QLocale::c().toDouble(c);
}

} // namespace toolkit
