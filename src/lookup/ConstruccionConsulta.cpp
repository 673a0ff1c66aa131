/*
 * Composes the SELECT TOP statements of the look-up service. filasTope turns the setting into the
 * TOP count used by both builders. consultaDeMascara takes its columns and condition from a mask
 * record, falling back on the caller's wrapped condition and then on a per-table default.
 * consultaDeCampos builds the column list from the table's field names. Both builders write the
 * chosen search column back through CampoBusqueda, and it becomes the ORDER BY.
 */
#include "lookup/ConstruccionConsulta.h"

#include "lookup/Texto.h"
#include "platform/variant/Conversions.h"

#include <cmath>

namespace lookup {

QString envolverWhere(const QString& where)
{
    // "A=1" becomes " (A=1) ". The test for "(" looks at the untrimmed text, so a condition
    // starting with a space and then "(" is wrapped again.
    if (vbTrim(where).size() > 1 && !where.startsWith(QLatin1Char('(')))
        return QStringLiteral(" (") + where + QStringLiteral(") ");
    return where;
}

long filasTope(const QString& topConsArt)
{
    const double valor = vb::Val(topConsArt);
    // For example, "2.5" gives 2, "3.5" gives 4 and "0.4" gives 0, which falls back to 1000. A NaN
    // or a value beyond the long range also falls back to 1000.
    const double redondeado = std::nearbyint(valor); // the default mode rounds half to even
    if (!(redondeado >= 1.0) || redondeado > 2147483647.0)
        return 1000;
    return static_cast<long>(redondeado);
}

QString consultaDeSentencia(const QString& sql)
{
    if (contiene(sql, QStringLiteral("V_MA_ARTICULOS")))
        return reemplazarTodo(sql, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"));
    return sql;
}

ConsultaMascara consultaDeMascara(const MascaraConsulta& registro, QString& CampoBusqueda, const QString& whereEnvuelto,
                                  long filas)
{
    ConsultaMascara r;
    QString tabla = limpiarCampo(registro.Tabla);
    QString c = listaDeColumnas(registro.Campos);
    if (vbTrim(c).isEmpty())
        c = QStringLiteral("*");

    // With no search column given, the first listed column is used. A single column or "*" has no
    // comma, so the record counts as not configured and sql stays empty.
    if (CampoBusqueda.isEmpty()) {
        const qsizetype coma = c.indexOf(QLatin1Char(','));
        if (coma < 0) {
            r.estado = ConsultaMascara::Estado::SinConfigurar;
            return r;
        }
        CampoBusqueda = c.left(coma);
    }

    QString w = limpiarCampo(registro.Where);
    // The record's own condition wins. The caller's condition is used only when the record has
    // none.
    if (w.isEmpty() && !vbTrim(whereEnvuelto).isEmpty())
        w = whereEnvuelto;

    QString defecto;
    if (igual(tabla, QStringLiteral("VT_PROVEEDORES")) || igual(tabla, QStringLiteral("VT_CLIENTES"))) {
        defecto = QStringLiteral("Dada_De_Baja = 0");
    } else if (igual(tabla, QStringLiteral("V_MA_ARTICULOS"))) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        defecto = QStringLiteral("SUSPENDIDO = 0");
    }
    if (vbTrim(w).isEmpty() && !defecto.isEmpty())
        w = defecto;

    r.sql = QStringLiteral("SELECT TOP ") + QString::number(filas) + QLatin1Char(' ') + c + QStringLiteral(" FROM ")
        + tabla;
    if (!vbTrim(w).isEmpty())
        r.sql += QStringLiteral(" WHERE ") + w;
    if (!CampoBusqueda.isEmpty())
        r.sql += QStringLiteral(" ORDER BY ") + CampoBusqueda;
    return r;
}

QString consultaDeCampos(const QStringList& campos, const QString& tabla, QString& CampoBusqueda, long filas)
{
    QString lista;
    // Each kept name is prepended, which reverses the order. For fields ID, CODIGO, NOMBRE,
    // PRECIO: ID is skipped, CODIGO sets the search column as the first kept name, NOMBRE replaces
    // it as descriptive, and the list ends as "PRECIO,NOMBRE,CODIGO" ordered by NOMBRE.
    for (const QString& nombre : campos) {
        if (igual(nombre, QStringLiteral("ID")) || igual(nombre, QStringLiteral("FECHAHORA_MODIFICACION"))
            || igual(nombre, QStringLiteral("FECHAHORA_GRABACION")))
            continue;
        const bool descriptivo = igual(nombre, QStringLiteral("DESCRIPCION")) || igual(nombre, QStringLiteral("NOMBRE"))
            || igual(nombre, QStringLiteral("DETALLE"));
        if (descriptivo || vbTrim(lista).isEmpty())
            CampoBusqueda = nombre;
        lista = nombre + QLatin1Char(',') + lista;
    }
    if (vbTrim(lista).isEmpty())
        lista = QStringLiteral(" * ");
    else
        lista.chop(1);
    return QStringLiteral("SELECT TOP ") + QString::number(filas) + QLatin1Char(' ') + lista + QStringLiteral(" FROM ")
        + tabla + QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

} // namespace lookup
