/*
 * Maps a table or view name to the columns a look-up shows, keys on and uses as its third column.
 * columnasCatalogo runs an ordered chain of tests, exact name lists first and then prefix rules,
 * and fills ColumnasTabla through poner. claveDerivada builds the "ID" keys for the families named
 * that way. Order matters: a specific name such as TA_USUARIOS or TA_Cpte must be tested before
 * the "TA_" rule that would otherwise catch it.
 */
#include "lookup/CatalogoTablas.h"

#include "lookup/Texto.h"

#include <initializer_list>

namespace lookup {
namespace {

// Whole-name match through igual against each listed name. The first one that matches ends the
// search.
bool unoDe(const QString& tabla, std::initializer_list<const char*> nombres)
{
    for (const char* n : nombres) {
        if (igual(tabla, QLatin1String(n)))
            return true;
    }
    return false;
}

bool empiezaCon(const QString& tabla, const char* prefijo)
{
    return tabla.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

// Only the first six characters are compared, so any name starting "MA_CLI" matches. "[MA_CA"
// includes the bracket and so only matches bracket-quoted names.
bool seisPrimeros(const QString& tabla, std::initializer_list<const char*> prefijos)
{
    const QString seis = tabla.left(6);
    for (const char* p : prefijos) {
        if (igual(seis, QLatin1String(p)))
            return true;
    }
    return false;
}

// The third column defaults to empty, so a row that passes only two names clears any earlier third
// column.
void poner(ColumnasTabla& c, const QString& d, const QString& k, const QString& t = {})
{
    c.descripcion = d;
    c.clave = k;
    c.tercera = t;
}

} // namespace

QString claveDerivada(const QString& tabla, const QString& prefijo, bool quitaS)
{
    const int p = posicion(tabla, prefijo);
    // When the prefix is not found (negative position), the whole name follows "ID".
    QString clave = QStringLiteral("ID") + (p < 0 ? tabla : tabla.mid(p + prefijo.size()));
    // At most one trailing S is dropped.
    if (quitaS && clave.endsWith(QLatin1Char('S'), Qt::CaseInsensitive))
        clave.chop(1);
    return clave;
}

bool columnasCatalogo(const QString& tabla, ColumnasTabla& c)
{
    const QString D = QStringLiteral("DESCRIPCION");
    const QString d = QStringLiteral("Descripcion");
    // c.tabla takes the caller's name first. Only the voucher-type row replaces it.
    c.tabla = tabla;

    // Both voucher-type names are looked up under VT_TA_Cpte.
    if (unoDe(tabla, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
        poner(c, d, QStringLiteral("Codigo"));
        c.tabla = QStringLiteral("VT_TA_Cpte");
    } else if (unoDe(tabla, {"V_TA_PERCEPCION"})) {
        poner(c, D, QStringLiteral("IDPERCEPCION"));
    } else if (unoDe(tabla, {"V_TA_RETENCIONES"})) {
        poner(c, D, QStringLiteral("IDRETENCION"));
    } else if (unoDe(tabla, {"V_TA_UNIDADNEGOCIO"})) {
        poner(c, D, QStringLiteral("CODIGO"));
    } else if (unoDe(tabla, {"V_ta_PoliticaPrecios"})) {
        poner(c, d, QStringLiteral("codigo"));
    } else if (unoDe(tabla, {"V_TA_CATEGORIAARTICULO"})) {
        poner(c, D, QStringLiteral("idcategoria"));
    } else if (unoDe(tabla,
                     {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                      "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                      "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // Three names get a fixed key instead of the derived one; V_TA_Cajas keeps its S as
        // IDCajas. The technicians' view shows NOMBRE instead of DESCRIPCION.
        QString clave = claveDerivada(tabla, QStringLiteral("V_TA_"));
        if (igual(tabla, QStringLiteral("V_TA_CPRA_VTA")))
            clave = QStringLiteral("IDCOND_CPRA_VTA");
        else if (igual(tabla, QStringLiteral("V_TA_TipoArticulo")))
            clave = QStringLiteral("IDTIPO");
        else if (igual(tabla, QStringLiteral("V_TA_Cajas")))
            clave = QStringLiteral("IDCajas");
        poner(c, igual(tabla, QStringLiteral("V_TA_Tecnicos")) ? QStringLiteral("NOMBRE") : D, clave);
    } else if (unoDe(tabla,
                     {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                      "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                      "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                      "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // mid(5) cuts the five-character prefix. For example, "P_TA_Grupos" gives "IDGrupos" and
        // then "IDGrupo", while "P_TA_Areas" keeps "IDAreas" and "P_MA_Empresas" gives
        // "IDEmpresa".
        QString clave = QStringLiteral("ID") + tabla.mid(5);
        if (!igual(tabla, QStringLiteral("P_TA_Areas")) && clave.endsWith(QLatin1Char('S'), Qt::CaseInsensitive))
            clave.chop(1);
        poner(c, igual(tabla, QStringLiteral("P_MA_Empresas")) ? QStringLiteral("NombreEmpresa") : d, clave);
    } else if (unoDe(tabla, {"P_SINDICATOS"})) {
        poner(c, d, QStringLiteral("IdSindicato"));
    } else if (unoDe(tabla, {"P_TA_Funciones"})) {
        poner(c, D, QStringLiteral("IDFunciones"));
    } else if (unoDe(tabla, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        // TA_TipoArticulo keys on IDTIPO; the other names derive their key after "TA_".
        poner(c, D,
              igual(tabla, QStringLiteral("TA_TipoArticulo")) ? QStringLiteral("IDTIPO")
                                                              : claveDerivada(tabla, QStringLiteral("TA_")));
    } else if (unoDe(tabla, {"P_MA_Clientes"})) {
        poner(c, QStringLiteral("RAZON_SOCIAL"), QStringLiteral("IDCLIENTE"));
    } else if (unoDe(tabla, {"TA_Cpte"})) {
        poner(c, D, QStringLiteral("CODIGO"), D);
    } else if (unoDe(tabla, {"V_TA_VENDEDORES"})) {
        poner(c, QStringLiteral("NOMBRE"), QStringLiteral("idvendedor"), QStringLiteral("NOMBRE"));
    } else if (unoDe(tabla, {"V_MA_ARTICULOS"})) {
        poner(c, D, claveDerivada(tabla, QStringLiteral("V_MA_")), D);
    } else if (unoDe(tabla, {"V_MV_COTIZAR"})) {
        poner(c, QStringLiteral("COT_OBSERVACIONES"), QStringLiteral("IDARTICULO"),
              QStringLiteral("COT_OBSERVACIONES"));
    } else if (unoDe(tabla, {"MA_ARTICULOS"})) {
        poner(c, D, claveDerivada(tabla, QStringLiteral("MA_")), D);
    } else if (unoDe(tabla, {"MA_MODELOS"})) {
        poner(c, QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
    } else if (unoDe(tabla, {"MA_CHOFERES"})) {
        poner(c, QStringLiteral("APELLIDO"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRES"));
    } else if (unoDe(tabla, {"MA_DESTINATARIOS"})) {
        poner(c, QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"));
    } else if (unoDe(tabla, {"MA_VEHICULOS"})) {
        poner(c, QStringLiteral("PATENTE"), QStringLiteral("PATENTE"), QStringLiteral("MODELO"));
    } else if (unoDe(tabla, {"MV_EJERCICIOS"})) {
        poner(c, D, QStringLiteral("PERIODO"), D);
    } else if (unoDe(tabla, {"TA_USUARIOS"})) {
        poner(c, QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
    } else if (empiezaCon(tabla, "TA_")) {
        poner(c, D, QStringLiteral("CODIGO"), D);
    } else if (seisPrimeros(tabla, {"MA_CLI"})) {
        poner(c, QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), QStringLiteral("Codigo_sucursal"));
    } else if (seisPrimeros(tabla, {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"})) {
        poner(c, QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), QStringLiteral("Razon_Social"));
    } else if (empiezaCon(tabla, "MA_")) {
        poner(c, d, QStringLiteral("Codigo"), d);
    } else if (seisPrimeros(tabla, {"[MA_CA"})) {
        poner(c, QStringLiteral("nombre"), QStringLiteral("Codigo"), QStringLiteral("nombre"));
    } else if (seisPrimeros(tabla, {"MV_PRO"})) {
        poner(c, QStringLiteral("ASUNTO"), QStringLiteral("ID"), QStringLiteral("ASUNTO"));
    } else {
        return false;
    }
    return true;
}

} // namespace lookup
