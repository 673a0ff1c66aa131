/*
 * Recomputes the cost of every article of a supplier, and then of each of its purchase price-list
 * rows, after the supplier's three discounts change. ActualizaCostosProveedor checks the discounts
 * and the list-price class, then runs recorrer twice with the same Corrida. recorrer reads each
 * row with leerFila, prices it with calcular and writes it back, and for articles it also adds a
 * history row. Corrida carries the run's settings, the progress-bar counter and CostoTrabajo, the
 * cost of the last row priced, which calcular hands to the price expression of the next row across
 * both passes. An error in any step goes to the error dialog, and leaving there stops the whole
 * run.
 */
#include "forms/companies/RecalculoPrecios.h"

#include "comun/Ayudantes.h"
#include "comun/Configuracion.h"
#include "data/DB_Dll.h"
#include "data/SentenciaVerificada.h"
#include "data/SqlLiteral.h"
#include "forms/companies/ExpresionPrecio.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/TextParsing.h"
#include "toolkit/Globales.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// The values of one price row (an article or a price-list row) and what the
// computation makes of them.
struct FilaPrecio {
    // Only articles read the unit; it stays empty for price-list rows and is used only in the
    // history row.
    QString IdArticulo;
    QString IdUnidad;
    QString FhDtoDesde;
    QString FhDtoHasta;
    // Indexed from 1: slots 1 to 3 hold the run's new discounts and slots 4 to 9 the row's own.
    Descuentos Dto{};
    Recargos Rec{};
    // Slots 1 to 8 are the row's columns precio1..precio8; after calcular, slot 3 holds the
    // insurance amount instead.
    Precios Precio{};
    vb::Currency PorcSeguro{};
    vb::Currency Impuestos{};
    // The price of the configured class, taken before slot 3 is overwritten and written back
    // unchanged to that class's column.
    vb::Currency PrecioLista{};
    vb::Currency Costo{};
};

// The run's settings and new discounts, shared by both passes.
struct Corrida {
    vb::Currency Dto1{};
    vb::Currency Dto2{};
    vb::Currency Dto3{};
    QString Clase;
    // Clase as a number, checked to be 1 to 8 before either pass runs.
    int IndiceClase = 0;
    vb::Currency Decimales{};
    // Starts at zero and after each row holds that row's cost; it is not reset between the article
    // pass and the price-list pass.
    vb::Currency CostoTrabajo{};
    // Length of the progress bar in bars, kept from 1 to 31.
    int Barra = 0;
};

vb::Currency importe(const ado::RecordsetPtr& rs, const QString& columna)
{
    // Null is turned into text first, so a Null column goes through the same text-to-number
    // parsing as a blank one.
    return gUtil().TextoANumero(gUtil().NuloATexto(rs->fields().Item(columna)));
}

QString texto(const ado::RecordsetPtr& rs, const QString& columna)
{
    return gUtil().NuloATexto(rs->fields().Item(columna));
}

// Discounts 4 to 6 count while today lies between the two dates (both ends
// included), or when both dates are blank.
bool dentroDeVentana(const QString& desde, const QString& hasta)
{
    const auto d = vb::parseDate(desde, vb::regional());
    const auto h = vb::parseDate(hasta, vb::regional());
    // Both dates must parse; the window then holds only when it is not reversed and today lies
    // inside it, so a window that ended yesterday or starts tomorrow gives false.
    if (d && h) {
        const QDate hoy = QDate::currentDate();
        return h->date() >= d->date() && d->date() <= hoy && h->date() >= hoy;
    }
    // With one date blank and the other set, or with text that does not parse as a date, discounts
    // 4 to 6 do not count.
    return desde.trimmed().isEmpty() && hasta.trimmed().isEmpty();
}

