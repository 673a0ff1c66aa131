// The companies window's load, tabs, unload, command bar and the events of
// its boxes.

#include "forms/companies/FrmMaClientes2.h"

#include "comun/Ayudantes.h"
#include "comun/Configuracion.h"
#include "comun/EstadoEjecucion.h"
#include "comun/MenuExes.h"
#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "forms/common/Planilla.h"
#include "forms/companies/ReglasCodigoCuenta.h"
#include "forms/companies/SaldosEmpresa.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"
#include "toolkit/UtilKor.h"

namespace {

constexpr long kRojo = 255;

// The error trap of the window's procedures: the error dialog with the
// procedure's label; 4 retries the step, 5 goes on, anything else leaves.
ui::ErrorSteps trampa(const QString& rotulo)
{
    return ui::ErrorSteps(
        [rotulo](const vb::VbError& e, std::size_t) { return gUtil().DialogoError(e, std::nullopt, rotulo); });
}

} // namespace

// ---- Bound boxes by column -------------------------------------------------------

int FrmMaClientes2::Indice(const QString& DataField) const
{
    return gUtilCampos().IndiceDataField(DataField, txtFields);
}

ui::TextBox& FrmMaClientes2::Caja(const QString& DataField)
{
    return txtFields(Indice(DataField));
}

ui::CheckBox* FrmMaClientes2::Marca(const QString& DataField)
{
    const int i = gUtilCampos().IndiceDataField(DataField, Chkfields);
    return i < 0 ? nullptr : &Chkfields(i);
}

// ---- Load, main recordset, unload -------------------------------------------------

void FrmMaClientes2::Form_Load()
{
    ui::ErrorSteps proc = trampa(QStringLiteral("Form_Load"));
    proc.step([this] { gUtil().PrepararFormulario(*this); });
    proc.step([this] {
        // The window always runs as the customers' window.
        gParametroAdicional = QStringLiteral("1");
        if (!gParametroAdicional.trimmed().isEmpty())
            pClientes = vb::CBool(vb::Variant(gParametroAdicional));
    });
    proc.step([this] { InicializaFormulario(*this); });
    proc.step([this] {
        // The company name takes the place of the hidden branch box.
        TxtSucursal->setVisible(false);
        ui::TextBox& razon = Caja(QStringLiteral("RAZON_SOCIAL"));
        razon.Move(TxtSucursal->Left(), razon.Top(), razon.Width() + TxtSucursal->Width());
    });
    proc.step([this] {
        ClaseDefault = Cfg(QStringLiteral("ClaseDePrecioDefault"));
        TituloClientes = Cfg(QStringLiteral("TituloClientes")).trimmed();
        TituloProveedores.clear();
    });
    proc.step([this] {
        setCaption(QStringLiteral("EMPRESAS"));
        LblCodigo->setCaption(QStringLiteral("Cliente"));
        TablaActiva = QStringLiteral("vt_Clientes");
    });
    proc.step([this] {
        // Supplier-only controls.
        for (const char* campo : {"DatosPago", "IdLista", "Dto1", "Dto2", "Dto3", "OCCambiaCosto", "EmiteSobresPorOP"})
            ocultarCaja(QString::fromLatin1(campo));
        LblPago->setVisible(false);
        lblLista->setVisible(false);
    });
    proc.step([this] {
        TipoLista = QStringLiteral("V");
        SSTab3->setTabCaption(2, QStringLiteral("Condición de Venta"));
        if (ui::CheckBox* reparto = Marca(QStringLiteral("FCC_Sin_OC")))
            reparto->setCaption(QStringLiteral("INCLUIR EN REPARTO"));
    });
    proc.step([this] { AbrirTablaPrincipal(TablaActiva); });
    proc.step([this] { NuevoRegistro(0); });
    proc.step([this] {
        CargarMonedas(*CmbMoneda);
        if (UsaMultilesMonedas && vb::Val(Cfg(QStringLiteral("MonedaCompras"))) - 1 >= 0) {
            // A configured currency outside the list selects none.
            const int indice = int(vb::Val(Cfg(QStringLiteral("MonedaQuindel")))) - 1;
            CmbMoneda->setListIndex(indice >= 0 && indice < CmbMoneda->ListCount() ? indice : -1);
        }
    });
    proc.step([this] {
        // The account's currency is neither shown nor written for customers.
        CmbMoneda->setVisible(false);
        LblMoneda->setVisible(false);
    });
    proc.step([this] {
        if (TextoBooleano(Cfg(QStringLiteral("ClienteLeyendaDomicilioEntrega"))))
            FrmDomicilioFiscal->setCaption(QStringLiteral("Domicilio de Entrega"));
    });
    proc.step([this] {
        LblLiquidacion->setVisible(false);
        ui::TextBox& consignacion = Caja(QStringLiteral("Consignacion"));
        consignacion.setEnabled(false);
        consignacion.setVisible(false);
        for (const char* campo : {"occambiacosto", "ProveedorLocal", "ProveedorCompartido", "idDepositoEntregaOC"})
            ocultarCaja(QString::fromLatin1(campo));
        lblDepositoEntrega->setVisible(false);
        lblCodOpt->setVisible(true);
        Caja(QStringLiteral("codigoopcional")).setVisible(true);
    });
    proc.step([this] {
        // A customer sees "&Carga de Datos" and "Notas", and inside the
        // first only "&Datos Generales".
        for (int tab : {1, 2, 4})
            SSTab1->setTabVisible(tab, false);
        for (int tab : {1, 2, 3})
            SSTab3->setTabVisible(tab, false);
    });
    proc.run();
}

