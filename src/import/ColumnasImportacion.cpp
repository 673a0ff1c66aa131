/*
 * Turns each text field of an import file into a SQL literal for its target column, or into the
 * reason it is refused. Column facts are read from the connection's schema once for each table and
 * cached by upper-case table and column name; LiteralColumna then picks the number, date or text
 * handling from the column's class. Numbers are split into sign, integer digits and decimals and
 * checked against the column's range or precision. Dates are read in several day-first forms with
 * an optional time and written in a form the server reads one way only. Text is quoted with its
 * quotes doubled and checked against the column's size.
 */
#include "import/ColumnasImportacion.h"

#include "data/SqlLiteral.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace importacion {

namespace {

// Written without quotes, so the column gets SQL NULL.
const QString kNulo = QStringLiteral("Null");

// A Literal carries the SQL, or the reason when the value is refused; the other part stays empty.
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
    // An empty value becomes Null only where the column allows it.
    if (!c.admiteNulo)
        return Rechaza(QStringLiteral("está vacío y la columna no admite un valor vacío"));
    return Acepta(kNulo);
}

// A number as the file writes it: sign, digits, "." and decimals.
struct Numero {
    bool negativo = false;
    QString entera; // without leading zeros ("" for zero)
    QString decimales;
};

std::optional<Numero> LeerNumero(const QString& texto)
{
    // An optional sign, digits, and an optional point with decimals; at least one digit is
    // required on one side, so "5." and ".5" pass while ".", "-", "1e5" and "1,5" do not.
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    Numero n;
    n.negativo = m.captured(1) == QLatin1String("-");
    n.entera = m.captured(2);
    // Leading zeros and trailing decimal zeros are dropped: "-007.500" gives entera "7" and
    // decimales "5".
    while (n.entera.startsWith(QLatin1Char('0')))
        n.entera.remove(0, 1);
    n.decimales = m.captured(3);
    while (n.decimales.endsWith(QLatin1Char('0')))
        n.decimales.chop(1);
    return n;
}

QString TextoNumero(const Numero& n)
{
    // A minus is written only for a non-zero value, so "-0.00" gives "0" and "-007.500" gives
    // "-7.5".
    QString r = n.negativo && !(n.entera.isEmpty() && n.decimales.isEmpty()) ? QStringLiteral("-") : QString();
    r += n.entera.isEmpty() ? QStringLiteral("0") : n.entera;
    if (!n.decimales.isEmpty())
        r += QLatin1Char('.') + n.decimales;
    return r;
}

// The yes and no words of a flag: Verdadero/Falso, True/False, Sí/Si/S and
// No/N, in any letter case.
std::optional<bool> LeerSiNo(const QString& texto)
{
    const QString p = texto.toLower();
    // The accented word is read from UTF-8; the others are compared as Latin-1.
    for (const char* si : {"verdadero", "true", "sí", "si", "s"})
        if (p == QString::fromUtf8(si))
            return true;
    for (const char* no : {"falso", "false", "no", "n"})
        if (p == QLatin1String(no))
            return false;
    return std::nullopt;
}

