// The event window's building, reset, field checks, box events and look-ups.

#include "forms/events/FrmEventos.h"

#include "comun/Ayudantes.h"
#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "forms/common/BusquedaClave.h"
#include "forms/common/FechaCaja.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"
#include "toolkit/UtilKor.h"

namespace {

// The window's width and height; the tab strip, the frames, the grid and the guide strip are all
// sized from kAncho by fixed margins, so the tab strip is 8700 - 360 = 8340 wide and each frame
// 8700 - 600 = 8100.
constexpr int kAncho = 8700;
constexpr int kAlto = 6600;
// The height of every bound box and of every check box.
constexpr int kAltoCaja = 315;
// The tab strip takes 40 and the two frames 41 and 42, after the boxes (0 to 11), the check boxes
// (20 to 22) and the grid and its editor (30 and 31).
constexpr int kOrdenContenedores = 40;

// One bound box of the window: index, caption, column, look-up kind, size,
// and its place (caption at x, box at xCaja) inside its frame.
struct DefinicionCaja {
    // Serves as the box's control-array index, its tab index and the index of its caption in
    // lblLabels.
    int indice;
    const char* rotulo;
    const char* campo;
    // Read by Consultar and txtFields_KeyPress: "FECHA" gives the date mask and the date picker, a
    // table name picks the look-up list, and an empty tag means no look-up and no VerRelacion call
    // after a valid check.
    const char* tag;
    int largo;
    int marco; // 1 Frame1, 2 Frame2
    // The caption shares y with its box but sits 30 lower, and its width runs up to 60 short of
    // xCaja.
    int x, y, xCaja, ancho;
};

// Entry 0 must stay the name: the save reads the event name as txtFields(0). Every box here other
// than the name reaches FechaIncorrecta in CampoValida, whatever its tag.
const DefinicionCaja kCajas[] = {
    {0, "Nombre ", "Nombre", "MV_EVENTOS", 30, 1, 120, 300, 1500, 3600},
    {1, "Lugar", "Lugar", "TA_LUGARES", 30, 1, 120, 720, 1500, 3600},
    {2, "Fecha", "FhDesde", "FECHA", 10, 1, 120, 1140, 1500, 1200},
    {3, "Hasta", "FhHasta", "FECHA", 10, 1, 3000, 1140, 3900, 1200},
    {4, "Convocante", "Convocante", "", 30, 1, 120, 1560, 1500, 3600},
    {5, "Organizador", "Organizador", "", 30, 1, 120, 1980, 1500, 3600},
    {6, "Fecha armado", "FhArmado", "FECHA", 10, 2, 120, 300, 2200, 1200},
    {7, "Fecha desarme", "FhDesarme", "FECHA", 10, 2, 3700, 300, 5300, 1200},
    {8, "Hora armado", "HoraArmado", "", 8, 2, 120, 720, 2200, 1200},
    {9, "Hora desarme", "HoraDesarme", "", 8, 2, 3700, 720, 5300, 1200},
    {10, "Altura maxima", "AlturaMax", "", 8, 2, 120, 1140, 2200, 1200},
    {11, "Instalacion electrica", "InstElectrica", "", 30, 2, 120, 1560, 2200, 3600},
};

// A check box of the window; its tab index is 20 plus its index.
struct DefinicionMarca {
    int indice;
    const char* caption;
    const char* campo;
    int marco;
    int x, y;
};

// These DataFields are the three check-box columns of the save's kColumnas, which finds each box
// again by IndiceDataField.
const DefinicionMarca kMarcas[] = {
    {0, "Confirmada", "Confirmado", 1, 5400, 300},
    {1, "Plano", "Planos", 2, 3700, 1140},
    {2, "Reglamento", "Reglamento", 2, 5300, 1140},
};

} // namespace

// The base form is given the window name, the size, the table MV_EVENTOS and Nombre as the key
// column.
FrmEventos::FrmEventos()
    : FormularioEdicion(QStringLiteral("FrmEventos"), kAncho, kAlto, QStringLiteral("MV_EVENTOS"),
                        QStringLiteral("Nombre"))
{
    setCaption(QStringLiteral("Eventos"));
    teclaSoloCodigo_ = true;
    // All the controls are created before the events are connected.
    construir();
    conectarEventos();
}

FrmEventos::~FrmEventos() = default;

// ---- Building --------------------------------------------------------------------

