// The grid control's construction, layout, properties and persistence.

#include "grid/VmDbGrid.h"

#include "data/DB_Dll.h"
#include "grid/PropertyBag.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/Util.h"

#include <QStyle>

namespace {

// Designed geometry of the control and its two bars, in twips.
constexpr int kAnchoDiseno = 8265;
// Designed height of the control in twips. The status bar's top is derived from it: 5370 - 300 =
// 5070.
constexpr int kAltoDiseno = 5370;
// Height of the status bar in twips. The same value places the bar on resize, at the control's
// height minus 300.
constexpr int kAltoBarraEstado = 300;

// Mark put in front of the chosen item of a toolbar dropdown menu. marcarMenu removes it again
// with remove(kMarca), so the marked text and the mark must match exactly.
const QString kMarca = QStringLiteral("» ");

// The Image controls take a pixmap rather than an icon, so the style's standard icon is rendered
// here at a fixed 16x16 pixels.
QPixmap Dibujo(const QWidget& w, QStyle::StandardPixmap cual)
{
    return w.style()->standardIcon(cual).pixmap(16, 16);
}

} // namespace

// Construction order matters. crearControles makes every child first, and conectarEventos then
// assigns lambdas to those children's event members, so it would dereference null pointers if run
// before them.
VmDbGrid::VmDbGrid(QWidget* parent) : QWidget(parent), ui::Control(static_cast<QWidget&>(*this))
{
    setObjectName(QStringLiteral("VmDbGrid"));
    crearControles();
    conectarEventos();
    // Creation: page 1, no column choice, an empty page-size box, disabled
    // until a statement is loaded.
    paginaActual_ = 1;
    camposSel_.clear();
    CboRegistros->setText(QString());
    // MsFlexGrid and TxtEdit are set to the same objects as MsFlexGrid1 and txtEdit1, so either
    // name reaches the one grid and the one edit box.
    MsFlexGrid = MsFlexGrid1;
    TxtEdit = txtEdit1;
    setEnabled(false);
    // The control is sized to its designed geometry only after every child exists, because the
    // resize handler moves the status bar, frames, grid and progress bar.
    Move(0, 0, kAnchoDiseno, kAltoDiseno);
}

VmDbGrid::~VmDbGrid() = default;

// Creates the children at fixed twip positions. The grid, the hidden edit box, both bars, the
// status bar, the progress bar and the hidden cancel button all lie within the 8265 x 5370
// designed area.
void VmDbGrid::crearControles()
{
    MsFlexGrid1 = new ui::FlexGrid(this);
    MsFlexGrid1->setName(QStringLiteral("MsFlexGrid1"));
    // The filter frame runs from -60 to 480 twips, so the grid's top at 465 sits just under it.
    MsFlexGrid1->Move(45, 465, 8175, 4125);

    txtEdit1 = new ui::TextBox(this);
    txtEdit1->setName(QStringLiteral("txtEdit1"));
    txtEdit1->setVisible(false);

    crearBarraFiltros();
    crearBarraComandos();

    StatusBar1 = new ui::StatusBar(this, 1);
    StatusBar1->setName(QStringLiteral("StatusBar1"));
    // Along the bottom edge of the designed area, the full width.
    StatusBar1->Move(0, kAltoDiseno - kAltoBarraEstado, kAnchoDiseno, kAltoBarraEstado);

    Pbar = new ui::ProgressBar(this);
    Pbar->setName(QStringLiteral("Pbar"));
    Pbar->setMin(0);
    Pbar->setMax(100);
    Pbar->setTextVisible(false);
    // Inside the status bar, 60 twips below its top, so the bar of progress overlaps the status
    // bar.
    Pbar->Move(6600, kAltoDiseno - kAltoBarraEstado + 60, 1500, 200);

    CmdCancel = new ui::CommandButton(this, QStringLiteral("Cancelar carga..."));
    CmdCancel->setName(QStringLiteral("CmdCancel"));
    CmdCancel->Move(5000, kAltoDiseno - kAltoBarraEstado + 60, 1500, 200);
    CmdCancel->setVisible(false);
    // Both overlap the status bar, which was created earlier. Raising them draws them over it,
    // with Pbar raised last so it is on top of the two.
    CmdCancel->raise();
    Pbar->raise();
}