void leerFila(const ado::RecordsetPtr& rs, const Corrida& c, bool listas, FilaPrecio& f)
{
    // Reset so that nothing of the previous row carries over, such as its insurance and taxes when
    // this row's article lookup finds nothing.
    f = FilaPrecio{};
    f.IdArticulo = texto(rs, QStringLiteral("IdArticulo"));
    if (!listas)
        f.IdUnidad = texto(rs, QStringLiteral("IdUnidad"));
    f.FhDtoDesde = texto(rs, QStringLiteral("FhDtoDesde"));
    f.FhDtoHasta = texto(rs, QStringLiteral("FhDtoHasta"));
    // The first three discounts always come from the run, whatever the row holds.
    f.Dto[1] = c.Dto1;
    f.Dto[2] = c.Dto2;
    f.Dto[3] = c.Dto3;
    for (int i = 4; i <= 9; ++i)
        f.Dto[i] = importe(rs, QStringLiteral("Dto%1").arg(i));
    for (int i = 1; i <= 3; ++i)
        f.Rec[i] = importe(rs, QStringLiteral("Rec%1").arg(i));
    for (int i = 1; i <= 8; ++i)
        f.Precio[i] = importe(rs, QStringLiteral("precio%1").arg(i));
    if (!listas) {
        f.PorcSeguro = importe(rs, QStringLiteral("PorcSeguro"));
        f.Impuestos = importe(rs, QStringLiteral("Impuestos"));
        return;
    }
    // Price-list rows take insurance and taxes from their article; when the article is not found,
    // both stay zero.
    ado::RecordsetPtr articulo;
    if (gBaseDatos().ExisteEnTabla(QStringLiteral("v_ma_articulos"), f.IdArticulo, QStringLiteral("idarticulo"),
                                   &articulo, vb::Variant(8), QString(), true)) {
        f.PorcSeguro = importe(articulo, QStringLiteral("PorcSeguro"));
        f.Impuestos = importe(articulo, QStringLiteral("Impuestos"));
    }
    // Closed whether or not the article was found.
    gBaseDatos().CierraRecordset(articulo);
}

// Net price through the discount chain, insurance and cost. The list price is
// kept apart from the working prices: the insurance amount takes the place of
// the class-3 price, and neither that nor the class-2 charge may stand in for
// the list price of the class in use.
void calcular(Corrida& c, FilaPrecio& f)
{
    // Read before slot 3 is replaced below, so with class 3 the list price is the row's own
    // precio3 and not the insurance amount.
    f.PrecioLista = f.Precio[c.IndiceClase];
    const bool enVentana = dentroDeVentana(f.FhDtoDesde, f.FhDtoHasta);
    const QString expresion = ArmarExpresionPrecio(c.Clase, f.Dto, enVentana, f.Rec);
    // Evaluated on the prices as read and with the cost of the previous row.
    const vb::Currency neto = EvaluarExpresionPrecio(expresion, f.Precio, c.CostoTrabajo);

    // Only a positive percentage yields insurance; a zero or negative one is set to zero, and so
    // is the insurance.
    vb::Currency seguro{};
    if (f.PorcSeguro.scaled > 0)
        seguro = PorcentajeImporte(f.PrecioLista, f.PorcSeguro, 3);
    else
        f.PorcSeguro = {};
    f.Precio[3] = seguro;

    // Example: net 100, insurance 2, price 2 at 5, taxes 3 and class 1 give 110 before rounding;
    // with class 2 the price-2 charge is left out and the sum is 105.
    vb::Currency suma = SumarImporte(neto, seguro);
    if (c.IndiceClase != 2)
        suma = SumarImporte(suma, f.Precio[2]);
    suma = SumarImporte(suma, f.Impuestos);
    // Rounded by formatting to the configured number of decimals and parsing the text back.
    f.Costo = gUtil().TextoANumero(FmtMoneda(TextoImporte(suma), vb::Variant(vb::CInt(vb::Variant(c.Decimales)))));
    c.CostoTrabajo = f.Costo;
}