void FrmEventos::construir()
{
    crearBarra(kAncho);
    // Page 0 holds the two frames of the event's data and page 1 the companies grid; DetalleOn
    // enables page 1 only together with the detail.
    SSTab1 = new ui::TabStrip(this, 2);
    SSTab1->setName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("Datos del Evento"));
    SSTab1->setTabCaption(1, QStringLiteral("Empresas participantes"));
    SSTab1->Move(120, 600, kAncho - 360, 5500);
    SSTab1->setTabIndex(kOrdenContenedores);

    Frame1 = new ui::Frame(SSTab1->Page(0));
    Frame1->setName(QStringLiteral("Frame1"));
    Frame1->Move(120, 480, kAncho - 600, 2460);
    Frame1->setTabIndex(kOrdenContenedores + 1);
    // Frame2 carries the caption "Informacion" and holds the set-up boxes and two of the check
    // boxes.
    Frame2 = new ui::Frame(SSTab1->Page(0), QStringLiteral("Informacion"));
    Frame2->setName(QStringLiteral("Frame2"));
    Frame2->Move(120, 3060, kAncho - 600, 2040);
    Frame2->setTabIndex(kOrdenContenedores + 2);

    // Each entry makes a caption and a box in its frame, both stored at the entry's index, so
    // lblLabels(i) and txtFields(i) describe the same column. Entry 3 "Hasta": caption at (3000,
    // 1170), 3900 - 3000 - 60 = 840 wide; box at (3900, 1140), 1200 wide.
    for (const DefinicionCaja& d : kCajas) {
        QWidget* marco = d.marco == 1 ? Frame1 : Frame2;
        auto* rotulo = new ui::Label(marco, QString::fromUtf8(d.rotulo));
        rotulo->Move(d.x, d.y + 30, d.xCaja - d.x - 60, 255);
        lblLabels.add(rotulo, d.indice);
        auto* caja = new ui::TextBox(marco);
        caja->setDataField(QString::fromLatin1(d.campo));
        caja->setTag(QString::fromLatin1(d.tag));
        caja->setMaxLength(d.largo);
        caja->Move(d.xCaja, d.y, d.ancho, kAltoCaja);
        caja->setTabIndex(d.indice);
        txtFields.add(caja, d.indice);
    }
    for (const DefinicionMarca& d : kMarcas) {
        auto* marca = new ui::CheckBox(d.marco == 1 ? Frame1 : Frame2, QString::fromLatin1(d.caption));
        marca->setDataField(QString::fromLatin1(d.campo));
        marca->Move(d.x, d.y, 1500, kAltoCaja);
        // Check boxes take tab indices 20, 21 and 22.
        marca->setTabIndex(20 + d.indice);
        Check1.add(marca, d.indice);
    }

    // Page 1 gets the grid, the hidden editor TxtEdit that EditorCelda places over a cell, and
    // PicGuia, a 30-high hidden strip that ColocarGuia places when the tab is opened.
    QWidget* empresas = SSTab1->Page(1);
    MsFlexGrid1 = new ui::FlexGrid(empresas);
    MsFlexGrid1->setName(QStringLiteral("MsFlexGrid1"));
    MsFlexGrid1->Move(120, 480, kAncho - 600, 4620);
    MsFlexGrid1->setTabIndex(30);
    TxtEdit = new ui::TextBox(empresas);
    TxtEdit->setName(QStringLiteral("TxtEdit"));
    TxtEdit->setVisible(false);
    TxtEdit->setTabIndex(31);
    PicGuia = new ui::PictureBox(empresas);
    PicGuia->setName(QStringLiteral("PicGuia"));
    PicGuia->Move(170, 960, kAncho - 1000, 30);
    PicGuia->setBackColor(0x800000);
    PicGuia->setVisible(false);

    // One rule per grid column: the name, then the tag the editor carries while over that column,
    // which Consultar dispatches on, then a number; the description column has no tag.
    EditorCelda::Reglas reglas;
    reglas.columnas = {{QStringLiteral("IdEmpresa"), QStringLiteral("VT_CLIENTES"), 15},
                       {QStringLiteral("Descripcion"), QString(), 0},
                       {QStringLiteral("Contacto"), QStringLiteral("MA_CONTACTOS"), 100}};
    // The description is filled from the company; a contact needs a company.
    reglas.editable = [](const ui::FlexGrid& g, int fila, int col) {
        // With an empty company code only column 0 can be edited; once a code is present, columns
        // 0 and 2 can, and column 1 never.
        return col != 1 && (col == 0 || !g.TextMatrix(fila, 0).trimmed().isEmpty());
    };
    reglas.desdeColumna0 = 2;
    // A row without a company starts the editor at column 0, a row with one at the contact column
    // 2.
    reglas.columnaDeFila
        = [](const ui::FlexGrid& g, int fila) { return g.TextMatrix(fila, 0).trimmed().isEmpty() ? 0 : 2; };
    // The hooks the editor calls back: its text is checked by CampoValida(TextBox&), which sends
    // IDEMPRESA to ValidarEmpresa; HayError reports the outcome; Activar makes TxtEdit the target
    // of a look-up; the command bar's look-up is toggled only if UtilKor1 exists.
    EditorCelda::Anfitrion anfitrion;
    anfitrion.CampoValida = [this](ui::TextBox& t) { CampoValida(t); };
    anfitrion.HayError = [this] { return HayError; };
    anfitrion.Activar = [this] { ControlActivo = TxtEdit; };
    anfitrion.ConsultaHabilitada = [this](bool on) {
        if (UtilKor1 != nullptr)
            UtilKor1->setConsultaHabilitada(on);
    };
    // editor_ owns the editor for the form's lifetime; the base only keeps a plain pointer in
    // editoresCelda_.
    editor_ = std::make_unique<EditorCelda>(*MsFlexGrid1, *TxtEdit, *PicGuia, reglas, anfitrion);
    editor_->conectar();
    editoresCelda_.push_back(editor_.get());
    SSTab1->onTabClick = [this](int PreviousTab) { SSTab1_Click(PreviousTab); };
    // Headers and one empty data row are set up here, so the grid is ready before the first
    // Inicializa.
    InicializaGrillas();
}