void VmDbGrid::crearBarraFiltros()
{
    FrmFiltros = new ui::Frame(this);
    FrmFiltros->setName(QStringLiteral("FrmFiltros"));
    // A top of -60 puts the frame's upper edge slightly above the control.
    FrmFiltros->Move(45, -60, 8205, 540);

    auto* buscarPor = new ui::Label(FrmFiltros, QStringLiteral("Buscar por:"));
    buscarPor->Move(30, 210, 1040, 240);
    txtBuscar = new ui::TextBox(FrmFiltros);
    txtBuscar->setName(QStringLiteral("txtBuscar"));
    txtBuscar->Move(1070, 150, 1700, 315);
    // A dropdown list allows only a pick. CboRegistros below is a dropdown, so a page size can
    // also be typed, which its KeyPress and KeyDown handlers receive.
    CboFiltroCampo = new ui::ComboBox(FrmFiltros, ui::ComboBox::vbComboDropdownList);
    CboFiltroCampo->setName(QStringLiteral("CboFiltroCampo"));
    CboFiltroCampo->Move(2800, 150, 1450, 315);
    auto* registros = new ui::Label(FrmFiltros, QStringLiteral("Registros:"));
    registros->Move(4300, 210, 950, 240);
    CboRegistros = new ui::ComboBox(FrmFiltros, ui::ComboBox::vbComboDropdown);
    CboRegistros->setName(QStringLiteral("CboRegistros"));
    CboRegistros->Move(5260, 150, 900, 315);
    for (const char* n : {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"})
        CboRegistros->AddItem(QString::fromLatin1(n));

    Toolbar1 = new ui::Toolbar(FrmFiltros);
    Toolbar1->setName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->Move(6200, 90, 2000, 420);
    // Added first, so this dropdown is the Button(1) whose menu conectarEventos routes with find_
    // and whose items setFind marks.
    ui::ToolbarButton& buscar = Toolbar1->AddButton(QStringLiteral("BUSCAR"), {}, ui::ToolbarButton::tbrDropdown);
    buscar.setToolTipText(QStringLiteral("Buscar"));
    // The two items are Menu(1) and Menu(2). A find value of 1 or 2 marks one of them through
    // marcarMenu.
    buscar.AddMenu(QStringLiteral("ActualPage"), QStringLiteral("  Buscar en Página Actual"));
    buscar.AddMenu(QStringLiteral("AllPage"), QStringLiteral("  Buscar en todas las Páginas"));
    buscar.action()->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui::ToolbarButton& actualizar = Toolbar1->AddButton(QStringLiteral("ACTUALIZAR"));
    actualizar.setToolTipText(QStringLiteral("Actualizar"));
    actualizar.action()->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ui::ToolbarButton& ajustar = Toolbar1->AddButton(QStringLiteral("AJUSTACOL"));
    ajustar.setToolTipText(QStringLiteral("Ajustar Columnas"));
    ajustar.action()->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    ui::ToolbarButton& excel = Toolbar1->AddButton(QStringLiteral("Excel"));
    excel.setToolTipText(QStringLiteral("Exportar a Excel"));
    excel.action()->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
}

void VmDbGrid::crearBarraComandos()
{
    FrmComandos = new ui::Frame(this);
    FrmComandos->setName(QStringLiteral("FrmComandos"));
    FrmComandos->Move(60, 4530, 8145, 600);

    // Every command button is 420 x 360 twips at top 150 in the frame, with a standard style icon.
    // Only its left edge differs.
    auto boton = [this](const QString& nombre, const QString& ayuda, QStyle::StandardPixmap dibujo, int left) {
        auto* b = new ui::CommandButton(FrmComandos);
        b->setName(nombre);
        b->setToolTipText(ayuda);
        b->setIcon(style()->standardIcon(dibujo));
        b->Move(left, 150, 420, 360);
        return b;
    };
    // The left edges 60 and 490 come before the page label and combo, and 2500 and 2930 come after
    // them.
    cmdPrimero = boton(QStringLiteral("cmdPrimero"), QStringLiteral("Primer Página"), QStyle::SP_MediaSkipBackward, 60);
    cmdAnterior
        = boton(QStringLiteral("cmdAnterior"), QStringLiteral("Página Anterior"), QStyle::SP_MediaSeekBackward, 490);
    auto* pagina = new ui::Label(FrmComandos, QStringLiteral("Página:"));
    pagina->Move(930, 210, 720, 240);
    cboPagSelect = new ui::ComboBox(FrmComandos, ui::ComboBox::vbComboDropdownList);
    cboPagSelect->setName(QStringLiteral("cboPagSelect"));
    cboPagSelect->Move(1660, 170, 800, 315);
    cmdSiguiente
        = boton(QStringLiteral("cmdSiguiente"), QStringLiteral("Página Siguiente"), QStyle::SP_MediaSeekForward, 2500);
    cmdUltimo = boton(QStringLiteral("cmdUltimo"), QStringLiteral("Última Página"), QStyle::SP_MediaSkipForward, 2930);
    // Room for the counter of a table of up to 999 pages after its blanks:
    // the pictures to its right do not cover its digits.
    lblPaginas = new ui::Label(FrmComandos, QStringLiteral("        Página        1 de 2"));
    lblPaginas->setName(QStringLiteral("lblPaginas"));
    lblPaginas->Move(3380, 210, 2700, 240);

    // The ordering pictures are 300 x 300 twips at top 200 in the frame, each drawn from a style
    // pixmap through Dibujo.
    auto imagen = [this](const QString& nombre, const QString& ayuda, QStyle::StandardPixmap dibujo, int left) {
        auto* i = new ui::Image(FrmComandos);
        i->setName(nombre);
        i->setToolTipText(ayuda);
        i->setPicture(Dibujo(*this, dibujo));
        i->Move(left, 200, 300, 300);
        return i;
    };
    ImgOrdenN
        = imagen(QStringLiteral("ImgOrdenN"), QStringLiteral("Orden Natural"), QStyle::SP_DialogResetButton, 6100);
    ImgOrdenAsc = imagen(QStringLiteral("ImgOrdenAsc"), QStringLiteral("Orden Ascendente"), QStyle::SP_ArrowUp, 6420);
    ImgOrdenDesc
        = imagen(QStringLiteral("ImgOrdenDesc"), QStringLiteral("Orden Descendente"), QStyle::SP_ArrowDown, 6740);

    Toolbar2 = new ui::Toolbar(FrmComandos);
    Toolbar2->setName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(16, 16));
    Toolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar2->Move(7060, 120, 520, 420);
    // The only button of Toolbar2, so it is the Button(1) whose menu items setOrder marks and
    // whose clicks carry order_.
    ui::ToolbarButton& orden = Toolbar2->AddButton(QStringLiteral("Orden"), {}, ui::ToolbarButton::tbrDropdown);
    orden.setToolTipText(QStringLiteral("Opciones de Ordenamiento"));
    orden.AddMenu(QStringLiteral("ActualPage"), QStringLiteral("  Ordemaniento Individual"));
    orden.AddMenu(QStringLiteral("AllPage"), QStringLiteral("  Ordenamiento Múltiple"));
    orden.action()->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));

    cmdColumnas = new ui::CommandButton(FrmComandos, QStringLiteral("Columnas"));
    cmdColumnas->setName(QStringLiteral("cmdColumnas"));
    cmdColumnas->Move(7600, 150, 1100, 360);
    cmdColumnas->setVisible(false);
}

