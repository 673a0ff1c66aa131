/*
 * Text helpers that take apart and rebuild a paged grid's SQL statements: they read " as "
 * aliases, find the table, derive a one-row probe, a filtered statement and its count, and compose
 * WHERE, ORDER BY and a paged FROM for ROWNUM or for TOP. Most matching is case-insensitive
 * substring search, not parsing; FromPrincipal alone skips quotes, brackets and parentheses.
 * CargarAlias builds the table that EquiCampo and ListaConAlias look names up in.
 */
#include "grid/SentenciaGrid.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace grid {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

const QString kBlanco = QStringLiteral(" ");
const QString kOrderBy = QStringLiteral("Order by");

// Any name holding a '[' is kept as it is; others are trimmed and wrapped: " id " gives "[id]".
QString EntreCorchetes(const QString& nombre)
{
    return nombre.contains(QLatin1Char('[')) ? nombre : QLatin1Char('[') + nombre.trimmed() + QLatin1Char(']');
}

// The alias that follows " as ": a bracketed name, or the word up to a comma
// or a blank.
QString AliasCrudo(const QString& t)
{
    // A '[' with no ']' returns the whole text. "b, c" gives "b"; "[x y] z" gives "[x y]".
    if (t.startsWith(QLatin1Char('['))) {
        const int cierre = t.indexOf(QLatin1Char(']'));
        return cierre < 0 ? t : t.left(cierre + 1);
    }
    const int coma = t.indexOf(QLatin1Char(','));
    const int blanco = t.indexOf(QLatin1Char(' '));
    if (coma >= 0 && (blanco < 0 || coma < blanco))
        return t.left(coma);
    return blanco < 0 ? t : t.left(blanco);
}

// The origin that ends the text before " as ": a bracketed name, or the
// text after the last comma or blank.
QString OrigenCrudo(const QString& u)
{
    if (u.endsWith(QLatin1Char(']'))) {
        const int abre = u.lastIndexOf(QLatin1Char('['));
        return abre < 0 ? u : u.mid(abre);
    }
    // The later of the last comma and the last blank wins; with neither, both are -1 and the whole
    // text is returned. "SELECT a, t.b" gives "t.b".
    const int coma = u.lastIndexOf(QLatin1Char(','));
    const int blanco = u.lastIndexOf(QLatin1Char(' '));
    return coma > blanco ? u.mid(coma + 1) : u.mid(blanco + 1);
}

// SELECT [DISTINCT] at the start of a statement, and the TOP after it.
const QRegularExpression& InicioSelect()
{
    // Capture 1 is the SELECT [DISTINCT] prefix with its blanks, where TOP can be inserted; a
    // non-empty capture 2 means a TOP is already there.
    static const QRegularExpression r(QStringLiteral(R"(^(\s*SELECT\s+(?:DISTINCT\s+)?)(TOP\b)?)"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}

// Where the main query's FROM starts (the blank before it): the first FROM
// outside parentheses, quotes and brackets; -1 when there is none.
qsizetype FromPrincipal(const QString& sql)
{
    int nivel = 0;
    // Holds the character that closes the current quote or bracket; until it comes, every other
    // character is ignored. A doubled quote closes and reopens the string, so it stays skipped.
    QChar cierre;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!cierre.isNull()) {
            if (c == cierre)
                cierre = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            cierre = c;
        } else if (c == QLatin1Char('[')) {
            cierre = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (nivel == 0 && c.isSpace() && sql.mid(i + 1, 4).compare(QLatin1String("FROM"), CI) == 0
                   && (i + 5 >= sql.size()
                       || !(sql.at(i + 5).isLetterOrNumber() || sql.at(i + 5) == QLatin1Char('_')))) {
            return i;
        }
    }
    return -1;
}

} // namespace

bool Contiene(const QString& texto, const QString& buscado)
{
    return texto.contains(buscado, CI);
}

QString Antes(const QString& texto, const QString& buscado)
{
    const int p = texto.indexOf(buscado, 0, CI);
    return p < 0 ? texto : texto.left(p);
}

