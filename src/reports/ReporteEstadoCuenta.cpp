// Report kind 5, the detailed account statement: debit entries, open
// documents from delivery notes of branch 9999, the three collection types,
// credits valued by what they applied and credits that applied nothing; then
// the account's balance in its rows. It reads the sales objects in both
// circuits.

#include "reports/GeneradorSaldos.h"

#include "toolkit/Globales.h"

namespace {

const QString kOrdinarios = QStringLiteral(
    "((MV_ASIENTOS.ESRESUMEN = 0 AND MV_ASIENTOS.ES_SALDO_APERTURA = 0 AND (MV_ASIENTOS.EsCierre IS NULL OR "
    "MV_ASIENTOS.EsCierre = 0))) ");

const QString kColumnasHaber
    = QStringLiteral("Insert Into Aux_Mayores (Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],SALDO_PARCIAL,"
                     "IdVendedor,Vencimiento,Detalle,usuario) ");

// The settled document comes from a delivery note of a branch other than 9999, or from nothing.
const QString kOrigenValido
    = QStringLiteral("AND (MV_APLICACION1.TCO_ORIGEN = N'RM' OR MV_APLICACION1.TCO_ORIGEN IS NULL) AND "
                     "(MV_APLICACION1.SUCURSAL_ORIGEN <> "
                     "N'9999' OR MV_APLICACION1.SUCURSAL_ORIGEN IS NULL) AND (MV_ASIENTOS.[DEBE-HABER] = N'H') ");

} // namespace

