/*
 * Builds and evaluates price expressions over exact Currency amounts, held as integers scaled by
 * 10000. Each arithmetic step widens to a 128-bit integer, rounds halves to even with dividirPar
 * and narrows back through aImporte, which raises overflow when the result leaves the 64-bit
 * range. EvaluarExpresionPrecio removes blanks and reads the leading reference. It then keeps
 * finding the earliest operator, cuts its operand up to the next one and folds it into the running
 * value with aplicar. ArmarExpresionPrecio writes the same grammar from the discount and surcharge
 * arrays.
 */
#include "forms/companies/ExpresionPrecio.h"

#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"
#include "toolkit/Globales.h"

#include <cmath>
#include <limits>

namespace {

// 128 bits hold the product of two scaled 64-bit amounts before it is rounded, so overflow is
// checked only once, on the narrowed result.
__extension__ typedef __int128 Entero128;

constexpr long kDivisionPorCero = 11;

[[noreturn]] void desborde()
{
    throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"));
}

vb::Currency aImporte(Entero128 escalado)
{
    if (escalado > std::numeric_limits<std::int64_t>::max() || escalado < std::numeric_limits<std::int64_t>::min())
        desborde();
    return vb::Currency{static_cast<std::int64_t>(escalado)};
}

// n / d rounded to a whole number, halves to the even neighbour (d > 0).
Entero128 dividirPar(Entero128 n, Entero128 d)
{
    // Worked cases with d = 10: n = 25 gives q 2, r 5, doble 10 = d and q even, so the result
    // stays 2. n = 35 gives q 3, which is odd, so it becomes 4. n = -35 truncates to -3, r becomes
    // 5, and the result is -4.
    Entero128 q = n / d;
    Entero128 r = n % d;
    if (r < 0)
        r = -r;
    const Entero128 doble = 2 * r;
    if (doble > d || (doble == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

const QStringList& operadores()
{
    static const QStringList lista
        = {QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"), QStringLiteral("/"),
           QStringLiteral("\\"), QStringLiteral("%-"), QStringLiteral("%+")};
    return lista;
}

// Position of the first operator in the text, -1 when there is none.
qsizetype posicionOperador(const QString& texto)
{
    // The earliest position wins. In "%-5", "%-" is found at 0 and "-" at 1, so the two-character
    // operator is the one seen first.
    qsizetype menor = -1;
    for (const QString& op : operadores()) {
        const qsizetype p = texto.indexOf(op);
        if (p >= 0 && (menor < 0 || p < menor))
            menor = p;
    }
    return menor;
}

// The number k of a reference "<CLASEk>" (k 1..8), 0 for any other text.
int claseDe(const QString& referencia)
{
    // "<CLASE9>" also has eight characters, but its digit fails the range test and gives 0.
    if (referencia.size() != 8 || !referencia.startsWith(QLatin1String("<CLASE"))
        || !referencia.endsWith(QLatin1Char('>')))
        return 0;
    const QChar k = referencia[6];
    return k >= QLatin1Char('1') && k <= QLatin1Char('8') ? k.unicode() - '0' : 0;
}

vb::Currency aplicar(const QString& op, vb::Currency x, vb::Currency y)
{
    if (op == QLatin1String("+"))
        return SumarImporte(x, y);
    if (op == QLatin1String("-"))
        return RestarImporte(x, y);
    if (op == QLatin1String("*"))
        return MultiplicarImporte(x, y);
    if (op == QLatin1String("/")) {
        if (y.scaled == 0)
            throw vb::VbError(kDivisionPorCero, QStringLiteral("Division by zero"));
        // "/" goes through double division instead of the exact integer path used by the other
        // operators.
        return vb::Currency::fromDouble(x.toDouble() / y.toDouble());
    }
    if (op == QLatin1String("\\")) {
        const Entero128 a = dividirPar(x.scaled, 10000);
        const Entero128 b = dividirPar(y.scaled, 10000);
        if (b == 0)
            throw vb::VbError(kDivisionPorCero, QStringLiteral("Division by zero"));
        return aImporte((a / b) * 10000);
    }
    if (op == QLatin1String("%+"))
        return SumarImporte(x, PorcentajeImporte(x, y, 4));
    if (op == QLatin1String("%-"))
        return RestarImporte(x, PorcentajeImporte(x, y, 4));
    return x;
}

} // namespace

vb::Currency SumarImporte(vb::Currency a, vb::Currency b)
{
    return aImporte(Entero128(a.scaled) + b.scaled);
}

vb::Currency RestarImporte(vb::Currency a, vb::Currency b)
{
    return aImporte(Entero128(a.scaled) - b.scaled);
}

vb::Currency MultiplicarImporte(vb::Currency a, vb::Currency b)
{
    return aImporte(dividirPar(Entero128(a.scaled) * b.scaled, 10000));
}

vb::Currency PorcentajeImporte(vb::Currency a, vb::Currency porcentaje, int decimales)
{
    // The product is an amount of four places, and so is its hundredth part;
    // fewer places round that amount once more.
    const vb::Currency producto = MultiplicarImporte(a, porcentaje);
    // Example with decimales 2: 100 × 12.3456 gives 1234.56, whose hundredth part is 12.3456. With
    // escala 100 this rounds to 12.35; four or more decimals leave escala at 1.
    const Entero128 centesimo = dividirPar(producto.scaled, 100);
    Entero128 escala = 1;
    for (int i = decimales; i < 4; ++i)
        escala *= 10;
    return aImporte(dividirPar(centesimo, escala) * escala);
}

QString TextoImporte(vb::Currency importe)
{
    return vb::CStr(vb::Variant(importe));
}

QString ArmarExpresionPrecio(const QString& Clase, const Descuentos& Dto, bool EnVentana, const Recargos& Rec)
{
    QString expresion = QStringLiteral("<CLASE") + Clase + QLatin1Char('>');
    for (int i = 1; i <= 9; ++i) {
        // Only positive values are written, so zero or negative discounts leave no trace in the
        // expression.
        const vb::Currency d = (i >= 4 && i <= 6 && !EnVentana) ? vb::Currency{} : Dto[i];
        if (d.scaled > 0)
            expresion += QStringLiteral("%-") + TextoImporte(d) + QLatin1Char(' ');
    }
    for (int i = 1; i <= 3; ++i)
        if (Rec[i].scaled > 0)
            expresion += QStringLiteral("%+") + TextoImporte(Rec[i]) + QLatin1Char(' ');
    return expresion;
}

vb::Currency EvaluarExpresionPrecio(const QString& Expresion, const Precios& Precio, vb::Currency Costo)
{
    // Blanks are removed first, so "%- 10" and "%-10" read the same.
    const QString texto = gUtil().SustituirTexto(Expresion, QStringLiteral(" "), QString());
    const qsizetype p1 = texto.indexOf(QLatin1Char('<'));
    const qsizetype p2 = texto.indexOf(QLatin1Char('>'));
    // The leading reference; a missing one or an unknown name reads as zero.
    vb::Currency valor{};
    if (p1 >= 0 && p2 > p1) {
        const QString nombre = texto.mid(p1 + 1, p2 - p1 - 1).trimmed().toUpper();
        if (nombre == QLatin1String("COSTO"))
            valor = Costo;
        else if (const int k = claseDe(QStringLiteral("<") + nombre + QLatin1Char('>')); k > 0)
            valor = Precio[k];
    }
    // A zero leading value returns 0 before any operator is read.
    if (valor.scaled == 0)
        return {};

    QString resto = texto.mid(p2 + 1);
    for (;;) {
        const qsizetype p = posicionOperador(resto);
        if (p < 0)
            return valor;
        QString op = resto.mid(p, 1).trimmed();
        // A lone "%" is the first half of "%-" or "%+", so two characters are consumed.
        if (op == QLatin1String("%")) {
            op = resto.mid(p, 2).trimmed();
            resto = resto.mid(p + 2);
        } else {
            resto = resto.mid(p + 1);
        }
        // An operand that is a reference: every occurrence of it in the rest
        // becomes the value it names.
        const qsizetype cierre = resto.indexOf(QLatin1Char('>'));
        if (cierre >= 0) {
            const QString inicio = resto.left(cierre + 1).toUpper();
            if (inicio == QLatin1String("<COSTO>"))
                resto.replace(resto.left(7), TextoImporte(Costo), Qt::CaseInsensitive);
            else if (const int k = claseDe(inicio); k > 0)
                resto.replace(resto.left(8), TextoImporte(Precio[k]), Qt::CaseInsensitive);
        }
        qsizetype fin = posicionOperador(resto);
        // Trace of "<CLASE1>%-10%-5" with price 200: operand 10 ends at the next "%-", giving 180.
        // The last operand 5 runs to the end, giving 171.
        if (fin < 0)
            fin = resto.trimmed().size();
        const vb::Currency operando = gUtil().TextoANumero(resto.left(fin));
        resto = resto.mid(fin);
        valor = aplicar(op, valor, operando);
    }
}
