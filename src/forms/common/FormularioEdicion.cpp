/*
 * Implements the edit-window life cycle shared by the catalogue forms. Form_Load resets everything
 * through Inicializa. Enter on a box runs CampoValida, which looks the key up, leaves rs on the
 * row found and switches the window to modify or new. The bar's commands go through
 * UtilKor1_Comando to save, delete, reset or open look-ups. The flags Nuevo, Modifica, Baja,
 * Grabando and HayError are shared across these methods, and mostrado_ records the row as shown so
 * a save writes only changed boxes and stops when another workstation changed the same columns.
 */
#include "forms/common/FormularioEdicion.h"

#include "comun/Ayudantes.h"
#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/FilaLeida.h"
#include "data/GrabacionRegistros.h"
#include "data/SqlLiteral.h"
#include "forms/common/BusquedaClave.h"
#include "forms/common/EditorCelda.h"
#include "forms/common/Planilla.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/KeyCodes.h"
#include "platform/variant/Conversions.h"
#include "toolkit/AvisoPerdidaConexion.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"
#include "toolkit/UtilKor.h"

namespace {

constexpr char kTituloAviso[] = "Aviso al operador...";
constexpr int kTipoTexto = 8;
constexpr int kAltoBarra = 480;

// Empty and Null values become "" instead of going through CStr.
QString textoDe(const vb::Variant& valor)
{
    return valor.isEmpty() || valor.isNull() ? QString() : vb::CStr(valor);
}

} // namespace

void AvisoOperador(const QString& mensaje)
{
    // After a lost connection was told, what the look-ups of the same
    // action could not find says nothing of the user's data.
    if (toolkit::RespuestaSinAviso())
        return;
    ui::MsgBox(mensaje, ui::vbInformation, QString::fromLatin1(kTituloAviso));
}

FormularioEdicion::FormularioEdicion(const QString& nombre, int anchoTwips, int altoTwips, QString tabla, QString clave)
    : ui::Form(nombre, anchoTwips, altoTwips), tabla_(std::move(tabla)), clave_(std::move(clave))
{
    // TablaActiva starts as the constructor's table, and Inicializa sets it back to that table.
    TablaActiva = tabla_;
}

FormularioEdicion::~FormularioEdicion() = default;

void FormularioEdicion::crearBarra(int anchoTwips)
{
    // crearBarra must run before conectarEventos; otherwise the bar's commands are never connected
    // and Form_KeyDown ignores hot keys.
    UtilKor1 = new toolkit::UtilKor(this, QStringLiteral("UtilKor1"));
    UtilKor1->Move(0, 0, anchoTwips, kAltoBarra);
}

void FormularioEdicion::conectarEventos()
{
    // Each box's lambdas capture its index by value and pass it to the index-based handlers.
    txtFields.connect([this](ui::TextBox& caja, int Index) {
        caja.onGotFocus = [this, Index] { txtFields_GotFocus(Index); };
        caja.onLostFocus = [this, Index] {
            txtFields_LostFocus(Index);
            // A number box left holding no number says so at once.
            if (txtFields.exists(Index) && !gUtilCampos().ContieneNumero(txtFields(Index)))
                AvisoOperador(toolkit::UtilCampos::MensajeNoNumerico(txtFields(Index)));
        };
        caja.onKeyDown = [this, Index](int& KeyCode, int Shift) { txtFields_KeyDown(Index, KeyCode, Shift); };
        caja.onKeyPress = [this, Index](int& KeyAscii) { txtFields_KeyPress(Index, KeyAscii); };
        caja.onMouseDown = [this, Index](int Button, int Shift, float X, float Y) {
            txtFields_MouseDown(Index, Button, Shift, X, Y);
        };
    });
    if (UtilKor1 != nullptr)
        UtilKor1->onComando = [this](const QString& comando) {
            // A number box holding no number is never saved as some other number.
            if (comando.trimmed().toUpper() == QLatin1String("GRABAR") && !numerosValidos())
                return;
            // A cell being typed when the save is asked is part of it.
            if (comando.trimmed().toUpper() == QLatin1String("GRABAR") && !edicionesCeldaTerminadas())
                return;
            // Only a command that passes both checks reaches the dispatcher. A stopped GRABAR
            // leaves Grabando untouched and the focus where the check put it.
            UtilKor1_Comando(comando);
        };
    // The tab order is applied once all boxes are connected.
    applyTabOrder();
}

