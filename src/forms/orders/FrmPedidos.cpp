// The order-note window's life cycle: reset, detail, field checks, box
// events and the command bar.

#include "forms/orders/FrmPedidos.h"

#include "comun/Ayudantes.h"
#include "data/DB_Dll.h"
#include "forms/common/BusquedaClave.h"
#include "forms/common/FechaCaja.h"
#include "forms/common/Planilla.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilKor.h"

namespace {

// Passed as the type argument to BuscaMaximo and ExisteEnTabla for the text key columns.
constexpr int kTipoTexto = 8;

// Built once; Inicializa loads the statuses into cmbEstados in this order.
const QStringList& estados()
{
    static const QStringList lista{QStringLiteral("Concreta"), QStringLiteral("Intermedia"), QStringLiteral("Probable"),
                                   QStringLiteral("Facturada"), QStringLiteral("Anulado")};
    return lista;
}

} // namespace

// The position in txtFields of the box bound to campo.
int FrmPedidos::indice(const QString& campo) const
{
    return gUtilCampos().IndiceDataField(campo, txtFields);
}

// ---- Reset and detail ----------------------------------------------------------------

void FrmPedidos::Inicializa()
{
    // Cleared with the mode flags, so a number refused on one note does not carry over to the
    // next.
    numeroRepetido_ = false;
    Nuevo = false;
    Baja = false;
    Modifica = false;
    TablaActiva = QStringLiteral("MV_PEDIDOS");
    AbrirRecordset(TablaActiva);
    gUtilCampos().LimpiarCampos(*this);
    gUtilCampos().PrepararCampos(txtFields, TablaActiva, gBaseDatos().gConnString);
    InicializaDetalle();
    // The proposed number is the largest stored IdComprobante plus one: a largest of 41 puts "42"
    // in the key box.
    const int clave = indice(QStringLiteral("IdComprobante"));
    const double mayor = vb::CDbl(gBaseDatos().BuscaMaximo(TablaActiva, QStringLiteral("IdComprobante"), kTipoTexto));
    txtFields(clave).setText(vb::CStr(vb::Variant(mayor + 1)));
    // Called after the number is set: with the detail off only the key box stays enabled, so the
    // user can accept or change the number.
    DetalleOn(false);
    cmbEstados->Clear();
    for (const QString& estado : estados())
        cmbEstados->AddItem(estado);
    // No status is selected on a cleared note.
    cmbEstados->setListIndex(-1);
    for (int i : Check1.indices())
        Check1(i).setValue(0);
    // The labels described the note just cleared.
    LBLDesc(0).setCaption(QStringLiteral("..."));
    lblIdEvento->setCaption(QStringLiteral("..."));
    InicializaGrillas();
    SSTab1->setTab(0);
}

void FrmPedidos::DetalleOn(bool on)
{
    for (int i : txtFields.indices())
        txtFields(i).setEnabled(on);
    // With the detail off the key box alone stays enabled, so a number can be typed.
    if (!on)
        txtFields(cIdComprobante).setEnabled(true);
    if (UtilKor1 != nullptr)
        UtilKor1->setDetalle(on);
    cmbEstados->setEnabled(on);
    // Tabs 1 to 4 follow the detail; tab 0 is always enabled.
    for (int tab = 1; tab <= 4; ++tab)
        SSTab1->setTabEnabled(tab, on);
    // The event's data is shown, never edited here.
    frmEvento->setEnabled(false);
}

// ---- Field checks -------------------------------------------------------------------------

