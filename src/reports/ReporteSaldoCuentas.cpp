// Report kinds 4, 41 and 42: one row per account with its balance at the date
// to and its cheques still to fall due (41 with the account's seller, 42 with
// the count of its unpaid documents).

#include "reports/GeneradorSaldos.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

void GeneradorSaldos::SaldoCuentas()
{
    PasoSaldos();

    // Delivery notes not yet invoiced, whatever their date, add to the balance.
    if (a_.RemitosPendientes) {
        const ado::RecordsetPtr rs
            = Abrir(QStringLiteral("SELECT SUM(IMPORTE) AS IMPORTE, CUENTA FROM ") + vistaRemitos_
                    + QStringLiteral(" WHERE CUENTA ") + filtro_ + QStringLiteral(" GROUP BY CUENTA"));
        bool quedan = false;
        Paso([&] { quedan = !rs->EOF_(); });
        while (quedan) {
            Paso([&] {
                const QString cuenta = gUtil().NuloATexto((*rs)["CUENTA"]);
                AvanceTrabajo(QStringLiteral("Actualizando Comprobantes Relacionados"), cuenta);
                SqlSinControl(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL = SALDO_ACTUAL + ")
                              + vb::CStr(gBaseDatos().SQLValue((*rs)["IMPORTE"].Value(), QStringLiteral("@")))
                              + QStringLiteral(" WHERE CUENTA  = '") + data::DuplicarComillas(cuenta)
                              + QStringLiteral("' AND USUARIO = '") + usuario_ + QLatin1Char('\''));
            });
            Paso([&] {
                rs->MoveNext();
                quedan = !rs->EOF_();
            });
        }
        gBaseDatos().CierraRecordset(rs);
    }

    PasoCheques();

    if (a_.TipoReporte == 41 && !ConVendedores())
        Sql(QStringLiteral("UPDATE AUX_MAYORES SET AUX_MAYORES.IdVendedor = ")
            + QStringLiteral(
                "MA_CUENTASADIC.IdVendedor FROM MA_CUENTASADIC WHERE MA_CUENTASADIC.CODIGO = AUX_MAYORES.CUENTA "
                "AND USUARIO = '")
            + usuario_ + QLatin1Char('\''));
    if (a_.TipoReporte == 4 || (a_.TipoReporte == 42 && !ConVendedores()))
        Sql(QStringLiteral("UPDATE AUX_MAYORES SET AUX_MAYORES.IdVendedor = ") + QStringLiteral("'' WHERE USUARIO = '")
            + usuario_ + QLatin1Char('\''));
}