// ---- Load, keys, unload -----------------------------------------------------

void FormularioEdicion::Form_Load()
{
    // The form and the global state are prepared before Inicializa. An error there shows its
    // dialog, but the load still selects the key box.
    gUtil().PrepararFormulario(*this);
    InicializaFormulario(*this);
    gUtil().RestablecerEstado(0);
    try {
        Inicializa();
    } catch (const vb::VbError& e) {
        gUtil().DialogoError(e, std::nullopt, QStringLiteral("Form_Load"));
    }
    // The box at index 0 is taken to be the key box, here and in DetalleOn, focoEnClave and
    // volverAMostrar.
    ui::TextBox& clave = txtFields(0);
    // The proposed key is selected, so typing replaces it.
    clave.setSelLength(clave.Text().trimmed().size());
}

void FormularioEdicion::Form_KeyDown(int& KeyCode, int Shift)
{
    if (UtilKor1 == nullptr)
        return;
    // ComandoDeTecla gives a value of 0 or more for a bar hot key and a negative value for any
    // other key.
    const int comando = toolkit::UtilKor::ComandoDeTecla(KeyCode, Shift);
    if (teclaSoloCodigo_ && comando == toolkit::UtilKor::Cerrar && Shift != 0) {
        // Ctrl+F4 closes the window, as its frame's control menu does,
        // whatever the bar offers; it is never read as F4.
        KeyCode = 0;
        Unload(ui::vbFormControlMenu);
        return;
    }
    // The key as pressed first (Ctrl+Supr, Ctrl+F4), then, on windows that
    // read the key code alone, without its Shift, Ctrl and Alt.
    bool lanzado = false;
    if (comando >= 0)
        lanzado = UtilKor1->ProcesarTecla(KeyCode, Shift);
    else if (teclaSoloCodigo_)
        lanzado = UtilKor1->ProcesarTecla(KeyCode);
    // A key that ran its command is used up: the box does not act on it too
    // (Ctrl+Supr deleting a word, F4 opening a list) and no container of the
    // box sees it again once the command has moved the focus.
    if (lanzado)
        KeyCode = 0;
}

bool FormularioEdicion::ownsKey(int keyCode, int shift) const
{
    // Every hot key of the bar, as pressed, is the window's own, ahead of
    // any shortcut of its frame (Ctrl+F4 is decided by the window).
    return UtilKor1 != nullptr && toolkit::UtilKor::ComandoDeTecla(keyCode, shift) >= 0;
}

void FormularioEdicion::Form_Unload(int& /*Cancel*/)
{
    // Each action runs on its own, so a failed reset does not stop rs from closing before it is
    // released.
    ui::ResumeNext([] { gUtil().RestablecerEstado(0); });
    ui::ResumeNext([this] {
        if (rs && rs->State() != ado::adStateClosed)
            rs->Close();
    });
    rs.reset();
}

// ---- Reset and detail ---------------------------------------------------------