Literal LiteralEntero(const InfoColumna& c, const Numero& n, const QString& texto)
{
    if (!n.decimales.isEmpty())
        return Rechaza(QStringLiteral("\"%1\" no es un número entero").arg(texto));
    // Up to 18 digits always fit in a long long, so neither the conversion nor the negation can
    // overflow.
    bool ok = n.entera.size() <= 18;
    long long v = ok ? (n.entera.isEmpty() ? 0 : n.entera.toLongLong(&ok)) : 0;
    if (n.negativo)
        v = -v;
    // On a smallint column, "40000" is refused as "40000 está fuera del rango de la columna
    // (-32768 a 32767)".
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
    // On a Bit column the yes and no words are tried before numbers.
    if (c.clase == ClaseColumna::Bit) {
        if (const std::optional<bool> si = LeerSiNo(texto))
            return Acepta(*si ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const std::optional<Numero> n = LeerNumero(texto);
    if (!n && c.clase == ClaseColumna::Bit)
        return Rechaza(QStringLiteral("\"%1\" no es un número entero ni un sí o un no").arg(texto));
    if (!n)
        return Rechaza(QStringLiteral("\"%1\" no es un número").arg(texto));
    switch (c.clase) {
    case ClaseColumna::Entero: return LiteralEntero(c, *n, texto);
    case ClaseColumna::Bit:
        if (!n->decimales.isEmpty())
            return Rechaza(QStringLiteral("\"%1\" no es un número entero ni un sí o un no").arg(texto));
        // Any non-zero integer gives 1 and zero gives 0: "5" gives 1, "-0" gives 0.
        return Acepta(n->entera.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    case ClaseColumna::Decimal:
        // Only the integer digits are checked: on decimal(5,2), "1234.5" has 4 integer digits
        // against 3 and is refused; extra decimals are not checked here.
        if (n->entera.size() > c.precision - c.escala)
            return Rechaza(QStringLiteral("%1 tiene más cifras enteras que las %2 que admite la columna")
                               .arg(texto, QString::number(c.precision - c.escala)));
        return Acepta(TextoNumero(*n));
    default: return Acepta(TextoNumero(*n));
    }
}

// Two-digit years as SQL Server reads them: 00-49 are 20xx, 50-99 19xx.
int Anio(const QString& texto)
{
    // "49" gives 2049 and "50" gives 1950; three or more digits are taken as written.
    const int a = texto.toInt();
    if (texto.size() > 2)
        return a;
    return a < 50 ? 2000 + a : 1900 + a;
}

// The month of its name, in Spanish or English, whole or in three letters
// ("sept" and "set" too); 0 when the word is no month.
int Mes(const QString& palabra)
{
    static const char* const kNombres[12][3] = {
        {"enero", "january", "ene"},   {"febrero", "february", "feb"},   {"marzo", "march", "mar"},
        {"abril", "april", "abr"},     {"mayo", "may", "may"},           {"junio", "june", "jun"},
        {"julio", "july", "jul"},      {"agosto", "august", "ago"},      {"septiembre", "september", "set"},
        {"octubre", "october", "oct"}, {"noviembre", "november", "nov"}, {"diciembre", "december", "dic"},
    };
    const QString p = palabra.toLower();
    // These two spellings are checked on their own before the table.
    if (p == QLatin1String("sept") || p == QLatin1String("setiembre"))
        return 9;
    for (int m = 0; m < 12; ++m) {
        for (const char* nombre : kNombres[m]) {
            const QLatin1String n(nombre);
            // A three-letter word also matches the first three letters of a longer name, so "sep"
            // gives 9 by way of "september".
            if (p == n || (p.size() == 3 && n.size() > 3 && QLatin1String(nombre, 3) == p))
                return m + 1;
        }
    }
    return 0;
}

// The time at the end of a datetime text ("8:30", "08:30:00.000",
// "8:30 AM", "8PM", "T08:30:00"), taken off the text; the text unchanged and
// midnight when it has none; nullopt when it is no valid time.
std::optional<QTime> TomarHora(QString& texto)
{
    // AM or PM is removed first and remembered for the 12-hour correction.
    static const QRegularExpression amPm(QStringLiteral("\\s*([AaPp])[Mm]$"));
    static const QRegularExpression conPuntos(
        QStringLiteral("(?:^|[\\sT])(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:([.:])(\\d{1,9}))?)?$"));
    static const QRegularExpression soloHora(QStringLiteral("(?:^|\\s)(\\d{1,2})$"));
    int hh = 0, mm = 0, ss = 0, ms = 0;
    QChar meridiano;
    if (const QRegularExpressionMatch m = amPm.match(texto); m.hasMatch()) {
        meridiano = m.captured(1).at(0).toUpper();
        texto.truncate(m.capturedStart());
    }
    if (const QRegularExpressionMatch m = conPuntos.match(texto); m.hasMatch()) {
        hh = m.captured(1).toInt();
        mm = m.captured(2).toInt();
        ss = m.captured(3).toInt();
        if (m.captured(4) == QLatin1String("."))
            ms = m.captured(5).left(3).leftJustified(3, QLatin1Char('0')).toInt();
        else if (m.capturedLength(5) > 0)
            ms = m.captured(5).toInt();
        texto.truncate(m.capturedStart());
    } else if (!meridiano.isNull()) {
        // With AM or PM a bare hour is enough: "8PM" gives 20:00.
        const QRegularExpressionMatch h = soloHora.match(texto);
        if (!h.hasMatch())
            return std::nullopt;
        hh = h.captured(1).toInt();
        texto.truncate(h.capturedStart());
    }
    if (!meridiano.isNull()) {
        // 12 AM becomes 0 and 1 to 11 PM gain 12; an hour above 12 with AM or PM is refused.
        if (hh > 12)
            return std::nullopt;
        if (meridiano == QLatin1Char('A') && hh == 12)
            hh = 0;
        else if (meridiano == QLatin1Char('P') && hh < 12)
            hh += 12;
    }
    texto = texto.trimmed();
    // Milliseconds written after ":" can go past 999 and are refused here.
    if (ms > 999)
        return std::nullopt;
    const QTime hora(hh, mm, ss, ms);
    // Out-of-range parts such as 25:00 or 10:61 make an invalid QTime and are refused.
    return hora.isValid() ? std::optional<QTime>(hora) : std::nullopt;
}

// A date written with its month by name: "10 mar 2026", "Mar 10 2026",
// "10 de marzo de 2026", "March 10, 2026", "2026 mar 10". A number of four
// digits is the year; of two numbers of fewer digits, the first is the day.
QDate FechaConNombre(const QString& texto)
{
    static const QRegularExpression separadores(QStringLiteral("[\\s,./-]+"));
    int mes = 0;
    QStringList numeros;
    // The text is split on blanks, ",", ".", "/" and "-"; "de" is skipped, numbers of up to four
    // digits are kept, one month word is allowed, and anything else makes the date invalid.
    for (const QString& pieza : texto.split(separadores, Qt::SkipEmptyParts)) {
        if (pieza.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
            continue;
        bool esNumero = false;
        pieza.toInt(&esNumero);
        if (esNumero && pieza.size() <= 4) {
            numeros << pieza;
        } else if (const int m = Mes(pieza); m > 0 && mes == 0) {
            mes = m;
        } else {
            return {};
        }
    }
    if (mes == 0 || numeros.isEmpty() || numeros.size() > 2)
        return {};
    // A month and a four-digit year give the first of the month: "mar 2026" gives 2026-03-01.
    if (numeros.size() == 1)
        return numeros.at(0).size() == 4 ? QDate(numeros.at(0).toInt(), mes, 1) : QDate();
    QString dia = numeros.at(0), anio = numeros.at(1);
    // When a four-digit number comes first, it is the year: "2026 mar 10" gives day 10 of 2026.
    if (dia.size() > 2)
        std::swap(dia, anio);
    if (dia.size() > 2 || anio.size() == 3 || anio.size() == 1)
        return {};
    return QDate(Anio(anio), mes, dia.toInt());
}

// A date as the engines read a datetime written as text, day first: d/m/y
// (with "/", "-" or "." and a year of two or four digits), y/m/d with a
// four-digit year, yyyymmdd, yymmdd, or with the month by name; then an
// optional time. A time alone is on 1900-01-01.
std::optional<QDateTime> LeerFecha(const QString& valor)
{
    // The backreference requires the same separator twice, so "10/03-2026" does not match.
    static const QRegularExpression numerica(QStringLiteral("^(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,4})$"));
    static const QRegularExpression seguida(QStringLiteral("^(\\d{2}|\\d{4})(\\d{2})(\\d{2})$"));
    QString texto = valor;
    const std::optional<QTime> hora = TomarHora(texto);
    if (!hora)
        return std::nullopt;
    QDate fecha;
    if (texto.isEmpty()) {
        // An empty text is not read as a time alone on 1900-01-01.
        if (valor.trimmed() == texto)
            return std::nullopt;
        fecha = QDate(1900, 1, 1);
    } else if (const QRegularExpressionMatch f = numerica.match(texto); f.hasMatch()) {
        const QString primero = f.captured(1), ultimo = f.captured(4);
        // "2026-03-10" reads year first and "10.03.26" day first, both giving 2026-03-10; other
        // lengths leave the date invalid and it is refused.
        if (primero.size() == 4 && ultimo.size() <= 2)
            fecha = QDate(primero.toInt(), f.captured(3).toInt(), ultimo.toInt());
        else if (primero.size() <= 2 && (ultimo.size() == 2 || ultimo.size() == 4))
            fecha = QDate(Anio(ultimo), f.captured(3).toInt(), primero.toInt());
    } else if (const QRegularExpressionMatch g = seguida.match(texto); g.hasMatch()) {
        // "20260310" and "260310" both give 2026-03-10.
        fecha = QDate(Anio(g.captured(1)), g.captured(2).toInt(), g.captured(3).toInt());
    } else {
        fecha = FechaConNombre(texto);
    }
    // 1753 to 9999 is the range of SQL Server's datetime.
    if (!fecha.isValid() || fecha.year() < 1753 || fecha.year() > 9999)
        return std::nullopt;
    return QDateTime(fecha, *hora);
}

Literal LiteralFecha(const InfoColumna& c, const QString& valor)
{
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        return Nulo(c);
    const std::optional<QDateTime> f = LeerFecha(texto);
    if (!f)
        return Rechaza(QStringLiteral("\"%1\" no es una fecha").arg(texto));
    // Midnight gives only the date, as '20260310'; other times give '2026-03-10T08:30:00', with
    // ".zzz" only when there are milliseconds. These forms are read the same way whatever the
    // server's date settings.
    if (f->time() == QTime(0, 0))
        return Acepta(QLatin1Char('\'') + f->date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\''));
    const QString forma
        = f->time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    return Acepta(QLatin1Char('\'') + f->toString(forma) + QLatin1Char('\''));
}

Literal LiteralTexto(const InfoColumna& c, const QString& valor)
{
    QString texto = valor;
    // A blank text is refused only where the column takes no Null; elsewhere it is stored as the
    // quoted blank text.
    if (!c.admiteNulo && texto.trimmed().isEmpty())
        return Nulo(c);
    if (c.tamano > 0 && texto.size() > c.tamano) {
        // Blanks past the column's size are dropped, as the server does;
        // anything else does not fit.
        qsizetype fin = texto.size();
        // With size 5, "abc    " loses its trailing blanks down to "abc  ", while "abcdefg" is
        // refused as "tiene 7 caracteres y la columna admite 5"; a size of 0 means no limit.
        while (fin > c.tamano && texto.at(fin - 1) == QLatin1Char(' '))
            --fin;
        if (fin > c.tamano)
            return Rechaza(QStringLiteral("tiene %1 caracteres y la columna admite %2")
                               .arg(QString::number(fin), QString::number(c.tamano)));
        texto.truncate(c.tamano);
    }
    return Acepta(QLatin1Char('\'') + data::DuplicarComillas(texto) + QLatin1Char('\''));
}

ClaseColumna Clase(int tipo)
{
    // Types not listed here fall into Otra, which LiteralColumna handles as text.
    switch (tipo) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
    case ado::adBigInt: return ClaseColumna::Entero;
    case ado::adCurrency:
    case ado::adNumeric:
    case ado::adDecimal: return ClaseColumna::Decimal;
    case ado::adSingle:
    case ado::adDouble: return ClaseColumna::Real;
    case ado::adBoolean: return ClaseColumna::Bit;
    case ado::adDate:
    case ado::adDBDate:
    case ado::adDBTimeStamp: return ClaseColumna::Fecha;
    case ado::adChar:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adVarWChar:
    case ado::adLongVarChar:
    case ado::adLongVarWChar:
    case ado::adBSTR: return ClaseColumna::Texto;
    default: return ClaseColumna::Otra;
    }
}

// The range is read only for whole-number columns; every other type gets the int range.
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
    // A missing schema value gives the default passed in.
    return v.isNull() || v.isEmpty() ? siNulo : vb::CLng(v);
}

} // namespace

