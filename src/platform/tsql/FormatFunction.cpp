// FORMAT(value, format[, culture]) with the .NET Framework's formats of the
// en-US culture: numbers by the standard formats C, D, F, N, P (with their
// digits) and the custom patterns of 0, #, ',', '.', '%' with text before and
// after; dates by the standard formats d, D, f, F, g, G, m, s, t, T, u, y and
// the custom patterns of yyyy, MM, dd, HH, mm, ss, fff, tt and the like. A
// format .NET does not read gives NULL, as SQL Server documents; a culture
// other than en-US is refused (9818); what is not written here is refused
// with 102 rather than given wrong.
//
// The pattern is read here; the engines are given a number's digits
// (ss_format_number(value, fewest decimals, most decimals, grouping, fewest
// integer digits, powers of ten)) and a date's parts.
#include "platform/tsql/Generator.h"

#include <QRegularExpression>

namespace tsql {

using namespace ast;

namespace {

[[noreturn]] void notRun(const QString& format, const QString& why)
{
    throw SqlError{
        102, QStringLiteral("Incorrect syntax near '%1': FORMAT %2 is not run by this database.").arg(format, why)};
}

struct NumberPattern {
    int fewestDecimals = 0;
    int mostDecimals = 0;
    bool grouping = false;
    int integerDigits = 0;
    int shift = 0; // powers of ten: 2 for a percent
    QString prefix;
    QString suffix;
    bool parenthesesForNegative = false; // the currency's ($1.00)
};

// A custom numeric pattern; false when it has no digit placeholder.
bool customNumber(const QString& format, NumberPattern& p)
{
    if (format.contains(QLatin1Char(';')))
        notRun(format, QStringLiteral("with sections for negative numbers and zero"));
    bool inDigits = false;
    bool afterDigits = false;
    bool point = false;
    bool any = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        QString literal;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterDigits)
                notRun(format, QStringLiteral("with text between its digits"));
            any = true;
            inDigits = true;
            if (point) {
                ++p.mostDecimals;
                if (c == QLatin1Char('0'))
                    p.fewestDecimals = p.mostDecimals;
            } else if (c == QLatin1Char('0')) {
                ++p.integerDigits;
            } else if (p.integerDigits > 0) {
                notRun(format, QStringLiteral("with '#' after '0'"));
            }
            continue;
        }
        if (c == QLatin1Char('.') && !afterDigits) {
            if (point)
                continue; // .NET reads the first point only
            point = true;
            inDigits = true;
            continue;
        }
        if (c == QLatin1Char(',') && inDigits && !point) {
            // Between digit placeholders a comma groups by thousands; one
            // ending the integer part divides by a thousand in .NET: not taken here.
            if (i + 1 >= format.size() || (format[i + 1] != QLatin1Char('0') && format[i + 1] != QLatin1Char('#')))
                notRun(format, QStringLiteral("with commas that scale by thousands"));
            p.grouping = true;
            continue;
        }
        if (c == QLatin1Char('E') || c == QLatin1Char('e'))
            if (i + 1 < format.size()
                && (format[i + 1] == QLatin1Char('0') || format[i + 1] == QLatin1Char('+')
                    || format[i + 1] == QLatin1Char('-')))
                notRun(format, QStringLiteral("with an exponent"));
        if (c == QLatin1Char('%')) {
            p.shift += 2;
            literal = QStringLiteral("%");
        } else if (c == QChar(0x2030)) {
            p.shift += 3;
            literal = QString(c);
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal = format[++i];
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            literal = format.mid(i + 1, stop - i - 1);
            i = stop;
        } else {
            literal = c;
        }
        if (inDigits) {
            inDigits = false;
            afterDigits = true;
        }
        (afterDigits ? p.suffix : p.prefix) += literal;
    }
    return any;
}

// The SQL of a date's pieces as the target gives them, for the tokens of a
// .NET date pattern, joined with ||.
class DatePieces {
public:
    DatePieces(Target target, QString value) : postgres_(target == Target::Postgres), v_(std::move(value)) { }