// ---- Reset and detail -------------------------------------------------------------

void FrmEventos::Inicializa()
{
    // The save dispatches on these three flags, so all are cleared before anything else.
    Nuevo = false;
    Baja = false;
    Modifica = false;
    // Back to tab 0, because DetalleOn(false) below disables tab 1.
    SSTab1->setTab(0);
    TablaActiva = Tabla();
    AbrirRecordset(TablaActiva);
    gUtilCampos().LimpiarCampos(*this);
    gUtilCampos().PrepararCampos(txtFields, TablaActiva, gBaseDatos().gCnn());
    InicializaDetalle();
    // The check boxes are reset to unchecked one by one.
    for (int i : Check1.indices())
        Check1(i).setValue(ui::vbUnchecked);
    DetalleOn(false);
    // The grid is cleared last; this also hides and empties TxtEdit.
    InicializaGrillas();
}

void FrmEventos::DetalleOn(bool on)
{
    FormularioEdicion::DetalleOn(on);
    // Tab 1 follows the detail state, so companies can only be edited while an event is shown or
    // being created.
    SSTab1->setTabEnabled(1, on);
}

// ---- Validation -----------------------------------------------------------------------

void FrmEventos::CampoValida(int /*Index*/, ui::TextBox& Texto)
{
    // The index is not used: bound boxes and the grid editor go through the same check.
    CampoValida(Texto);
}

void FrmEventos::CampoValida(ui::TextBox& Texto)
{
    // Cleared first; the in-cell editor and the callers read HayError once this returns.
    HayError = false;
    QString mensaje;
    try {
        const QString Valor = Texto.Text().trimmed();
        const QString campo = Texto.DataField();
        if (iguales(campo, QStringLiteral("Nombre"))) {
            if (Valor.isEmpty()) {
                mensaje = QStringLiteral("Debe informar un Evento!!!");
            } else {
                // ExisteClave looks the name up in TablaActiva and loads rs; aplicarClave is given
                // whether the name exists.
                aplicarClave(ExisteClave(TablaActiva, Valor, QStringLiteral("Nombre"), &rs, false));
            }
        } else if (iguales(campo, QStringLiteral("IDEMPRESA"))) {
            // An empty code clears the row's description and contact with no error; an unknown
            // code sets HayError, which turns into the message.
            ValidarEmpresa(Texto);
            if (HayError)
                mensaje = QStringLiteral("El código de empresa informado es incorrecto!!!");
        } else {
            // Every other field, the text boxes without dates included, goes through
            // FechaIncorrecta, whose empty result means no error.
            mensaje = FechaIncorrecta(Texto);
        }
    } catch (const vb::VbError& e) {
        HayError = true;
        gUtil().DialogoError(e, std::nullopt, QStringLiteral("CampoValida"));
        enfocar(Texto);
        return;
    }
    if (!mensaje.isEmpty()) {
        HayError = true;
        AvisoOperador(mensaje);
        enfocar(Texto);
        return;
    }
    // VerRelacion is empty in this class, so a tagged box that passes does nothing more here.
    if (!Texto.Tag().trimmed().isEmpty())
        VerRelacion();
}

