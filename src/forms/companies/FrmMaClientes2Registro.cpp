// Showing a stored account, the reset for a new account, the detail reset of
// a new code and the detail switch of the companies window.

#include "forms/companies/FrmMaClientes2.h"

#include "comun/Configuracion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "forms/companies/AlertasCuenta.h"
#include "forms/companies/DescripcionesEmpresa.h"
#include "forms/companies/GrillasEmpresa.h"
#include "platform/ado/Connection.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilKor.h"

namespace {

constexpr int kTipoTexto = 8;
constexpr int kAnchoCondicion = 4;
// The discount columns "% 1" .. "% 5" of the purchase-condition grid.
constexpr int kPrimerDescuento = 3;
constexpr int kDescuentos = 5;

// The bound box of a column; a column without a box raises, as a missing
// control does, so the step's error trap reports it.
ui::TextBox& cajaDe(ui::ControlArray<ui::TextBox>& cajas, const QString& columna)
{
    return cajas(gUtilCampos().IndiceDataField(columna, cajas));
}

// A stored flag counts when its text is not empty and its value is true.
bool marcado(const vb::Variant& valor)
{
    return !gUtil().NuloATexto(valor).isEmpty() && vb::CBool(valor);
}

} // namespace

// ---- Showing an account ---------------------------------------------------------------