void FrmPedidos::CampoValida(int /*Index*/, ui::TextBox& Texto)
{
    // Cleared first; the command bar and the key handler read HayError once this returns.
    HayError = false;
    QString mensaje;
    try {
        const QString Valor = Texto.Text().trimmed();
        const QString Campo = Texto.DataField();
        if (iguales(Campo, QStringLiteral("IdComprobante"))) {
            if (Valor.isEmpty()) {
                mensaje = QStringLiteral(" Debe informar el Nro de Pedido!!!");
            } else {
                // Loads rs with the note when the number is found.
                const bool existe
                    = ExisteClave(TablaActiva, Valor, Campo, &rs, false, toolkit::UtilCampos::Clase(Texto));
                // A new note's number stored meanwhile by another workstation:
                // saving would write this note over that one.
                if (existe && Grabando && Nuevo) {
                    // Raised only while a new note is being saved; the flag records that this
                    // number was refused.
                    mensaje = QStringLiteral(" El Nro de Pedido informado ya fue utilizado, por favor cambie el "
                                             "mismo y vuelva a grabar!");
                    numeroRepetido_ = true;
                } else if (!existe && numeroRepetido_) {
                    // The user corrects the number of the note refused as
                    // taken: the note keeps what was typed.
                    Nuevo = true;
                    // The note becomes new under the corrected number and its detail is enabled,
                    // keeping the typed boxes.
                    Modifica = false;
                    DetalleOn(true);
                } else {
                    // A stored note shown replaces whatever was typed.
                    numeroRepetido_ = numeroRepetido_ && !existe;
                    aplicarClave(existe);
                }
            }
        } else if (iguales(Campo, QStringLiteral("Empresa"))) {
            // The company name is only required to be present.
            if (Valor.isEmpty())
                mensaje = QStringLiteral(" Debe informar la empresa!!!");
        } else if (iguales(Campo, QStringLiteral("IdEmpresa"))) {
            // Reset first, so a failed check leaves no previous company's name.
            LBLDesc(0).setCaption(QStringLiteral("..."));
            if (Valor.isEmpty()) {
                mensaje = QStringLiteral("Debe informar la empresa solicitante!!!");
            } else {
                ado::RecordsetPtr cliente;
                // The recordset is closed whether or not the code was found.
                if (!gBaseDatos().ExisteEnTabla(QStringLiteral("VT_CLIENTES"), Valor, QStringLiteral("CODIGO"),
                                                &cliente, kTipoTexto, QString(), true))
                    mensaje = QStringLiteral("La empresa solicitante informada es incorrecta!!!");
                else
                    LBLDesc(0).setCaption(gUtil().NuloATexto((*cliente)[QStringLiteral("razon_social")].Value()));
                gBaseDatos().CierraRecordset(cliente);
            }
        } else if (iguales(Campo, QStringLiteral("Evento"))) {
            // An empty event is allowed and only clears the caption.
            lblIdEvento->setCaption(QStringLiteral("..."));
            if (!Valor.isEmpty()) {
                ado::RecordsetPtr evento;
                if (gBaseDatos().ExisteEnTabla(QStringLiteral("MV_EVENTOS"), Valor, QStringLiteral("NOMBRE"), &evento,
                                               kTipoTexto, QString(), true)) {
                    // A found event rewrites the box with the stored name and shows its ID; an
                    // unknown one shows "-1".
                    Texto.setText(gUtil().NuloATexto((*evento)[QStringLiteral("Nombre")].Value()));
                    lblIdEvento->setCaption(gUtil().NuloATexto((*evento)[QStringLiteral("ID")].Value()));
                } else {
                    lblIdEvento->setCaption(QStringLiteral("-1"));
                }
                // MostrarEvento is given the recordset whether the event was found or not.
                MostrarEvento(*evento);
                gBaseDatos().CierraRecordset(evento);
            }
        } else if (&Texto == &txtFields(indice(QStringLiteral("Fecha")))) {
            // The note's date is a date column; the budget dates and a file's
            // date are kept as typed.
            mensaje = FechaIncorrecta(Texto);
        }
        // On success VerRelacion runs only for a tagged box, and the function returns without a
        // message.
        if (mensaje.isEmpty() && !HayError) {
            if (!Texto.Tag().isEmpty())
                VerRelacion();
            return;
        }
        // A message, or HayError set during the checks, ends as an error shown to the operator.
        HayError = true;
    } catch (const vb::VbError&) {
        // An unexpected failure shows the operator's box with no text;
        // HayError keeps what it had.
        mensaje.clear();
    }
    // Reached after a failed check or an exception; the focus goes back to the box.
    AvisoOperador(mensaje);
    enfocar(Texto);
}