void FormularioEdicion::AbrirRecordset(const QString& Tabla)
{
    // The handler returns the error dialog's answer, which decides how the steps go on.
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) {
        return gUtil().DialogoError(e, std::nullopt, QStringLiteral("AbrirRecordset"));
    });
    proc.step([&] {
        // rs gets an updatable cursor (dynamic, optimistic); TOP 1 limits it to at most one row.
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + Tabla, rs, gBaseDatos().gCnn(),
                                    ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    proc.run();
}

void FormularioEdicion::Inicializa()
{
    // Order: the flags are cleared, the shown row is forgotten, rs is reopened, the boxes are
    // cleared and prepared for the table's columns, the details are cleared, a key is proposed,
    // and finally only the key box is left enabled.
    Nuevo = false;
    Baja = false;
    Modifica = false;
    TablaActiva = tabla_;
    mostrado_.Limpiar();
    AbrirRecordset(TablaActiva);
    gUtilCampos().LimpiarCampos(*this);
    gUtilCampos().PrepararCampos(txtFields, TablaActiva, gBaseDatos().gCnn());
    InicializaDetalle();
    proponerClave();
    DetalleOn(false);
}

void FormularioEdicion::proponerClave()
{
    const int indice = gUtilCampos().IndiceDataField(clave_, txtFields);
    if (indice < 0)
        return;
    // Example: a largest key of 41 proposes "42".
    const double mayor = vb::CDbl(gBaseDatos().BuscaMaximo(TablaActiva, clave_, kTipoTexto));
    txtFields(indice).setText(vb::CStr(vb::Variant(mayor + 1)));
}

void FormularioEdicion::DetalleOn(bool on)
{
    // All boxes are set alike first; with detail off, the key box is then enabled again.
    for (int i : txtFields.indices())
        txtFields(i).setEnabled(on);
    if (!on)
        txtFields(0).setEnabled(true);
    if (UtilKor1 != nullptr)
        UtilKor1->setDetalle(on);
}

void FormularioEdicion::InicializaDetalle()
{
    gUtilCampos().LimpiarCampos(*this, 1);
}

// ---- Validation -----------------------------------------------------------------

void FormularioEdicion::CampoValida(int /*Index*/, ui::TextBox& Texto)
{
    // HayError is cleared on every call, so it reflects only this box.
    HayError = false;
    QString mensaje;
    try {
        const QString Valor = Texto.Text().trimmed();
        const QString Campo = Texto.DataField();
        // Only the key box does a record lookup; other boxes with a Tag go to VerRelacion.
        if (iguales(Campo, clave_)) {
            if (Valor.isEmpty()) {
                mensaje = QStringLiteral(" Debe informar el Codigo!");
            } else {
                const bool existe
                    = ExisteClave(TablaActiva, Valor, Campo, &rs, false, toolkit::UtilCampos::Clase(Texto));
                aplicarClave(existe);
            }
        }
        if (mensaje.isEmpty()) {
            // VerRelacion may set HayError itself and show its own message.
            if (!Texto.Tag().trimmed().isEmpty())
                VerRelacion();
            return;
        }
        HayError = true;
    } catch (const vb::VbError&) {
        // A failure ends at the message step with no text; HayError keeps
        // what it had.
        mensaje.clear();
    }
    AvisoOperador(mensaje);
    // The focus returns to the failing box so the user can correct it.
    enfocar(Texto);
}

bool FormularioEdicion::Datosvalidos()
{
    HayError = false;
    // Boxes are checked in index order, and the first failure stops the loop with the focus on
    // that box.
    for (int i : txtFields.indices()) {
        CampoValida(i, txtFields(i));
        // A check whose read the lost connection failed proves nothing:
        // the save stops there.
        if (toolkit::ConexionPerdidaEnAccion())
            HayError = true;
        if (HayError)
            break;
    }
    return !HayError;
}

bool FormularioEdicion::numerosValidos()
{
    for (int i : txtFields.indices()) {
        ui::TextBox& caja = txtFields(i);
        // Stops at the first box holding no number.
        if (gUtilCampos().ContieneNumero(caja))
            continue;
        HayError = true;
        AvisoOperador(toolkit::UtilCampos::MensajeNoNumerico(caja));
        enfocar(caja);
        return false;
    }
    return true;
}

void FormularioEdicion::VerRelacion()
{
    // For each label, the matching box is the one with the same DataField and a table Tag other
    // than FECHA; the label's Tag names the column to show.
    for (int l : LBLDesc.indices()) {
        ui::Label& etiqueta = LBLDesc(l);
        for (int c : txtFields.indices()) {
            ui::TextBox& caja = txtFields(c);
            const QString campo = caja.DataField().trimmed();
            const QString tabla = caja.Tag().trimmed();
            if (campo.isEmpty() || tabla.isEmpty() || iguales(tabla, QStringLiteral("FECHA")))
                continue;
            if (!iguales(etiqueta.DataField(), campo))
                continue;
            const QString valor = caja.Text().trimmed();
            if (valor.isEmpty()) {
                etiqueta.setCaption(QStringLiteral("..."));
                continue;
            }
            QString buscar = etiqueta.DataField().trimmed();
            // These three columns are searched in the Tag's table under CODIGO. Example: a label
            // with DataField IdCondiva and a box holding 5 reads the row whose CODIGO is 5.
            if (iguales(buscar, QStringLiteral("idprovincia")) || iguales(buscar, QStringLiteral("IdTipoDocumento"))
                || iguales(buscar, QStringLiteral("IdCondiva")))
                buscar = QStringLiteral("CODIGO");
            const QString descripcion
                = textoDe(gBaseDatos().DatosTabla(tabla, valor, etiqueta.Tag(), buscar, kTipoTexto, QString(), true));
            etiqueta.setCaption(descripcion);
            // With no description found, the label is left empty, HayError is set and the active
            // box's text is selected.
            if (descripcion.isEmpty()) {
                HayError = true;
                AvisoOperador(QStringLiteral("Codigo Inexistente, Tabla ") + caja.Tag());
                if (txtFields.exists(IndiceCampo)) {
                    ui::TextBox& activa = txtFields(IndiceCampo);
                    activa.setSelStart(0);
                    activa.setSelLength(activa.Text().trimmed().size());
                }
            }
        }
    }
}

// ---- Show, save, look up ------------------------------------------------------------

void FormularioEdicion::MostrarRegistro()
{
    // Modifica is set even if filling the boxes fails, since errors from LlenarCampos are ignored.
    Modifica = true;
    ui::ResumeNext([this] {
        if (rs)
            gUtilCampos().LlenarCampos(txtFields, *rs);
    });
}

void FormularioEdicion::GrabarRegistro()
{
    QString Campo;
    bool pendiente = false;
    // A delete is decided once: the reset after it clears the flags.
    const bool borrar = !Nuevo && Baja && !Modifica;
    // A delete skips the conflict check. A conflict shows its own message, redisplays the row and
    // stops the save.
    if (!borrar && !sinCambiosAjenos())
        return;
    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) {
        gUtil().RestablecerEstado(0);
        // ErrorGrabacion's answer decides what happens; Campo names the column being assigned when
        // the error came.
        const int respuesta = ErrorGrabacion(e, Campo);
        // Retry runs the failed step again: a refused update keeps its
        // values for it (after a lock wait it then goes through).
        if (respuesta == ui::ErrRetry)
            return respuesta;
        HayError = true;
        // pendiente is true only while Update runs. Only a refused Update is cancelled, and only
        // when no retry was chosen.
        if (pendiente) {
            pendiente = false;
            ui::ResumeNext([this] { rs->CancelUpdate(); });
        }
        return respuesta;
    });
    // Each step is one action for the error road: a retry repeats it, a
    // continue goes on with the next one.
    proc.step([&] {
        if (!rs)
            throw vb::VbError(vb::err::ObjectRequired, QStringLiteral("Object required"));
        if (Nuevo)
            rs->AddNew();
        else if (borrar)
            rs->Delete();
    });
    // After a delete the window is reset and the run ends, so the field steps never write into the
    // reset rs.
    proc.step([&] {
        if (borrar)
            Inicializa();
    });
    proc.step([&] {
        if (borrar)
            ui::ExitProcedure();
    });
    for (int i : txtFields.indices()) {
        // Each box is its own step, so a retry repeats just that assignment.
        proc.step([&, i] {
            // A stored record gets only what the user changed: another
            // workstation's change to any other column stays.
            if (!Nuevo && !cajaCambiada(i))
                return;
            Campo = txtFields(i).DataField();
            AsignarCampo(*rs, Campo, txtFields(i).Text());
        });
    }
    proc.step([&] {
        if (Nuevo || Modifica) {
            pendiente = true;
            rs->Update();
            pendiente = false;
        }
    });
    proc.step([&] {
        // rs is closed after a new or modified save; the next Inicializa opens it again.
        if (Nuevo || Modifica)
            rs->Close();
    });
    proc.run();
}