void FrmMaClientes2::AsignarDatos()
{
    const toolkit::Util& util = gUtil();
    DB_Dll& db = gBaseDatos();
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("AsignarDatos"));
    });
    auto campo = [this](const QString& nombre) { return (*rs)[nombre].Value(); };

    proc.step([this] { Modifica = true; });
    proc.step([this] { gUtilCampos().LlenarCampos(txtFields, *rs); });
    proc.step([&] {
        const vb::Variant lista = campo(QStringLiteral("IDLista"));
        if (lista.isNull())
            cajaDe(txtFields, QStringLiteral("IdLista")).setText(util.NuloATexto(lista));
    });
    // The currency is shown only while its combo is: a hidden combo keeps
    // its state and the column is not read.
    proc.step([&] {
        if (!CmbMoneda->Visible())
            return;
        const QString moneda = util.NuloATexto(campo(QStringLiteral("Moneda")));
        const int posicion = moneda.isEmpty() ? 0 : static_cast<int>(vb::Val(moneda)) - 1;
        CmbMoneda->setListIndex(posicion >= 0 && posicion < CmbMoneda->ListCount() ? posicion : -1);
    });
    proc.step([&] {
        const vb::Variant clase = campo(QStringLiteral("Clase"));
        cajaDe(txtFields, QStringLiteral("Clase")).setText(clase.isNull() ? ClaseDefault : util.NuloATexto(clase));
    });
    proc.step([&] {
        if (!pClientes && util.NuloATexto(campo(QStringLiteral("idDepositoEntregaOC"))).isEmpty())
            cajaDe(txtFields, QStringLiteral("idDepositoEntregaOC")).setText(QString());
    });
    for (int i : txtFields.indices()) {
        proc.step([this, i] {
            if (txtFields(i).Tag().trimmed().isEmpty())
                return;
            QString mensaje;
            MuestraDescripciones(txtFields(i).DataField(), mensaje, lblDetalle, txtFields, TipoLista, HayError);
        });
    }
    for (int i : Chkfields.indices()) {
        proc.step([&, i] {
            ui::CheckBox& marca = Chkfields(i);
            const QString columna = marca.DataField();
            if (iguales(columna, QStringLiteral("FCC_Sin_OC"))) {
                marca.setValue(ui::vbUnchecked);
                const vb::Variant valor = campo(columna);
                if (util.NuloATexto(valor).isEmpty()) {
                    if (!CfgSi(QStringLiteral("OC_PorOmision")))
                        marca.setValue(pClientes ? ui::vbUnchecked : ui::vbChecked);
                } else if (marcado(valor)) {
                    marca.setValue(ui::vbChecked);
                }
            } else if (iguales(columna, QStringLiteral("EmiteSobresPorOP"))) {
                if (!pClientes)
                    marca.setValue(marcado(campo(columna)) ? ui::vbChecked : ui::vbUnchecked);
            } else if (iguales(columna, QStringLiteral("ProveedorLocal"))
                       || iguales(columna, QStringLiteral("ProveedorCompartido"))) {
                if (CfgSi(QStringLiteral("retail")) && !pClientes)
                    marca.setValue(marcado(campo(columna)) ? ui::vbChecked : ui::vbUnchecked);
            } else if (!iguales(TablaActiva, QStringLiteral("MA_CUENTASSUC"))) {
                marca.setValue(marcado(campo(columna)) ? ui::vbChecked : ui::vbUnchecked);
            }
        });
    }
    proc.step([this] { InicializaGrids(*MsFlexGrid1, *this); });
    proc.step([&] {
        if (pClientes)
            return;
        // A purchase condition the supplier has no discounts for keeps its
        // cells empty.
        const QString proveedor = util.NuloATexto(campo(QStringLiteral("Codigo"))).trimmed();
        for (int r = 1; r < MsFlexGrid1->Rows(); ++r) {
            const QString condicion
                = util.AjustarTexto(util.NuloATexto(vb::Variant(MsFlexGrid1->TextMatrix(r, 0))), kAnchoCondicion);
            ado::RecordsetPtr descuentos = db.gCnn()->Execute(
                QStringLiteral("SELECT PORDTO1,PORDTO2,PORDTO3,PORDTO4,PORDTO5 FROM C_PROVEEDORES_CCOMPRA WHERE "
                               "IDPROVEEDOR = ")
                    + data::TextoSQL(proveedor) + QStringLiteral(" AND IDCOND_CPRA_VTA = ") + data::TextoSQL(condicion),
                nullptr, -1);
            if (!descuentos || descuentos->State() == ado::adStateClosed || descuentos->EOF_())
                continue;
            for (int k = 0; k < kDescuentos; ++k)
                MsFlexGrid1->setTextMatrix(r, kPrimerDescuento + k,
                                           util.NuloATexto((*descuentos)[k].Value()).trimmed());
        }
    });
    proc.step([&] {
        if (pClientes)
            return;
        Dto1Anterior = util.TextoANumero(util.NuloATexto(campo(QStringLiteral("Dto1"))));
        Dto2Anterior = util.TextoANumero(util.NuloATexto(campo(QStringLiteral("Dto2"))));
        Dto3Anterior = util.TextoANumero(util.NuloATexto(campo(QStringLiteral("Dto3"))));
    });
    proc.step([&] {
        const QString codigo = util.NuloATexto(campo(QStringLiteral("Codigo")));
        txtImputacion->setText(
            util.NuloATexto(db.DatosTabla(QStringLiteral("ma_cuentasadic"), codigo, QStringLiteral("CodigoImputacion"),
                                          QStringLiteral("Codigo"), kTipoTexto, QString(), true)));
    });
    proc.step([&] {
        DescImputacion->setCaption(util.NuloATexto(
            db.DatosTabla(QStringLiteral("ma_cuentas"), txtImputacion->Text(), QStringLiteral("Descripcion"),
                          QStringLiteral("Codigo"), kTipoTexto, QString(), true)));
    });
    // The notes of the "Notas" tab live in the chart row.
    proc.step([&] {
        const QString codigo = util.NuloATexto(campo(QStringLiteral("Codigo")));
        cajaDe(txtFields, QStringLiteral("MANUAL"))
            .setText(util.NuloATexto(db.DatosTabla(QStringLiteral("ma_cuentas"), codigo, QStringLiteral("Manual"),
                                                   QStringLiteral("Codigo"), kTipoTexto, QString(), true)));
    });
    // A leading "*" of the observations stands for "show them in vouchers".
    proc.step([this] {
        ui::TextBox& observaciones = cajaDe(txtFields, QStringLiteral("observaciones"));
        QString texto = observaciones.Text().trimmed();
        if (texto.size() < 2) {
            ChkVerEnCpte->setValue(ui::vbUnchecked);
            return;
        }
        const bool enComprobantes = texto.startsWith(QLatin1Char('*'));
        ChkVerEnCpte->setValue(enComprobantes ? ui::vbChecked : ui::vbUnchecked);
        if (enComprobantes)
            texto.remove(0, 1);
        observaciones.setText(texto);
    });
    proc.step([&] {
        const QString codigo = cajaDe(txtFields, QStringLiteral("CODIGO")).Text();
        ado::RecordsetPtr adicionales;
        db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE CODIGO = ") + data::TextoSQL(codigo),
                          adicionales);
        AsignarPersonalizados(*MSFlexGrid5, *adicionales, true);
        db.CierraRecordset(adicionales);
    });
    proc.step([this] {
        if (Alertas)
            Alertas->CargaAlertas();
    });
    proc.step([this] { tomarMostrado(); });
    proc.run();
}

