/*
 * Main window: a picture strip of six image buttons above an MDI area, plus a menu bar, both wired
 * to the caller's Acciones. The constructor builds the widgets, registers the area through
 * ui::setMdiArea, and fills the menus and buttons; Form_Load must be called afterwards to run the
 * start-up and paint the background. Hover state lives in botonActivo_: moving over a button
 * raises its back border, and moving over the strip or the area clears every border. Menu actions
 * run under sinTrampa, which ends the program on an uncaught VbError; button actions run under
 * ignorarErrores.
 */
#include "app/MDIZelto.h"

#include "app/IconoPrograma.h"

#include "app/IniciarSistema.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureFile.h"
#include "platform/ui/Twips.h"
#include "toolkit/Globales.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

struct Boton {
    const char* titulo;
    const char* imagen;
};

// A button's position in this table is its index; accionBoton maps the same positions to empresa,
// contactos, eventos, notasPedido, salir and asistentes, so the two tables must change together.
constexpr std::array<Boton, 6> kBotones{{
    {"Empresas", ":/zelto/recursos/botones/empresas.png"},
    {"Contactos", ":/zelto/recursos/botones/contactos.png"},
    {"Eventos", ":/zelto/recursos/botones/eventos.png"},
    {"Notas de Pedido", ":/zelto/recursos/botones/notas.png"},
    {"Salir", ":/zelto/recursos/botones/salir.png"},
    {"Asistentes", ":/zelto/recursos/botones/asistentes.png"},
}};

// Geometry of the button strip, in twips.
constexpr int kAnchoBoton = 1500;
// Buttons are 1500 twips wide with 120 between them, so button i starts at 120 + i*1620: 120,
// 1740, ... up to 8220, ending at 9720.
constexpr int kAltoImagen = 840;
constexpr int kAltoFranja = 1500;
constexpr int kMargen = 120;

void ignorarErrores(const std::function<void()>& cuerpo)
{
    ui::ResumeNext(cuerpo);
}

// A handler without an error trap of its own: an error it raises is
// reported as an unhandled run-time error and ends the program, instead of
// escaping into the event loop.
void sinTrampa(const std::function<void()>& cuerpo)
{
    try {
        cuerpo();
    } catch (const vb::VbError& e) {
        ui::MsgBox(QStringLiteral("Se ha producido el error '%1' en tiempo de ejecución:").arg(e.Number())
                       + QStringLiteral("\r\n\r\n") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, QCoreApplication::applicationName());
        // exit(1) only asks the event loop to stop with code 1; the handler still returns normally
        // first.
        QCoreApplication::exit(1);
    }
}

} // namespace

MDIZelto::MDIZelto(Acciones acciones, QWidget* parent) : QMainWindow(parent), acciones_(std::move(acciones))
{
    Q_INIT_RESOURCE(Recursos);
    setObjectName(QStringLiteral("MDIZelto"));
    setWindowTitle(QStringLiteral("Menu Principal"));
    setWindowIcon(IconoPrograma());

    auto* centro = new QWidget(this);
    auto* capas = new QVBoxLayout(centro);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    picture1_ = new ui::PictureBox(centro);
    picture1_->setName(QStringLiteral("Picture1"));
    picture1_->setBorderStyle(0);
    // The strip has a fixed height, so the MDI area, added with stretch 1, takes all the remaining
    // space.
    picture1_->setFixedHeight(ui::toPixelsY(kAltoFranja));
    picture1_->setBackColor(0xF0E8E0);
    capas->addWidget(picture1_);
    area_ = new QMdiArea(centro);
    area_->setObjectName(QStringLiteral("AreaMDI"));
    area_->setMouseTracking(true);
    area_->viewport()->setMouseTracking(true);
    // The viewport's mouse moves and resizes reach eventFilter: moves clear the button borders,
    // and resizes repaint the background.
    area_->viewport()->installEventFilter(this);
    capas->addWidget(area_, 1);
    setCentralWidget(centro);
    // The destructor unregisters the area only while it is still the one registered, leaving any
    // later registration intact.
    ui::setMdiArea(area_);

    picture1_->setMouseTracking(true);
    picture1_->onMouseMove = [this](int, int, float, float) { Fondo_MouseMove(); };
    crearMenus();
    crearBotones();
}