// Adapts the children's events to the control's handler members or to its own methods. Each host
// handler is called only when it is set, so a host may leave any of them empty.
void VmDbGrid::conectarEventos()
{
    using I16 = std::int16_t;
    // Captures the handler member by reference and tests it when the event fires. A handler
    // assigned after construction is therefore the one called.
    auto simple = [](const Handler& h) {
        return [&h] {
            if (h)
                h();
        };
    };
    MsFlexGrid1->onClick = simple(onMsFlexGridClick);
    MsFlexGrid1->onDblClick = simple(onMsFlexGridDblClick);
    MsFlexGrid1->onGotFocus = simple(onMsFlexGridGotFocus);
    MsFlexGrid1->onLostFocus = simple(onMsFlexGridLostFocus);
    MsFlexGrid1->onEnterCell = simple(onMsFlexGridEnterCell);
    MsFlexGrid1->onLeaveCell = simple(onMSFlexGridLeaveCell);
    MsFlexGrid1->onRowColChange = simple(onMSFlexGridRowColChange);
    // Grid key-down goes to the control's own method, which receives the child's key code by
    // reference.
    MsFlexGrid1->onKeyDown = [this](int& kc, int sh) { MsFlexGrid1_KeyDown(kc, sh); };
    MsFlexGrid1->onKeyPress = [this](int& ka) {
        // The host gets a 16-bit copy of the key. A change the host makes to k is not written back
        // into the child's ka.
        I16 k = static_cast<I16>(ka);
        if (onMSFlexGridKeyPress)
            onMSFlexGridKeyPress(k);
    };
    MsFlexGrid1->onKeyUp = [this](int& kc, int sh) {
        I16 k = static_cast<I16>(kc), s = static_cast<I16>(sh);
        if (onMSFlexGridKeyUp)
            onMSFlexGridKeyUp(k, s);
    };
    MsFlexGrid1->onMouseDown = [this](int b, int sh, float x, float y) {
        I16 bb = static_cast<I16>(b), s = static_cast<I16>(sh);
        if (onMSFlexGridMouseDown)
            onMSFlexGridMouseDown(bb, s, x, y);
    };
    txtEdit1->onChange = simple(onTxtEditChange);
    txtEdit1->onClick = simple(onTxtEditClick);
    txtEdit1->onDblClick = simple(onTxtEditDblClick);
    txtEdit1->onGotFocus = simple(onTxtEditGotFocus);
    txtEdit1->onLostFocus = simple(onTxtEditLostFocus);
    txtEdit1->onKeyDown = [this](int& kc, int sh) {
        I16 k = static_cast<I16>(kc), s = static_cast<I16>(sh);
        if (onTxtEditKeyDown)
            onTxtEditKeyDown(k, s);
    };
    txtEdit1->onKeyPress = [this](int& ka) {
        I16 k = static_cast<I16>(ka);
        if (onTxtEditKeyPress)
            onTxtEditKeyPress(k);
    };
    // The host's "mouse down" of the edit box is raised by its mouse moves.
    txtEdit1->onMouseMove = [this](int b, int sh, float x, float y) {
        I16 bb = static_cast<I16>(b), s = static_cast<I16>(sh);
        if (onTxtEditMouseDown)
            onTxtEditMouseDown(bb, s, x, y);
    };

    // The search box, the page-size combo, the page selector, the navigation buttons and the
    // ordering pictures all go to the control's own methods, never straight to host handlers.
    txtBuscar->onKeyDown = [this](int& kc, int) { txtBuscar_KeyDown(kc); };
    CboRegistros->onKeyPress = [this](int& ka) { CboRegistros_KeyPress(ka); };
    CboRegistros->onKeyDown = [this](int& kc, int) { CboRegistros_KeyDown(kc); };
    CboRegistros->onClick = [this] { CboRegistros_Click(); };
    cboPagSelect->onClick = [this] { cboPagSelect_Click(); };
    cmdPrimero->onClick = [this] { cmdPrimero_Click(); };
    cmdAnterior->onClick = [this] { cmdAnterior_Click(); };
    cmdSiguiente->onClick = [this] { cmdSiguiente_Click(); };
    cmdUltimo->onClick = [this] { cmdUltimo_Click(); };
    cmdColumnas->onClick = [this] { cmdColumnas_Click(); };
    CmdCancel->onClick = [this] { CmdCancel_Click(); };
    ImgOrdenN->onClick = [this] { ImgOrdenN_Click(); };
    ImgOrdenAsc->onClick = [this] { ImgOrdenAsc_Click(); };
    ImgOrdenDesc->onClick = [this] { ImgOrdenDesc_Click(); };
    Toolbar1->onButtonClick = [this](ui::ToolbarButton& b) { Toolbar1_ButtonClick(b.Key()); };
    // Menu clicks of both toolbars share ButtonMenuClick, each with its dropdown button and the
    // property it stands for: find_ for Toolbar1, order_ for Toolbar2.
    Toolbar1->onButtonMenuClick = [this](ui::ButtonMenu& m) { ButtonMenuClick(Toolbar1->Button(1), m, find_); };
    Toolbar2->onButtonMenuClick = [this](ui::ButtonMenu& m) { ButtonMenuClick(Toolbar2->Button(1), m, order_); };
}