    // Adds the token of `count` letters c; false when it is not one written here.
    bool token(QChar c, int count)
    {
        switch (c.toLatin1()) {
        case 'y':
            if (count == 1)
                return add("(CAST(to_char(%1, 'YYYY') AS integer) % 100)",
                           "(CAST(strftime('%Y', %1) AS integer) % 100)");
            if (count == 2)
                return add("to_char(%1, 'YY')", "substr(strftime('%Y', %1), 3, 2)");
            return count == 4 && add("to_char(%1, 'YYYY')", "strftime('%Y', %1)");
        case 'M':
            if (count == 1)
                return add("to_char(%1, 'FMMM')", "CAST(strftime('%m', %1) AS integer)");
            if (count == 2)
                return add("to_char(%1, 'MM')", "strftime('%m', %1)");
            if (count == 3)
                return add("to_char(%1, 'Mon')", "substr(" + monthName() + ", 1, 3)");
            return add("to_char(%1, 'FMMonth')", monthName());
        case 'd':
            if (count == 1)
                return add("to_char(%1, 'FMDD')", "CAST(strftime('%d', %1) AS integer)");
            if (count == 2)
                return add("to_char(%1, 'DD')", "strftime('%d', %1)");
            if (count == 3)
                return add("to_char(%1, 'Dy')", "substr(" + dayName() + ", 1, 3)");
            return add("to_char(%1, 'FMDay')", dayName());
        case 'H':
            if (count == 1)
                return add("to_char(%1, 'FMHH24')", "CAST(strftime('%H', %1) AS integer)");
            return count == 2 && add("to_char(%1, 'HH24')", "strftime('%H', %1)");
        case 'h':
            if (count == 1)
                return add("to_char(%1, 'FMHH12')", "((CAST(strftime('%H', %1) AS integer) + 11) % 12 + 1)");
            return count == 2
                && add("to_char(%1, 'HH12')", "printf('%02d', (CAST(strftime('%H', %1) AS integer) + 11) % 12 + 1)");
        case 'm':
            if (count == 1)
                return add("to_char(%1, 'FMMI')", "CAST(strftime('%M', %1) AS integer)");
            return count == 2 && add("to_char(%1, 'MI')", "strftime('%M', %1)");
        case 's':
            if (count == 1)
                return add("to_char(%1, 'FMSS')", "CAST(strftime('%S', %1) AS integer)");
            return count == 2 && add("to_char(%1, 'SS')", "strftime('%S', %1)");
        case 'f':
            if (count > 3)
                return false;
            return add(QStringLiteral("left(to_char(%1, 'MS'), ") + QString::number(count) + QLatin1Char(')'),
                       QStringLiteral("substr(strftime('%f', %1), 4, ") + QString::number(count) + QLatin1Char(')'));
        case 't': {
            const QString both = QStringLiteral("(CASE WHEN %1 < 12 THEN 'AM' ELSE 'PM' END)")
                                     .arg(postgres_ ? QStringLiteral("CAST(to_char(%1, 'HH24') AS integer)")
                                                    : QStringLiteral("CAST(strftime('%H', %1) AS integer)"));
            if (count == 1)
                return add("substr(" + both + ", 1, 1)", "substr(" + both + ", 1, 1)");
            return count == 2 && add(both, both);
        }
        default: return false;
        }
    }

    // A piece written as it stands (its own SQL).
    void piece(const QString& sql) { parts_ << sql; }

    void literal(const QString& text)
    {
        if (!text.isEmpty())
            parts_ << QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''"))
                    + QLatin1Char('\'');
    }