QString numero(vb::Currency valor)
{
    return vb::CStr(gBaseDatos().SQLValue(vb::Variant(valor), QStringLiteral("@")));
}

QString asignaciones(const Corrida& c, const FilaPrecio& f)
{
    // The class digit names the column, so exactly one of PRECIO1..PRECIO8 is set; the discounts
    // written are the run's three, not the row's.
    return QStringLiteral("SET COSTO =") + numero(f.Costo) + QStringLiteral(", PRECIO") + c.Clase
        + QStringLiteral(" = ") + numero(f.PrecioLista) + QStringLiteral(" ,dto1 = ") + numero(c.Dto1)
        + QStringLiteral(", dto2 = ") + numero(c.Dto2) + QStringLiteral(", dto3 = ") + numero(c.Dto3);
}

void avanzarBarra(Corrida& c, const QString& idArticulo)
{
    // Example: at 30 the next call shows 31 bars; at 31 it wraps to 0 and then shows 1 bar.
    if (c.Barra > 30)
        c.Barra = 0;
    ++c.Barra;
    gProgreso().ActualizarProgreso(vb::Variant(0), QStringLiteral("Espere un Momento Por Favor"), idArticulo,
                                   QString(c.Barra, QLatin1Char('|')));
}

int trampa(const vb::VbError& e, std::size_t)
{
    // The dialog's answer is handed back to ErrorSteps as it is.
    return gUtil().DialogoError(e);
}

// One pass over the rows of the statement; false when the operator chose to
// leave in the error dialog.
bool recorrer(Corrida& c, const QString& sql, bool listas, const QString& codigo)
{
    ado::RecordsetPtr rs;
    bool seguir = true;
    ui::ErrorSteps abrir(trampa);
    abrir.step(
        [&] { gBaseDatos().AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); });
    // Leaving at the open ends this pass with false, so the article pass then skips the price-list
    // pass.
    if (abrir.run().left)
        return false;
    // A closed or empty recordset shows no progress window and counts as done, so the next pass
    // still runs.
    if (rs && rs->State() != ado::adStateClosed && !rs->EOF_()) {
        gProgreso().AbrirProgreso(QStringLiteral("Actualizando Datos"));
        FilaPrecio f;
        while (seguir && !rs->EOF_()) {
            // A fresh ErrorSteps for each row, so an error and its answer concern only this row's
            // steps.
            ui::ErrorSteps fila(trampa);
            // Lets the window repaint and take input between rows.
            fila.step([&] { QCoreApplication::processEvents(); });
            fila.step([&] { avanzarBarra(c, texto(rs, QStringLiteral("IdArticulo"))); });
            fila.step([&] { leerFila(rs, c, listas, f); });
            fila.step([&] { calcular(c, f); });
            if (!listas) {
                // A statement the database refused reaches the error dialog,
                // whose Retry writes the row again.
                fila.step([&] {
                    data::EjecutaVerificada(gBaseDatos(),
                                            QStringLiteral("UPDATE V_MA_ARTICULOS ") + asignaciones(c, f)
                                                + QStringLiteral(" WHERE IDARTICULO = ")
                                                + data::TextoSQL(f.IdArticulo));
                });
                fila.step([&] {
                    // The operation date from FechaOperacion joined with the current clock time.
                    const QDateTime ahora(FechaOperacion(), QTime::currentTime());
                    // The note records the three new discounts; the article, unit and user are
                    // quoted through SQLValue.
                    data::EjecutaVerificada(
                        gBaseDatos(),
                        QStringLiteral("INSERT INTO V_MV_PRECIOSHIS "
                                       "(FECHAHORA,IDARTICULO,IDUNIDAD,COSTO,USUARIO,OBSERVACIONES)  VALUES (")
                            + gUtil().FechaSQL(ahora) + QLatin1Char(',')
                            + vb::CStr(gBaseDatos().SQLValue(vb::Variant(f.IdArticulo), QStringLiteral("'")))
                            + QLatin1Char(',')
                            + vb::CStr(gBaseDatos().SQLValue(vb::Variant(f.IdUnidad), QStringLiteral("'")))
                            + QLatin1Char(',') + numero(f.Costo) + QLatin1Char(',')
                            + vb::CStr(gBaseDatos().SQLValue(vb::Variant(gBaseDatos().gUsuario), QStringLiteral("'")))
                            + QStringLiteral(",'Modificacion Dto.proveedor ") + TextoImporte(c.Dto1) + QLatin1Char(' ')
                            + TextoImporte(c.Dto2) + QLatin1Char(' ') + TextoImporte(c.Dto3) + QStringLiteral("' )"));
                });
            } else {
                fila.step([&] {
                    // Only this article's rows in the supplier's purchase list ('C') are updated.
                    data::EjecutaVerificada(gBaseDatos(),
                                            QStringLiteral("UPDATE V_MA_PRECIOS ") + asignaciones(c, f)
                                                + QStringLiteral(" WHERE IDARTICULO = ") + data::TextoSQL(f.IdArticulo)
                                                + QStringLiteral(" AND CUENTAPROVEEDOR = ") + data::TextoSQL(codigo)
                                                + QStringLiteral(" AND TIPOLISTA = 'C'"));
                });
            }
            // Moving on is a step of the same run, so leaving the dialog at any step stops before
            // the next row.
            fila.step([&] { rs->MoveNext(); });
            seguir = !fila.run().left;
        }
        gProgreso().CerrarProgreso();
    }
    // Reached on every path after the open, including an empty result.
    gBaseDatos().CierraRecordset(rs);
    return seguir;
}

} // namespace

