// The steps several report kinds share: the account balance, the pending
// cheques, the user stamp and the optional delivery-note, article and
// collection details.

#include "reports/GeneradorSaldos.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/ListaCampos.h"
#include "data/SqlLiteral.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

#include <QDateTime>

namespace {

QString Texto(const ado::RecordsetPtr& rs, const char* campo)
{
    return gUtil().NuloATexto((*rs)[campo]);
}

QString Importe(const vb::Variant& valor)
{
    return vb::CStr(gBaseDatos().SQLValue(valor, QStringLiteral("@")));
}

} // namespace

// Every row of an account carries its balance at the date to: summed from the
// ledger, or the stored balance when nothing was entered after that date and
// the range starts at a title account.
void GeneradorSaldos::PasoSaldos()
{
    Avance(QStringLiteral("95% Completado"));

    QString corte = a_.FechaHasta;
    if (!a_.FechaHasta.trimmed().isEmpty()) {
        Paso([&] {
            const ado::RecordsetPtr rs
                = Abrir(QStringLiteral("SELECT TOP 1 * FROM MV_ASIENTOS WHERE FECHA > ") + F(a_.FechaHasta));
            if (rs->EOF_())
                corte.clear();
            gBaseDatos().CierraRecordset(rs);
        });
    }

    const QString usuario = QLatin1Char('\'') + usuario_ + QLatin1Char('\'');
    if (!corte.trimmed().isEmpty() || cuentasEspecificas_
        || !(a_.VendedorDesde.trimmed() + a_.VendedorHasta.trimmed()).isEmpty()) {
        Avance(QStringLiteral("96% Completado"));
        if (ConVendedores())
            Sql(QStringLiteral("INSERT INTO AUX_MAYORES (CUENTA,SALDO_ACTUAL,USUARIO) ")
                + QStringLiteral("SELECT CODIGO,0,") + usuario
                + QStringLiteral(" FROM MA_CUENTAS WHERE (TITULO = 0) AND CODIGO ") + filtroCodigo_);
        const QString vendedorDebe = UnVendedor()
            ? QStringLiteral(" AND MV_ASIENTOS.IDVENDEDOR = AUX_MAYORES.IDVENDEDOR  AND AUX_MAYORES.USUARIO =")
            : QStringLiteral(" AND AUX_MAYORES.USUARIO =");
        const QString vendedorHaber = UnVendedor()
            ? QStringLiteral(" AND MV_ASIENTOS.IDVENDEDOR = AUX_MAYORES.IDVENDEDOR AND AUX_MAYORES.USUARIO =")
            : QStringLiteral(" AND AUX_MAYORES.USUARIO =");
        Sql(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL = ")
            + QStringLiteral("ISNULL((SELECT SUM(IMPORTE) FROM MV_ASIENTOS  ")
            + QStringLiteral(
                "WHERE (MV_ASIENTOS.EsResumen = 0) AND (MV_ASIENTOS.[DEBE-HABER]= 'D')AND (MV_ASIENTOS.FECHA <= ")
            + F(a_.FechaHasta) + QStringLiteral(") AND MV_ASIENTOS.CUENTA = AUX_MAYORES.CUENTA") + vendedorDebe
            + usuario + QStringLiteral("),0) Where AUX_MAYORES.USUARIO =") + usuario);
        Sql(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL = ")
            + QStringLiteral("SALDO_ACTUAL - isnull((SELECT SUM(IMPORTE) FROM MV_ASIENTOS  ")
            + QStringLiteral(
                "WHERE (MV_ASIENTOS.EsResumen = 0) AND (MV_ASIENTOS.[DEBE-HABER]= 'H')AND (MV_ASIENTOS.FECHA <= ")
            + F(a_.FechaHasta) + QStringLiteral(") AND MV_ASIENTOS.CUENTA = AUX_MAYORES.CUENTA") + vendedorHaber
            + usuario + QStringLiteral("),0) Where AUX_MAYORES.USUARIO =") + usuario);
    } else {
        Sql(QStringLiteral("INSERT INTO AUX_MAYORES (CUENTA,SALDO_ACTUAL,USUARIO) ")
            + QStringLiteral("SELECT CUENTA,SALDO,") + usuario + QStringLiteral(" FROM VE_SALDOSCTA  WHERE CUENTA ")
            + filtro_);
        Avance(QStringLiteral("97% Completado"));
        Sql(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL = ")
            + QStringLiteral("(SELECT SALDO FROM VE_SALDOSCTA WHERE VE_SALDOSCTA.CUENTA = AUX_MAYORES.CUENTA AND "
                             "AUX_MAYORES.USUARIO =")
            + usuario + QStringLiteral(") WHERE AUX_MAYORES.USUARIO =") + usuario);
    }

    if (a_.TipoReporte == 42) {
        Avance(QStringLiteral("97% Completado"));
        Sql(QStringLiteral("UPDATE AUX_MAYORES SET Adicional1 = ")
            + QStringLiteral(
                "(SELECT count(Cuenta) FROM VE_CPTES_IMPAGOS WHERE VE_CPTES_IMPAGOS.CUENTA = AUX_MAYORES.CUENTA "
                "AND AUX_MAYORES.USUARIO =")
            + usuario + QStringLiteral(") WHERE AUX_MAYORES.USUARIO =") + usuario);
    }
    SellarUsuario();
}