void FrmMaClientes2::AbrirTablaPrincipal(const QString& Tabla)
{
    ui::ErrorSteps proc = trampa(QStringLiteral("Generar"));
    proc.step([this, &Tabla] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + Tabla, rs, gBaseDatos().gCnn(),
                                    ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    proc.run();
}

void FrmMaClientes2::Form_Unload(int& /*Cancel*/)
{
    ui::ErrorSteps proc = trampa(QStringLiteral("Form_Unload"));
    proc.step([this] {
        if (rs && rs->State() != ado::adStateClosed)
            rs->Close();
    });
    proc.step([this] { rs.reset(); });
    proc.run();
}

// ---- Tabs -------------------------------------------------------------------------

void FrmMaClientes2::SSTab1_Click(int /*PreviousTab*/)
{
    if (SSTab1->Tab() == 2)
        CargaTabSaldos(*MSFGDetalle, *LblSaldoActual, *LblValores, txtFields, pClientes, *this);
}

// ---- Command bar ----------------------------------------------------------------------

QString FrmMaClientes2::SentenciaPlanilla() const
{
    return QStringLiteral("SELECT Razon_Social, Codigo, Contacto, Calle, Numero, Piso, Departamento, CPostal, "
                          "Localidad, Provincia, Pais, Telefono, Fax, Mail, Documento_Tipo, Numero_Documento, "
                          "Observaciones FROM ")
        + TablaActiva;
}

void FrmMaClientes2::UtilKor1_Comando(const QString& comando)
{
    const QString c = comando.trimmed().toUpper();
    // An invalid call (a box that cannot take the focus) goes on silently;
    // any other error goes to the error dialog.
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        if (e.Number() == vb::err::InvalidProcedureCall)
            return int(ui::ErrNext);
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("Form_Load"));
    });
    ui::TextBox& clave = txtFields(0);
    const auto foco = [&clave] { clave.SetFocus(); };
    const auto primeraPestana = [this] { SSTab3->setTab(0); };
    // Steps run after the branch that queued them has ended: whatever they
    // share lives as long as the procedure.
    bool validos = false;
    if (c == QLatin1String("NUEVO")) {
        proc.step([this] { NuevoRegistro(0); });
        proc.step([this] {
            Nuevo = true;
            Baja = false;
            Modifica = false;
        });
        proc.step(foco);
        proc.step([this, &clave] {
            const QString codigo = UltimoClienteProveedor(TituloClientes + TituloProveedores, pClientes);
            clave.setText(codigo);
            // No code could be proposed (its read failed, and said so): the
            // window stays as cleared, with no new record under way.
            if (codigo.isEmpty())
                Nuevo = false;
        });
    } else if (c == QLatin1String("BORRAR")) {
        // Only a stored account on screen can be removed: a removal of a
        // code not stored would write it as a new, removed account.
        if (!confirmaBaja())
            return;
        proc.step([this] {
            Nuevo = false;
            Baja = true;
            Modifica = false;
        });
        proc.step([this] { GrabarCuenta(); });
        proc.step([this] { NuevoRegistro(0); });
        proc.step(foco);
        proc.step(primeraPestana);
    } else if (c == QLatin1String("GRABAR")) {
        proc.step([this, &validos] { validos = ValidarCampos(); });
        proc.step([this, &validos] {
            if (validos)
                GrabarCuenta();
        });
        proc.step([this, &validos] {
            if (validos && !HayError)
                NuevoRegistro(0);
        });
        proc.step([this, &validos, primeraPestana] {
            if (validos && !HayError)
                primeraPestana();
        });
        proc.step([this, foco] {
            if (!HayError)
                foco();
        });
    } else if (c == QLatin1String("PLANILLA")) {
        proc.step([this] { MostrarPlanilla(SentenciaPlanilla(), ClavePlanilla()); });
    } else if (c == QLatin1String("CONSULTAR")) {
        proc.step([this] { ConsultaCampo(); });
    } else if (c == QLatin1String("REPORTE")) {
        proc.step([this] {
            long tarea = 0;
            if (pClientes)
                MenuExes(QStringLiteral("shell:Fendalor"), QString(), tarea);
            else
                MenuExes(QStringLiteral("shell:fendalor @ParametroAdicional=Proveedores"), QString(), tarea);
        });
    } else if (c == QLatin1String("CERRAR")) {
        proc.step([this] { Unload(); });
    } else if (c == QLatin1String("CANCELAR")) {
        proc.step([this] { NuevoRegistro(0); });
        proc.step(foco);
        proc.step(primeraPestana);
    }
    proc.run();
}