void ActualizaCostosProveedor(const DescuentosProveedor& Datos)
{
    Corrida c;
    c.Dto1 = gUtil().TextoANumero(Datos.Dto1);
    c.Dto2 = gUtil().TextoANumero(Datos.Dto2);
    c.Dto3 = gUtil().TextoANumero(Datos.Dto3);
    // Compared as numbers after parsing the boxes' text; when all three equal the previous values,
    // nothing is read or written.
    if (c.Dto1 == Datos.Dto1Anterior && c.Dto2 == Datos.Dto2Anterior && c.Dto3 == Datos.Dto3Anterior)
        return;

    c.Clase = Cfg(QStringLiteral("ClasePrecioListaProv")).trimmed();
    c.Decimales = gUtil().TextoANumero(Cfg(QStringLiteral("CantidadDecimalesArticulos")));
    // The class names a price column: anything but 1 to 8 would write a
    // column that does not exist or fail at the first row.
    bool esNumero = false;
    c.IndiceClase = c.Clase.toInt(&esNumero);
    // Example: "3" passes; "0", "9", "12", "03" and "A" are refused, "03" because of its length
    // even though toInt gives 3.
    if (!esNumero || c.Clase.size() != 1 || c.IndiceClase < 1 || c.IndiceClase > 8) {
        ui::MsgBox(QStringLiteral("La clase de precio de lista de proveedores (ClasePrecioListaProv) debe ser un "
                                  "número de 1 a 8: no se actualizaron los costos de los artículos."),
                   ui::vbInformation, QStringLiteral("Aviso al operador"));
        return;
    }

    // The quoted code goes into the two SELECTs; recorrer gets the raw code and quotes it itself
    // for each UPDATE.
    const QString codigo = data::TextoSQL(Datos.Codigo);
    // The price-list pass runs only when the article pass was not left in the error dialog.
    if (!recorrer(c, QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE CUENTAPROVEEDOR = ") + codigo, false,
                  Datos.Codigo))
        return;
    recorrer(c,
             QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE CUENTAPROVEEDOR = ") + codigo
                 + QStringLiteral(" AND TIPOLISTA = 'C'"),
             true, Datos.Codigo);
}