void FormularioEdicion::Consultar()
{
    // IndiceCampo is the box that last took the focus or was right-clicked.
    if (!txtFields.exists(IndiceCampo))
        return;
    ui::TextBox& caja = txtFields(IndiceCampo);
    const QString tag = caja.Tag().trimmed();
    if (tag.isEmpty())
        return;
    const int indice = IndiceCampo;
    int enter = ui::vbKeyReturn;
    if (iguales(tag, QStringLiteral("FECHA"))) {
        QString fecha = caja.Text();
        if (gUtil().ElegirFecha(fecha))
            caja.setText(fecha);
        // Enter is replayed whether or not a date was picked, so the box is validated and the
        // focus moves on as if typed.
        txtFields_KeyDown(indice, enter, 0);
        return;
    }
    QString valor;
    // These two tables use the shared look-up with fixed queries; the user list is filtered by
    // this program's executable name.
    if (iguales(tag, QStringLiteral("V_TA_VENDEDORES")) || iguales(tag, QStringLiteral("TA_USUARIOS"))) {
        Lib_ClsCons3& consulta = gConsulta();
        if (iguales(tag, QStringLiteral("V_TA_VENDEDORES"))) {
            consulta.CampoDevuelto = QStringLiteral("IDVendedor");
            consulta.ConsultaSearch(
                QStringLiteral("SELECT IDVendedor,NOMBRE FROM V_TA_VENDEDORES ORDER BY IDVendedor"));
        } else {
            consulta.CampoDevuelto = QStringLiteral("NOMBRE");
            consulta.ConsultaSearch(QStringLiteral("SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = '")
                                    + ui::App::EXEName() + QStringLiteral("' ORDER BY NOMBRE "));
        }
        valor = textoDe(consulta.ValorDevuelto);
    } else {
        // The catalogue look-up; asked to open, so that it also opens when
        // the program folder has no mask file.
        QString tabla = tag;
        QString descripcion;
        QString claveTabla;
        QString tercera;
        QString condicion;
        // ConsultaTabla returns the chosen key through claveTabla.
        ConsultaTabla(tabla, descripcion, claveTabla, tercera, true, condicion);
        valor = claveTabla;
    }
    // A cancelled look-up leaves the box as it was; a chosen value goes in
    // trimmed and is validated once, as if typed.
    if (valor.trimmed().isEmpty())
        return;
    caja.setText(valor.trimmed());
    txtFields_KeyDown(indice, enter, 0);
}

