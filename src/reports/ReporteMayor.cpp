// Report kind 2, the account ledger: the debits and credits of the period,
// each with its signed amount, and the account's balance in every row.

#include "reports/GeneradorSaldos.h"

#include "data/SqlLiteral.h"

namespace {

// Leaves out summary, opening-balance and closing entries. A NULL EsCierre counts as not closing.
// The outer spaces let the text be joined to its neighbours.
const QString kAsientosOrdinarios = QStringLiteral(
    " (MV_ASIENTOS.ESRESUMEN = 0 AND MV_ASIENTOS.ES_SALDO_APERTURA = 0 AND (MV_ASIENTOS.EsCierre IS NULL OR "
    "MV_ASIENTOS.EsCierre = 0)) ");

// Matches a work row to its entry by account, document type, branch, number and letter.
const QString kMismoComprobante
    = QStringLiteral("AUX_MAYORES.CUENTA = MV_ASIENTOS.CUENTA AND AUX_MAYORES.TC = MV_ASIENTOS.TC AND "
                     "AUX_MAYORES.SUCURSAL = MV_ASIENTOS.SUCURSAL AND AUX_MAYORES.NUMERO = MV_ASIENTOS.NUMERO AND "
                     "AUX_MAYORES.Letra = MV_ASIENTOS.Letra");

} // namespace

void GeneradorSaldos::Mayor()
{
    const QString usuario = QLatin1Char('\'') + usuario_ + QLatin1Char('\'');
    // With sellers, the seller comes from MA_CUENTASADIC through a LEFT JOIN and rows are kept
    // only inside the seller range. Accounts with no MA_CUENTASADIC row get a NULL seller, which
    // fails BETWEEN, so they drop out.
    const bool vendedores = ConVendedores();

    // One side of the ledger: the columns it fills, its two amounts and its side test.
    const auto lado = [&](const QString& columnas, const QString& importes, const QString& prueba) {
        // `prueba` must end with " AND " because kAsientosOrdinarios follows it directly.
        QString s = QStringLiteral("Insert Into Aux_Mayores (") + columnas
            + QStringLiteral("IdVendedor,Vencimiento,Detalle,usuario) ") + QStringLiteral("SELECT ")
            + QStringLiteral("MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, ")
            + QStringLiteral("MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, ")
            + QStringLiteral("MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, ") + importes
            + (vendedores ? QStringLiteral("MA_CUENTASADIC.IdVendedor, ") : QStringLiteral("MV_ASIENTOS.IdVendedor, "))
            + QStringLiteral("MV_ASIENTOS.VENCIMIENTO, ") + QStringLiteral("MV_ASIENTOS.DETALLE, ") + usuario
            + QStringLiteral(" ") + QStringLiteral(" FROM MV_ASIENTOS INNER JOIN ") + QStringLiteral("MA_CUENTAS ON ");
        if (vendedores)
            s += QStringLiteral("MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO LEFT OUTER JOIN ")
                + QStringLiteral("MA_CUENTASADIC ON MA_CUENTAS.CODIGO = MA_CUENTASADIC.CODIGO ");
        else
            s += QStringLiteral("MV_ASIENTOS.Cuenta = MA_CUENTAS.CODIGO ");
        s += QStringLiteral("WHERE ") + prueba + kAsientosOrdinarios + QStringLiteral(" AND fecha Between ")
            + F(a_.FechaDesde) + QStringLiteral(" and ") + F(a_.FechaHasta) + QStringLiteral(" and cuenta ") + filtro_;
        if (vendedores)
            s += QStringLiteral(" AND (MA_CUENTASADIC.IdVendedor BETWEEN '") + data::DuplicarComillas(a_.VendedorDesde)
                + QStringLiteral("' AND '") + data::DuplicarComillas(a_.VendedorHasta) + QStringLiteral("')");
        return s;
    };

    Avance(QStringLiteral("10 % Completado"));
    // Debits: IMPORTE goes to DEBE and, positive, to SALDO_PARCIAL.
    Sql(lado(QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-DEBE],[SALDO_PARCIAL],"),
             QStringLiteral("MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IMPORTE,"),
             QStringLiteral("(MV_ASIENTOS.[DEBE-HABER] = N'D') AND ")));

    // Sales lines that come from a delivery note show that note.
    if (!compras_)
        Sql(QStringLiteral("Update Aux_mayores set Detalle = ")
            + QStringLiteral(
                "(Select TOP 1 Tco_Origen + IdComprobante_origen From Mv_Aplicacion Where tco_origen = 'RM' and "
                "(Aux_mayores.TC = Mv_APLICACION.TC AND Aux_mayores.SUCURSAL = Mv_APLICACION.SUCURSAL AND "
                "Aux_mayores.NUMERO = Mv_APLICACION.NUMERO AND Aux_mayores.LETRA = Mv_APLICACION.LETRA))")
            + QStringLiteral(" WHERE Aux_mayores.USUARIO = ") + usuario);

    Avance(QStringLiteral("35 % Completado"));
    // Credits: IMPORTE goes to HABER and, negated, to SALDO_PARCIAL, so a debit of 100 and a
    // credit of 40 give 100 and -40. The delivery-note update ran before this insert, so credit
    // rows keep their own detail.
    Sql(lado(QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,"),
             QStringLiteral("MV_ASIENTOS.IMPORTE, (MV_ASIENTOS.IMPORTE*-1), "),
             QStringLiteral("(MV_ASIENTOS.[DEBE-HABER] = N'H') AND ")));

    Avance(QStringLiteral("80 % Completado"));
    // Refills an empty or NULL detail from the matching entry. This includes debit rows whose
    // delivery-note subquery found nothing and so set Detalle to NULL.
    Sql(QStringLiteral("UPDATE Aux_Mayores SET DETALLE = ") + QStringLiteral("MV_ASIENTOS.DETALLE ")
        + QStringLiteral("FROM AUX_MAYORES INNER JOIN ") + QStringLiteral("MV_ASIENTOS ON ") + kMismoComprobante
        + QStringLiteral(" WHERE (AUX_MAYORES.DETALLE ='' OR AUX_MAYORES.DETALLE IS NULL) AND AUX_MAYORES.USUARIO = ")
        + usuario);

    PasoSaldos();
    Avance(QStringLiteral("100 % Completado"));
}