TablaAliasT CargarAlias(const QString& sql)
{
    // Starts with one empty pair; each alias found fills the last pair and appends a new empty
    // one, so the table always ends with an empty pair, and a statement without aliases gives just
    // that pair.
    TablaAliasT tabla(1);
    QString s = sql;
    const QString as = QStringLiteral(" as ");
    // The search starts again at 0 each time, because each item found is replaced by a blank.
    for (int i = s.indexOf(as, 0, CI); i >= 0; i = s.indexOf(as, 0, CI)) {
        const QString aliasCrudo = AliasCrudo(s.mid(i + as.size()).trimmed());
        QString alias = aliasCrudo;
        alias.remove(QLatin1Char(','));
        const QString origenCrudo = OrigenCrudo(s.left(i + 1).trimmed());
        QString origen = origenCrudo;
        // Commas and parentheses come off the origin, so "(t.x" gives "t.x".
        origen.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        tabla.back() = ParAlias{EntreCorchetes(origen), EntreCorchetes(alias)};
        tabla.emplace_back();
        const QString antes = s;
        s.replace(origenCrudo + as + aliasCrudo, kBlanco, CI);
        // Extra blanks around the " as " keep the item from matching: the
        // part read so far is dropped, so the walk always moves on.
        if (s == antes)
            s = s.mid(i + as.size());
    }
    return tabla;
}

// With equivalencia an origin is looked up to its alias; without it an alias is looked up to its
// origin. The first match wins, and an unknown name is returned unchanged.
QString EquiCampo(const TablaAliasT& alias, const QString& campo, bool equivalencia)
{
    for (const ParAlias& par : alias) {
        if (equivalencia) {
            if (par.Origen.compare(campo, CI) == 0)
                return par.Alias;
        } else if (par.Alias.compare(campo, CI) == 0) {
            return par.Origen;
        }
    }
    return campo;
}

QString ListaConAlias(const TablaAliasT& alias, const QString& lista)
{
    // Each field of the ", " list that is an alias is replaced by "origin as alias": with the pair
    // [t.a]/[x], "[x], [y]" gives "[t.a] as [x], [y]".
    QString resultado = lista;
    QString t = lista;
    t.replace(QStringLiteral(", "), QStringLiteral("|"));
    // The added '|' gives the last field a terminator; the loop ends once only blanks remain.
    t += QLatin1Char('|');
    while (!t.trimmed().isEmpty()) {
        const int p = t.indexOf(QLatin1Char('|'));
        const QString f = t.left(p);
        const QString e = EquiCampo(alias, f, false);
        if (e.compare(f, CI) != 0)
            resultado.replace(f, e + QStringLiteral(" as ") + f, CI);
        t = t.mid(p + 1);
    }
    return resultado;
}

QString TablaDeSentencia(const QString& sql)
{
    // Position p just after " FROM "; n the position (from 1) of the first
    // blank from p on, taken as a length: the table and what follows it.
    const int desde = sql.indexOf(QStringLiteral(" FROM "), 0, CI);
    // Example: "SELECT * FROM t WHERE x" gives desde 8, p 14, blank 15, n 16, so mid(14, 16)
    // returns "t WHERE x". Without FROM, p is 0.
    const int p = (desde < 0 ? 0 : desde + 6);
    const int blanco = sql.indexOf(QLatin1Char(' '), p);
    const int n = blanco < 0 ? 0 : blanco + 1;
    return sql.mid(p, n).trimmed();
}

QString TablaPaginacion(const QString& sql)
{
    // Only the word after the first "FROM ": "SELECT * FROM t WHERE x" gives "t".
    const int desde = sql.indexOf(QStringLiteral("FROM "), 0, CI);
    const int p = desde < 0 ? 0 : desde + 5;
    const int blanco = sql.indexOf(QLatin1Char(' '), p);
    return (blanco < 0 ? sql.mid(p) : sql.mid(p, blanco - p)).trimmed();
}

// "SELECT DISTINCT a FROM t" gives "SELECT DISTINCT TOP 1 a FROM t". A statement that already has
// TOP, or does not start with SELECT, is returned unchanged.
QString SentenciaSonda(const QString& sql)
{
    if (!Contiene(sql, kOrderBy)) {
        // Only the names and types are wanted: a server need not send every row.
        const QRegularExpressionMatch m = InicioSelect().match(sql);
        if (!m.hasMatch() || m.capturedLength(2) > 0)
            return sql;
        return sql.left(m.capturedEnd(1)) + QStringLiteral("TOP 1 ") + sql.mid(m.capturedEnd(1));
    }
    // With ORDER BY, the text is cut before it and every SELECT in the remaining text becomes
    // SELECT TOP 1.
    QString sonda = Antes(sql, kOrderBy);
    sonda.replace(QStringLiteral("SELECT"), QStringLiteral("SELECT TOP 1"), CI);
    return sonda;
}