// Shows the error through the shared error dialog, naming the routine, and returns the dialog's
// answer to the caller.
int VmDbGrid::trampa(const vb::VbError& e, const QString& rutina) const
{
    return gUtil().DialogoError(e, std::nullopt, rutina);
}

// ---- Layout --------------------------------------------------------------------

void VmDbGrid::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, then the children are laid out for the new size.
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

// Lays out the children in twips. The status bar is pinned to the bottom. When either bar's
// alignment is one of 0 to 4, the grid takes the height minus 1000 and the status bar's height,
// and the width minus 100. Example: h 5370 and s 300 give a grid 4070 high. With alignCommandBar_
// 2 the command frame's top is then 4470. With both alignments outside 0 to 4, the grid keeps its
// size.
void VmDbGrid::UserControl_Resize()
{
    const int w = Width();
    const int h = Height();
    StatusBar1->Move(0, h - kAltoBarraEstado, w, kAltoBarraEstado);
    const int s = StatusBar1->Height();
    ui::FlexGrid& g = *MsFlexGrid1;
    auto tamanoGrilla = [&] {
        g.setHeight(std::max(0, h - 1000 - s));
        g.setWidth(std::max(0, w - 100));
    };
    // Alignment 1 puts the command frame at the top and the grid under it. Alignments 0, 2, 3 and
    // 4 put the frame 400 twips below the grid. Any other value leaves it where it was.
    switch (alignCommandBar_) {
    case 1:
        tamanoGrilla();
        FrmComandos->setWidth(g.Width());
        FrmComandos->setTop(0);
        g.setTop(FrmComandos->Height());
        break;
    case 0:
    case 2:
    case 3:
    case 4:
        tamanoGrilla();
        FrmComandos->setTop(g.Height() + 400);
        FrmComandos->setWidth(g.Width());
        break;
    default: break;
    }
    // Alignment 2 moves the filter frame 600 twips below the grid. The other handled values only
    // widen it and leave its top as created.
    switch (alignFilterBar_) {
    case 2:
        tamanoGrilla();
        FrmFiltros->setTop(g.Height() + 600);
        FrmFiltros->setWidth(g.Width());
        break;
    case 0:
    case 1:
    case 3:
    case 4:
        tamanoGrilla();
        FrmFiltros->setWidth(g.Width());
        break;
    default: break;
    }
    Pbar->setTop(StatusBar1->Top() + 60);
    // The progress bar is right-aligned 100 twips from the edge. The cancel button ends 100 twips
    // before it: with a 1500 twip bar its left is the bar's left minus 1600.
    Pbar->setLeft(w - Pbar->Width() - 100);
    CmdCancel->setTop(Pbar->Top());
    CmdCancel->setLeft(Pbar->Left() - (Pbar->Width() + 100));
}