// ---- The account as shown ---------------------------------------------------------------

namespace {

QString nombreMarca(int Index)
{
    return QStringLiteral("Chkfields(%1)").arg(Index);
}

QString nombrePersonalizado(const QString& campo)
{
    return QStringLiteral("P_") + campo;
}

} // namespace

void FrmMaClientes2::tomarMostrado()
{
    FormularioEdicion::tomarMostrado();
    if (iguales(TablaActiva, QStringLiteral("MA_CUENTASSUC"))) {
        mostrado_.Limpiar();
        return;
    }
    for (int i : Chkfields.indices())
        mostrado_.Control(nombreMarca(i), textoControl(nombreMarca(i)), Chkfields(i).DataField());
    mostrado_.Control(QStringLiteral("CmbMoneda"), textoControl(QStringLiteral("CmbMoneda")), QStringLiteral("Moneda"));
    mostrado_.Control(QStringLiteral("ChkVerEnCpte"), textoControl(QStringLiteral("ChkVerEnCpte")));
    mostrado_.Control(QStringLiteral("txtImputacion"), textoControl(QStringLiteral("txtImputacion")),
                      QStringLiteral("CodigoImputacion"));
    for (int r = 1; r < MSFlexGrid5->Rows(); ++r) {
        const QString nombre = nombrePersonalizado(MSFlexGrid5->TextMatrix(r, 0));
        mostrado_.Control(nombre, textoControl(nombre), nombre);
    }
}

QString FrmMaClientes2::textoControl(const QString& nombre) const
{
    if (nombre == QLatin1String("CmbMoneda"))
        return QString::number(CmbMoneda->ListIndex());
    if (nombre == QLatin1String("ChkVerEnCpte"))
        return QString::number(ChkVerEnCpte->Value());
    if (nombre == QLatin1String("txtImputacion"))
        return txtImputacion->Text();
    for (int i : Chkfields.indices())
        if (nombre == nombreMarca(i))
            return QString::number(Chkfields(i).Value());
    for (int r = 1; r < MSFlexGrid5->Rows(); ++r)
        if (nombre == nombrePersonalizado(MSFlexGrid5->TextMatrix(r, 0)))
            return MSFlexGrid5->TextMatrix(r, 1);
    return FormularioEdicion::textoControl(nombre);
}

bool FrmMaClientes2::controlCambiado(const QString& nombre) const
{
    return Nuevo || mostrado_.Cambiado(nombre, textoControl(nombre));
}

// ---- New account ----------------------------------------------------------------------

void FrmMaClientes2::NuevoRegistro(int Limpiar)
{
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("Form_Unload"));
    });
    proc.step([this] {
        Nuevo = false;
        Baja = false;
        Modifica = false;
        // A repeated code concerned the account being entered; the next one
        // starts from a cleared detail again.
        CodigoRepetido = false;
    });
    proc.step([this] { TablaActiva = QStringLiteral("vt_Clientes"); });
    proc.step([&] { gUtilCampos().LimpiarCampos(*this, Limpiar, false, QStringLiteral("txtFields")); });
    proc.step([this] { gUtilCampos().PrepararCampos(txtFields, TablaActiva, gBaseDatos().gCnn()); });
    proc.step([this] { cajaDe(txtFields, QStringLiteral("numero_documento")).setMaxLength(13); });
    proc.step([this] {
        ui::TextBox& codigo = cajaDe(txtFields, QStringLiteral("Codigo"));
        codigo.setText(Cfg(pClientes ? QStringLiteral("TituloClientes") : QStringLiteral("TituloProveedores")));
        codigo.setSelStart(static_cast<int>(codigo.Text().trimmed().size()));
    });
    // The discount grid starts afresh for every new account, customer or
    // supplier: nothing typed for the previous one stays in it.
    proc.step([this] { InicializaGrids(*MsFlexGrid1, *this); });
    // Every check box starts clear. A supplier may bill without a purchase
    // order unless OC_PorOmision says orders are the rule, as a supplier
    // without a stored value is shown; no other box (a blocked account, a
    // tax exemption) starts set.
    for (int i : Chkfields.indices()) {
        proc.step([this, i] {
            ui::CheckBox& marca = Chkfields(i);
            marca.setValue(ui::vbUnchecked);
            if (!pClientes && iguales(marca.DataField(), QStringLiteral("FCC_Sin_OC"))
                && !CfgSi(QStringLiteral("OC_PorOmision")))
                marca.setValue(ui::vbChecked);
        });
    }
    proc.step([this] {
        const QString nombre = Cfg(QStringLiteral("NombreClases"));
        lblClase->setCaption(nombre.trimmed().isEmpty() ? QStringLiteral("Clase") : nombre);
    });
    proc.step([this] { SSTab1->setTab(0); });
    proc.step([this] { DetalleOn(false); });
    proc.step([this] {
        txtImputacion->setText(QString());
        TxtSucursal->setText(QString());
        DescImputacion->setCaption(QString());
        LblDesClase->setCaption(QString());
    });
    proc.step([&] { gUtilCampos().LimpiarCampos(*this, Limpiar, false, QStringLiteral("lbldetalle")); });
    proc.run();
}

