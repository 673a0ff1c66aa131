// Report kinds 1 and 3: per account, the documents that still have a balance
// and the credits not yet applied, of the period.

#include "reports/GeneradorSaldos.h"

#include "data/SqlLiteral.h"

void GeneradorSaldos::Pendientes()
{
    // Kind 3 writes 0 in place of the paid amount and of the negative credit balance.
    const bool tipo3 = a_.TipoReporte == 3;
    const QString usuario = QLatin1Char('\'') + usuario_ + QLatin1Char('\'');
    // The documents' own amounts go to the circuit's side, payments to the other.
    const QString debe = compras_ ? QStringLiteral("[IMPORTE-HABER]") : QStringLiteral("[IMPORTE-DEBE]");
    const QString haber = compras_ ? QStringLiteral("[IMPORTE-DEBE]") : QStringLiteral("[IMPORTE-HABER]");
    // Sales rows also carry IDVENDEDOR. `medio` closes the user-key quote and adds that column
    // before FROM, so select values stay aligned with `cola`.
    const QString cola = compras_ ? QStringLiteral("SALDO_PARCIAL,Vencimiento,usuario) ")
                                  : QStringLiteral("SALDO_PARCIAL,Vencimiento,usuario,IDVENDEDOR) ");
    const QString medio = compras_ ? QStringLiteral("' FROM ") : QStringLiteral("',IDVENDEDOR FROM ");
    // The seller filter applies only to sales and only when UnVendedor() holds. It matches
    // VendedorDesde exactly.
    const QString unVendedor = !compras_ && UnVendedor()
        ? QStringLiteral(" and IdVendedor = '") + data::DuplicarComillas(a_.VendedorDesde) + QLatin1Char('\'')
        : QString();

    Avance(QStringLiteral("5 % Completado"));
    const QString columnas = tipo3 ? QStringLiteral("CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA,IMPORTE,0,")
                                   : QStringLiteral("CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA,IMPORTE,PAGO,");
    // Documents with Importe > 0 only. With IMPORTE 100, PAGO 30 and SALDO 70, a sales row gets
    // DEBE 100, HABER 30 and SALDO_PARCIAL 70, or HABER 0 for kind 3. A NULL due date falls back
    // to the document date.
    Sql(QStringLiteral("Insert Into Aux_Mayores (") + QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,") + debe
        + QLatin1Char(',') + haber + QLatin1Char(',') + cola + QStringLiteral("SELECT ") + columnas
        + QStringLiteral("SALDO,isnull(Vencimiento,fecha),'") + usuario_ + medio
        + (compras_ ? QStringLiteral("CO_CPTES_SALDOS") : QStringLiteral("VE_CPTES_SALDOS"))
        + QStringLiteral(" where (Importe > 0)  and cuenta ") + filtro_ + unVendedor);

    Avance(QStringLiteral("35 % Completado"));
    if (!compras_) {
        // Unapplied sales credits: SALDO goes to HABER, its negative to SALDO_PARCIAL, and Fecha
        // also becomes Vencimiento, so a credit of 50 gives HABER 50 and balance -50.
        Sql(QStringLiteral("Insert Into Aux_Mayores (") + QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,")
            + haber + QLatin1Char(',') + QStringLiteral("SALDO_PARCIAL,Vencimiento,usuario,IDVENDEDOR) ")
            + QStringLiteral("SELECT ") + QStringLiteral("CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA,SALDO,SALDO*-1,")
            + QStringLiteral("Fecha,'") + usuario_ + QStringLiteral("',IDVENDEDOR FROM ")
            + QStringLiteral("VE_CPTES_CREDITOS_PENDIENTES_SINREMITOS") + QStringLiteral(" where  cuenta ") + filtro_
            + unVendedor);
    } else {
        // Purchase credits carry no seller and are not filtered by one.
        const QString pendientes = tipo3 ? QStringLiteral("CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA,SALDO,0,")
                                         : QStringLiteral("CUENTA,FECHA,TC,SUCURSAL,NUMERO,LETRA,SALDO,SALDO*-1,");
        Sql(QStringLiteral("Insert Into Aux_Mayores (") + QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,")
            + haber + QLatin1Char(',') + QStringLiteral("SALDO_PARCIAL,Vencimiento,usuario) ")
            + QStringLiteral("SELECT ") + pendientes + QStringLiteral("Fecha,'") + usuario_ + QStringLiteral("' FROM ")
            + QStringLiteral("CO_CPTES_CREDITOS_PENDIENTES") + QStringLiteral(" where  cuenta ") + filtro_);
    }

    // Only the rows whose date (or due date) lies in the period stay.
    const QString columna = a_.PeriodoPorVencimiento ? QStringLiteral("VENCIMIENTO") : QStringLiteral("Fecha");
    // Rows are inserted first and trimmed here in one statement, keeping both bounds. Credits have
    // Vencimiento equal to Fecha, so for them the due-date period is really their date.
    Sql(QStringLiteral("Delete Aux_Mayores Where USUARIO = ") + usuario + QStringLiteral(" AND (") + columna
        + QStringLiteral(" < ") + F(a_.FechaDesde) + QStringLiteral(" or ") + columna + QStringLiteral("  > ")
        + F(a_.FechaHasta) + QLatin1Char(')'));

    Avance(QStringLiteral("70 % Completado"));
    // Only rows with a matching entry are updated; the rest keep their detail.
    Sql(QStringLiteral("UPDATE Aux_Mayores SET DETALLE = ") + QStringLiteral("MV_ASIENTOS.DETALLE ")
        + QStringLiteral("FROM AUX_MAYORES INNER JOIN ") + QStringLiteral("MV_ASIENTOS ON ")
        + QStringLiteral("AUX_MAYORES.CUENTA = MV_ASIENTOS.CUENTA AND ")
        + QStringLiteral("AUX_MAYORES.TC = MV_ASIENTOS.TC AND ")
        + QStringLiteral("AUX_MAYORES.SUCURSAL = MV_ASIENTOS.SUCURSAL AND ")
        + QStringLiteral("AUX_MAYORES.NUMERO = MV_ASIENTOS.NUMERO AND ")
        + QStringLiteral("AUX_MAYORES.Letra = MV_ASIENTOS.Letra ") + QStringLiteral("WHERE AUX_MAYORES.USUARIO = ")
        + usuario);

    Avance(QStringLiteral("90 % Completado"));
    PasoSaldos();
    Avance(QStringLiteral("100 % Completado"));
}