// ---- Properties ------------------------------------------------------------------

void VmDbGrid::cambiada(const QString& propiedad)
{
    if (!cambiadas_.contains(propiedad))
        cambiadas_ << propiedad;
}

QString VmDbGrid::ConString() const
{
    // Read from the shared database object, not from a member of the control.
    return gBaseDatos().gConnString;
}

void VmDbGrid::setConString(const QString& value)
{
    DB_Dll& db = gBaseDatos();
    // The value is used only when the shared connection is not yet open. Once it is open, a new
    // value opens nothing.
    if (!db.gOpenFlag)
        db.OpenServerADODB(false, ado::adUseClient, value, true);
    cambiada(QStringLiteral("ConString"));
}

void VmDbGrid::setSQL(const QString& value)
{
    // The statement is kept with one space after it. ReadProperties assigns the read text
    // directly, without that space.
    sql_ = value + QLatin1Char(' ');
    cambiada(QStringLiteral("SQL"));
}
void VmDbGrid::setPrimaryKey(const QString& value)
{
    primaryKey_ = value;
    cambiada(QStringLiteral("PrimaryKey"));
}

// Marks item valor of a two-item dropdown and clears the mark from the other. Example: valor 2
// marks Menu(2) and cleans Menu(1). Valor 0 marks nothing, cleans Menu(1) and leaves Menu(2) as it
// was.
void VmDbGrid::marcarMenu(ui::ToolbarButton& boton, int valor)
{
    // The text is trimmed before the mark is removed. "  Buscar en Página Actual" thus becomes "»
    // Buscar en Página Actual" when marked and returns to the bare words when cleaned.
    auto limpio = [](const QString& t) { return t.trimmed().remove(kMarca); };
    if (valor >= 1 && valor <= boton.MenuCount())
        boton.Menu(valor).setText(kMarca + limpio(boton.Menu(valor).Text()));
    const int otro = valor == 1 ? 2 : 1;
    if (otro <= boton.MenuCount())
        boton.Menu(otro).setText(limpio(boton.Menu(otro).Text()));
}