// ---- Box events -----------------------------------------------------------------

void FormularioEdicion::txtFields_GotFocus(int Index)
{
    IndiceCampo = static_cast<std::int16_t>(Index);
    if (UtilKor1 != nullptr)
        UtilKor1->setConsultaHabilitada(!txtFields(Index).Tag().trimmed().isEmpty());
}

void FormularioEdicion::txtFields_LostFocus(int /*Index*/) { }

void FormularioEdicion::colorFoco(ui::TextBox& caja, bool conFoco)
{
    // With the focus the box takes CFondo and CLetra; without it, white (0xFFFFFF) and black (0).
    caja.setBackColor(conFoco ? CFondo : 0xFFFFFF);
    caja.setForeColor(conFoco ? CLetra : 0);
}

void FormularioEdicion::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/)
{
    ui::TextBox& caja = txtFields(Index);
    // Only an accept key validates, and a failure keeps the focus on the box.
    if (gUtilCampos().EsTeclaAceptar(KeyCode)) {
        CampoValida(Index, caja);
        if (!HayError)
            gUtilCampos().SiguienteCampo(KeyCode, *this);
    }
    consultaSegunFoco(caja);
}

void FormularioEdicion::consultaSegunFoco(ui::TextBox& caja)
{
    if (UtilKor1 == nullptr)
        return;
    // Any box holding the focus overrides the given one, so after SiguienteCampo the look-up
    // switch follows the newly focused box.
    const ui::TextBox* segun = &caja;
    for (int i : txtFields.indices())
        if (txtFields(i).HasFocus())
            segun = &txtFields(i);
    UtilKor1->setConsultaHabilitada(!segun->Tag().trimmed().isEmpty());
}