MDIZelto::~MDIZelto()
{
    if (ui::mdiArea() == area_)
        ui::setMdiArea(nullptr);
}

void MDIZelto::crearMenus()
{
    struct Item {
        const char* nombre;
        const char* titulo;
        // A pointer to member, so one table selects which field of acciones_ each item runs.
        std::function<void()> Acciones::*accion;
    };
    const Item items[] = {
        {"MnuEmpresa", "&Empresa", &Acciones::empresa},
        {"MnuContactos", "&Contactos", &Acciones::contactos},
        {"MnuAsistentes", "&Asistentes", &Acciones::asistentes},
        {"MnuActividades", "Ac&tividades", &Acciones::actividades},
        {"MnuEspecialidades", "Es&pecialidades", &Acciones::especialidades},
        {"MnuEventos", "E&ventos", &Acciones::eventos},
        {"MnuNotaPedido", "&Notas de Pedido", &Acciones::notasPedido},
        {"MnuSalir", "&Salir", &Acciones::salir},
        {"mnu_Importar", "Importar", &Acciones::importar},
        {"mnuAcercaDe", "Acerca de", &Acciones::acercaDe},
    };
    for (const Item& item : items) {
        auto* menu = new ui::Menu(menuBar(), QString::fromLatin1(item.nombre), QString::fromUtf8(item.titulo));
        const std::function<void()>& accion = acciones_.*(item.accion);
        // An empty action disables its item; the item still exists, and MenuItem still finds it.
        menu->setEnabled(static_cast<bool>(accion));
        // The lambda holds its own copy of the function, so changing acciones_ after construction
        // does not change what the item runs.
        menu->onClick = [accion] {
            if (accion)
                sinTrampa(accion);
        };
        menus_.push_back(menu);
    }
}

ui::Menu& MDIZelto::MenuItem(const QString& name)
{
    for (ui::Menu* m : menus_)
        if (m->objectName() == name)
            return *m;
    throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("No such menu item: ") + name);
}

void MDIZelto::crearBotones()
{
    for (int i = 0; i < 6; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int izquierda = kMargen + i * (kAnchoBoton + kMargen);
        auto* fondo = new ui::Image(picture1_);
        fondo->setName(QStringLiteral("ImgBack"));
        fondo->setIndex(i);
        fondo->Move(izquierda, 60, kAnchoBoton, kAltoImagen + 120);
        auto* imagen = new ui::Image(picture1_);
        imagen->setName(QStringLiteral("Image1"));
        imagen->setIndex(i);
        imagen->setPicture(QPixmap(QString::fromLatin1(kBotones[n].imagen)));
        // The picture is 840 twips square and centred horizontally: (1500-840)/2 = 330 twips in
        // from the back image's left edge.
        imagen->Move(izquierda + (kAnchoBoton - kAltoImagen) / 2, 120, kAltoImagen, kAltoImagen);
        imagen->setStretch(true);
        auto* titulo = new ui::Label(picture1_, QString::fromUtf8(kBotones[n].titulo));
        titulo->setName(QStringLiteral("LblTit"));
        titulo->setIndex(i);
        titulo->setAlignment(2);
        titulo->setBackStyle(0);
        // The strip behind is light whatever the desktop's theme: the
        // captions are dark on it, also under a dark theme.
        titulo->setForeColor(0);
        titulo->Move(izquierda, kAltoImagen + 200, kAnchoBoton, 300);
        for (ui::Control* c : std::initializer_list<ui::Control*>{fondo, imagen, titulo})
            c->widget().setMouseTracking(true);

        // All three controls of a button click the same index; the label gets no press or hover
        // handlers, so hovering over its caption does not move the border.
        imagen->onClick = [this, i] { Image1_Click(i); };
        fondo->onClick = [this, i] { Image1_Click(i); };
        titulo->onClick = [this, i] { Image1_Click(i); };
        for (ui::Control* c : std::initializer_list<ui::Control*>{imagen, fondo}) {
            c->onMouseDown = [this, i](int, int, float, float) { Image1_MouseDown(i); };
            c->onMouseUp = [this, i](int, int, float, float) { Image1_MouseUp(i); };
            c->onMouseMove = [this, i](int, int, float, float) { Image1_MouseMove(i); };
        }
        image1_[n] = imagen;
        imgBack_[n] = fondo;
        lblTit_[n] = titulo;
    }
}