void VmDbGrid::setFind(int value)
{
    // Stored, then the matching menu item marked, then recorded as changed.
    find_ = value;
    marcarMenu(Toolbar1->Button(1), value);
    cambiada(QStringLiteral("Find"));
}

void VmDbGrid::setOrder(int value)
{
    order_ = value;
    marcarMenu(Toolbar2->Button(1), value);
    cambiada(QStringLiteral("Order"));
}

void VmDbGrid::setAlignCommandBar(long value)
{
    alignCommandBar_ = value;
    cambiada(QStringLiteral("AlignCommandBar"));
}
void VmDbGrid::setAlignFilterBar(long value)
{
    alignFilterBar_ = value;
    cambiada(QStringLiteral("AlignFilterBar"));
}
void VmDbGrid::setPageSize(long value)
{
    pageSize_ = value;
    cambiada(QStringLiteral("PageSize"));
}
void VmDbGrid::setAnchoColFijo(bool value)
{
    anchoColFijo_ = value;
    cambiada(QStringLiteral("AnchoColFijo"));
}
void VmDbGrid::setCamposSel(const QString& value)
{
    camposSel_ = value;
    cambiada(QStringLiteral("CamposSel"));
}
void VmDbGrid::setCampos(const QString& value)
{
    campos_ = value;
    cambiada(QStringLiteral("Campos"));
}
void VmDbGrid::setOrdinalSel(const QString& value)
{
    ordinalSel_ = value;
    cambiada(QStringLiteral("OrdinalSel"));
}
void VmDbGrid::setColumnas(bool value)
{
    columnas_ = value;
    cambiada(QStringLiteral("Columnas"));
}
void VmDbGrid::setOcultarOrdenar(bool value)
{
    ocultarOrdenar_ = value;
    cambiada(QStringLiteral("OcultarOrdenar"));
}
void VmDbGrid::setOrderBy(const QString& value)
{
    orderBy_ = value;
    cambiada(QStringLiteral("OrderBy"));
}
void VmDbGrid::setOrdenSent(int value)
{
    ordenSent_ = value;
    cambiada(QStringLiteral("OrdenSent"));
}
void VmDbGrid::setFormatDate(int value)
{
    formatDate_ = value;
    cambiada(QStringLiteral("FormatDate"));
}

// ---- Persistence -------------------------------------------------------------------

void VmDbGrid::InitProperties()
{
    // Defaults for a new control, assigned directly. Unlike the setters, they neither mark menus
    // nor record cambiadas_. Members not named here keep their prior values.
    sql_.clear();
    primaryKey_ = QStringLiteral("ID");
    find_ = 2;
    order_ = 1;
    alignCommandBar_ = 2;
    alignFilterBar_ = 1;
    pageSize_ = 5;
    formatDate_ = 103;
}