void FormularioEdicion::txtFields_KeyPress(int Index, int& KeyAscii)
{
    // Escape bypasses the filter. Enter is set to 0 after filtering, so it types nothing.
    if (KeyAscii != ui::vbKeyEscape)
        gUtilCampos().FiltrarTecla(txtFields(Index), KeyAscii);
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
}

void FormularioEdicion::txtFields_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    IndiceCampo = static_cast<std::int16_t>(Index);
    // The right-clicked box becomes the look-up target before Consultar reads IndiceCampo.
    if (Button == ui::vbRightButton)
        Consultar();
}

// ---- Commands ---------------------------------------------------------------------

QString FormularioEdicion::ClavePlanilla() const
{
    return clave_;
}

QString FormularioEdicion::SentenciaPlanilla() const
{
    // By default the sheet shows the whole table.
    return QStringLiteral("SELECT * FROM ") + tabla_;
}

void FormularioEdicion::enfocar(ui::TextBox& caja)
{
    // A failed SetFocus, for example on a disabled box, is ignored.
    ui::ResumeNext([&caja] { caja.SetFocus(); });
}

void FormularioEdicion::focoEnClave(bool seleccionar)
{
    ui::TextBox& clave = txtFields(0);
    enfocar(clave);
    if (seleccionar) {
        clave.setSelStart(0);
        clave.setSelLength(clave.Text().size());
    }
}

bool FormularioEdicion::hayRegistroParaBorrar() const
{
    // A delete needs a record on screen: Modifica set and rs open on a current row.
    if (Modifica && rs && rs->State() != ado::adStateClosed && !rs->BOF() && !rs->EOF_())
        return true;
    AvisoOperador(QStringLiteral("No hay ningún registro en pantalla para borrar: busque primero el registro."));
    return false;
}

bool FormularioEdicion::preguntaBaja()
{
    // The second button (No) is the default, so Enter alone does not confirm the delete.
    return ui::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                      ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, QStringLiteral("Atención!"))
        == ui::vbYes;
}

bool FormularioEdicion::confirmaBaja() const
{
    return hayRegistroParaBorrar() && preguntaBaja();
}

void FormularioEdicion::aplicarClave(bool existe)
{
    if (existe) {
        Nuevo = false;
        Modifica = true;
        // While saving, the boxes are not refilled from the row, so the values being saved stay.
        if (!Grabando) {
            MostrarRegistro();
            tomarMostrado();
        }
    } else {
        // An unknown key forgets the shown row; outside a save the details are cleared for a new
        // record.
        mostrado_.Limpiar();
        if (!Grabando)
            InicializaDetalle();
        Nuevo = true;
        Modifica = false;
    }
    // The detail boxes are enabled in both cases.
    DetalleOn(true);
}

void FormularioEdicion::UtilKor1_Comando(const QString& comando)
{
    const QString c = comando.toUpper();
    try {
        if (c == QLatin1String("NUEVO")) {
            Inicializa();
            Baja = false;
            Modifica = false;
            Nuevo = true;
            focoEnClave();
        } else if (c == QLatin1String("BORRAR")) {
            if (!confirmaBaja())
                return;
            Nuevo = false;
            Baja = true;
            Modifica = false;
            GrabarRegistro();
            if (!HayError) {
                Inicializa();
                focoEnClave();
            }
        } else if (c == QLatin1String("GRABAR")) {
            // Grabando stays set through validation so aplicarClave does not overwrite the boxes;
            // it is cleared afterwards and in the catch.
            Grabando = true;
            if (Datosvalidos()) {
                GrabarRegistro();
                if (!HayError) {
                    Inicializa();
                    focoEnClave();
                }
            }
            Grabando = false;
        } else if (c == QLatin1String("PLANILLA")) {
            MostrarPlanilla(SentenciaPlanilla(), ClavePlanilla());
        } else if (c == QLatin1String("CONSULTAR")) {
            Consultar();
        } else if (c == QLatin1String("CERRAR")) {
            Unload();
        } else if (c == QLatin1String("CANCELAR")) {
            Inicializa();
            focoEnClave();
            Grabando = false;
        }
        // "REPORTE" and any other text: nothing.
    } catch (const vb::VbError& e) {
        Grabando = false;
        gUtil().DialogoError(e, std::nullopt, QStringLiteral("UtilKor1_Comando"));
    }
}