// ---- Box and tab events ------------------------------------------------------------------------

void FrmPedidos::txtFields_GotFocus(int Index)
{
    // The target of a look-up is set before the base handler runs.
    ControlActivo = &txtFields(Index);
    FormularioEdicion::txtFields_GotFocus(Index);
}

void FrmPedidos::txtFields_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    IndiceCampo = static_cast<std::int16_t>(Index);
    if (Button != ui::vbRightButton)
        return;
    // The look-up of the box clicked, whichever had the focus.
    ControlActivo = &txtFields(Index);
    // The look-up runs on the clicked box.
    Consultar();
}

void FrmPedidos::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/)
{
    ui::TextBox& caja = txtFields(Index);
    // An accept key validates the box; the focus moves on only when the check passes.
    if (gUtilCampos().EsTeclaAceptar(KeyCode)) {
        CampoValida(Index, caja);
        // The two multi-line boxes keep the focus on Enter.
        if (!HayError && Index != indice(QStringLiteral("Seguimiento"))
            && Index != indice(QStringLiteral("Observaciones")))
            gUtilCampos().SiguienteCampo(KeyCode, *this);
    }
    // Runs for every key, accept key or not.
    consultaSegunFoco(caja);
}

void FrmPedidos::txtFields_KeyPress(int Index, int& KeyAscii)
{
    // Escape returns before any filtering.
    if (KeyAscii == ui::vbKeyEscape)
        return;
    ui::TextBox& caja = txtFields(Index);
    if (iguales(caja.Tag(), QStringLiteral("FECHA")))
        MascaraFecha(KeyAscii, caja);
    else
        gUtilCampos().FiltrarTecla(caja, KeyAscii);
    // Enter is dropped after filtering, so it adds no character to the box.
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
}

void FrmPedidos::SSTab1_Click(int /*PreviousTab*/)
{
    // Tabs 3 and 4 give the focus to their grids; a failure to focus is ignored.
    ui::ResumeNext([this] {
        if (SSTab1->Tab() == 3)
            MsFlexGrid1->SetFocus();
        else if (SSTab1->Tab() == 4)
            MSFlexGrid2->SetFocus();
    });
}

// ---- Commands ---------------------------------------------------------------------------------------

void FrmPedidos::UtilKor1_Comando(const QString& comando)
{
    // Upper-cased, so "grabar" and "GRABAR" run the same branch.
    const QString c = comando.toUpper();
    try {
        if (c == QLatin1String("BORRAR")) {
            // Nothing changes when the operator does not confirm the delete.
            if (!preguntaBaja())
                return;
            Nuevo = false;
            Baja = true;
            Modifica = false;
            // A failure of an earlier check must not keep a delete that
            // succeeds on screen.
            HayError = false;
            // GrabarRegistro acts on Baja; only a delete without error clears the window and puts
            // the focus on the key box.
            GrabarRegistro();
            if (!HayError) {
                Inicializa();
                focoEnClave();
            }
        } else if (c == QLatin1String("GRABAR")) {
            // A delete the database refused is not repeated by a save.
            Baja = false;
            // CampoValida reads Grabando to refuse a new note's number taken meanwhile; it is
            // cleared after the save and also in the catch.
            Grabando = true;
            if (Datosvalidos()) {
                GrabarRegistro();
                if (!HayError) {
                    Inicializa();
                    focoEnClave();
                }
            }
            Grabando = false;
        } else {
            // Every other command goes to the base form.
            FormularioEdicion::UtilKor1_Comando(comando);
        }
    } catch (const vb::VbError& e) {
        // An exception clears Grabando, so later checks do not treat the note as being saved.
        Grabando = false;
        gUtil().DialogoError(e, std::nullopt, QStringLiteral("UtilKor1_Comando"));
    }
}