    QString sql() const
    {
        return parts_.isEmpty() ? QStringLiteral("''") : QLatin1Char('(') + parts_.join(QStringLiteral(" || ")) + ')';
    }

private:
    static QString monthName()
    {
        return QStringLiteral(
            "(CASE strftime('%m', %1) WHEN '01' THEN 'January' WHEN '02' THEN 'February' WHEN '03' "
            "THEN 'March' WHEN '04' THEN 'April' WHEN '05' THEN 'May' WHEN '06' THEN 'June' WHEN '07' "
            "THEN 'July' WHEN '08' THEN 'August' WHEN '09' THEN 'September' WHEN '10' THEN 'October' "
            "WHEN '11' THEN 'November' ELSE 'December' END)");
    }

    static QString dayName()
    {
        return QStringLiteral("(CASE strftime('%w', %1) WHEN '0' THEN 'Sunday' WHEN '1' THEN 'Monday' WHEN '2' THEN "
                              "'Tuesday' WHEN '3' THEN 'Wednesday' WHEN '4' THEN 'Thursday' WHEN '5' THEN 'Friday' "
                              "ELSE 'Saturday' END)");
    }

    // The piece for the target, %1 standing for the value. PostgreSQL's
    // names of months and days are its own English ones (to_char without TM).
    bool add(const QString& postgres, const QString& sqlite)
    {
        parts_ << QString(postgres_ ? postgres : sqlite).replace(QLatin1String("%1"), v_);
        return true;
    }

    bool postgres_;
    QString v_;
    QStringList parts_;
};