Literal LiteralColumna(const InfoColumna& columna, const QString& valor)
{
    // The word NULL, in any case and with blanks around it, gives Null or a refusal before the
    // type is looked at, so a text column cannot store that word.
    if (valor.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return Nulo(columna);
    switch (columna.clase) {
    case ClaseColumna::Entero:
    case ClaseColumna::Decimal:
    case ClaseColumna::Real:
    case ClaseColumna::Bit: return LiteralNumero(columna, valor);
    case ClaseColumna::Fecha: return LiteralFecha(columna, valor);
    default: return LiteralTexto(columna, valor);
    }
}

// Schema 4 is the column list, restricted here to the table's name; a table with no columns caches
// an empty map.
const InfoColumna& EsquemaImportacion::Columna(const QString& tabla, const QString& columna)
{
    const QString claveTabla = tabla.toUpper();
    auto t = tablas_.find(claveTabla);
    if (t == tablas_.end()) {
        std::unordered_map<QString, InfoColumna> columnas;
        const ado::RecordsetPtr rs
            = conexion_->OpenSchema(4, {vb::Variant(), vb::Variant(), vb::Variant(tabla), vb::Variant()});
        for (; !rs->EOF_(); rs->MoveNext()) {
            ado::Fields f = rs->fields();
            InfoColumna c;
            c.nombre = vb::CStr(f.Item(QStringLiteral("COLUMN_NAME")).Value());
            // Missing schema values default to text, size 0 (no limit), precision 18, scale 0 and
            // Null allowed.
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
    // A column the schema does not list gets a default InfoColumna under its own name, which is
    // cached and returned, so unknown columns do not raise an error.
    if (c == t->second.end()) {
        InfoColumna otra;
        otra.nombre = columna;
        c = t->second.emplace(claveColumna, otra).first;
    }
    return c->second;
}

} // namespace importacion