// ---- Show --------------------------------------------------------------------------------

void FrmEventos::MostrarRegistro()
{
    // Set before the boxes are filled: the row on show is stored, so the next save updates it.
    Modifica = true;
    // Each ResumeNext block swallows its own failure, so a box that fails to fill does not stop
    // the check boxes or the grid.
    ui::ResumeNext([this] { gUtilCampos().LlenarCampos(txtFields, *rs); });
    for (int i : Check1.indices()) {
        ui::CheckBox& marca = Check1(i);
        // A value that is no Boolean (Null included) shows unchecked.
        bool marcado = false;
        // Each check box is read on its own, so one bad column leaves the others intact.
        ui::ResumeNext([&] {
            const vb::Variant v = (*rs)[marca.DataField()].Value();
            if (!v.isNull() && !v.isEmpty())
                marcado = vb::CBool(v);
        });
        marca.setValue(marcado ? ui::vbChecked : ui::vbUnchecked);
    }
    // The grid comes last; LlenarGrilla reads the ID of the same rs.
    ui::ResumeNext([this] { LlenarGrilla(); });
}

// ---- Box events ----------------------------------------------------------------------------

void FrmEventos::txtFields_GotFocus(int Index)
{
    FormularioEdicion::txtFields_GotFocus(Index);
    // The box that gets the focus becomes the target of a look-up.
    ControlActivo = &txtFields(Index);
}

void FrmEventos::txtFields_KeyPress(int Index, int& KeyAscii)
{
    ui::TextBox& caja = txtFields(Index);
    // Escape passes unfiltered; a FECHA box gets the date mask, any other box FiltrarTecla.
    if (KeyAscii != ui::vbKeyEscape) {
        if (iguales(caja.Tag(), QStringLiteral("FECHA")))
            MascaraFecha(KeyAscii, caja);
        else
            gUtilCampos().FiltrarTecla(caja, KeyAscii);
    }
    // Enter is dropped after filtering, so it adds no character to the box.
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
}

void FrmEventos::txtFields_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    // Recorded for every button, not only the right one.
    IndiceCampo = static_cast<std::int16_t>(Index);
    if (Button != ui::vbRightButton)
        return;
    // The look-up acts on the box clicked, focused or not.
    ControlActivo = &txtFields(Index);
    // A failing look-up goes to the error dialog labelled "Consultar" instead of leaving the
    // handler.
    try {
        Consultar();
    } catch (const vb::VbError& e) {
        gUtil().DialogoError(e, std::nullopt, QStringLiteral("Consultar"));
    }
}

void FrmEventos::SSTab1_Click(int /*PreviousTab*/)
{
    // Only opening the companies tab does anything.
    if (SSTab1->Tab() != 1)
        return;
    // A failure to focus the grid is ignored, so the editor is still placed.
    ui::ResumeNext([this] { MsFlexGrid1->SetFocus(); });
    // Places the guide, selects row 1, column 0 (the first company cell) and runs the editor's
    // enter-cell step as if the user had moved there.
    editor_->ColocarGuia();
    MsFlexGrid1->setRow(1);
    MsFlexGrid1->setCol(0);
    editor_->Grilla_EnterCell();
}

void FrmEventos::MSFlex_EditKeyCode(int KeyCode, int Shift)
{
    editor_->MSFlex_EditKeyCode(KeyCode, Shift);
}

// ---- Look-ups ------------------------------------------------------------------------------------

