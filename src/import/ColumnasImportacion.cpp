#include "import/ColumnasImportacion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace importacion {

namespace {

const QString kNulo = QStringLiteral("Null");

Literal Acepta(QString sql)
{
    return {std::move(sql), QString()};
}

Literal Rechaza(QString razon)
{
    return {QString(), std::move(razon)};
}

Literal Nulo(const InfoColumna& c)
{
    if (!c.admiteNulo)
        return Rechaza(QStringLiteral("está vacío y la columna no admite un valor vacío"));
    return Acepta(kNulo);
}

// A number as the file writes it: sign, digits, "." and decimals.
struct Numero {
    bool negativo = false;
    QString entera;   // without leading zeros ("" for zero)
    QString decimales;
};

std::optional<Numero> LeerNumero(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    Numero n;
    n.negativo = m.captured(1) == QLatin1String("-");
    n.entera = m.captured(2);
    while (n.entera.startsWith(QLatin1Char('0')))
        n.entera.remove(0, 1);
    n.decimales = m.captured(3);
    while (n.decimales.endsWith(QLatin1Char('0')))
        n.decimales.chop(1);
    return n;
}

QString TextoNumero(const Numero& n)
{
    QString r = n.negativo && !(n.entera.isEmpty() && n.decimales.isEmpty()) ? QStringLiteral("-") : QString();
    r += n.entera.isEmpty() ? QStringLiteral("0") : n.entera;
    if (!n.decimales.isEmpty())
        r += QLatin1Char('.') + n.decimales;
    return r;
}

Literal LiteralEntero(const InfoColumna& c, const Numero& n, const QString& texto)
{
    if (!n.decimales.isEmpty())
        return Rechaza(QStringLiteral("\"%1\" no es un número entero").arg(texto));
    bool ok = n.entera.size() <= 18;
    long long v = ok ? (n.entera.isEmpty() ? 0 : n.entera.toLongLong(&ok)) : 0;
    if (n.negativo)
        v = -v;
    if (!ok || v < c.minimo || v > c.maximo)
        return Rechaza(QStringLiteral("%1 está fuera del rango de la columna (%2 a %3)")
                           .arg(texto, QString::number(c.minimo), QString::number(c.maximo)));
    return Acepta(QString::number(v));
}

Literal LiteralNumero(const InfoColumna& c, const QString& valor)
{
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        return Nulo(c);
    const std::optional<Numero> n = LeerNumero(texto);
    if (!n)
        return Rechaza(QStringLiteral("\"%1\" no es un número").arg(texto));
    switch (c.clase) {
    case ClaseColumna::Entero:
        return LiteralEntero(c, *n, texto);
    case ClaseColumna::Bit:
        if (!n->decimales.isEmpty() || (!n->entera.isEmpty() && n->entera != QLatin1String("1")) ||
            (n->negativo && !n->entera.isEmpty()))
            return Rechaza(QStringLiteral("\"%1\" no es 0 ni 1").arg(texto));
        return Acepta(n->entera.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    case ClaseColumna::Decimal:
        if (n->entera.size() > c.precision - c.escala)
            return Rechaza(QStringLiteral("%1 tiene más cifras enteras que las %2 que admite la columna")
                               .arg(texto, QString::number(c.precision - c.escala)));
        return Acepta(TextoNumero(*n));
    default:
        return Acepta(TextoNumero(*n));
    }
}

// Two-digit years as SQL Server reads them: 00-49 are 20xx, 50-99 19xx.
int Anio(const QString& texto)
{
    const int a = texto.toInt();
    if (texto.size() > 2)
        return a;
    return a < 50 ? 2000 + a : 1900 + a;
}

std::optional<QDateTime> LeerFecha(const QString& texto)
{
    static const QRegularExpression diaPrimero(QStringLiteral(
        "^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression anioPrimero(QStringLiteral(
        "^(\\d{4})-?(\\d{2})-?(\\d{2})(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    int d = 0, m = 0, a = 0, hh = 0, mm = 0, ss = 0;
    if (const QRegularExpressionMatch f = diaPrimero.match(texto); f.hasMatch()) {
        d = f.captured(1).toInt();
        m = f.captured(3).toInt();
        a = Anio(f.captured(4));
        hh = f.captured(5).toInt();
        mm = f.captured(6).toInt();
        ss = f.captured(7).toInt();
    } else if (const QRegularExpressionMatch g = anioPrimero.match(texto); g.hasMatch()) {
        a = g.captured(1).toInt();
        m = g.captured(2).toInt();
        d = g.captured(3).toInt();
        hh = g.captured(4).toInt();
        mm = g.captured(5).toInt();
        ss = g.captured(6).toInt();
    } else {
        return std::nullopt;
    }
    const QDate fecha(a, m, d);
    const QTime hora(hh, mm, ss);
    if (!fecha.isValid() || !hora.isValid() || a < 1753)
        return std::nullopt;
    return QDateTime(fecha, hora);
}

Literal LiteralFecha(const InfoColumna& c, const QString& valor)
{
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        return Nulo(c);
    const std::optional<QDateTime> f = LeerFecha(texto);
    if (!f)
        return Rechaza(QStringLiteral("\"%1\" no es una fecha").arg(texto));
    if (f->time() == QTime(0, 0))
        return Acepta(QLatin1Char('\'') + f->date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\''));
    return Acepta(QLatin1Char('\'') + f->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('\''));
}

Literal LiteralTexto(const InfoColumna& c, const QString& valor)
{
    QString texto = valor;
    texto.remove(QLatin1Char('\''));
    if (!c.admiteNulo && texto.trimmed().isEmpty())
        return Nulo(c);
    if (c.tamano > 0 && texto.size() > c.tamano) {
        // Blanks past the column's size are dropped, as the server does;
        // anything else does not fit.
        qsizetype fin = texto.size();
        while (fin > c.tamano && texto.at(fin - 1) == QLatin1Char(' '))
            --fin;
        if (fin > c.tamano)
            return Rechaza(QStringLiteral("tiene %1 caracteres y la columna admite %2")
                               .arg(QString::number(fin), QString::number(c.tamano)));
        texto.truncate(c.tamano);
    }
    return Acepta(QLatin1Char('\'') + texto + QLatin1Char('\''));
}

ClaseColumna Clase(int tipo)
{
    switch (tipo) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
    case ado::adBigInt:
        return ClaseColumna::Entero;
    case ado::adCurrency:
    case ado::adNumeric:
    case ado::adDecimal:
        return ClaseColumna::Decimal;
    case ado::adSingle:
    case ado::adDouble:
        return ClaseColumna::Real;
    case ado::adBoolean:
        return ClaseColumna::Bit;
    case ado::adDate:
    case ado::adDBDate:
    case ado::adDBTimeStamp:
        return ClaseColumna::Fecha;
    case ado::adChar:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adVarWChar:
    case ado::adLongVarChar:
    case ado::adLongVarWChar:
    case ado::adBSTR:
        return ClaseColumna::Texto;
    default:
        return ClaseColumna::Otra;
    }
}

void Rango(InfoColumna& c, int tipo)
{
    switch (tipo) {
    case ado::adSmallInt:
        c.minimo = -32768;
        c.maximo = 32767;
        break;
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
        c.minimo = 0;
        c.maximo = 255;
        break;
    case ado::adBigInt:
        c.minimo = -9223372036854775807LL;
        c.maximo = 9223372036854775807LL;
        break;
    default:
        c.minimo = -2147483648LL;
        c.maximo = 2147483647LL;
        break;
    }
}

long Entero(const vb::Variant& v, long siNulo)
{
    return v.isNull() || v.isEmpty() ? siNulo : vb::CLng(v);
}

} // namespace

Literal LiteralColumna(const InfoColumna& columna, const QString& valor)
{
    if (valor.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return Nulo(columna);
    switch (columna.clase) {
    case ClaseColumna::Entero:
    case ClaseColumna::Decimal:
    case ClaseColumna::Real:
    case ClaseColumna::Bit:
        return LiteralNumero(columna, valor);
    case ClaseColumna::Fecha:
        return LiteralFecha(columna, valor);
    default:
        return LiteralTexto(columna, valor);
    }
}

const InfoColumna& EsquemaImportacion::Columna(const QString& tabla, const QString& columna)
{
    const QString claveTabla = tabla.toUpper();
    auto t = tablas_.find(claveTabla);
    if (t == tablas_.end()) {
        std::unordered_map<QString, InfoColumna> columnas;
        const ado::RecordsetPtr rs = conexion_->OpenSchema(
            4, {vb::Variant(), vb::Variant(), vb::Variant(tabla), vb::Variant()});
        for (; !rs->EOF_(); rs->MoveNext()) {
            ado::Fields f = rs->fields();
            InfoColumna c;
            c.nombre = vb::CStr(f.Item(QStringLiteral("COLUMN_NAME")).Value());
            const int tipo = int(Entero(f.Item(QStringLiteral("DATA_TYPE")).Value(), ado::adVarChar));
            c.clase = Clase(tipo);
            c.tamano = Entero(f.Item(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value(), 0);
            c.precision = int(Entero(f.Item(QStringLiteral("NUMERIC_PRECISION")).Value(), 18));
            c.escala = int(Entero(f.Item(QStringLiteral("NUMERIC_SCALE")).Value(), 0));
            const vb::Variant nulo = f.Item(QStringLiteral("IS_NULLABLE")).Value();
            c.admiteNulo = nulo.isNull() || nulo.isEmpty() || vb::CBool(nulo);
            Rango(c, tipo);
            columnas.emplace(c.nombre.toUpper(), c);
        }
        rs->Close();
        t = tablas_.emplace(claveTabla, std::move(columnas)).first;
    }
    const QString claveColumna = columna.toUpper();
    auto c = t->second.find(claveColumna);
    if (c == t->second.end()) {
        InfoColumna otra;
        otra.nombre = columna;
        c = t->second.emplace(claveColumna, otra).first;
    }
    return c->second;
}

} // namespace importacion