// Find, Order, Columnas, OrderBy, OrdenSent and FormatDate go through their setters, so reading
// them marks the menus and records them as changed. The others are assigned directly.
void VmDbGrid::ReadProperties(const grid::PropertyBag& bag)
{
    // Each property is read on its own: one that cannot be read is skipped.
    auto leer = [&](auto paso) {
        // A VbError from reading or converting one property is dropped, and that member keeps its
        // earlier value.
        try {
            paso();
        } catch (const vb::VbError&) {
        }
    };
    // Each reader passes its default to the bag and converts the result with the VB conversion of
    // its type.
    auto texto = [&](const char* n, const QString& d) { return vb::CStr(bag.ReadProperty(QLatin1String(n), d)); };
    auto entero = [&](const char* n, int d) { return vb::CLng(bag.ReadProperty(QLatin1String(n), d)); };
    auto logico = [&](const char* n, bool d) { return vb::CBool(bag.ReadProperty(QLatin1String(n), d)); };
    leer([&] { sql_ = texto("SQL", QString()); });
    leer([&] { primaryKey_ = texto("PrimaryKey", QStringLiteral("ID")); });
    leer([&] { setFind(static_cast<int>(entero("Find", 2))); });
    leer([&] { setOrder(static_cast<int>(entero("Order", 1))); });
    leer([&] { alignCommandBar_ = entero("AlignCommandBar", 2); });
    leer([&] { alignFilterBar_ = entero("AlignFilterBar", 1); });
    leer([&] { pageSize_ = entero("PageSize", 5); });
    leer([&] { anchoColFijo_ = logico("AnchoColFijo", true); });
    leer([&] { camposSel_ = texto("CamposSel", QString()); });
    leer([&] { campos_ = texto("Campos", QString()); });
    leer([&] { ordinalSel_ = texto("OrdinalSel", QString()); });
    leer([&] { setColumnas(logico("Columnas", false)); });
    leer([&] { ocultarOrdenar_ = logico("OcultarOrdenar", false); });
    leer([&] { setOrderBy(texto("OrderBy", QString())); });
    leer([&] { setOrdenSent(static_cast<int>(entero("OrdenSent", 0))); });
    leer([&] { setFormatDate(static_cast<int>(entero("FormatDate", 103))); });
}

void VmDbGrid::WriteProperties(grid::PropertyBag& bag) const
{
    // Each property is written on its own: one that cannot be written (an
    // Integer property holding a value beyond 16 bits) is skipped and the
    // next one is written.
    using V = vb::Variant;
    // The value comes as a callable so that its conversion runs inside the try. A conversion that
    // throws thus skips only its own property.
    auto escribir = [&](const char* nombre, auto valor, std::optional<V> omision = std::nullopt) {
        try {
            bag.WriteProperty(QLatin1String(nombre), valor(), omision);
        } catch (const vb::VbError&) {
        }
    };
    // The narrowing is done lazily inside the returned lambda, so a throw from CInt happens within
    // escribir's try and not while the arguments are built.
    auto entero16 = [](int v) { return [v] { return V::integer(vb::CInt(V(v))); }; };
    auto dato = [](auto v) { return [v] { return V(v); }; };
    escribir("SQL", dato(sql_));
    escribir("PrimaryKey", dato(primaryKey_));
    escribir("Find", entero16(find_), V::integer(2));
    escribir("Order", entero16(order_), V::integer(1));
    // The Long properties pass through a double and CLng before being written, with 2 and 1 given
    // as defaults.
    escribir(
        "AlignCommandBar", [this] { return V(vb::CLng(V(static_cast<double>(alignCommandBar_)))); }, V(2));
    escribir(
        "AlignFilterBar", [this] { return V(vb::CLng(V(static_cast<double>(alignFilterBar_)))); }, V(1));
    // PageSize is written without a default.
    escribir("PageSize", [this] { return V(vb::CLng(V(static_cast<double>(pageSize_)))); });
    escribir("AnchoColFijo", dato(anchoColFijo_));
    escribir("CamposSel", dato(camposSel_));
    escribir("Campos", dato(campos_));
    escribir("OrdinalSel", dato(ordinalSel_));
    escribir("Columnas", dato(columnas_));
    escribir("OcultarOrdenar", dato(ocultarOrdenar_));
    escribir("OrderBy", dato(orderBy_));
    escribir("OrdenSent", entero16(ordenSent_));
    escribir("FormatDate", entero16(formatDate_));
}

// ---- Small public methods ----------------------------------------------------------

QString VmDbGrid::EquiCampo(const QString& Campo, bool Equivalencia) const
{
    // Looks the name up in tablaAlias_, the control's alias table. It returns the name itself when
    // no entry matches.
    return grid::EquiCampo(tablaAlias_, Campo, Equivalencia);
}

// Clears the grid, disables the control and hides the empty edit box.
void VmDbGrid::Inicializa()
{
    MsFlexGrid1->Clear();
    setEnabled(false);
    txtEdit1->setText(QString());
    txtEdit1->setVisible(false);
    // The value 3 means "unchanged" to ArmarOrden. It is set directly, so OrdenSent is not
    // recorded as changed.
    ordenSent_ = 3;
}