// The en-US patterns of the standard date formats.
QString standardDatePattern(QChar c)
{
    switch (c.toLatin1()) {
    case 'd': return QStringLiteral("M/d/yyyy");
    case 'D': return QStringLiteral("dddd, MMMM d, yyyy");
    case 'f': return QStringLiteral("dddd, MMMM d, yyyy h:mm tt");
    case 'F': return QStringLiteral("dddd, MMMM d, yyyy h:mm:ss tt");
    case 'g': return QStringLiteral("M/d/yyyy h:mm tt");
    case 'G': return QStringLiteral("M/d/yyyy h:mm:ss tt");
    case 'm':
    case 'M': return QStringLiteral("MMMM d");
    case 's': return QStringLiteral("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    case 't': return QStringLiteral("h:mm tt");
    case 'T': return QStringLiteral("h:mm:ss tt");
    case 'u': return QStringLiteral("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
    case 'y':
    case 'Y': return QStringLiteral("MMMM yyyy");
    default: return {};
    }
}

} // namespace

Value Generator::formatCall(const Expr& e, const Scope& scope)
{
    if (e.args.size() < 2 || e.args.size() > 3)
        throw SqlError{174, QStringLiteral("The format function requires 2 to 3 argument(s).")};
    const Value value = expr(*e.args[0], scope);
    const Value format = expr(*e.args[1], scope);
    Value out;
    out.type = TypeClass::Text;
    out.castType = QStringLiteral("nvarchar(4000)");
    if (e.args.size() == 3) {
        const Value culture = expr(*e.args[2], scope);
        if (culture.literal == Value::Literal::String) {
            if (culture.literalText.compare(QLatin1String("en-US"), Qt::CaseInsensitive) != 0)
                throw SqlError{9818,
                               QStringLiteral("The culture parameter '%1' provided in the function call is not "
                                              "supported.")
                                   .arg(culture.literalText)};
        } else if (culture.literal != Value::Literal::Null) {
            throw SqlError{102,
                           QStringLiteral("Incorrect syntax near 'FORMAT': a culture that is not a constant "
                                          "text is not run by this database.")};
        }
    }
    if (format.literal == Value::Literal::Null || value.literal == Value::Literal::Null) {
        out.sql = QStringLiteral("NULL");
        return out;
    }
    if (format.literal != Value::Literal::String)
        throw SqlError{102,
                       QStringLiteral("Incorrect syntax near 'FORMAT': a format that is not a constant text is "
                                      "not run by this database.")};
    const QString f = format.literalText;
    const bool postgres = m_d.target() == Target::Postgres;
    const QString declared = dateTypeOf(value).section(QLatin1Char('('), 0, 0).trimmed().toLower();
    const bool offset = declared == QLatin1String("datetimeoffset");
    const bool time = declared == QLatin1String("time");
    if (!offset && (value.type == TypeClass::Text || value.type == TypeClass::Bit || value.type == TypeClass::Binary)) {
        const QString type = !declared.isEmpty() ? declared
            : value.type == TypeClass::Bit       ? QStringLiteral("bit")
            : value.type == TypeClass::Binary    ? QStringLiteral("varbinary")
                                                 : QStringLiteral("varchar");
        throw SqlError{8116,
                       QStringLiteral("Argument data type %1 is invalid for argument 1 of format function.").arg(type)};
    }
    auto nullText = [&] {
        out.sql = QStringLiteral("CAST(NULL AS %1)").arg(m_d.target() == Target::Postgres ? "text" : "TEXT");
        return out;
    };

    // The moment the pieces are read from: a datetime2, time or
    // datetimeoffset is a text of its own layout (the offset's local time
    // before its " +hh:mm"); PostgreSQL reads it as a timestamp.
    QString moment = QLatin1Char('(') + value.sql + QLatin1Char(')');
    if (offset)
        moment = postgres ? QStringLiteral("left(%1, length(%1) - 7)").arg(moment)
                          : QStringLiteral("substr(%1, 1, length(%1) - 7)").arg(moment);
    if (postgres && time)
        moment = QStringLiteral("CAST('1900-01-01 ' || left(%1, 15) AS timestamp)").arg(moment);
    else if (postgres && (offset || declared == QLatin1String("datetime2")))
        moment = QStringLiteral("CAST(left(%1, 26) AS timestamp)").arg(moment);

    if (time) {
        // A time is a .NET TimeSpan: d, h, m, s and f only, hours 0 to 23;
        // any other character is written only escaped (\\: or quoted),
        // else the pattern is refused and the result is NULL (the FORMAT page).
        DatePieces pieces(m_d.target(), moment);
        QString text;
        for (qsizetype i = 0; i < f.size(); ++i) {
            const QChar c = f[i];
            if (QStringLiteral("hmsf").contains(c)) {
                int count = 1;
                while (i + count < f.size() && f[i + count] == c)
                    ++count;
                if ((c != QLatin1Char('f') && count > 2) || count > 7)
                    return nullText();
                pieces.literal(text);
                text.clear();
                if (c == QLatin1Char('f') && count > 3)
                    notRun(f, QStringLiteral("'%1'").arg(QString(count, c)));
                pieces.token(c == QLatin1Char('h') ? QChar(u'H') : c, count);
                i += count - 1;
            } else if (c == QLatin1Char('\\') && i + 1 < f.size()) {
                text += f[++i];
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype end = f.indexOf(c, i + 1);
                if (end < 0)
                    return nullText();
                text += f.mid(i + 1, end - i - 1);
                i = end;
            } else if (c == QLatin1Char('d') || c == QLatin1Char('F')
                       || (f.size() == 1 && QStringLiteral("cgGtT").contains(c))) {
                notRun(f, QStringLiteral("'%1'").arg(c));
            } else {
                return nullText();
            }
        }
        pieces.literal(text);
        out.sql = QStringLiteral("CASE WHEN (%1) IS NULL THEN NULL ELSE %2 END").arg(value.sql, pieces.sql());
        return out;
    }

    if (value.type == TypeClass::Date || offset) {
        QString pattern = f;
        if (f.size() == 1) {
            pattern = standardDatePattern(f[0]);
            if (pattern.isEmpty()) {
                if (QStringLiteral("oOrR").contains(f[0]))
                    notRun(f, QStringLiteral("'%1'").arg(f));
                return nullText();
            }
        }
        DatePieces pieces(m_d.target(), moment);
        QString text;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (offset && c == QLatin1Char('z') && pattern.mid(i, 3) == QLatin1String("zzz")
                && (i + 3 >= pattern.size() || pattern[i + 3] != c)) {
                pieces.literal(text);
                text.clear();
                pieces.piece((postgres ? QStringLiteral("right(%1, 6)") : QStringLiteral("substr(%1, -6)"))
                                 .arg(QLatin1Char('(') + value.sql + QLatin1Char(')')));
                i += 2;
            } else if (QStringLiteral("yMdHhmsft").contains(c)) {
                int count = 1;
                while (i + count < pattern.size() && pattern[i + count] == c)
                    ++count;
                pieces.literal(text);
                text.clear();
                if (!pieces.token(c, count))
                    notRun(f, QStringLiteral("'%1'").arg(QString(count, c)));
                i += count - 1;
            } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
                text += pattern[++i];
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype end = pattern.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? pattern.size() : end;
                text += pattern.mid(i + 1, stop - i - 1);
                i = stop;
            } else if (QStringLiteral("gKzF").contains(c)) {
                notRun(f, QStringLiteral("'%1'").arg(c));
            } else {
                text += c; // '/' and ':' are en-US's own separators
            }
        }
        pieces.literal(text);
        out.sql = QStringLiteral("CASE WHEN (%1) IS NULL THEN NULL ELSE %2 END").arg(value.sql, pieces.sql());
        return out;
    }

    NumberPattern p;
    static const QRegularExpression standard(QStringLiteral("^([A-Za-z])(\\d{0,2})$"));
    const QRegularExpressionMatch m = standard.match(f);
    if (m.hasMatch()) {
        const QChar kind = m.captured(1)[0].toUpper();
        const bool digitsGiven = !m.captured(2).isEmpty();
        const int digits = m.captured(2).toInt();
        switch (kind.toLatin1()) {
        case 'N':
        case 'F':
        case 'C':
        case 'P':
            p.fewestDecimals = p.mostDecimals = digitsGiven ? digits : 2;
            p.grouping = kind != QLatin1Char('F');
            p.integerDigits = 1;
            if (kind == QLatin1Char('C')) {
                p.prefix = QStringLiteral("$");
                p.parenthesesForNegative = true;
            }
            if (kind == QLatin1Char('P')) {
                p.shift = 2;
                p.suffix = QStringLiteral(" %");
            }
            break;
        case 'D':
            if (value.type != TypeClass::Integer)
                return nullText(); // .NET has no D for a fraction
            p.integerDigits = digitsGiven ? digits : 1;
            break;
        case 'E':
        case 'G':
        case 'R':
        case 'X': notRun(f, QStringLiteral("'%1'").arg(kind));
        default: return nullText();
        }
    } else if (!customNumber(f, p)) {
        // No digit placeholder: .NET writes the pattern's text alone.
        out.sql = QStringLiteral("CASE WHEN (%1) IS NULL THEN NULL ELSE %2 END")
                      .arg(value.sql,
                           QLatin1Char('\'') + QString(p.prefix).replace(QLatin1Char('\''), QLatin1String("''"))
                               + QLatin1Char('\''));
        return out;
    }
    const QString digits = QStringLiteral("ss_format_number(%1, %2, %3, %4, %5, %6)")
                               .arg(value.sql)
                               .arg(p.fewestDecimals)
                               .arg(p.mostDecimals)
                               .arg(p.grouping ? 1 : 0)
                               .arg(p.integerDigits)
                               .arg(p.shift);
    auto quoted = [](const QString& t) {
        return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    };
    // The sign goes before the text of the pattern, as .NET writes it; a
    // currency's negative is in parentheses.
    const QString negative = p.parenthesesForNegative
        ? QStringLiteral("'(' || %1 || substr(%2, 2) || ')'").arg(quoted(p.prefix), digits)
        : QStringLiteral("'-' || %1 || substr(%2, 2) || %3").arg(quoted(p.prefix), digits, quoted(p.suffix));
    out.sql
        = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN substr(%1, 1, 1) = '-' THEN %2 ELSE %3 || %1 || %4 END")
              .arg(digits, negative, quoted(p.prefix), quoted(p.suffix));
    return out;
}

} // namespace tsql