void FrmMaClientes2::InicializaDetalle()
{
    // After a save found the code of a new account already used, the user
    // corrects the code and keeps what was typed.
    if (CodigoRepetido)
        return;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return gUtil().DialogoError(e); });
    proc.step([this] { gUtilCampos().LimpiarCampos(*this, 1); });
    proc.step([this] { DescImputacion->setCaption(QString()); });
    proc.step([this] {
        ado::RecordsetPtr adicionales;
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM MA_CUENTASADIC"), adicionales);
        AsignarPersonalizados(*MSFlexGrid5, *adicionales, false);
        gBaseDatos().CierraRecordset(adicionales);
    });
    proc.step([this] {
        for (int i : Chkfields.indices())
            Chkfields(i).setValue(ui::vbUnchecked);
    });
    proc.step([this] { cajaDe(txtFields, QStringLiteral("clase")).setText(ClaseDefault); });
    proc.run();
}

// ---- Detail on and off --------------------------------------------------------------------

void FrmMaClientes2::DetalleOn(bool on)
{
    for (int i : txtFields.indices())
        txtFields(i).setEnabled(on);
    for (int i : Chkfields.indices())
        Chkfields(i).setEnabled(on);
    if (!on)
        txtFields(0).setEnabled(true);
    if (UtilKor1 != nullptr) {
        UtilKor1->setInterruptor(8, !on);
        for (int numero : {1, 3, 7})
            UtilKor1->setInterruptor(numero, on);
        // The product line's bar kept two switches off in both states here;
        // on this bar they are NUEVO and REPORTE, which are commands of this
        // window: NUEVO goes with the idle state, as CERRAR, and REPORTE is
        // always offered.
        UtilKor1->setInterruptor(2, !on);
        UtilKor1->setInterruptor(6, true);
    }
    SSTab3->setTabEnabled(3, on);
    if (!pClientes)
        SSTab1->setTabEnabled(1, on);
    // The price class stays editable, detail or not.
    const int clase = gUtilCampos().IndiceDataField(QStringLiteral("Clase"), txtFields);
    if (clase >= 0)
        txtFields(clase).setEnabled(true);
}

// ---- Code ranges ----------------------------------------------------------------------------

bool FrmMaClientes2::ValidaRangoVistas(const QString& Cuenta, const QString& Vista)
{
    const toolkit::Util& util = gUtil();
    bool resultado = false;
    ado::RecordsetPtr rangos;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("ValidaRangos"));
    });
    proc.step([&] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_RANGOS_DATOS_ADIC"), rangos, gBaseDatos().gCnn());
    });
    proc.step([&] {
        const QString cuenta = Cuenta.trimmed();
        if (rangos->BOF())
            return;
        // Text order blind to case: the first range that holds the code
        // decides, whatever later ones say.
        for (; !rangos->EOF_(); rangos->MoveNext()) {
            const QString desde = util.NuloATexto((*rangos)["CUENTA-Desde"].Value()).trimmed();
            const QString hasta = util.NuloATexto((*rangos)["CUENTA-HASTA"].Value()).trimmed();
            if (cuenta.compare(desde, Qt::CaseInsensitive) >= 0 && cuenta.compare(hasta, Qt::CaseInsensitive) <= 0) {
                resultado = iguales(util.NuloATexto((*rangos)["Vista"].Value()), Vista);
                return;
            }
        }
    });
    proc.atExit([&] { gBaseDatos().CierraRecordset(rangos); });
    proc.run();
    return resultado;
}
