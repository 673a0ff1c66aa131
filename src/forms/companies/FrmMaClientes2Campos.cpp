// The companies window's field rules (one per column, run on Enter, after a
// look-up and for every box before a save) and its field look-ups.

#include "forms/companies/FrmMaClientes2.h"

#include "comun/Ayudantes.h"
#include "comun/Configuracion.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "forms/companies/DescripcionesEmpresa.h"
#include "forms/companies/GrillasEmpresa.h"
#include "forms/companies/PermisosEmpresa.h"
#include "forms/companies/ReglasCodigoCuenta.h"
#include "lookup/ConsultaLike.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/Cuentas.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "toolkit/AvisoPerdidaConexion.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"

#include <algorithm>
#include <optional>

namespace {

// Checks the companies window's boxes one column at a time and runs their look-ups. ValidaCampo
// drives each check: aplicarRegla picks the rule by the box's DataField, mostrarDescripcion fills
// the description of a coded box, and avisoError shows any message and tries to put the focus
// back. The code box takes its own path through validarCodigo, which finds the account and shows
// it, or starts a new one. ValidarCampos runs every box with Grabando set, which makes the rules
// skip what only typing needs: dialogs, the locality fill, showing the record and descriptions.
// ConsultaCampo picks a look-up by the active box's Tag, puts the chosen value in the box and
// replays Enter on it through enterEn; HayError, Nuevo, Modifica, Baja, rs and TablaActiva are
// window state these steps read and set.
constexpr int kTipoTexto = 8;

// A column of the row the recordset stands on, as text through NuloATexto; the caller makes sure a
// row is there.
QString texto(const ado::Recordset& r, const char* campo)
{
    return gUtil().NuloATexto(r[QString::fromLatin1(campo)].Value());
}

// A Boolean column of the row; Null counts as false.
bool verdadero(const ado::Recordset& r, const char* campo)
{
    const vb::Variant v = r[QString::fromLatin1(campo)].Value();
    // Empty counts as false too; Null and Empty are tested before CBool, so CBool only converts a
    // value the row actually holds.
    return !v.isNull() && !v.isEmpty() && vb::CBool(v);
}

// The first row a look-up finds, as two of its columns joined by `separador`;
// nothing when it finds none.
std::optional<QString> primeraFila(const QString& sql, const char* primera, const QString& separador,
                                   const char* segunda)
{
    // Forward-only and read-only: only the first row is read. Example: columns Codigo "P001" and
    // razon_social "Norte SA" joined by " - " give "P001 - Norte SA".
    ado::RecordsetPtr r;
    gBaseDatos().AbrirRecordset(sql, r, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    std::optional<QString> fila;
    // The recordset may be null if the open did not give one, so null, BOF and EOF all mean no
    // row.
    if (r && !r->BOF() && !r->EOF_())
        fila = texto(*r, primera) + separador + texto(*r, segunda);
    // Closed whether a row was found or not.
    gBaseDatos().CierraRecordset(r);
    return fila;
}

void avisoBaja()
{
    // Only informs: callers show it just outside a save, and the removed account is still shown
    // afterwards.
    ui::MsgBox(QStringLiteral("La Cuenta Fue dada de Baja... "), ui::vbOKOnly + ui::vbQuestion,
               QStringLiteral("Aviso al Operador!!!"));
}

// The condition of the sale (customers) or purchase (suppliers) conditions.
QString habilitadoPara(bool pClientes)
{
    // A row passes when HABILITADOPARA is Null or empty, or holds the letter of the kind. Example:
    // "VC" passes for both kinds; "C" passes for suppliers only, since CHARINDEX of "V" in it is
    // 0.
    return QStringLiteral(" (HABILITADOPARA IS NULL OR HABILITADOPARA ='' OR CHARINDEX('")
        + (pClientes ? QStringLiteral("V") : QStringLiteral("C")) + QStringLiteral("',HABILITADOPARA,1)>0)");
}

} // namespace

// ---- Field rules ------------------------------------------------------------------------

namespace {

// A run-time error of a field rule goes to the error dialog: retry runs the
// step again, continue goes on after it (the rule's failure then goes on
// with the description step), anything else leaves.
int trampaCampo(const vb::VbError& e, std::size_t)
{
    return gUtil().DialogoError(e, std::nullopt, QStringLiteral("Campo_valida"));
}

} // namespace

void FrmMaClientes2::ValidaCampo(ui::TextBox& Campo)
{
    // Each check starts clean, so a failure from an earlier box never carries into this one.
    HayError = false;
    QString mensaje;
    const QString columna = Campo.DataField().trimmed();
    // Starts as Descripcion: when the error dialog answers "continue" past a failed rule step, fin
    // keeps this value and the description step still runs.
    FinRegla fin = FinRegla::Descripcion;
    // left is true when the dialog's answer left the procedure; nothing more is shown then.
    if (ui::ErrorSteps(trampaCampo).step([&] { fin = aplicarRegla(Campo, columna, mensaje); }).run().left)
        return;
    // Salir: validarCodigo has already shown its own message, or none is due.
    if (fin == FinRegla::Salir)
        return;
    // With a rule's error (Aviso) the description step is skipped. A description step that found
    // no error ends the check without a notice.
    if (fin == FinRegla::Descripcion && !mostrarDescripcion(Campo, columna, mensaje))
        return;
    // Reached with a rule's error, or with an error the description step found.
    avisoError(Campo, mensaje);
}

// The rule of the box's column. The code has its own ending; every other
// rule answers the error it found, empty when none.
FrmMaClientes2::FinRegla FrmMaClientes2::aplicarRegla(ui::TextBox& Campo, const QString& columna, QString& mensaje)
{
    using Regla = QString (FrmMaClientes2::*)(ui::TextBox&, const QString&);
    struct ReglaColumna {
        QStringList columnas;
        Regla regla;
    };
    // Built once. Each entry names the DataFields it serves, compared with iguales; the first
    // matching entry decides, and a column in no entry gets no rule at all.
    static const ReglaColumna reglas[] = {
        {{QStringLiteral("Sucursal")}, &FrmMaClientes2::reglaSucursal},
        {{QStringLiteral("CPOSTAL")}, &FrmMaClientes2::reglaCodigoPostal},
        {{QStringLiteral("PROVINCIA"), QStringLiteral("PAIS")}, &FrmMaClientes2::reglaObligatorio},
        {{QStringLiteral("NUMERO_DOCUMENTO")}, &FrmMaClientes2::reglaCuit},
        {{QStringLiteral("Clase")}, &FrmMaClientes2::reglaClase},
        {{QStringLiteral("IdLista")}, &FrmMaClientes2::reglaListaProveedor},
        {{QStringLiteral("RETIVA_IDRETENCION"), QStringLiteral("RETIBR_IDRETENCION"),
          QStringLiteral("RETGAN_IDRETENCION")},
         &FrmMaClientes2::reglaRetencion},
        {{QStringLiteral("CODIGOIMPUTACION")}, &FrmMaClientes2::reglaImputacion},
        {{QStringLiteral("LIMITE_CREDITO"), QStringLiteral("LIMITE_CREDITO1"), QStringLiteral("LIMITE_CREDITO2"),
          QStringLiteral("LIMITE_CREDITO3"), QStringLiteral("LIMITE_CREDITO4"), QStringLiteral("LIMITE_CREDITO5")},
         &FrmMaClientes2::reglaLimitesCredito},
        {{QStringLiteral("CodigoOpcional")}, &FrmMaClientes2::reglaCodigoOpcional},
        {{QStringLiteral("IDCOND_Cpra_Vta"), QStringLiteral("IDCOND_Cpra_Vta_vDOR1"),
          QStringLiteral("IDCOND_Cpra_Vta_vDOR2"), QStringLiteral("IDCOND_Cpra_Vta_vDOR3"),
          QStringLiteral("IDCOND_Cpra_Vta_vDOR4"), QStringLiteral("IDCOND_Cpra_Vta_vDOR5")},
         &FrmMaClientes2::reglaCondicion},
    };
    // Rules get the trimmed text; the box itself still holds what was typed.
    const QString valor = Campo.Text().trimmed();
    // The code is outside the table because it has three endings. validarCodigo false gives Salir;
    // true with HayError set (code taken, wrong kind of account) gives Aviso; true without gives
    // Descripcion.
    if (iguales(columna, QStringLiteral("CODIGO"))) {
        // An empty code skips the lookup; HayError was cleared by ValidaCampo, so it goes on to
        // the description step.
        if (!valor.isEmpty() && !validarCodigo(Campo, valor, mensaje))
            return FinRegla::Salir;
        return HayError ? FinRegla::Aviso : FinRegla::Descripcion;
    }
    for (const ReglaColumna& r : reglas) {
        const auto esLaColumna = [&](const QString& nombre) { return iguales(columna, nombre); };
        if (std::none_of(r.columnas.begin(), r.columnas.end(), esLaColumna))
            continue;
        // Calls the rule through its member pointer; an empty answer means the value passed.
        const QString error = (this->*r.regla)(Campo, valor);
        if (error.isEmpty())
            return FinRegla::Descripcion;
        // The rule's message goes out through mensaje and HayError marks the failure for the
        // caller.
        mensaje = error;
        HayError = true;
        return FinRegla::Aviso;
    }
    // A column with no rule only gets its description.
    return FinRegla::Descripcion;
}

// The description of a coded box (its Tag names the table); true when it
// found an error to show.
bool FrmMaClientes2::mostrarDescripcion(ui::TextBox& Campo, const QString& columna, QString& mensaje)
{
    // No description is read during a save or for a box without Tag; false ends ValidaCampo
    // without a notice.
    if (Grabando || Campo.Tag().trimmed().isEmpty())
        return false;
    const auto descripcion
        = [&] { MuestraDescripciones(columna, mensaje, lblDetalle, txtFields, TipoLista, HayError); };
    // If the error dialog left the procedure, no notice follows.
    if (ui::ErrorSteps(trampaCampo).step(descripcion).run().left)
        return false;
    // A notice needs both a message and HayError set.
    return !mensaje.isEmpty() && HayError;
}

QString FrmMaClientes2::reglaSucursal(ui::TextBox& Campo, const QString& valor)
{
    // Val gives 0 for empty or non-numeric text, so only a positive branch number is looked up.
    // Example: "3" gives 3 and validarSucursal runs; "0" or "" skips it.
    if (vb::Val(valor) > 0)
        validarSucursal(Campo, valor);
    // Never an error: validarSucursal sets the window's state and shows its own notice.
    return {};
}

// The locality is filled for a postal code entered or changed, never over
// what the user typed after it: not when the same code is checked again,
// nor by the save's checks.
QString FrmMaClientes2::reglaCodigoPostal(ui::TextBox& Campo, const QString& valor)
{
    // Not changed only when this box is the one last entered and its trimmed text then equals the
    // value now. Example: entered with "1900" and Enter on "1900" leaves the locality alone; Enter
    // on "1901" looks it up.
    const bool cambiado = !(Campo.Index() == alEntrar_.indice && alEntrar_.texto.trimmed() == valor);
    if (valor.isEmpty() || !cambiado || Grabando)
        return {};
    ado::RecordsetPtr localidad;
    // ExisteEnTabla hands back the matching row in localidad; only a non-empty locality name
    // overwrites the LOCALIDAD box.
    if (gBaseDatos().ExisteEnTabla(QStringLiteral("MAPINFO_LOCALIDADES"), valor, QStringLiteral("COD_POSTAL"),
                                   &localidad, kTipoTexto, QString(), true)) {
        const QString nombre = texto(*localidad, "Localidad");
        if (!nombre.isEmpty())
            Caja(QStringLiteral("LOCALIDAD")).setText(nombre);
    }
    // Closed whether the postal code was found or not.
    gBaseDatos().CierraRecordset(localidad);
    // An unknown postal code is accepted as typed.
    return {};
}

QString FrmMaClientes2::reglaObligatorio(ui::TextBox& Campo, const QString& valor)
{
    // The box's tool tip names the missing field in the message.
    if (valor.isEmpty())
        return QStringLiteral("Debe ingresar el campo : ") + Campo.ToolTipText();
    return {};
}

QString FrmMaClientes2::reglaCuit(ui::TextBox&, const QString& valor)
{
    // No empty-value shortcut here: the number and the DOCUMENTO_TIPO box's text both go to
    // ValidarCuit, which decides.
    if (!ValidarCuit(valor, vb::Variant(Caja(QStringLiteral("DOCUMENTO_TIPO")).Text())))
        return QStringLiteral("El Cuit es Incorrecto!!!");
    return {};
}

QString FrmMaClientes2::reglaClase(ui::TextBox&, const QString& valor)
{
    const double clase = vb::Val(valor);
    // Range 0 to 8 inclusive. Example: "9" gives 9, clears the class label and fails; "abc" gives
    // 0 and passes.
    if (clase < 0 || clase > 8) {
        LblDesClase->setCaption(QString());
        return QStringLiteral("Debe informar un valor entre 0 y 8");
    }
    // The configuration key is built from the trimmed text as typed: "3" reads NOM_PCLASE3, while
    // "03" would read NOM_PCLASE03.
    LblDesClase->setCaption(Cfg(QStringLiteral("NOM_PCLASE") + valor));
    return {};
}

// A supplier's price list belongs to that supplier only.
QString FrmMaClientes2::reglaListaProveedor(ui::TextBox&, const QString& valor)
{
    // Customers have no rule here, and an empty list is accepted.
    if (pClientes || valor.isEmpty())
        return {};
    // Looks for another supplier (CODIGO differing from the code box) holding the same list; the
    // first one found is named in the error.
    const std::optional<QString> duena
        = primeraFila(QStringLiteral("SELECT CODIGO,RAZON_SOCIAL,IDLISTA FROM VT_PROVEEDORES WHERE IDLISTA = ")
                          + data::TextoSQL(valor) + QStringLiteral(" AND CODIGO <> ")
                          + data::TextoSQL(Caja(QStringLiteral("CODIGO")).Text()),
                      "Codigo", QStringLiteral(" - "), "razon_social");
    if (duena)
        return QStringLiteral("La Lista Informada ya fue Asociada al Proveedor (") + *duena + QStringLiteral(")");
    return {};
}

// A customer's perception code or a supplier's withholding code.
QString FrmMaClientes2::reglaRetencion(ui::TextBox&, const QString& valor)
{
    if (valor.isEmpty())
        return {};
    // The value is passed through AjustarTexto with 4 before the look-up; the table depends on the
    // window's kind.
    const QString codigo = gUtil().AjustarTexto(valor, 4);
    const bool existe = pClientes
        ? gBaseDatos().ExisteEnTabla(QStringLiteral("V_TA_PERCEPCION"), codigo, QStringLiteral("IDPERCEPCION"), nullptr,
                                     kTipoTexto, QString(), true)
        : gBaseDatos().ExisteEnTabla(QStringLiteral("V_TA_RETENCIONES"), codigo, QStringLiteral("IDRETENCION"), nullptr,
                                     kTipoTexto, QString(), true);
    if (!existe)
        return QStringLiteral("Codigo de Retencion Inexistente");
    return {};
}

QString FrmMaClientes2::reglaImputacion(ui::TextBox&, const QString& valor)
{
    // An empty imputation account is accepted; otherwise validarImputacion gives the error and
    // sets the description.
    return valor.isEmpty() ? QString() : validarImputacion(valor);
}

QString FrmMaClientes2::reglaLimitesCredito(ui::TextBox&, const QString&)
{
    // The typed value is ignored: any of the six limit boxes rechecks the whole set of boxes
    // through SumaLimitesVendedores.
    if (!SumaLimitesVendedores(txtFields))
        return QStringLiteral("La suma de los límites de crédito asignados a los vendedores es "
                              "superior al límite de crédito total informado!!!.")
            + QStringLiteral("\r\n") + QStringLiteral("Compruebe los valores y vuelva a intentarlo.");
    return {};
}

// The optional code names one account only.
QString FrmMaClientes2::reglaCodigoOpcional(ui::TextBox&, const QString& valor)
{
    if (valor.isEmpty())
        return {};
    // Both boxes are read again, and the shown account is excluded, so keeping its own optional
    // code passes; the first other account is named as code and description.
    const std::optional<QString> cuenta = primeraFila(
        QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGOOPCIONAL = ")
            + data::TextoSQL(Caja(QStringLiteral("CODIGOOPCIONAL")).Text().trimmed())
            + QStringLiteral(" AND CODIGO <> ") + data::TextoSQL(Caja(QStringLiteral("CODIGO")).Text().trimmed()),
        "Codigo", QStringLiteral(" "), "Descripcion");
    if (cuenta)
        return QStringLiteral("El Código Opcional ingresado se repite para la cuenta: ") + *cuenta
            + QStringLiteral("\r\n") + QStringLiteral("Modifique el mismo y vuelva a intentarlo.");
    return {};
}

// A sale (customers) or purchase (suppliers) condition enabled for the
// window's kind of account.
QString FrmMaClientes2::reglaCondicion(ui::TextBox&, const QString& valor)
{
    if (valor.isEmpty())
        return {};
    // The condition limits the match to conditions enabled for the window's kind of account.
    const QString condicion = QStringLiteral("IDCond_Cpra_Vta=") + data::TextoSQL(gUtil().AjustarTexto(valor, 4))
        + QStringLiteral(" and ") + habilitadoPara(pClientes);
    if (!gBaseDatos().ExisteEnTabla(QStringLiteral("v_ta_cpra_vta"), valor, QStringLiteral("IDCOND_Cpra_Vta"), nullptr,
                                    kTipoTexto, condicion, true))
        return QStringLiteral("El codigo ingresado es inexistente");
    return {};
}

void FrmMaClientes2::avisoError(ui::TextBox& Campo, QString& mensaje)
{
    // The notice is shown first; clearing mensaje leaves the caller's string empty afterwards.
    AvisoOperador(mensaje);
    mensaje.clear();
    // A box that cannot take the focus never holds its caller back.
    if (Campo.Visible() && Campo.Enabled()) {
        // SetFocus runs under ResumeNext, so its failure does not reach the error dialog;
        // ResumeNext's answer decides whether HayError is dropped.
        if (ui::ResumeNext([&Campo] { Campo.SetFocus(); }))
            HayError = false;
    } else {
        HayError = false;
    }
}

QString FrmMaClientes2::CodigoYaUtilizado()
{
    return QStringLiteral(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
}

bool FrmMaClientes2::validarCodigo(ui::TextBox& Campo, QString valor, QString& mensaje)
{
    // The trimmed value is written back to the box before the lookup.
    Campo.setText(valor);
    // A new account's code taken meanwhile by another account. One look-up
    // decides: an account stored between two of them would otherwise turn
    // this new one into a change of that account.
    const bool nuevaAlGrabar = Grabando && Nuevo && TxtSucursal->Text().trimmed().isEmpty();
    QString buscado = valor;
    // buscado may come back changed, and valor takes it at the next step; the window's rs is left
    // on the account found.
    const bool existe = BuscarCuenta(TablaActiva, buscado, &rs, false, 0);
    if (existe && nuevaAlGrabar) {
        // Returns true with HayError set, so aplicarRegla ends in Aviso and the save stops with
        // this notice.
        CodigoRepetido = true;
        mensaje = CodigoYaUtilizado();
        HayError = true;
        return true;
    }
    valor = buscado;
    if (existe) {
        Campo.setText(valor.trimmed());
        // Only an account of the window's kind is shown.
        const QString tipo = texto(*rs, "TipoVista").trimmed();
        if (pClientes && tipo.compare(QLatin1String("CL"), Qt::CaseInsensitive) != 0) {
            mensaje = QStringLiteral("El Codigo Ingresado no Corresponde a un cliente ");
            HayError = true;
            return true;
        }
        if (!pClientes && tipo.compare(QLatin1String("PR"), Qt::CaseInsensitive) != 0) {
            mensaje = QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor ");
            HayError = true;
            return true;
        }
        // A removed account is warned of but still shown and taken as a change.
        if (verdadero(*rs, "Dada_De_Baja") && !Grabando)
            avisoBaja();
        Modifica = true;
        Nuevo = false;
        Baja = false;
        // During a save nothing is redrawn; the flags alone are set.
        if (!Grabando)
            AsignarDatos();
    } else {
        // An unknown code starts a new account with its detail cleared.
        if (!Grabando)
            InicializaDetalle();
        Nuevo = true;
        Modifica = false;
    }
    // Computed before the connection check, and trusted only when no connection was lost during
    // it.
    const bool largoValido = LongitudCtaCli_Pro_Valida(valor);
    if (toolkit::ConexionPerdidaEnAccion()) {
        // What this check read went with the connection, which was already
        // told: the code's format is not known. The record stays open, so
        // the save checks the code again with the levels read anew.
        txtFields(0).setText(valor);
        DetalleOn(true);
        HayError = true;
        return false;
    }
    // DisplayErrorLongitud shows its own message, so false (Salir) adds no second notice.
    if (!largoValido) {
        DisplayErrorLongitud(Cfg(pClientes ? QStringLiteral("TituloClientes") : QStringLiteral("TituloProveedores")),
                             pClientes);
        HayError = true;
        return false;
    }
    txtFields(0).setText(valor);
    DetalleOn(true);
    // Permissions are applied only to a stored supplier.
    if (!pClientes && Modifica)
        AplicaPermisosUsuario(gUsuarioLogeado, *this, txtFields, Chkfields, *CmbMoneda, *SSTab3);
    return true;
}

void FrmMaClientes2::validarSucursal(ui::TextBox& Campo, const QString& valor)
{
    Campo.setText(valor);
    // From here the window works on the branch table, which ValidarCampos uses to check the branch
    // box too.
    TablaActiva = QStringLiteral("ma_cuentassuc");
    // The branch row is only read here (to tell a new branch from a stored
    // one and to show it); the save opens the branch row again to write it.
    gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTASSUC WHERE CODIGO = ")
                                    + data::TextoSQL(txtFields(0).Text().trimmed()) + QStringLiteral(" AND SUCURSAL = ")
                                    + QString::number(vb::Val(valor), 'g', 15),
                                rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // A null recordset or no row both mean a new branch.
    if (!rs || rs->BOF() || rs->EOF_()) {
        Nuevo = true;
        Modifica = false;
        if (!Grabando)
            ui::MsgBox(QStringLiteral("Se dará de Alta una nueva sucursal del Cliente Seleccionado!"),
                       ui::vbInformation, QStringLiteral("Atención!"));
    } else {
        if (verdadero(*rs, "Dada_De_Baja") && !Grabando)
            avisoBaja();
        // Back on the first row before its data is shown.
        rs->MoveFirst();
        Modifica = true;
        Nuevo = false;
        Baja = false;
        if (!Grabando)
            AsignarDatos();
    }
    // The detail is enabled for a new branch and a stored one alike.
    DetalleOn(true);
}

QString FrmMaClientes2::validarImputacion(const QString& valor)
{
    ado::RecordsetPtr cuenta;
    QString error;
    // Checks in order, and the first failure gives the message: missing, title, blocked, any
    // TipoVista, any means of payment.
    if (!gBaseDatos().ExisteEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGO"), &cuenta, kTipoTexto,
                                    QString(), true))
        error = QStringLiteral("Codigo de Cuenta Inexistente ");
    else if (verdadero(*cuenta, "Titulo"))
        error = QStringLiteral("Codigo de Cuenta no Imputable");
    else if (verdadero(*cuenta, "BLOQUEO"))
        error = QStringLiteral("Codigo de Cuenta BLOQUEADA");
    else if (!texto(*cuenta, "TipoVista").isEmpty())
        error = QStringLiteral("Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, "
                               "Proveedor o Caja y Bancos");
    else if (!texto(*cuenta, "MedioDePago").isEmpty())
        error = QStringLiteral("Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser utilizada para "
                               "movimientos de Caja y Bancos");
    else
        DescImputacion->setCaption(texto(*cuenta, "Descripcion"));
    // Closed after every outcome, including the missing-account one.
    gBaseDatos().CierraRecordset(cuenta);
    return error;
}

bool FrmMaClientes2::ValidarCampos()
{
    HayError = false;
    // Grabando stays set over every check, so the rules skip dialogs, the locality fill, showing
    // the record and descriptions.
    Grabando = true;
    for (int i : txtFields.indices()) {
        // Boxes in index order, so box 0 (the code) is checked first.
        ValidaCampo(txtFields(i));
        // A failure in a hidden or disabled box was already cleared by avisoError, so the loop
        // goes on past it.
        if (HayError)
            break;
    }
    // A branch being edited is checked too, whatever the boxes gave.
    if (iguales(TablaActiva, QStringLiteral("MA_CUENTASSUC"))) {
        const bool antes = HayError;
        ValidaCampo(*TxtSucursal);
        // The branch's check can add a failure but cannot clear an earlier one.
        HayError = HayError || antes;
    }
    // A check whose read went with the connection proves nothing: the save
    // stops with the lost connection told.
    if (toolkit::ConexionPerdidaEnAccion())
        HayError = true;
    // Cleared before returning, so the later Enter checks read descriptions and show dialogs
    // again.
    Grabando = false;
    return !HayError;
}

// ---- Enter, as the user presses it ----------------------------------------------------

void FrmMaClientes2::enterEn(int Index)
{
    // KeyCode is taken by reference, so a local holds it. The box is validated and the focus moves
    // on as with a real Enter, except in the two free-text boxes.
    int enter = ui::vbKeyReturn;
    txtFields_KeyDown(Index, enter, 0);
}

void FrmMaClientes2::enterSucursal()
{
    // The branch box is outside txtFields, so its Enter is handled here: validate, then move on
    // only without an error.
    ValidaCampo(*TxtSucursal);
    if (!HayError)
        gUtilCampos().SiguienteCampo(ui::vbKeyReturn, *this);
}

void FrmMaClientes2::enterImputacion()
{
    // The imputation box is outside txtFields too, with the same validate-then-move order.
    ValidaCampo(*txtImputacion);
    if (!HayError)
        gUtilCampos().SiguienteCampo(ui::vbKeyReturn, *this);
}

// ---- Look-ups ---------------------------------------------------------------------------

void FrmMaClientes2::ConsultaCampo()
{
    // 99 and 98 pick the two boxes outside the array; any other index must be a box of txtFields,
    // else there is no look-up.
    if (IndiceCampo == 99)
        ControlActivo = txtImputacion;
    else if (IndiceCampo == 98)
        ControlActivo = TxtSucursal;
    else if (txtFields.exists(IndiceCampo))
        ControlActivo = &txtFields(IndiceCampo);
    else
        return;
    ui::TextBox& campo = *ControlActivo;
    const int indice = IndiceCampo;
    const QString tag = campo.Tag().trimmed();
    const auto es = [&tag](const char* nombre) { return iguales(tag, QString::fromLatin1(nombre)); };
    Lib_ClsCons3& consulta = gConsulta();
    // Sets the column to return and runs the search; a Null or Empty answer becomes an empty
    // string.
    const auto buscar = [&consulta](const QString& sql, const char* devuelto) {
        consulta.CampoDevuelto = QString::fromLatin1(devuelto);
        consulta.ConsultaSearch(sql);
        const vb::Variant v = consulta.ValorDevuelto;
        return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
    };
    // A chosen value goes into the box and is accepted as if typed; a
    // cancelled look-up leaves the box as it was.
    const auto poner = [this, &campo, indice](const QString& valor) {
        // Text of only blanks counts as a cancelled look-up.
        if (valor.trimmed().isEmpty())
            return;
        campo.setText(valor);
        enterEn(indice);
    };
    // The LIKE look-up of the accounts, or the list of the view.
    const auto cuentas = [&](const char* tablaLike, const char* vista) {
        // The configuration value "SI" picks the LIKE search over the view's list.
        if (iguales(Cfg(QStringLiteral("UsaConsultaLIKE")), QStringLiteral("SI"))) {
            QString tabla = QString::fromLatin1(tablaLike);
            QString escrito = campo.Text();
            QString valor;
            // Cleared first, since the answer is read from ValorDevuelto afterwards: a value left
            // by an earlier look-up is not taken as this one's choice.
            consulta.ValorDevuelto = vb::Variant(QString());
            SubConsultaLike(tabla, escrito, valor);
        } else {
            consulta.CampoDevuelto = QStringLiteral("CODIGO");
            consulta.ConsultaSearch(QString::fromLatin1(vista), consulta.CmpsDevueltos);
        }
        const vb::Variant v = consulta.ValorDevuelto;
        const QString valor = v.isNull() || v.isEmpty() ? QString() : vb::CStr(v).trimmed();
        // Nothing chosen leaves the box unchanged.
        if (valor.isEmpty())
            return;
        campo.setText(valor);
        enterEn(indice);
    };

    // Streets and localities use the LIKE search, and its answer comes back through valor.
    if (es("VT_MAPINFO_CALLES") || es("MAPINFO_LOCALIDADES")) {
        QString tabla = tag;
        QString escrito = campo.Text();
        QString valor;
        SubConsultaLike(tabla, escrito, valor);
        poner(valor.trimmed());
    } else if (es("ma_cuentassuc")) {
        // Only branches of the account in box 0 that are not removed are listed.
        const QString valor
            = buscar(QStringLiteral("SELECT SUCURSAL,RAZON_SOCIAL FROM MA_CUENTASSUC WHERE CODIGO = ")
                         + data::TextoSQL(txtFields(0).Text()) + QStringLiteral(" AND DADA_DE_BAJA = 0"),
                     "sucursal");
        if (valor.trimmed().isEmpty())
            return;
        // The branch goes into its own box and is checked directly, without moving the focus on.
        TxtSucursal->setText(valor.trimmed());
        ValidaCampo(*TxtSucursal);
    } else if (es("TA_CONDIVA") || es("TA_ESTADOS") || es("TA_PAISES") || es("TA_TIPODOCUMENTO")) {
        // The Tag itself names the table listed.
        poner(buscar(QStringLiteral("SELECT CODIGO,DESCRIPCION FROM ") + tag + QStringLiteral(" ORDER BY DESCRIPCION"),
                     "CODIGO")
                  .trimmed());
    } else if (es("FIS_TA_ESTADOS")) {
        // The FIS_ tags list the same tables as their plain forms.
        poner(buscar(QStringLiteral("SELECT CODIGO,DESCRIPCION FROM TA_ESTADOS ORDER BY DESCRIPCION"), "CODIGO")
                  .trimmed());
    } else if (es("FIS_TA_PAISES")) {
        poner(buscar(QStringLiteral("SELECT CODIGO,DESCRIPCION FROM TA_PAISES ORDER BY DESCRIPCION"), "CODIGO")
                  .trimmed());
    } else if (es("VT_CLIENTES")) {
        // This tag follows the window's kind of account.
        if (pClientes)
            cuentas("VT_Clientes", "VT_CLIENTES");
        else
            cuentas("VT_Proveedores", "VT_PROVEEDORES");
    } else if (es("vt_proveedores")) {
        cuentas("VT_Proveedores", "VT_PROVEEDORES");
    } else if (es("V_TA_VENDEDORES")) {
        poner(buscar(QStringLiteral("SELECT IDVENDEDOR,NOMBRE FROM V_TA_VENDEDORES ORDER BY NOMBRE"), "IdVendedor"));
    } else if (es("V_MA_PRECIOS")) {
        // Only price lists of the window's TipoLista are offered.
        poner(buscar(QStringLiteral("SELECT DISTINCT IdLista, NOMBRE FROM V_MA_PRECIOS WHERE TIPOLISTA = ")
                         + data::TextoSQL(TipoLista) + QStringLiteral(" ORDER BY NOMBRE"),
                     "IdLista"));
    } else if (es("MA_CUENTAS")) {
        // Accounts that may take postings: no customer, supplier, cash or
        // bank account, no means of payment, no title, no tax account.
        QString sql
            = QStringLiteral("SELECT CODIGO,DESCRIPCION FROM MA_CUENTAS WHERE  (TIPOVISTA IS NULL OR TIPOVISTA = '') "
                             "AND  (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '') AND (TITULO = 0)");
        // Tax accounts are left out only when CuentasImpositivas lists any.
        const QString impositivas = CuentasImpositivas();
        if (!impositivas.trimmed().isEmpty())
            sql += QStringLiteral(" AND (NOT CODIGO IN (") + impositivas + QStringLiteral(" ))");
        const QString valor = buscar(sql, "CODIGO");
        if (valor.trimmed().isEmpty())
            return;
        // The account and its description are set directly, without replaying Enter on the box.
        txtImputacion->setText(valor);
        DescImputacion->setCaption(gUtil().NuloATexto(
            gBaseDatos().DatosTabla(QStringLiteral("ma_cuentas"), valor, QStringLiteral("DESCRIPCION"),
                                    QStringLiteral("CODIGO"), kTipoTexto, QString(), true)));
    } else if (es("RETPER")) {
        QString tabla = pClientes ? QStringLiteral("V_TA_PERCEPCION") : QStringLiteral("V_TA_RETENCIONES");
        QString descripcion;
        QString clave;
        QString tercera;
        QString filtro;
        // The chosen key comes back through clave, and an empty one leaves the box unchanged.
        ConsultaTabla(tabla, descripcion, clave, tercera, true, filtro);
        poner(clave);
    } else if (es("V_TA_CPRA_VTA")) {
        consulta.CampoDevuelto = QStringLiteral("IDCond_Cpra_Vta");
        QString columnaBusqueda;
        // The same enabled-for-kind filter as the condition rule.
        QString filtro = habilitadoPara(pClientes);
        consulta.ConsultaSearch(QStringLiteral("V_TA_CPRA_VTA"), nullptr, QString(), columnaBusqueda, filtro);
        const vb::Variant v = consulta.ValorDevuelto;
        poner(v.isNull() || v.isEmpty() ? QString() : vb::CStr(v).trimmed());
    } else if (es("FECHA")) {
        QString fecha = campo.Text();
        // The date chooser starts from the box's text, and its date is used only when ElegirFecha
        // returns true.
        if (gUtil().ElegirFecha(fecha))
            poner(fecha);
    } else if (!tag.isEmpty()) {
        // Any other non-empty Tag is taken as a table for ConsultaTabla; a box with no Tag gets no
        // look-up.
        QString tabla = tag;
        QString descripcion;
        QString clave;
        QString tercera;
        QString filtro;
        ConsultaTabla(tabla, descripcion, clave, tercera, true, filtro);
        poner(clave);
    }
}