QString SentenciaConteo(const QString& sql, const QString& filtro, const QString& listaConAlias)
{
    // With no filter, the result is the statement up to ORDER BY. With a filter and no ORDER BY,
    // the select list becomes listaConAlias. Whether a "Where" occurs anywhere in sql picks " and
    // " or " where " before the filter.
    if (filtro.isEmpty())
        return Antes(sql, kOrderBy);
    QString base;
    if (Contiene(sql, kOrderBy)) {
        base = Antes(sql, kOrderBy);
    } else {
        const int desde = sql.indexOf(QStringLiteral(" FROM"), 0, CI);
        base = QStringLiteral("SELECT ") + listaConAlias + (desde < 0 ? QString() : sql.mid(desde));
    }
    return base + (Contiene(sql, QStringLiteral("Where")) ? QStringLiteral(" and ") : QStringLiteral(" where "))
        + filtro;
}

QString SentenciaCuenta(const QString& conteo)
{
    const QString s = conteo.trimmed();
    const QRegularExpressionMatch m = InicioSelect().match(s);
    const qsizetype from = FromPrincipal(s);
    // Only a plain SELECT list is swapped for count(*): "SELECT a, b FROM t WHERE x" gives "SELECT
    // count(*) FROM t WHERE x". DISTINCT, TOP or no main FROM wrap the whole statement as a
    // derived table, since a bare count(*) would ignore them.
    const bool listaPlana
        = m.hasMatch() && m.capturedLength(2) == 0 && !m.captured(1).contains(QStringLiteral("DISTINCT"), CI);
    if (!listaPlana || from < 0)
        return QStringLiteral("SELECT count(*) FROM (") + s + QStringLiteral(") AS Conteo");
    return QStringLiteral("SELECT count(*)") + s.mid(from);
}

QString ArmarWhere(const QString& sql, const QString& filtro)
{
    // The result runs from the first WHERE to a later "order by", or to the end, with the filter
    // joined by AND. With no WHERE, it is " where " plus the filter, or empty.
    const int where = sql.indexOf(QStringLiteral("WHERE"), 0, CI);
    if (where >= 0) {
        const int orden = sql.indexOf(QStringLiteral("order by"), 0, CI);
        QString w = (orden >= 0 && orden > where) ? sql.mid(where, orden - where) : sql.mid(where);
        if (!filtro.isEmpty())
            w += QStringLiteral(" AND ") + filtro;
        return w;
    }
    return filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
}

