// The person windows' building, load, reset, box events and commands.

#include "forms/people/FormularioPersona.h"

#include "comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "forms/common/Planilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilKor.h"

namespace {

constexpr int kAltoCaja = 315;
constexpr int kAltoRotulo = 255;
constexpr int kOrdenContenedores = 40;

int trampa(const vb::VbError& e, const QString& rutina)
{
    return gUtil().DialogoError(e, std::nullopt, rutina);
}

} // namespace

// The key column handed to the base is the full-name column, which ClavePlanilla also uses to page
// the sheet.
FormularioPersona::FormularioPersona(const QString& nombre, int anchoTwips, int altoTwips, const QString& tabla)
    : FormularioEdicion(nombre, anchoTwips, altoTwips, tabla, QStringLiteral("Nombre_y_Apellido"))
{
}

bool FormularioPersona::esColumna(const ui::TextBox& caja, const QString& columna)
{
    return iguales(caja.DataField(), columna);
}

ui::TextBox* FormularioPersona::cajaDe(const QString& columna) const
{
    // Returns null when no box is bound to the column, so callers such as CargarDatosEmpresa skip
    // columns a window does not have.
    const int i = gUtilCampos().IndiceDataField(columna, txtFields);
    return i < 0 ? nullptr : &txtFields(i);
}

// ---- Building --------------------------------------------------------------------

ui::TextBox& FormularioPersona::crearCaja(QWidget* padre, int indice, const QString& campo, const QString& tag, int x,
                                          int y, int ancho, int orden, bool multilinea)
{
    auto* caja = new ui::TextBox(padre, multilinea);
    caja->setDataField(campo);
    caja->setTag(tag);
    // Single-line boxes get the fixed height kAltoCaja; multi-line boxes pass -1 as the height
    // instead.
    caja->Move(x, y, ancho, multilinea ? -1 : kAltoCaja);
    caja->setTabIndex(orden);
    // The new box is parented to `padre` and registered in txtFields at `indice`; the returned
    // reference is the one held by the array.
    return txtFields.add(caja, indice);
}

ui::Label& FormularioPersona::crearRotulo(QWidget* padre, int indice, const QString& caption, int x, int y, int ancho)
{
    auto* rotulo = new ui::Label(padre, caption);
    // The caption sits 30 twips below `y`, so it lines up with a box created at the same `y`.
    rotulo->Move(x, y + 30, ancho, kAltoRotulo);
    return lblLabels.add(rotulo, indice);
}

ui::Label& FormularioPersona::crearDetalle(QWidget* padre, int indice, int x, int y, int ancho)
{
    auto* detalle = new ui::Label(padre, QStringLiteral("..."));
    detalle->setBorderStyle(1);
    // Detail labels share the box height, so a description lines up beside its box.
    detalle->Move(x, y, ancho, kAltoCaja);
    return lblDetalle.add(detalle, indice);
}

void FormularioPersona::crearPestanas(int x, int y, int ancho, int alto)
{
    SSTab1 = new ui::TabStrip(this, 2);
    SSTab1->setName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("Datos &Generales"));
    SSTab1->setTabCaption(1, QStringLiteral("&Observaciones"));
    SSTab1->Move(x, y, ancho, alto);
    // Tab index 40 puts the tab strip after the boxes; the company frame takes 41.
    SSTab1->setTabIndex(kOrdenContenedores);
}

void FormularioPersona::crearMarcoEmpresa(int x, int y, int ancho, int alto)
{
    // The frame is parented to the first tab page, so crearPestanas must run before this; SSTab1
    // is still null otherwise.
    Frame1 = new ui::Frame(SSTab1->Page(0), QStringLiteral(" Empresa "));
    Frame1->setName(QStringLiteral("Frame1"));
    Frame1->Move(x, y, ancho, alto);
    Frame1->setTabIndex(kOrdenContenedores + 1);
    // Its boxes only show the company's data: the frame takes no input.
    Frame1->setEnabled(false);
}

// ---- Load and unload ------------------------------------------------------------

void FormularioPersona::Form_Load()
{
    // The name check opens rs with these types, updatable.
    rs = ado::Recordset::create();
    rs->setLockType(ado::adLockOptimistic);
    rs->setCursorType(ado::adOpenDynamic);
    // An error while preparing the fields or resetting is shown under the name "Form_Load", and
    // loading goes on.
    gUtil().PrepararFormulario(*this);
    try {
        gUtilCampos().PrepararCampos(txtFields, Tabla(), gBaseDatos().gConnString);
        Inicializa();
    } catch (const vb::VbError& e) {
        trampa(e, QStringLiteral("Form_Load"));
    }
}

void FormularioPersona::Form_Unload(int& /*Cancel*/)
{
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("Form_Unload")); });
    // The recordset is closed only when it exists and is open; the atExit step then releases it.
    proc.step([this] {
        if (rs && rs->State() != ado::adStateClosed)
            rs->Close();
    });
    proc.atExit([this] { rs.reset(); });
    proc.run();
}