void MDIZelto::Form_Load()
{
    QString oracle;
    // The start-up may end the program; its other errors are its own.
    IniciarSistema(false, QString(), oracle, 3);
    // Each later step has its own ignorarErrores, so a failing maximise does not stop the border
    // reset or the picture.
    ignorarErrores([this] { setWindowState(windowState() | Qt::WindowMaximized); });
    ignorarErrores([this] {
        botonActivo_ = -1;
        InicializaBordes();
    });
    ignorarErrores([this] {
        const QString ruta = files::path(files::Kind::Shared, QStringLiteral("imagenes/zurezevire.wmf"));
        // Read by its content: the installation's Windows metafile, or a
        // PNG or SVG of ours under the same name. A vector picture is drawn
        // large enough for the whole screen.
        const QScreen* pantalla = screen();
        fondo_ = QPixmap::fromImage(ui::loadPicture(ruta, pantalla ? pantalla->size() : QSize()));
        pintarFondo();
    });
}

void MDIZelto::pintarFondo()
{
    const QSize tamano = area_->viewport()->size();
    // Nothing is drawn before the picture has loaded or while the viewport has no area; a later
    // resize repaints it.
    if (fondo_.isNull() || tamano.isEmpty())
        return;
    // Expanding keeps the aspect ratio and covers the whole viewport, and the overflow is cut
    // equally from both sides. Example: a picture of 800x400 on a 1000x600 viewport is scaled to
    // 1200x600 and cut at x=100, y=0.
    const QPixmap escalado = fondo_.scaled(tamano, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect corte(QPoint((escalado.width() - tamano.width()) / 2, (escalado.height() - tamano.height()) / 2),
                      tamano);
    area_->setBackground(QBrush(escalado.copy(corte)));
}

void MDIZelto::InicializaBordes()
{
    botonActivo_ = -1;
    for (ui::Image* fondo : imgBack_)
        fondo->setBorderStyle(0);
}

void MDIZelto::accionBoton(int i)
{
    const std::function<void()>* acciones[] = {&acciones_.empresa,     &acciones_.contactos, &acciones_.eventos,
                                               &acciones_.notasPedido, &acciones_.salir,     &acciones_.asistentes};
    // Indices outside 0..5 are ignored, and so are empty actions.
    if (i < 0 || i > 5)
        return;
    const std::function<void()>& accion = *acciones[i];
    if (accion)
        accion();
}

void MDIZelto::Image1_Click(int Index)
{
    // The sound and the action are guarded separately, so a missing sound file still lets the
    // action run; the action's errors go to ignorarErrores, not to sinTrampa as a menu item's do.
    ignorarErrores([] { gSonido().ReproducirSonido(files::path(files::Kind::Shared, QStringLiteral("msclick.WAV"))); });
    ignorarErrores([this, Index] { accionBoton(Index); });
}

void MDIZelto::Image1_MouseDown(int Index)
{
    // Press and release change the picture's own border, not the back image's hover border.
    ignorarErrores([this, Index] { Image1(Index).setBorderStyle(1); });
}

void MDIZelto::Image1_MouseUp(int Index)
{
    ignorarErrores([this, Index] { Image1(Index).setBorderStyle(0); });
}

void MDIZelto::Image1_MouseMove(int Index)
{
    // Borders change only when the pointer moves to a different button, so repeated moves over one
    // button do nothing.
    if (Index == botonActivo_)
        return;
    // The range check covers the -1 that InicializaBordes leaves.
    if (botonActivo_ >= 0 && botonActivo_ < 6)
        ImgBack(botonActivo_).setBorderStyle(0);
    botonActivo_ = Index;
    ImgBack(Index).setBorderStyle(1);
}

void MDIZelto::Fondo_MouseMove()
{
    InicializaBordes();
}

bool MDIZelto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_->viewport() && event->type() == QEvent::MouseMove)
        Fondo_MouseMove();
    if (watched == area_->viewport() && event->type() == QEvent::Resize)
        pintarFondo();
    return QMainWindow::eventFilter(watched, event);
}

void MDIZelto::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program: its children go with it.
    area_->closeAllSubWindows();
    // Accepting and then quitting ends the event loop even if other top-level windows remain.
    event->accept();
    QCoreApplication::quit();
}