// ---- Box events ----------------------------------------------------------------------

void FrmMaClientes2::txtFields_GotFocus(int Index)
{
    FormularioEdicion::txtFields_GotFocus(Index);
    colorFoco(txtFields(Index), true);
    alEntrar_ = {Index, txtFields(Index).Text()};
}

void FrmMaClientes2::txtFields_LostFocus(int Index)
{
    colorFoco(txtFields(Index), false);
}

void FrmMaClientes2::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/)
{
    ui::TextBox& caja = txtFields(Index);
    if (!gUtilCampos().EsTeclaAceptar(KeyCode))
        return;
    // Enter in the two free-text boxes neither validates nor moves on.
    if (iguales(caja.DataField(), QStringLiteral("OBSERVACIONES"))
        || iguales(caja.DataField(), QStringLiteral("Manual")))
        return;
    ValidaCampo(caja);
    if (!HayError)
        gUtilCampos().SiguienteCampo(ui::vbKeyReturn, *this);
}

void FrmMaClientes2::txtFields_KeyPress(int /*Index*/, int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
}

void FrmMaClientes2::txtFields_MouseDown(int Index, int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/)
{
    IndiceCampo = static_cast<std::int16_t>(Index);
}

void FrmMaClientes2::Chkfields_Click(int Index)
{
    ui::CheckBox& marca = Chkfields(Index);
    const bool bloqueada = iguales(marca.DataField(), QStringLiteral("BLOQUEO")) && marca.Value() == ui::vbChecked;
    marca.setForeColor(bloqueada ? kRojo : 0);
}

void FrmMaClientes2::CampoValida(int /*Index*/, ui::TextBox& Texto)
{
    ValidaCampo(Texto);
}