// Rows written without a user receive the running one.
void GeneradorSaldos::SellarUsuario()
{
    Sql(QStringLiteral("UPDATE AUX_MAYORES SET USUARIO = '") + usuarioRecortado_
        + QStringLiteral("' WHERE USUARIO IS NULL"));
}

// SALDO_ANTERIOR: the account's cheques that fall due after today.
void GeneradorSaldos::PasoCheques()
{
    if (!compras_)
        Avance(QStringLiteral("89% Completado"));
    const QString hoy = gUtil().FechaSQL(QDateTime(QDate::currentDate(), QTime(0, 0)));
    Sql(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ANTERIOR = (SELECT isnull(sum(Importe),0) as Saldo From ")
        + vistaCheques_ + QStringLiteral(" where CuentaOrigen = AUX_MAYORES.CUENTA AND AUX_MAYORES.USUARIO = '")
        + usuario_ + QStringLiteral("' and Vencimiento > ") + hoy + QStringLiteral(") WHERE AUX_MAYORES.USUARIO = '")
        + usuario_ + QLatin1Char('\''));
}

// The delivery notes not yet invoiced: those of the period as rows of their
// own, those before it added to the account's balance.
void GeneradorSaldos::PasoRemitos()
{
    AvanceTrabajo(QStringLiteral("Agregando remitos Pendientes de Facturar"), QStringLiteral("..."));
    const auto argumento = [](const QString& valor) {
        return QStringLiteral("\"'") + data::DuplicarComillas(valor) + QStringLiteral("'\"");
    };
    SqlSinControl(QStringLiteral("VMInsertaRemitosSF ") + argumento(a_.FechaDesde) + QLatin1Char(',')
                  + argumento(a_.FechaHasta) + QLatin1Char(',') + argumento(gPuesto) + QLatin1Char(',')
                  + (compras_ ? QStringLiteral("1") : QStringLiteral("0")));

    const ado::RecordsetPtr notas = Abrir(
        QStringLiteral("SELECT * FROM ") + vistaRemitos_ + QStringLiteral(" WHERE CUENTA ") + filtro_
        + QStringLiteral("  and Fecha >= ") + F(a_.FechaDesde) + QStringLiteral(" and Fecha <= ") + F(a_.FechaHasta));
    bool quedan = false;
    Paso([&] { quedan = !notas->EOF_(); });
    while (quedan) {
        Paso([&] {
            const QString cuenta = Texto(notas, "CUENTA");
            const QString cuentaSql = data::DuplicarComillas(cuenta);
            vb::Variant saldo(0);
            const ado::RecordsetPtr actual
                = Abrir(QStringLiteral("SELECT TOP 1 SALDO_ACTUAL FROM AUX_MAYORES where Cuenta = '") + cuentaSql
                        + QStringLiteral("' and usuario = '") + usuario_ + QLatin1Char('\''));
            if (!actual->EOF_() && !gUtil().NuloATexto((*actual)["SALDO_ACTUAL"]).isEmpty())
                saldo = (*actual)["SALDO_ACTUAL"].Value();
            gBaseDatos().CierraRecordset(actual);
            AvanceTrabajo(QStringLiteral("Actualizando Comprobantes Relacionados"), cuenta);

            const QString id = Texto(notas, "IdComprobante");
            const QString importe = Importe((*notas)["Importe"].Value());
            const auto texto = [](const QString& t) { return data::TextoSQL(t); };
            gListaCampos.clear();
            gListaCampos.push_back({QStringLiteral("USUARIO"), QLatin1Char('\'') + usuario_ + QLatin1Char('\'')});
            gListaCampos.push_back({QStringLiteral("CUENTA"), texto(cuenta)});
            gListaCampos.push_back({QStringLiteral("Fecha"), texto(Texto(notas, "Fecha"))});
            gListaCampos.push_back({QStringLiteral("TC"), texto(Texto(notas, "TC"))});
            gListaCampos.push_back({QStringLiteral("SUCURSAL"), texto(id.mid(0, 4))});
            gListaCampos.push_back({QStringLiteral("NUMERO"), texto(id.mid(4, 8))});
            gListaCampos.push_back({QStringLiteral("LETRA"), texto(id.mid(12, 1))});
            gListaCampos.push_back({QStringLiteral("[IMPORTE-DEBE]"), importe});
            gListaCampos.push_back({QStringLiteral("[SALDO_PARCIAL]"), importe});
            gListaCampos.push_back({QStringLiteral("[SALDO_ACTUAL]"), Importe(saldo)});
            gListaCampos.push_back(
                {QStringLiteral("IdVendedor"),
                 vb::CStr(gBaseDatos().SQLValue(vb::Variant(Texto(notas, "IdVendedor")), QStringLiteral("'")))});
            gListaCampos.push_back(
                {QStringLiteral("Vencimiento"),
                 vb::CStr(gBaseDatos().SQLValue(vb::Variant(Texto(notas, "Fecha")), QStringLiteral("'")))});
            QString sentencia = QStringLiteral("INSERT INTO AUX_MAYORES ");
            ArmarValores(sentencia, gListaCampos, true);
            SqlSinControl(sentencia);
            SqlSinControl(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL =  Saldo_Actual + ") + importe
                          + QStringLiteral(" WHERE CUENTA  = '") + cuentaSql + QStringLiteral("' AND USUARIO = '")
                          + usuario_ + QLatin1Char('\''));
        });
        Paso([&] {
            notas->MoveNext();
            quedan = !notas->EOF_();
        });
    }
    gBaseDatos().CierraRecordset(notas);

    const ado::RecordsetPtr previas
        = Abrir(QStringLiteral("SELECT SUM(IMPORTE) AS IMPORTE, CUENTA FROM ") + vistaRemitos_
                + QStringLiteral(" WHERE CUENTA ") + filtro_ + QStringLiteral("  AND Fecha < ") + F(a_.FechaDesde)
                + QStringLiteral(" GROUP BY CUENTA"));
    Paso([&] { quedan = !previas->EOF_(); });
    while (quedan) {
        Paso([&] {
            SqlSinControl(QStringLiteral("UPDATE AUX_MAYORES SET SALDO_ACTUAL = SALDO_ACTUAL + ")
                          + Importe((*previas)["IMPORTE"].Value()) + QStringLiteral(" WHERE CUENTA  = '")
                          + data::DuplicarComillas(Texto(previas, "CUENTA")) + QStringLiteral("' AND USUARIO = '")
                          + usuario_ + QLatin1Char('\''));
        });
        Paso([&] {
            previas->MoveNext();
            quedan = !previas->EOF_();
        });
    }
    gBaseDatos().CierraRecordset(previas);
}

void GeneradorSaldos::PasoArticulos()
{
    AvanceTrabajo(QStringLiteral("Agregando Detalle de Articulos"), QStringLiteral("..."));
    SqlSinControl(QStringLiteral("VMInsertaDetalleArticulos '") + usuario_ + QStringLiteral("',")
                  + (compras_ ? QStringLiteral("1") : QStringLiteral("0")));
}

void GeneradorSaldos::PasoCobranzas()
{
    AvanceTrabajo(QStringLiteral("Agregando Detalle Cobranzas"), QStringLiteral("..."));
    SqlSinControl(QStringLiteral("VMInsertaDetalleCobranzas '") + usuario_ + QLatin1Char('\''));
}