void GeneradorSaldos::EstadoCuenta()
{
    const QString desde = F(a_.FechaDesde);
    const QString hasta = F(a_.FechaHasta);
    const QString usuario = QLatin1Char('\'') + usuario_ + QLatin1Char('\'');
    const auto avance = [&](const QString& paso, const QString& espera) { Avance(paso, espera); };

    // 1. Debit entries whose applications come from delivery notes (not of
    //    branch 9999) or from nothing.
    avance(QStringLiteral("10 % Completado"), QStringLiteral("Por Favor Espere."));
    Sql(QStringLiteral(" Insert Into Aux_Mayores (")
        + QStringLiteral(" Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-DEBE],[SALDO_PARCIAL],")
        + QStringLiteral(" IdVendedor,Vencimiento,Detalle,Usuario) ") + QStringLiteral(" SELECT ")
        + QStringLiteral(
            "MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
            "MV_ASIENTOS.LETRA, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, "
            "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE, ")
        + usuario + QStringLiteral(" ") + QStringLiteral(" FROM MV_ASIENTOS INNER JOIN ")
        + QStringLiteral(" MA_CUENTAS ON ") + QStringLiteral(" MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO LEFT OUTER JOIN ")
        + QStringLiteral(" MV_APLICACION ON ")
        + QStringLiteral(
            " MV_ASIENTOS.CUENTA = MV_APLICACION.CUENTA AND MV_ASIENTOS.TC = MV_APLICACION.TC AND "
            "MV_ASIENTOS.SUCURSAL = MV_APLICACION.SUCURSAL AND MV_ASIENTOS.NUMERO = MV_APLICACION.NUMERO AND")
        + QStringLiteral(" MV_ASIENTOS.Letra = MV_APLICACION.Letra WHERE (MV_ASIENTOS.[DEBE-HABER] = N'D') AND ")
        + QStringLiteral(
            " (MV_ASIENTOS.ESRESUMEN = 0 AND MV_ASIENTOS.ES_SALDO_APERTURA = 0 AND (MV_ASIENTOS.EsCierre IS NULL "
            "OR MV_ASIENTOS.EsCierre = 0)) ")
        + QStringLiteral(" GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, "
                         "MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, "
                         "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE,")
        + QStringLiteral(
            " MV_APLICACION.TCO_ORIGEN, MV_APLICACION.SUCURSAL_ORIGEN HAVING ((MV_APLICACION.TCO_ORIGEN = N'RM') "
            "OR (MV_APLICACION.TCO_ORIGEN IS NULL)) AND ")
        + QStringLiteral(" ((MV_APLICACION.SUCURSAL_ORIGEN <> N'9999') OR (MV_APLICACION.SUCURSAL_ORIGEN IS NULL)) ")
        + QStringLiteral(" AND MV_ASIENTOS.fecha Between ") + desde + QStringLiteral(" and ") + hasta
        + QStringLiteral(" and MV_ASIENTOS.cuenta ") + FiltroEn(QStringLiteral("MV_ASIENTOS.cuenta")));

    // 2. Open sales documents that come from delivery notes of branch 9999.
    avance(QStringLiteral("30 % Completado"), QStringLiteral("Por Favor Espere...."));
    Sql(QStringLiteral("Insert Into Aux_Mayores (")
        + QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-DEBE],[IMPORTE-HABER],")
        + QStringLiteral("SALDO_PARCIAL,IdVendedor,Usuario) ")
        + QStringLiteral("SELECT VE_CPTES_SALDOS.CUENTA, VE_CPTES_SALDOS.FECHA, ")
        + QStringLiteral(
            "VE_CPTES_SALDOS.TC, VE_CPTES_SALDOS.SUCURSAL, VE_CPTES_SALDOS.NUMERO, VE_CPTES_SALDOS.LETRA, ")
        + QStringLiteral(
            "VE_CPTES_SALDOS.IMPORTE, VE_CPTES_SALDOS.PAGO, VE_CPTES_SALDOS.SALDO, VE_CPTES_SALDOS.IdVendedor,")
        + usuario + QStringLiteral(" ") + QStringLiteral("FROM VE_CPTES_SALDOS LEFT OUTER JOIN ")
        + QStringLiteral("MV_APLICACION ON VE_CPTES_SALDOS.TC = MV_APLICACION.TC AND  VE_CPTES_SALDOS.SUCURSAL = "
                         "MV_APLICACION.SUCURSAL AND  ")
        + QStringLiteral(
            "VE_CPTES_SALDOS.NUMERO = MV_APLICACION.NUMERO AND VE_CPTES_SALDOS.Letra = MV_APLICACION.Letra GROUP BY "
            "VE_CPTES_SALDOS.CUENTA,  ")
        + QStringLiteral("VE_CPTES_SALDOS.FECHA, VE_CPTES_SALDOS.TC,VE_CPTES_SALDOS.SUCURSAL,VE_CPTES_SALDOS.NUMERO, "
                         "VE_CPTES_SALDOS.LETRA, ")
        + QStringLiteral(
            "VE_CPTES_SALDOS.IMPORTE, VE_CPTES_SALDOS.PAGO,VE_CPTES_SALDOS.SALDO, VE_CPTES_SALDOS.IdVendedor, "
            "MV_APLICACION.TCO_ORIGEN,MV_APLICACION.SUCURSAL_ORIGEN ")
        + QStringLiteral("HAVING (MV_APLICACION.TCO_ORIGEN = N'RM') AND (MV_APLICACION.SUCURSAL_ORIGEN = N'9999') and "
                         "VE_CPTES_SALDOS.fecha Between ")
        + desde + QStringLiteral(" and ") + hasta + QStringLiteral(" and VE_CPTES_SALDOS.cuenta ")
        + FiltroEn(QStringLiteral("VE_CPTES_SALDOS.cuenta")));

    // 3, 5, 7. Collections without a debit part, of the period.
    const auto sinDebe = [&](const QString& tc, const QString& cierreUsuario) {
        Sql(QStringLiteral("Insert Into Aux_Mayores (")
            + QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],")
            + QStringLiteral("SALDO_PARCIAL,IdVendedor,usuario) ")
            + QStringLiteral(
                "SELECT CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE_HABER,  IMPORTE_HABER * -1, IdVendedor ,'")
            + usuario_ + cierreUsuario + QStringLiteral("From VE_CPTES_SALDOS_HABER WHERE (CUENTA ") + filtro_
            + QStringLiteral(") AND (TC = N'") + tc + QStringLiteral("') AND (IMPORTE_DEBE = 0) AND fecha Between ")
            + desde + QStringLiteral(" and ") + hasta);
    };
    // 4, 6, 8. Collections still open and applied, whatever their date.
    const auto abiertas = [&](const QString& tc, const QString& cierreUsuario) {
        Sql(QStringLiteral("Insert Into Aux_Mayores (")
            + QStringLiteral("Cuenta,Fecha,TC,Sucursal,Numero,Letra,[IMPORTE-HABER],")
            + QStringLiteral("SALDO_PARCIAL,usuario) ")
            + QStringLiteral("SELECT CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, SALDO, SALDO * - 1,'") + usuario_
            + cierreUsuario + QStringLiteral("From VE_CPTES_CREDITOS_PENDIENTES ") + QStringLiteral("WHERE (CUENTA ")
            + filtro_ + QStringLiteral(") AND (TC = N'") + tc + QStringLiteral("') AND (APLICADO <> 0) and cuenta ")
            + filtro_);
    };
    avance(QStringLiteral("45 % Completado"), QStringLiteral("Por Favor Espere.."));
    sinDebe(QStringLiteral("CBCT"), QStringLiteral("' "));
    // This step passes its step text before the caption.
    if (a_.MostrarProgreso)
        gProgreso().ActualizarProgreso(vb::Variant(QString()), QStringLiteral("65 % Completado"),
                                       QStringLiteral("Generando Reporte"), QStringLiteral("Por Favor Espere."));
    abiertas(QStringLiteral("CBCT"), QStringLiteral("' "));
    avance(QStringLiteral("75 % Completado"), QStringLiteral("Por Favor Espere...."));
    sinDebe(QStringLiteral("CB"), QStringLiteral("'"));
    avance(QStringLiteral("85 % Completado"), QStringLiteral("Por Favor Espere...."));
    abiertas(QStringLiteral("CB"), QStringLiteral("'"));
    sinDebe(QStringLiteral("CBFP"), QStringLiteral("'"));
    avance(QStringLiteral("85 % Completado"), QStringLiteral("Por Favor Espere...."));
    abiertas(QStringLiteral("CBFP"), QStringLiteral("'"));

    // 9. Credit entries other than CBCT, valued by the distinct amounts they applied.
    avance(QStringLiteral("95 % Completado"), QStringLiteral("Por Favor Espere.."));
    Sql(kColumnasHaber
        + QStringLiteral(
            "SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
            "MV_ASIENTOS.LETRA, SUM(DISTINCT MV_APLICACION.IMPORTE) AS Expr1, ")
        + QStringLiteral(
            "SUM(DISTINCT MV_APLICACION.IMPORTE) * - 1 AS Expr2, MV_ASIENTOS.IdVendedor, MV_ASIENTOS.VENCIMIENTO, "
            "MV_ASIENTOS.DETALLE,")
        + usuario + QStringLiteral("  ")
        + QStringLiteral("FROM MV_APLICACION MV_APLICACION1 RIGHT OUTER JOIN MV_APLICACION ON MV_APLICACION1.CUENTA = "
                         "MV_APLICACION.CUENTA AND MV_APLICACION1.TC = MV_APLICACION.TCO_ORIGEN AND ")
        + QStringLiteral("MV_APLICACION1.Sucursal = MV_APLICACION.SUCURSAL_ORIGEN  AND MV_APLICACION1.Numero = "
                         "MV_APLICACION.NUMERO_ORIGEN  AND MV_APLICACION1.LETRA = MV_APLICACION.LETRA_ORIGEN RIGHT  ")
        + QStringLiteral("Outer Join MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO ON "
                         "MV_APLICACION.CUENTA = MV_ASIENTOS.CUENTA AND MV_APLICACION.TC = MV_ASIENTOS.TC AND ")
        + QStringLiteral(
            "MV_APLICACION.SUCURSAL = MV_ASIENTOS.SUCURSAL AND MV_APLICACION.NUMERO = MV_ASIENTOS.NUMERO AND "
            "MV_APLICACION.Letra = MV_ASIENTOS.Letra ")
        + QStringLiteral("WHERE ") + kOrdinarios + kOrigenValido
        + QStringLiteral("GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, "
                         "MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IMPORTE * - 1, "
                         "MV_ASIENTOS.IdVendedor, MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE,  ")
        + QStringLiteral(
            "MV_APLICACION1.TCO_ORIGEN, MV_APLICACION1.TC, MV_APLICACION1.SUCURSAL, MV_APLICACION1.NUMERO, "
            "MV_APLICACION1.LETRA, MV_APLICACION.Cuenta ")
        + QStringLiteral("HAVING (MV_ASIENTOS.FECHA BETWEEN ") + desde + QStringLiteral(" and ") + hasta
        + QStringLiteral(") AND (MV_ASIENTOS.CUENTA ") + FiltroEn(QStringLiteral("MV_ASIENTOS.CUENTA"))
        + QStringLiteral(")  ") + QStringLiteral("AND (MV_ASIENTOS.TC <> N'CBCT')"));

    // 10. CBCT credit entries, one row per amount applied.
    avance(QStringLiteral("97 % Completado"), QStringLiteral("Por Favor Espere......"));
    Sql(kColumnasHaber
        + QStringLiteral(
            "SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
            "MV_ASIENTOS.LETRA, ")
        + QStringLiteral("SUM(DISTINCT MV_APLICACION.IMPORTE) , MV_APLICACION.IMPORTE * - 1 , MV_ASIENTOS.IdVendedor, "
                         "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE ,")
        + usuario + QStringLiteral(" ")
        + QStringLiteral(
            "FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO LEFT OUTER JOIN "
            "MV_APLICACION LEFT OUTER JOIN MV_APLICACION MV_APLICACION1 ON ")
        + QStringLiteral("MV_APLICACION.TCO_ORIGEN = MV_APLICACION1.TC AND MV_APLICACION.SUCURSAL_ORIGEN = "
                         "MV_APLICACION1.Sucursal  AND MV_APLICACION.NUMERO_ORIGEN = MV_APLICACION1.Numero  AND ")
        + QStringLiteral(
            "MV_APLICACION.LETRA_ORIGEN = MV_APLICACION1.LETRA ON  MV_ASIENTOS.CUENTA = MV_APLICACION.CUENTA AND "
            "MV_ASIENTOS.TC = MV_APLICACION.TC AND MV_ASIENTOS.SUCURSAL = MV_APLICACION.SUCURSAL AND ")
        + QStringLiteral("MV_ASIENTOS.NUMERO = MV_APLICACION.NUMERO AND MV_ASIENTOS.Letra = MV_APLICACION.Letra ")
        + QStringLiteral("WHERE ") + kOrdinarios + kOrigenValido
        + QStringLiteral("GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, "
                         "MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, MV_APLICACION.IMPORTE, MV_ASIENTOS.IdVendedor, "
                         "MV_ASIENTOS.VENCIMIENTO , MV_ASIENTOS.DETALLE ")
        + QStringLiteral("HAVING (MV_ASIENTOS.FECHA BETWEEN ") + desde + QStringLiteral(" AND ") + hasta
        + QStringLiteral(") AND (MV_ASIENTOS.CUENTA ") + FiltroEn(QStringLiteral("MV_ASIENTOS.CUENTA"))
        + QStringLiteral(") ")
        + QStringLiteral("AND (NOT (SUM(DISTINCT MV_APLICACION.IMPORTE) IS NULL)) AND (MV_ASIENTOS.TC = N'CBCT')"));

    // 11. Credit entries that applied nothing, other than collections.
    avance(QStringLiteral("98 % Completado"), QStringLiteral("Por Favor Espere..."));
    Sql(kColumnasHaber
        + QStringLiteral(
            "SELECT MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, MV_ASIENTOS.NUMERO, "
            "MV_ASIENTOS.LETRA, SUM(MV_ASIENTOS.IMPORTE), MV_ASIENTOS.IMPORTE * - 1 , MV_ASIENTOS.IdVendedor, "
            "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE,")
        + usuario + QStringLiteral(" ")
        + QStringLiteral(
            "FROM MV_ASIENTOS LEFT OUTER JOIN MV_APLICACION ON MV_ASIENTOS.CUENTA = MV_APLICACION.CUENTA AND "
            "MV_ASIENTOS.TC = MV_APLICACION.TC AND MV_ASIENTOS.SUCURSAL = MV_APLICACION.SUCURSAL AND "
            "MV_ASIENTOS.NUMERO = MV_APLICACION.NUMERO AND MV_ASIENTOS.Letra = MV_APLICACION.Letra ")
        + QStringLiteral("WHERE ") + kOrdinarios
        + QStringLiteral("AND (MV_ASIENTOS.[DEBE-HABER] = N'H') AND (MV_APLICACION.CUENTA IS NULL) ")
        + QStringLiteral("GROUP BY MV_ASIENTOS.CUENTA, MV_ASIENTOS.FECHA, MV_ASIENTOS.TC, MV_ASIENTOS.SUCURSAL, "
                         "MV_ASIENTOS.NUMERO, MV_ASIENTOS.LETRA, MV_ASIENTOS.IMPORTE, MV_ASIENTOS.IdVendedor, "
                         "MV_ASIENTOS.VENCIMIENTO, MV_ASIENTOS.DETALLE, MV_ASIENTOS.IMPORTE * - 1 ")
        + QStringLiteral("HAVING (MV_ASIENTOS.FECHA BETWEEN ") + desde + QStringLiteral(" AND ") + hasta
        + QStringLiteral(") AND (MV_ASIENTOS.CUENTA ") + FiltroEn(QStringLiteral("MV_ASIENTOS.CUENTA"))
        + QStringLiteral(") ")
        + QStringLiteral("AND (MV_ASIENTOS.TC <> N'CBCT' AND MV_ASIENTOS.TC <> N'CB' AND MV_ASIENTOS.TC <> N'CBFP') "));

    // 12. Rows of branch 9999 take the journal entry's description.
    avance(QStringLiteral("99 % Completado"), QStringLiteral("Por Favor Espere...."));
    Sql(QStringLiteral("UPDATE Aux_Mayores SET DETALLE = ") + QStringLiteral("MV_ASIENTOS.DETALLE ")
        + QStringLiteral("FROM AUX_MAYORES INNER JOIN ") + QStringLiteral("MV_ASIENTOS ON ")
        + QStringLiteral("AUX_MAYORES.CUENTA = MV_ASIENTOS.CUENTA AND ")
        + QStringLiteral("AUX_MAYORES.TC = MV_ASIENTOS.TC AND ")
        + QStringLiteral("AUX_MAYORES.SUCURSAL = MV_ASIENTOS.SUCURSAL AND ")
        + QStringLiteral("AUX_MAYORES.NUMERO = MV_ASIENTOS.NUMERO AND ")
        + QStringLiteral("AUX_MAYORES.Letra = MV_ASIENTOS.Letra WHERE MV_ASIENTOS.SUCURSAL = '9999'")
        + QStringLiteral(" AND AUX_MAYORES.USUARIO = ") + usuario);

    // 13, 14. The balance of each account in its rows.
    avance(QStringLiteral("99 % Completado"), QStringLiteral("Por Favor Espere."));
    PasoSaldos();
    avance(QStringLiteral("100 % Completado"), QStringLiteral("Por Favor Espere."));
}