// Example: " fecha " and "FECHA" are equal.
bool iguales(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString TextoParaGrabar(const ui::TextBox& caja)
{
    // Example: a FECHA box holding "  " gives "NULL"; any other text is returned as typed,
    // untrimmed.
    const bool fechaVacia = iguales(caja.Tag(), QStringLiteral("FECHA")) && caja.Text().trimmed().isEmpty();
    return fechaVacia ? QStringLiteral("NULL") : caja.Text();
}

bool FormularioEdicion::edicionesCeldaTerminadas()
{
    // Null entries are skipped, and the first editor that fails stops the loop and stays open.
    for (EditorCelda* editor : editoresCelda_)
        if (editor != nullptr && !editor->TerminarEdicion())
            return false;
    return true;
}

// ---- The record as shown ---------------------------------------------------------------

QString FormularioEdicion::ConsultaRegistro() const
{
    if (!rs || rs->State() == ado::adStateClosed || rs->BOF() || rs->EOF_())
        return QString();
    const QString columna = ColumnaRegistro();
    const vb::Variant valor = (*rs)[columna].Value();
    if (valor.isNull() || valor.isEmpty())
        return QString();
    // Text values are quoted through TextoSQL; other types are rendered by the data layer's
    // SQLValue.
    const QString literal = valor.type() == vb::VarType::String
        ? data::TextoSQL(vb::CStr(valor))
        : vb::CStr(gBaseDatos().SQLValue(valor, QStringLiteral("@")));
    return QStringLiteral("SELECT * FROM ") + TablaActiva + QStringLiteral(" WHERE ") + columna + QStringLiteral(" = ")
        + literal;
}

QString FormularioEdicion::nombreCaja(int Index)
{
    // Names such as "txtFields(3)" tie mostrado_'s entries to boxes; textoControl maps a name back
    // to its box.
    return QStringLiteral("txtFields(%1)").arg(Index);
}

void FormularioEdicion::tomarMostrado()
{
    mostrado_.Limpiar();
    QString consulta;
    // If building the query fails, consulta stays empty and no row is recorded.
    ui::ResumeNext([&] { consulta = ConsultaRegistro(); });
    if (consulta.isEmpty())
        return;
    ui::ResumeNext([&] { mostrado_.Empezar(gBaseDatos(), consulta); });
    // Each box's text is recorded as shown, together with its column.
    for (int i : txtFields.indices())
        mostrado_.Control(nombreCaja(i), txtFields(i).Text(), txtFields(i).DataField());
}

QString FormularioEdicion::textoControl(const QString& nombre) const
{
    for (int i : txtFields.indices())
        if (nombre == nombreCaja(i))
            return txtFields(i).Text();
    return QString();
}

bool FormularioEdicion::cajaCambiada(int Index) const
{
    return mostrado_.Cambiado(nombreCaja(Index), txtFields(Index).Text());
}

bool FormularioEdicion::sinCambiosAjenos()
{
    // A new record, or one with no recorded row, has nothing to compare.
    if (Nuevo || !mostrado_.HayRegistro())
        return true;
    QStringList columnas;
    ui::ResumeNext([&] {
        // Conflictos is given a way to read each box's current text by name.
        columnas = mostrado_.Conflictos(gBaseDatos(), [this](const QString& nombre) { return textoControl(nombre); });
    });
    if (columnas.isEmpty())
        return true;
    HayError = true;
    ui::MsgBox(data::MensajeModificadoPorOtro(columnas), ui::vbExclamation, QString::fromLatin1(kTituloAviso));
    // volverAMostrar re-reads the row through key validation, which clears HayError, so HayError
    // is set again afterwards.
    volverAMostrar();
    HayError = true;
    return false;
}

void FormularioEdicion::volverAMostrar()
{
    const bool grabando = Grabando;
    // Grabando is cleared so aplicarClave refills the boxes from the row, then restored.
    Grabando = false;
    CampoValida(0, txtFields(0));
    Grabando = grabando;
}