QString FrmEventos::Buscar(const QString& sql, const QString& campo)
{
    // gConsulta is one shared object: the column to return is set and the previous answer cleared
    // before the list runs, so a cancel returns "" and not an earlier choice.
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = campo;
    consulta.ValorDevuelto = vb::Variant();
    consulta.ConsultaSearch(sql);
    const vb::Variant& v = consulta.ValorDevuelto;
    // Null or Empty gives ""; any other value is converted to text.
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

void FrmEventos::EnterEn(int Index)
{
    // txtFields_KeyDown takes the key by reference, so a local copy is passed.
    int enter = ui::vbKeyReturn;
    txtFields_KeyDown(Index, enter, 0);
}

void FrmEventos::Consultar()
{
    // The box the look-up acts on, kept: the simulated Enter moves the focus
    // (and with it ControlActivo) to the next box.
    QPointer<ui::TextBox> activo = ControlActivo;
    // No target box, or one without a tag, means there is nothing to look up.
    if (!activo || activo->Tag().trimmed().isEmpty())
        return;
    // For the grid editor, MsflexEditar runs with the Space key before the list.
    const bool esEditor = activo == TxtEdit;
    if (esEditor)
        editor_->MsflexEditar(ui::vbKeySpace);
    const QString tag = activo->Tag().trimmed();
    int enter = ui::vbKeyReturn;

    // A date comes from the date picker and returns without the simulated Enter.
    if (iguales(tag, QStringLiteral("FECHA"))) {
        // A chosen date is written as it comes, not validated.
        QString fecha = activo->Text();
        if (gUtil().ElegirFecha(fecha))
            activo->setText(fecha);
        return;
    }
    QString valor;
    if (iguales(tag, QStringLiteral("MV_EVENTOS"))) {
        valor = Buscar(QStringLiteral("SELECT NOMBRE FROM MV_EVENTOS ORDER BY NOMBRE "), QStringLiteral("NOMBRE"));
    } else if (iguales(tag, QStringLiteral("TA_LUGARES"))) {
        // The places are the distinct, non-empty places already stored on events.
        valor = Buscar(QStringLiteral("SELECT LUGAR FROM MV_EVENTOS WHERE LUGAR<>'' GROUP BY LUGAR ORDER BY LUGAR"),
                       QStringLiteral("LUGAR"));
    } else if (iguales(tag, QStringLiteral("VT_CLIENTES"))) {
        // Here the table name is passed in place of a statement, and the company's CODIGO is
        // returned.
        valor = Buscar(QStringLiteral("VT_CLIENTES"), QStringLiteral("CODIGO"));
    } else if (iguales(tag, QStringLiteral("MA_CONTACTOS"))) {
        // Contacts are listed with their company's RAZON_SOCIAL, and the contact's name is
        // returned.
        valor = Buscar(QStringLiteral("SELECT NOMBRE_Y_APELLIDO, RAZON_SOCIAL AS EMPRSA FROM MA_CONTACTOS LEFT JOIN "
                                      "VT_CLIENTES ON LTRIM(MA_CONTACTOS.CUENTAREL) = VT_CLIENTES.CODIGO"),
                       QStringLiteral("NOMBRE_Y_APELLIDO"));
    } else {
        // A tag with no list of its own leaves the box as it is.
        return;
    }
    // A cancelled list leaves the box or the cell as it was.
    if (valor.trimmed().isEmpty() || !activo)
        return;
    // In the grid, the chosen value is written into the editor, and Enter through the editor's own
    // key handler takes it into the cell.
    if (esEditor) {
        activo->setText(valor);
        editor_->Editor_KeyDown(enter, 0);
        return;
    }
    // The index is read before Enter moves the focus. The value is written, Enter validates it as
    // if typed, and, if the box still exists, the trimmed value goes back: " FERIA " ends as
    // "FERIA".
    const int indice = activo->Index();
    activo->setText(valor);
    EnterEn(indice);
    if (activo)
        activo->setText(valor.trimmed());
}

// ---- The event as shown ----------------------------------------------------------------

const QString FrmEventos::kControlGrilla = QStringLiteral("MsFlexGrid1");

QString FrmEventos::nombreMarca(int Index)
{
    // For index 0 the name is "Check1(0)", the key of that check box in mostrado_.
    return QStringLiteral("Check1(%1)").arg(Index);
}

void FrmEventos::tomarMostrado()
{
    // The base takes the boxes; the check boxes (with their DataField) and the grid as one text
    // are added, so the save can tell what changed since the show.
    FormularioEdicion::tomarMostrado();
    for (int i : Check1.indices())
        mostrado_.Control(nombreMarca(i), textoControl(nombreMarca(i)), Check1(i).DataField());
    mostrado_.Control(kControlGrilla, textoControl(kControlGrilla));
}

QString FrmEventos::textoControl(const QString& nombre) const
{
    // Each data row gives its company, a tab, its contact and a newline; the description is left
    // out because it is derived from the company. Rows C1/Ana plus the empty row LlenarGrilla
    // leaves at the end give "C1\tAna\n\t\n".
    if (nombre == kControlGrilla) {
        QString texto;
        const ui::FlexGrid& g = *MsFlexGrid1;
        for (int fila = 1; fila < g.Rows(); ++fila)
            texto += g.TextMatrix(fila, 0) + QLatin1Char('\t') + g.TextMatrix(fila, 2) + QLatin1Char('\n');
        return texto;
    }
    for (int i : Check1.indices())
        if (nombre == nombreMarca(i))
            return QString::number(Check1(i).Value());
    // Any other name is left to the base.
    return FormularioEdicion::textoControl(nombre);
}
