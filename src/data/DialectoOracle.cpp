/*
 * Turns SQL Server text into Oracle text by string rules, and cuts a batch into single statements.
 * ReescribirParaOracle applies its helper rules to one copy in a fixed order. Each rule works on
 * the result of the one before, so a later rule can rely on text an earlier one produced. For a
 * batch, NormalizarLoteOracle runs first. SiguientePiezaOracle is then called again and again on
 * the same string, each call removing one statement from its front. No state is kept between
 * calls.
 */
#include "data/DialectoOracle.h"

#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <array>
#include <vector>

namespace data {

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Only blanks separate words; a tab or line break does not, so "LEN" followed by a tab and a name
// counts as one word.
int ContarPalabras(const QString& texto)
{
    return static_cast<int>(texto.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

void Reemplazar(QString& texto, const QString& que, const QString& por)
{
    // An empty search text is skipped, because QString::replace would otherwise insert the
    // replacement between every character. LimiteDeFilas passes empty GROUP BY and ORDER BY tails
    // here.
    if (!que.isEmpty())
        texto.replace(que, por, CI);
}

// TOP n becomes a ROWNUM test placed after the conditions and before any
// GROUP BY / ORDER BY tail.
void LimiteDeFilas(QString& t)
{
    if (!t.contains(QLatin1String("top "), CI))
        return;
    // The first "top" anywhere, case-blind, is taken as the keyword, and the word after it is the
    // row count n.
    const qsizetype posTop = t.indexOf(QLatin1String("top"), 0, CI);
    const QString pre = t.left(posTop);
    const QString resto = t.mid(posTop + 3).trimmed();
    const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
    if (blanco < 0)
        throw vb::invalidProcedureCall();
    const QString n = resto.left(blanco);
    QString cuerpo = resto.mid(blanco + 1);

    QString grp;
    QString ord;
    // A GROUP BY tail runs to the end and already carries any ORDER BY, so ORDER BY is looked for
    // only when there is no GROUP BY.
    const qsizetype posGrp = t.indexOf(QLatin1String(" GROUP BY "), 0, CI);
    if (posGrp >= 0) {
        grp = t.mid(posGrp);
    } else {
        const qsizetype posOrd = t.indexOf(QLatin1String("ORDER BY "), 0, CI);
        if (posOrd >= 0)
            ord = t.mid(posOrd);
    }
    const QString limite = t.contains(QLatin1String(" WHERE "), CI) ? QStringLiteral(" AND ROWNUM <= ") + n
                                                                    : QStringLiteral(" WHERE ROWNUM <= ") + n;
    Reemplazar(cuerpo, grp.trimmed(), QStringLiteral(" "));
    Reemplazar(cuerpo, ord.trimmed(), QStringLiteral(" "));
    const QString b = QStringLiteral(" ");
    // Example: "SELECT TOP 1 * FROM A WHERE X=1 ORDER BY Y" becomes, blanks aside, "SELECT * FROM
    // A WHERE X=1 AND ROWNUM <= 1 ORDER BY Y". The tail is cut out of the body and added again
    // after the limit, which leaves extra blanks.
    t = pre + b + cuerpo + b + limite + b + grp + b + ord;
}

// Quoted literals that read as dates become TO_DATE calls.
void LiteralesDeFecha(QString& t)
{
    // Quotes are paired left to right in the unchanged text while the replacements go into copia,
    // so the positions never shift. A doubled quote therefore splits its literal in two.
    const QString original = t;
    QString copia = t;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype abre = original.indexOf(QLatin1Char('\''), desde);
        if (abre < 0)
            break;
        const qsizetype cierra = original.indexOf(QLatin1Char('\''), abre + 1);
        if (cierra < 0)
            throw vb::invalidProcedureCall();
        const QString contenido = original.mid(abre + 1, cierra - abre - 1);
        if (!contenido.isEmpty() && vb::IsDate(vb::Variant(contenido))) {
            const QString fecha = vb::CDate(vb::Variant(contenido)).date().toString(QStringLiteral("dd/MM/yyyy"));
            // Every occurrence of the same quoted literal is replaced at once, and the date is
            // written day/month/year to match the mask.
            copia.replace(QLatin1Char('\'') + contenido + QLatin1Char('\''),
                          QStringLiteral("TO_DATE('") + fecha + QStringLiteral("','DD/MM/YYYY')"), CI);
        }
        desde = cierra + 1;
    }
    // A literal that was already inside TO_DATE(...,'DD/MM/YYYY') has been wrapped a second time.
    // This loop folds TO_DATE(TO_DATE('d','DD/MM/YYYY'),'DD/MM/YYYY') back into a single call.
    while (copia.contains(QLatin1String("TO_DATE(TO_DATE("), CI)) {
        copia.replace(QLatin1String("TO_DATE(TO_DATE("), QLatin1String("TO_DATE("), CI);
        copia.replace(QLatin1String("'DD/MM/YYYY'),'DD/MM/YYYY')"), QLatin1String("'DD/MM/YYYY')"), CI);
    }
    t = copia;
}

// After the first "WHERE ", a comparison with the empty text is a NULL test
// (Oracle stores the empty text as NULL).
void PruebasDeTextoVacio(QString& t)
{
    // Text before the first WHERE is left alone, so SET C = '' in an UPDATE keeps its assignment.
    const qsizetype donde = t.indexOf(QLatin1String("WHERE "), 0, CI);
    if (donde < 0)
        return;
    QString cola = t.mid(donde);
    // Both spellings become a NULL test: "A = ''" becomes "A  IS NULL ".
    cola.replace(QLatin1String("= ''"), QLatin1String(" IS NULL "), CI);
    cola.replace(QLatin1String("=''"), QLatin1String(" IS NULL "), CI);
    t = t.left(donde) + cola;
}

// CONVERT(...,103) has become TO_CHAR(...,103): the style is a format mask.
void Estilo103(QString& t)
{
    const QString formato = QStringLiteral("'DD/MM/YYYY'");
    qsizetype desde = 0;
    for (;;) {
        const qsizetype pos = t.indexOf(QLatin1String("103"), desde);
        if (pos < 0)
            break;
        // A 103 is treated as a style only when its nearest opening parenthesis directly follows
        // TO_CHAR. So TO_CHAR(F,103) becomes TO_CHAR(F,'DD/MM/YYYY'), and a 103 anywhere else
        // stays.
        const qsizetype parentesis = pos > 0 ? t.lastIndexOf(QLatin1Char('('), pos - 1) : -1;
        if (parentesis >= 7 && t.mid(parentesis - 7, 8).toUpper() == QLatin1String("TO_CHAR(")) {
            t.replace(pos, 3, formato);
        }
        // The search resumes after the old three characters; the inserted mask holds no 103, so
        // nothing is matched twice.
        desde = pos + 3;
    }
}

} // namespace

QString ReescribirParaOracle(const QString& valor)
{
    if (ContarPalabras(valor) < 2)
        return valor.toUpper() == QLatin1String("LEN") ? QStringLiteral("LENGTH") : valor;

    QString t = valor;
    // The row limit is handled first, on the text as the caller wrote it.
    LimiteDeFilas(t);
    // Only a LEN preceded by a blank, with at most four blanks before its parenthesis, is
    // rewritten.
    for (const char* len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
        Reemplazar(t, QString::fromLatin1(len), QStringLiteral(" LENGTH("));
    // Bracketed names become double-quoted names before date literals are looked for.
    t.replace(QLatin1Char('['), QLatin1Char('"'));
    t.replace(QLatin1Char(']'), QLatin1Char('"'));
    LiteralesDeFecha(t);
    Reemplazar(t, QStringLiteral("Charindex"), QStringLiteral("InStr"));
    Reemplazar(t, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    Reemplazar(t, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
    PruebasDeTextoVacio(t);
    // Estilo103 has to follow the CONVERT(NVARCHAR, rewrite, because it acts only inside TO_CHAR(.
    Estilo103(t);
    Reemplazar(t, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    Reemplazar(t, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
    return t;
}

QString FiltrarSentenciaOracle(const QString& sentencia)
{
    if (sentencia.contains(QLatin1String("SET NOCOUNT"), CI) || sentencia.contains(QLatin1String("IF NOT EXIST"), CI))
        return {};
    return sentencia;
}

QString NormalizarLoteOracle(const QString& lote)
{
    const QString crlf = QStringLiteral("\r\n");
    QString t = lote;
    Reemplazar(t, QStringLiteral("SET NOCOUNT ON"), {});
    Reemplazar(t, QStringLiteral("SET NOCOUNT OFF"), {});
    // GO is removed only with a blank or line break around it, so a word that merely starts with
    // GO is kept.
    Reemplazar(t, QStringLiteral(" GO "), QStringLiteral(" "));
    Reemplazar(t, crlf + QStringLiteral("GO "), QStringLiteral(" "));
    Reemplazar(t, crlf + QStringLiteral("GO "), QStringLiteral(" "));
    Reemplazar(t, crlf + QStringLiteral("GO") + crlf, QStringLiteral(" "));
    // Carriage returns become blanks, so the batch ends up as one line for the cutter.
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Reemplazar(t, crlf, QStringLiteral(" "));
    // The long forms are replaced before the short ones. Doing BEGIN TRANS first would leave
    // ACTION behind the replacement of BEGIN TRANSACTION.
    Reemplazar(t, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION"));
    Reemplazar(t, QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION"));
    Reemplazar(t, QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT"));
    Reemplazar(t, QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT"));
    Reemplazar(t, QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK"));
    Reemplazar(t, QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK"));
    return t;
}

namespace {

// Positions of the text that lie inside a quoted literal ('...', with ''
// inside standing for one quote): a statement keyword there is text, not
// the start of another statement.
std::vector<bool> DentroDeLiteral(const QString& texto)
{
    // The quote characters themselves are marked as outside, and a doubled quote toggles twice. In
    // X='A INSERT B', the positions of A INSERT B are marked.
    std::vector<bool> dentro(static_cast<std::size_t>(texto.size()), false);
    bool abierto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('\''))
            abierto = !abierto;
        else
            dentro[static_cast<std::size_t>(i)] = abierto;
    }
    return dentro;
}

} // namespace

std::optional<QString> SiguientePiezaOracle(QString& resto)
{
    static const std::array<QString, 12> claves{
        QStringLiteral("INSERT "),         QStringLiteral("DELETE "),  QStringLiteral("UPDATE "),
        QStringLiteral("CREATE "),         QStringLiteral("DROP "),    QStringLiteral("ALTER "),
        QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
        QStringLiteral("IF NOT EXIST"),    QStringLiteral("IF EXIST"), QStringLiteral("GRANT ")};
    // Literal positions are computed once, on the text before it is cut, so they match the indexes
    // searched below.
    const std::vector<bool> literal = DentroDeLiteral(resto);
    // primera returns the earliest position, at or after desde, of any keyword that is not inside
    // a literal; hits inside literals are skipped one by one.
    auto primera = [&](qsizetype desde) {
        qsizetype mejor = -1;
        for (const QString& c : claves) {
            qsizetype p = resto.indexOf(c, desde, CI);
            while (p >= 0 && literal[static_cast<std::size_t>(p)])
                p = resto.indexOf(c, p + 1, CI);
            if (p >= 0 && (mejor < 0 || p < mejor))
                mejor = p;
        }
        return mejor;
    };
    const qsizetype inicio = primera(0);
    if (inicio < 0)
        return std::nullopt;
    // The search restarts one character after the start, so the piece's own keyword is not found
    // again.
    const qsizetype siguiente = primera(inicio + 1);
    QString pieza;
    if (siguiente < 0) {
        pieza = resto.mid(inicio);
        resto.clear();
    } else {
        pieza = resto.mid(inicio, siguiente - inicio);
        resto = resto.mid(siguiente);
    }
    // Example: "INSERT INTO A VALUES(1) UPDATE B SET C=2" yields "INSERT INTO A VALUES(1)" and
    // leaves "UPDATE B SET C=2".
    return pieza.trimmed();
}

} // namespace data
