/*
 * Plans and runs the LIKE look-up of a table. planConsultaLike turns a table, typed text and
 * filter into a PlanLike holding the statement, the returned column, a message and flags. It does
 * so without touching the screen, taking its settings and error callback from an EntornoLike.
 * entornoDeEjecucion fills that environment from the running configuration. SubConsultaLike shows
 * the plan's message, hands the statement to the shared Lib_ClsCons3 service and copies its
 * returned value back. Mask-file errors go through e.trampa: answer 4 retries, 5 goes on and any
 * other answer abandons the plan.
 */
#include "lookup/ConsultaLike.h"

#include "data/SqlLiteral.h"
#include "lookup/ConstruccionConsulta.h"
#include "lookup/EstadoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/Texto.h"
#include "platform/ui/Dialogs.h"
#include "platform/variant/Conversions.h"

namespace lookup {
namespace {

const QString kAviso = QStringLiteral("Aviso al Operador");

// Thrown inside the planning to reach the single catch at its end, which marks the plan abandoned.
struct Abandono { };

// CamposMascara under the error answers: retry, go on with what it left, or leave.
void camposConTrampa(const EntornoLike& e, const QString& tabla, QString& campos, QString& primero)
{
    // Without a callback the answer is 3, so the plan is abandoned. On 5, campos and primero keep
    // whatever CamposMascara left in them.
    for (;;) {
        try {
            CamposMascara(e.rutaMascara, tabla, campos, primero, e.mostrarStock);
            return;
        } catch (const vb::VbError& err) {
            const int r = e.trampa ? e.trampa(QStringLiteral("SubConsultaLike"), err.Number(), err.Description()) : 3;
            if (r == 4)
                continue;
            if (r == 5)
                return;
            throw Abandono{};
        }
    }
}

// A blank filter adds nothing; otherwise the keyword goes in front, as " AND " followed by the
// filter.
QString conector(const QString& filtro, const char* palabra)
{
    return vbTrim(filtro).isEmpty() ? filtro : QLatin1String(palabra) + filtro;
}

// When prices come from the joined V_MA_Precios, the price columns of both article tables are
// pointed at it.
void quitarPreciosDeVista(QString& campos)
{
    campos = vbTrim(
        reemplazarTodo(campos, QStringLiteral("STK_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO")));
    campos = vbTrim(
        reemplazarTodo(campos, QStringLiteral("V_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO")));
}

} // namespace

PlanLike planConsultaLike(const QString& Tabla, const QString& Texto, bool PorCodigo, QString Filtro,
                          const EntornoLike& e)
{
    PlanLike p;
    // The row limit is set first, so message-only and abandoned plans also carry it;
    // SubConsultaLike stores it in every case.
    p.filas = filasTope(e.topConsArt);
    p.tabla = Tabla;
    p.texto = Texto;
    // The stock table is planned as the article view, but the article branch below still reads
    // FROM the caller's name (vista).
    if (igual(p.tabla, QStringLiteral("STK_MA_ARTICULOS")))
        p.tabla = QStringLiteral("V_MA_ARTICULOS");
    // A text equal to the clients' or suppliers' title counts as no text typed.
    if (igual(p.texto, e.tituloClientes) || igual(p.texto, e.tituloProveedores))
        p.texto.clear();

    try {
        std::optional<MascaraConsulta> registro;
        // The mask lookup repeats while the answer is 4. Answer 5 goes on without a record.
        for (bool otra = true; otra;) {
            otra = false;
            try {
                registro = buscarMascara(e.rutaMascara, p.tabla);
            } catch (const vb::VbError& err) {
                const int r
                    = e.trampa ? e.trampa(QStringLiteral("SubConsultaLike"), err.Number(), err.Description()) : 3;
                if (r == 4)
                    otra = true;
                else if (r != 5)
                    throw Abandono{};
            }
        }
        // The mask's condition is ANDed in front of the caller's filter, or replaces it when the
        // caller gave none.
        if (registro) {
            const QString m = limpiarCampo(registro->Where);
            if (Filtro.isEmpty())
                Filtro = m;
            else if (!m.isEmpty())
                Filtro = m + QStringLiteral(" and ") + Filtro;
        }

        const QString T = vbTrim(p.texto);
        // Quotes in the typed text are doubled, because the text is placed inside '...'.
        const QString literalT = data::DuplicarComillas(T);
        QString campos;
        QString primero;
        // S is a lambda so that it reads campos when called, after camposConTrampa has filled it.
        auto S = [&] { return QStringLiteral("SELECT top ") + QString::number(p.filas) + QLatin1Char(' ') + campos; };
        auto mensaje = [&](const char* que) {
            p.mensaje = QStringLiteral("No hay seleccionados campos personalizados para la consulta de ")
                + QLatin1String(que);
            p.estiloMensaje = ui::vbCritical + ui::vbOKOnly;
        };
        auto abrir = [&](const QString& sql) {
            p.abre = true;
            p.sql = sql;
            p.asignaValor = true;
        };
        const QString& tabla = p.tabla;

        // A client look-up that has no custom fields shows the message and still opens all
        // columns, with no filter. asignaValor stays false, so no value is copied back.
        if (igual(tabla, QStringLiteral("VT_CLIENTES")) || igual(tabla, QStringLiteral("VT_CLIENTESvs"))) {
            if (vbTrim(Filtro).isEmpty())
                Filtro = QStringLiteral("Dada_De_Baja = 0");
            p.campoDevuelto = QStringLiteral("CODIGO");
            camposConTrampa(e, QStringLiteral("VT_CLIENTES"), campos, primero);
            if (vbTrim(campos) == QStringLiteral("*")) {
                mensaje("Clientes");
                campos = QStringLiteral("*");
                p.abre = true;
                p.sql = S() + QStringLiteral(" FROM VT_CLIENTES ");
                return p;
            }
            // For example, text "ab", first column NOMBRE and the default filter give "... WHERE
            // NOMBRE LIKE '%ab%'   AND Dada_De_Baja = 0".
            if (!T.isEmpty())
                abrir(S() + QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE ") + primero
                      + QStringLiteral(" LIKE '%") + literalT + QStringLiteral("%'  ") + conector(Filtro, " AND "));
            else
                abrir(S() + QStringLiteral(" FROM ") + tabla + QLatin1Char(' ') + conector(Filtro, " WHERE "));
        } else if (igual(tabla, QStringLiteral("VT_PROVEEDORES"))) {
            if (vbTrim(Filtro).isEmpty())
                Filtro = QStringLiteral("Dada_De_Baja = 0");
            p.campoDevuelto = QStringLiteral("CODIGO");
            camposConTrampa(e, QStringLiteral("VT_PROVEEDORES"), campos, primero);
            // Suppliers without custom fields get the message only; nothing opens.
            if (vbTrim(campos) == QStringLiteral("*")) {
                mensaje("Proveedores");
                return p;
            }
            if (!T.isEmpty())
                abrir(S() + QStringLiteral(" FROM VT_PROVEEDORES WHERE ") + primero + QStringLiteral(" LIKE '%")
                      + literalT + QStringLiteral("%'") + conector(Filtro, " AND "));
            else
                abrir(S() + QStringLiteral(" FROM VT_PROVEEDORES ") + conector(Filtro, " WHERE "));
        } else if (igual(tabla, QStringLiteral("V_MA_ARTICULOS"))) {
            const QString vista = Tabla;
            // When the setting demands part of the key, an empty text stops the plan with a
            // notice.
            if (e.exigeClaveArticulos && T.isEmpty()) {
                p.mensaje = QStringLiteral("Atención, por la gran cantidad de Artículos existentes al consultar se "
                                           "debe ingresar al menos parte de la clave...");
                p.estiloMensaje = ui::vbQuestion + ui::vbOKOnly;
                return p;
            }
            p.campoDevuelto = QStringLiteral("IDARTICULO");
            // Only the article look-up passes the service's CmpsDevueltos to the search.
            p.pasaCmpsDevueltos = true;
            QString J;
            // The price view is joined only when the filter mentions idlista; the same test later
            // rewrites the price columns.
            if (contiene(Filtro, QStringLiteral("idlista")))
                J = QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + vista
                    + QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ");
            auto precios = [&] {
                if (contiene(Filtro, QStringLiteral("idlista")))
                    quitarPreciosDeVista(campos);
            };
            if (!T.isEmpty()) {
                // A search by code replaces the whole filter, the caller's and the mask's parts
                // included, with SUSPENDIDO = 0. It matches on IdArticulo and skips the
                // price-column rewrite.
                if (PorCodigo) {
                    Filtro = QStringLiteral("SUSPENDIDO = 0");
                    camposConTrampa(e, vista, campos, primero);
                    primero = QStringLiteral("IdArticulo");
                } else {
                    camposConTrampa(e, vista, campos, primero);
                    precios();
                }
                // The UsaConsultaLIKE setting chooses a contains match ('%t%') over a starts-with
                // match ('t%').
                const QString prueba = esSi(e.usaConsultaLike)
                    ? QStringLiteral(" LIKE '%") + literalT + QStringLiteral("%' ")
                    : QStringLiteral(" LIKE '") + literalT + QStringLiteral("%' ");
                abrir(S() + QStringLiteral(" FROM ") + vista + QLatin1Char(' ') + J + QStringLiteral(" WHERE ")
                      + primero + prueba + conector(Filtro, " AND "));
            } else {
                camposConTrampa(e, vista, campos, primero);
                precios();
                // Without text the plan lists rows under the filter alone, or without any WHERE
                // clause when the filter is blank.
                abrir(S() + QStringLiteral(" FROM ") + vista + QLatin1Char(' ') + J
                      + (vbTrim(Filtro).isEmpty() ? Filtro : QStringLiteral(" where ") + Filtro));
            }
        } else {
            // Message text used when a table not named below has no custom fields.
            const char* mensajeVacio = "Proveedores";
            bool porDefecto = false; // streets and localities have columns of their own
            QString columnasPropias;
            QString primeroPropio;
            if (igual(tabla, QStringLiteral("MA_CONTACTOS"))) {
                p.campoDevuelto = QStringLiteral("Nombre_Y_Apellido");
                mensajeVacio = "Articulos";
                camposConTrampa(e, QStringLiteral("MA_CONTACTOS"), campos, primero);
            } else if (igual(tabla, QStringLiteral("MA_CUENTAS"))) {
                p.campoDevuelto = QStringLiteral("CODIGO");
                camposConTrampa(e, tabla, campos, primero);
            } else if (igual(tabla, QStringLiteral("VT_MAPINFO_CALLES"))) {
                p.campoDevuelto = QStringLiteral("STREET");
                porDefecto = true;
                primeroPropio = QStringLiteral(" STREET ");
                columnasPropias = QStringLiteral(" STREET ");
                camposConTrampa(e, tabla, campos, primero);
            } else if (igual(tabla, QStringLiteral("MAPINFO_LOCALIDADES"))) {
                p.campoDevuelto = QStringLiteral("LOCALIDAD");
                porDefecto = true;
                primeroPropio = QStringLiteral(" LOCALIDAD ");
                columnasPropias = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
                camposConTrampa(e, tabla, campos, primero);
            } else {
                camposConTrampa(e, tabla, campos, primero);
                // For any other table the returned column is the first column the mask gives.
                p.campoDevuelto = primero;
            }
            // Streets and localities fall back on their own columns when the mask gives none or
            // only "*".
            if (porDefecto) {
                if (primero.isEmpty())
                    primero = primeroPropio;
                if (campos.isEmpty() || campos == QStringLiteral("*"))
                    campos = columnasPropias;
            }
            if (vbTrim(campos) == QStringLiteral("*")) {
                mensaje(mensajeVacio);
                return p;
            }
            const bool contactos = igual(tabla, QStringLiteral("MA_CONTACTOS"));
            const QString desde = contactos ? QStringLiteral(" FROM MA_CONTACTOS") : QStringLiteral(" FROM ") + tabla;
            // The contacts form and the general form differ only in their spacing.
            if (!T.isEmpty())
                abrir(S() + desde + (contactos ? QStringLiteral(" WHERE ") : QStringLiteral("   WHERE ")) + primero
                      + QStringLiteral(" LIKE '%") + literalT + QStringLiteral("%'") + conector(Filtro, " AND "));
            else
                abrir(S() + desde + QLatin1Char(' ') + conector(Filtro, " WHERE "));
        }
    } catch (const Abandono&) {
        // An abandoned plan opens nothing and assigns no value; the row limit and table stay as
        // planned.
        p.abandonado = true;
        p.abre = false;
        p.asignaValor = false;
    }
    return p;
}

EntornoLike entornoDeEjecucion()
{
    EntornoLike e;
    const EstadoConsultas& estado = estadoConsultas();
    e.rutaMascara = gConsulta().gRutaMascaraConsultas;
    e.topConsArt = Cfg(QStringLiteral("TopConsArt"));
    e.usaConsultaLike = Cfg(QStringLiteral("UsaConsultaLIKE"));
    e.tituloClientes = estado.TituloClientes;
    e.tituloProveedores = estado.TituloProveedores;
    e.exigeClaveArticulos = estado.EXIGECLAVECONSULTALIKEARTICULOS;
    e.mostrarStock = estado.MostrarStockenConsultas;
    // The callback shows the error dialog and returns its answer, which the planning reads as 4
    // retry, 5 go on, anything else leave.
    e.trampa = [](const QString& rutina, long numero, const QString& descripcion) {
        toolkit::Util util;
        return util.DialogoError(numero, descripcion, QString(), std::nullopt, rutina);
    };
    return e;
}

} // namespace lookup

