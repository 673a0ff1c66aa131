// The builder's start, dispatch and end, its error model and small helpers.

#include "reports/GeneradorSaldos.h"

#include "comun/Configuracion.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "toolkit/Globales.h"

#include <QDateTime>

namespace {

// Leaves the run through the failure exit: the error check found provider
// errors after a statement.
struct FalloBaseDatos { };
// Leaves the run at once: a run-time error answered other than retry or ignore.
struct AbandonoReporte { };

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void GeneraReporteSaldos(ArgumentosReporteSaldos& argumentos)
{
    GeneradorSaldos(argumentos).Generar();
}

GeneradorSaldos::GeneradorSaldos(ArgumentosReporteSaldos& argumentos) : a_(argumentos) { }

void GeneradorSaldos::Generar()
{
    try {
        Inicio();
        if (a_.MostrarProgreso)
            gProgreso().AbrirProgreso(QStringLiteral("Generando Reporte de Saldos"));
        Despachar();
    } catch (const FalloBaseDatos&) {
        a_.Fallo = true;
        const ado::ConnectionPtr& cnn = gBaseDatos().gCnn();
        const QString descripcion = cnn->errors().Count() > 0 ? cnn->errors().Item(0).Description : QString();
        ui::MsgBox(QStringLiteral("Se ha detectado un error durante la generacion del reporte...") + kCrLf + descripcion
                       + kCrLf + kCrLf + QStringLiteral("Por favor, vuelva a intentarlo"),
                   ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al operador"));
        // The half-written report is removed, so no reader takes it for a whole one.
        ui::ResumeNext(
            [&] { cnn->Execute(QStringLiteral("DELETE AUX_MAYORES WHERE USUARIO = ") + Literal(gPuesto.trimmed())); });
        ui::ResumeNext(
            [&] { cnn->Execute(QStringLiteral("DELETE AUX_TMP WHERE USUARIO = ") + Literal(gPuesto.trimmed())); });
    } catch (const AbandonoReporte&) {
        // The work tables stay as they are.
    }
    Cierre();
}

void GeneradorSaldos::Inicio()
{
    if (!UsaFacturaProforma)
        a_.IncluyeProforma = false;

    // Seller range: an open end reaches the lowest or the highest code.
    if (!(a_.VendedorDesde + a_.VendedorHasta).trimmed().isEmpty()) {
        if (a_.VendedorHasta.trimmed().isEmpty())
            a_.VendedorHasta = QString(4, QChar(0xFF));
        if (a_.VendedorDesde.trimmed().isEmpty())
            a_.VendedorDesde = QString(4, QLatin1Char(' '));
        a_.VendedorDesde = gUtil().AjustarTexto(a_.VendedorDesde, 4);
        a_.VendedorHasta = gUtil().AjustarTexto(a_.VendedorHasta, 4);
    }

    // A range that starts at the title account of all customers or of all
    // suppliers takes the stored balances when nothing was entered later.
    const QString desde = a_.CuentaDesde.trimmed();
    cuentasEspecificas_ = desde.compare(Cfg(QStringLiteral("TituloClientes")).trimmed(), Qt::CaseInsensitive) != 0
        && desde.compare(Cfg(QStringLiteral("TituloProveedores")).trimmed(), Qt::CaseInsensitive) != 0;

    compras_ = a_.Circuito.compare(QLatin1String("Compras"), Qt::CaseInsensitive) == 0;
    vistaRemitos_ = compras_ ? QStringLiteral("C_RemitosPendientes") : QStringLiteral("V_REMITOSPENDIENTES2");
    vistaCheques_ = compras_ ? QStringLiteral("V_ChequesEntregados") : QStringLiteral("V_ChequesRecibidos");

    usuario_ = data::DuplicarComillas(gPuesto);
    usuarioRecortado_ = data::DuplicarComillas(gPuesto.trimmed());

    if (!a_.FiltroCuenta.isEmpty()) {
        filtro_ = a_.FiltroCuenta;
        filtroCodigo_ = a_.FiltroCuenta;
    } else {
        filtroPropio_ = true;
        desdeCuenta_ = data::DuplicarComillas(a_.CuentaDesde);
        hastaCuenta_ = a_.CuentaHasta.trimmed().isEmpty() ? QStringLiteral("999999999999999")
                                                          : data::DuplicarComillas(a_.CuentaHasta);
        filtro_ = FiltroEn(QStringLiteral("Cuenta"));
        filtroCodigo_ = FiltroEn(QStringLiteral("MA_CUENTAS.Codigo"));
        a_.FiltroCuenta = filtro_;
    }

    Sql(QStringLiteral("DELETE AUX_MAYORES WHERE USUARIO = '") + usuarioRecortado_ + QLatin1Char('\''));
    Sql(QStringLiteral("DELETE AUX_TMP WHERE USUARIO = '") + usuarioRecortado_ + QLatin1Char('\''));
    const QString f = gUtil().ReemplazarTexto(filtro_, QStringLiteral("cuenta"), QStringLiteral("codigo"));
    Sql(QStringLiteral("INSERT INTO AUX_TMP(USUARIO,Cuenta) SELECT '") + usuario_
        + QStringLiteral("',CODIGO FROM MA_CUENTAS WHERE CODIGO ") + f);
}

void GeneradorSaldos::Despachar()
{
    switch (a_.TipoReporte) {
    case 1:
    case 3:
    case 2:
        if (a_.TipoReporte == 2)
            Mayor();
        else
            Pendientes();
        if (a_.RemitosPendientes)
            PasoRemitos();
        if (a_.DetalleArticulos)
            PasoArticulos();
        if (a_.DetalleCobranzas)
            PasoCobranzas();
        break;
    case 4:
    case 41:
    case 42: SaldoCuentas(); break;
    case 5:
        EstadoCuenta();
        if (a_.RemitosPendientes)
            PasoRemitos();
        PasoCheques();
        if (a_.DetalleArticulos)
            PasoArticulos();
        if (a_.DetalleCobranzas)
            PasoCobranzas();
        break;
    case 6: LibroIva(); break;
    case 7:
        CobranzasPagos();
        if (a_.DetalleCobranzas)
            PasoCobranzas();
        break;
    default: break;
    }
}

// The progress window is closed however the run ends, and also when only the
// always-reported steps showed it, so it never stays up after the work.
void GeneradorSaldos::Cierre()
{
    if (a_.MostrarProgreso || progresoVisto_)
        gProgreso().CerrarProgreso();
}

// ---- statements and the error model -----------------------------------------

void GeneradorSaldos::Sql(const QString& sentencia)
{
    Paso([&] {
        const ado::ConnectionPtr& cnn = gBaseDatos().gCnn();
        // Only this statement's errors count: one left by earlier work on the
        // connection (or by a step whose errors are not checked) is no failure
        // of this report.
        cnn->errors().Clear();
        gBaseDatos().EjecutaConsultaSQL(sentencia);
        if (cnn->errors().Count() > 0)
            throw FalloBaseDatos{};
    });
}

void GeneradorSaldos::SqlSinControl(const QString& sentencia)
{
    Paso([&] { gBaseDatos().EjecutaConsultaSQL(sentencia); });
}

void GeneradorSaldos::Paso(const std::function<void()>& trabajo)
{
    for (;;) {
        try {
            trabajo();
            return;
        } catch (const vb::VbError& e) {
            const int respuesta = gBaseDatos().TratamientoErrores(e);
            if (respuesta == ui::ErrRetry)
                continue;
            if (respuesta == ui::ErrNext)
                return;
            throw AbandonoReporte{};
        }
    }
}

ado::RecordsetPtr GeneradorSaldos::Abrir(const QString& sentencia)
{
    ado::RecordsetPtr rs;
    Paso([&] {
        gBaseDatos().AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    return rs;
}

// ---- progress ------------------------------------------------------------------

void GeneradorSaldos::Avance(const QString& paso, const QString& espera)
{
    if (a_.MostrarProgreso)
        gProgreso().ActualizarProgreso(vb::Variant(QString()), QStringLiteral("Generando Reporte"), paso, espera);
}

void GeneradorSaldos::AvanceTrabajo(const QString& leyenda, const QString& paso, const QString& espera)
{
    gProgreso().ActualizarProgreso(vb::Variant(QString()), leyenda, paso, espera);
    progresoVisto_ = true;
}

// ---- small helpers ------------------------------------------------------------

QString GeneradorSaldos::F(const QString& fecha) const
{
    return gUtil().FechaSQL(fecha);
}

QString GeneradorSaldos::FiltroEn(const QString& columna) const
{
    if (!filtroPropio_)
        return filtro_;
    return QStringLiteral(" >= '") + desdeCuenta_ + QStringLiteral("' and ") + columna + QStringLiteral(" <= '")
        + hastaCuenta_ + QLatin1Char('\'');
}

QString GeneradorSaldos::Literal(const QString& valor) const
{
    return data::TextoSQL(valor);
}

bool GeneradorSaldos::ConVendedores() const
{
    return !(a_.VendedorDesde + a_.VendedorHasta).trimmed().isEmpty();
}

bool GeneradorSaldos::UnVendedor() const
{
    return !a_.VendedorDesde.isEmpty() && a_.VendedorDesde == a_.VendedorHasta;
}