// ---- Reset -------------------------------------------------------------------------

void FormularioPersona::Inicializa()
{
    Nuevo = false;
    Modifica = false;
    Baja = false;
    HayError = false;
    // TablaActiva goes back to the window's table, because the name check and SentenciaPlanilla
    // both read it.
    TablaActiva = Tabla();
    gUtilCampos().LimpiarCampos(*this);
    // The window's own reset steps run after the boxes are cleared, and before the detail area is
    // switched off and emptied.
    alInicializar();
    DetalleOn(false);
    InicializaDetalle();
    // The description labels are written only by the checks of their boxes:
    // a reset leaves each with what it last showed.
}

void FormularioPersona::InicializaDetalle()
{
    gUtilCampos().LimpiarCampos(*this, 1);
}

// ---- Box events -------------------------------------------------------------------------------------

void FormularioPersona::txtFields_GotFocus(int Index)
{
    // The base class's focus handling runs first, then the focus colour is applied.
    FormularioEdicion::txtFields_GotFocus(Index);
    colorFoco(txtFields(Index), true);
}

void FormularioPersona::txtFields_LostFocus(int Index)
{
    colorFoco(txtFields(Index), false);
}

void FormularioPersona::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/)
{
    ui::TextBox& caja = txtFields(Index);
    // Only an accept key triggers the field check; every other key passes through unchanged.
    if (!gUtilCampos().EsTeclaAceptar(KeyCode))
        return;
    Campo_valida(caja);
    // A failed check leaves the focus where it is, and in "Observaciones" Enter is checked but
    // never moves to the next box.
    if (!HayError && !esColumna(caja, QStringLiteral("Observaciones")))
        gUtilCampos().SiguienteCampo(ui::vbKeyReturn, *this);
}

void FormularioPersona::txtFields_KeyPress(int Index, int& KeyAscii)
{
    ui::TextBox& caja = txtFields(Index);
    if (!esColumna(caja, QStringLiteral("Observaciones")))
        gUtilCampos().FiltrarTecla(caja, KeyAscii);
    // Enter is swallowed after filtering, so the multi-line "Observaciones" box gets no line
    // break.
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
}

void FormularioPersona::txtFields_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    // The index is stored on every click, so a later "CONSULTAR" command looks up the box clicked
    // last.
    IndiceCampo = static_cast<std::int16_t>(Index);
    if (Button != ui::vbRightButton)
        return;
    try {
        Consultar();
    } catch (const vb::VbError& e) {
        gUtil().DialogoError(e);
    }
}

// ---- Commands -------------------------------------------------------------------------------------------

void FormularioPersona::focoEnNombre()
{
    enfocar(txtFields(0));
}

void FormularioPersona::UtilKor1_Comando(const QString& comando)
{
    // Commands are matched case-insensitively by upper-casing them first.
    const QString c = comando.toUpper();
    try {
        if (c == QLatin1String("NUEVO")) {
            // Inicializa clears every flag, so Nuevo has to be set after it.
            Inicializa();
            Nuevo = true;
            Baja = false;
            Modifica = false;
            focoEnNombre();
        } else if (c == QLatin1String("BORRAR")) {
            // Baja with Modifica false is what makes GrabarRegistro delete the row instead of
            // writing it.
            if (!confirmaBaja())
                return;
            Nuevo = false;
            Baja = true;
            Modifica = false;
            GrabarRegistro();
        } else if (c == QLatin1String("GRABAR")) {
            // A row without its name would be written to whatever row the
            // recordset last stood on: the name is asked for first.
            if (txtFields(0).Text().trimmed().isEmpty()) {
                HayError = true;
                AvisoOperador(QStringLiteral("Debe informar el Nombre y Apellido!"));
                focoEnNombre();
                return;
            }
            // The per-box checks stop at the first box that fails; a failure there halts the save
            // before anything is written.
            if (!ValidarCampos())
                return;
            GrabarRegistro();
            // A refused save keeps the typed values on screen; only a successful one resets the
            // window.
            if (HayError)
                return;
            Inicializa();
            focoEnNombre();
        } else if (c == QLatin1String("PLANILLA")) {
            MostrarPlanilla(SentenciaPlanilla(), ClavePlanilla());
        } else if (c == QLatin1String("CONSULTAR")) {
            Consultar();
        } else if (c == QLatin1String("CERRAR")) {
            Unload();
        } else if (c == QLatin1String("CANCELAR")) {
            Inicializa();
            focoEnNombre();
        }
        // "REPORTE" and any other text: nothing.
    } catch (const vb::VbError& e) {
        // Grabando is cleared because an error thrown mid-check can skip the step that resets it.
        Grabando = false;
        // A focus the box refuses (error 5) is passed over silently.
        if (e.Number() != vb::err::InvalidProcedureCall)
            trampa(e, QStringLiteral("Form_Load"));
    }
}