void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor, int Reservado, bool PorCodigo,
                     const QString& Filtro)
{
    (void)Reservado;
    // Tabla is overwritten with the planned name below and gets the caller's name back only when a
    // value is assigned.
    const QString tablaDelLlamador = Tabla;
    const lookup::PlanLike plan
        = lookup::planConsultaLike(Tabla, Texto, PorCodigo, Filtro, lookup::entornoDeEjecucion());
    lookup::estadoConsultas().gTopConsulta = plan.filas;
    Tabla = plan.tabla;
    Texto = plan.texto;
    // The message comes before the search, so a plan that both warns and opens shows its notice
    // first.
    if (!plan.mensaje.isEmpty())
        ui::MsgBox(plan.mensaje, plan.estiloMensaje, QStringLiteral("Aviso al Operador"));
    if (!plan.abre)
        return;
    Lib_ClsCons3& servicio = gConsulta();
    servicio.CampoDevuelto = plan.campoDevuelto;
    servicio.ConsultaSearch(plan.sql, plan.pasaCmpsDevueltos ? servicio.CmpsDevueltos : nullptr);
    if (!plan.asignaValor)
        return;
    // An empty or null returned value gives an empty string; any other value is converted to text
    // and trimmed.
    Valor = lookup::vbTrim(servicio.ValorDevuelto.isEmpty() || servicio.ValorDevuelto.isNull()
                               ? QString()
                               : vb::CStr(servicio.ValorDevuelto));
    Tabla = tablaDelLlamador;
}

void SubConsultaLike(QString& Tabla, QString& Texto, QString& Valor)
{
    // Short form: no filter and a search by text, not by code.
    SubConsultaLike(Tabla, Texto, Valor, 0, false, QString());
}