QString ArmarPaginacion(const Paginacion& p)
{
    const QString tamano = QString::number(p.pageSize);
    // The rows before the page: a page size of 20 and page 3 give an offset of 40.
    const long offset = static_cast<long>(std::lround(static_cast<double>(p.pageSize) * p.pagina)) - p.pageSize;
    const QString desde = QString::number(offset);
    QString f;
    // ROWNUM form: at most tamano rows whose key is not among the keys of the first desde rows.
    if (p.oracle) {
        f = QStringLiteral(" FROM (SELECT *  FROM ") + p.tabla + QStringLiteral(" WHERE ROWNUM<=") + tamano
            + QStringLiteral(" AND ") + p.clave + QStringLiteral(" NOT IN (SELECT ") + p.clave
            + QStringLiteral(" FROM ") + p.tabla + kBlanco + p.condicionWhere
            + (p.condicionWhere.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
            + QStringLiteral(" ROWNUM<=") + desde + kBlanco + p.orderBy + QStringLiteral(") ");
    } else {
        QString dondeSaltadas = p.condicionWhere;
        // A non-empty cota is added both to the conditions of the skipped-rows subquery (after
        // WHERE or AND as needed) and to the outer conditions.
        if (!p.cota.isEmpty())
            dondeSaltadas
                += (p.condicionWhere.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
                + p.cota;
        // TOP form: with 20 rows per page and page 3 this gives "SELECT TOP 20 * FROM t WHERE k
        // NOT IN (SELECT TOP 40 k FROM t ...)".
        f = QStringLiteral(" FROM (SELECT TOP ") + tamano + QStringLiteral(" *  FROM ") + p.tabla
            + QStringLiteral(" WHERE ") + p.clave + QStringLiteral(" NOT IN (SELECT TOP ") + desde + kBlanco + p.clave
            + QStringLiteral(" FROM ") + p.tabla + kBlanco + dondeSaltadas + kBlanco + p.orderBy + QStringLiteral(") ");
        if (!p.cota.isEmpty())
            f += QStringLiteral(" and ") + p.cota;
    }
    // The filter is added to the outer conditions unless find is 1.
    if (p.find != 1 && !p.filtro.isEmpty())
        f += QStringLiteral(" and ") + p.filtro;
    // The statement's own conditions, without "where " or the filter, are added to the outer
    // conditions as well.
    QString resto = p.condicionWhere;
    resto.remove(QStringLiteral("where "), CI);
    if (!p.filtro.trimmed().isEmpty()) {
        resto.remove(QStringLiteral(" and ") + p.filtro, CI);
        resto.remove(p.filtro, CI);
    }
    if (!resto.trimmed().isEmpty())
        f += QStringLiteral(" and ") + resto;
    // Closes the derived table; the Oracle form names it without AS.
    f += kBlanco + p.orderBy + (p.oracle ? QStringLiteral(")  Paginacion ") : QStringLiteral(") AS Paginacion "));
    return f;
}

QString ArmarOrden(int ordenSent, int order, const QString& orderBy, const QString& sql, const QString& expresion)
{
    // ordenSent 3 keeps orderBy, 0 takes the statement's own ORDER BY clause (or none), 1 sorts
    // expresion ascending and any other value descending.
    if (ordenSent == 3)
        return orderBy;
    if (ordenSent == 0) {
        if (!Contiene(sql, kOrderBy))
            return {};
        const int p = sql.indexOf(QStringLiteral(" Order by"), 0, CI);
        return p < 0 ? orderBy : sql.mid(p);
    }
    const QString& e = expresion;
    const QString d = ordenSent == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
    if (order == 1 || orderBy.trimmed().isEmpty())
        return QStringLiteral(" Order by ") + e + d;
    // Drops expresion's existing Asc or Desc entries and appends it with the new direction: "
    // Order by a Asc , b Desc " with "a" and Asc gives " Order by  b Desc , a Asc ".
    QString clausula = orderBy;
    for (const char* sentido : {"Asc", "Desc"}) {
        const QString s = QLatin1String(sentido);
        for (const QString& quitar :
             {e + kBlanco + s + QStringLiteral(" ,"), QStringLiteral(", ") + e + kBlanco + s + kBlanco,
              QStringLiteral(", ") + e + kBlanco + s, kBlanco + e + kBlanco + s + kBlanco, kBlanco + e + kBlanco + s})
            clausula.remove(quitar, CI);
    }
    // When every entry was removed, only "Order by" remains, so a blank is used rather than a
    // comma.
    const QString separador = clausula.trimmed().compare(kOrderBy, CI) == 0 ? kBlanco : QStringLiteral(", ");
    return clausula + separador + e + d;
}

bool OrdenPorClave(const QString& orderBy, const QString& clave, bool& descendente)
{
    descendente = false;
    QString k = clave;
    k.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    static const QRegularExpression forma(
        QStringLiteral(R"(^Order by \[?([A-Za-z_][A-Za-z0-9_]*)\]?(?: (Asc|Desc))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    // True only for an ORDER BY on the key alone (one name, brackets optional, optional
    // direction): "order by [Id] desc" with "[id]" is true and sets descendente. simplified()
    // makes leading, trailing and doubled blanks irrelevant.
    const QRegularExpressionMatch m = forma.match(orderBy.simplified());
    if (!m.hasMatch() || m.captured(1).compare(k.trimmed(), CI) != 0)
        return false;
    descendente = m.captured(2).compare(QStringLiteral("Desc"), CI) == 0;
    return true;
}

QString OrdenPagina(const QString& orderBy, const QString& clave)
{
    // The key always ends the ORDER BY. With no clause it is the only column; a key-only clause is
    // kept. Otherwise trailing blanks are dropped and the key is appended: "Order by a Desc " with
    // "[id]" gives "Order by a Desc, [id] ".
    if (orderBy.trimmed().isEmpty())
        return QStringLiteral(" ORDER BY ") + clave + kBlanco;
    bool descendente = false;
    if (OrdenPorClave(orderBy, clave, descendente))
        return orderBy;
    QString orden = orderBy;
    while (orden.endsWith(QLatin1Char(' ')))
        orden.chop(1);
    return orden + QStringLiteral(", ") + clave + kBlanco;
}

QString TextoPaginas(long paginaActual, long ultimaPagina)
{
    return QStringLiteral("        Página        ") + QString::number(paginaActual) + QStringLiteral(" de ")
        + QString::number(ultimaPagina);
}

// Rounded-up division: 41 rows at 20 per page give (41 + 19) / 20 = 3; zero or negative inputs
// give 0 pages.
long CantidadPaginas(long totalRegistros, long pageSize)
{
    if (totalRegistros <= 0 || pageSize <= 0)
        return 0;
    return (totalRegistros + pageSize - 1) / pageSize;
}

} // namespace grid
