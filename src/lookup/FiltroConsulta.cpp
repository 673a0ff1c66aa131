/*
 * Narrows a look-up statement held in EstadoSentencia by splicing a LIKE condition in before its
 * trailing order by or group by. It also offers helpers for the table name, a typed-prefix row
 * search and a stock level. Each filter leaves SQLBase equal to SQL, so repeated filters stack
 * with " and ".
 */
#include "lookup/FiltroConsulta.h"

#include "data/SqlLiteral.h"
#include "lookup/Texto.h"
#include "platform/variant/Conversions.h"

namespace lookup {
namespace {

void cortarCola(EstadoSentencia& e, const QString& palabra)
{
    const int p = posicion(e.SQL, palabra);
    if (p < 0)
        return;
    const QString cola = e.SQL.mid(p);
    if (!vbTrim(cola).isEmpty())
        e.SQLCola = cola;
    e.SQLBase = e.SQL.left(p);
}

} // namespace

void filtrarLista(EstadoSentencia& e, const QString& columna, QString& texto, bool modoLike)
{
    e.SQLCola.clear();
    // Both cuts search SQL, so when both clauses appear the group by cut runs last and the tail
    // starts there. When neither appears, SQLBase is used as it stands, which relies on the
    // previous filter having set it to SQL.
    cortarCola(e, QStringLiteral("order by"));
    cortarCola(e, QStringLiteral("group by"));
    QString prefijo;
    if (contiene(e.SQLBase, QStringLiteral("stk_ma_articulos.")))
        prefijo = QStringLiteral("stk_ma_articulos.");
    // v_ma_articulos is checked last, so it wins when both prefixes appear.
    if (contiene(e.SQLBase, QStringLiteral("v_ma_articulos.")))
        prefijo = QStringLiteral("v_ma_articulos.");
    const QString union_
        = contiene(e.SQL, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    if (modoLike) {
        e.SQL = e.SQLBase + union_ + prefijo + columna + QStringLiteral(" like '%") + data::DuplicarComillas(texto)
            + QStringLiteral("%' ") + e.SQLCola;
    } else {
        // A typed '*' also becomes '%' in the caller's text. "AB*C" gives like 'AB%C%', a prefix
        // match, while LIKE mode gives '%text%'.
        texto.replace(QLatin1Char('*'), QLatin1Char('%'));
        e.SQL = e.SQLBase + union_ + prefijo + columna + QStringLiteral(" like '") + data::DuplicarComillas(texto)
            + QStringLiteral("%' ") + e.SQLCola;
    }
    e.SQLBase = e.SQL;
}

void filtrarArbol(EstadoSentencia& e, const QString& texto)
{
    e.SQLCola.clear();
    const int p = posicion(e.SQL, QStringLiteral("order by"));
    if (p >= 0) {
        e.SQLCola = e.SQL.mid(p);
        e.SQLBase = e.SQL.left(p);
    }
    const QString union_
        = contiene(e.SQL, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    e.SQL = e.SQLBase + union_ + QStringLiteral("Descripcion like '%") + data::DuplicarComillas(texto)
        + QStringLiteral("%' ") + e.SQLCola;
    e.SQLBase = e.SQL;
}

QString tablaDeConsulta(const QString& sql)
{
    const int p = posicion(sql, QStringLiteral("from"));
    if (p < 0)
        return {};
    const QString resto = sql.mid(p + 4);
    // The search starts at 1 to skip the blank after from: "select a from T where x" leaves " T
    // where x", which is cut at index 2 and trimmed to "T".
    const qsizetype blanco = resto.indexOf(QLatin1Char(' '), 1);
    return vbTrim(blanco < 0 ? resto : resto.left(blanco));
}

// Returns the 1-based row of the first value that starts with the trimmed text, or 0 for none; an
// empty text matches the first row of a non-empty list.
int buscarFila(const QStringList& valores, const QString& texto)
{
    const QString buscado = vbTrim(texto);
    for (int i = 0; i < valores.size(); ++i) {
        const QString v = vbTrim(valores.at(i));
        if (igual(v.left(buscado.size()), buscado))
            return i + 1;
    }
    return 0;
}

namespace {

double comoImporte(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    try {
        return vb::CCur(v).toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// Null, empty or unconvertible values count as 0. Reorder point 0 with stock 5 gives 1; point 10
// with stock 12 gives 2; point 10 with stock 3 gives 3. Stock equal to the point, or no point and
// no stock, gives 4.
int nivelStock(const vb::Variant& puntoPedido, const vb::Variant& stock)
{
    const double pp = comoImporte(puntoPedido);
    const double st = comoImporte(stock);
    if (pp == 0 && st > 0)
        return 1;
    if (pp > 0 && st > pp)
        return 2;
    if (pp > 0 && st < pp)
        return 3;
    return 4;
}

} // namespace lookup
