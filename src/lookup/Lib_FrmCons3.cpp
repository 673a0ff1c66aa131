/*
 * The list look-up dialog. Form_Load opens a forward-only read of SQL, makes one column and one
 * search box per field, reads every row, sizes the columns, applies saved widths and lays the
 * window out. Typing in a search box selects the first row that starts with the text in that box's
 * column; F5 narrows SQL on the database and reloads, and "Nueva Busqueda" goes back to the first
 * statement kept in sqlOriginal_. Accept copies the framed row's values, or every ticked row's,
 * into ValorDevuelto and Valores and hides the dialog. The caller reads them and calls
 * Form_Unload. Sizes are worked in twips and turned into pixels at 15 each.
 */
#include "lookup/Lib_FrmCons3.h"

#include "data/DB_Dll.h"
#include "data/SentenciaVerificada.h"
#include "data/SqlLiteral.h"
#include "lookup/AnchosColumnas.h"
#include "lookup/DisenoLista.h"
#include "lookup/FiltroConsulta.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/Texto.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowPlace.h"
#include "platform/variant/Conversions.h"

#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// At this ratio 1200 twips are 80 pixels.
constexpr double kTwipsPorPixel = 15.0;
constexpr double kAltoMarco = 600; // design height of the button frame
constexpr double kAltoCaja = 315;  // a search box
constexpr double kAnchoBoton = 1575;
constexpr double kAltoBoton = 375;
const char* const kIndiceCaja = "indiceCaja";

// It rounds to the nearest pixel. For example, 50 twips give 3.33, which rounds to 3 pixels.
int px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPorPixel));
}

// A row of the list: its columns sort as texts without regard to case.
class FilaLista : public QTreeWidgetItem {
public:
    FilaLista() = default;
    bool operator<(const QTreeWidgetItem& otra) const override
    {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(c).compare(otra.text(c), Qt::CaseInsensitive) < 0;
    }
};

QString numeroConFormato(double v, int decimales)
{
    return QString::number(v, 'f', decimales);
}

// The leading number of a cell, the point as the decimal sign.
double leerCantidad(const QString& celda)
{
    return vb::Val(celda);
}

// The low byte is red, the next byte green and the third blue. For example, 255 gives pure red and
// 65280 pure green.
QColor colorVb(long valor)
{
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}

} // namespace

// Box 0 is made here and is never removed. Code that calls CmbSearch(0) without a null check
// relies on this.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    setSizeGripEnabled(true);

    picFields_ = new ui::PictureBox(this);
    picFields_->setObjectName(QStringLiteral("picFields"));
    lista_ = new ui::ListView(picFields_);
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setRootIsDecorated(false);
    lista_->setUniformRowHeights(true);
    lista_->setAllColumnsShowFocus(true);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns wider than the window stay reachable through the list's own bar.
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lista_->setColumnCount(0);
    lista_->header()->setSectionsClickable(true);
    lista_->header()->setStretchLastSection(false);
    lista_->header()->setSectionsMovable(false);
    lblFieldName_ = new QLabel(picFields_);
    lblFieldName_->setObjectName(QStringLiteral("lblFieldName"));
    lblFieldName_->setFont(QFont(QStringLiteral("Tahoma")));
    lblFieldName_->hide();

    barra_ = new ui::ScrollBar(this, Qt::Horizontal);
    barra_->setObjectName(QStringLiteral("HScroll1"));
    marco_ = new ui::Frame(this);
    marco_->setObjectName(QStringLiteral("Frame1"));
    aceptar_ = new ui::CommandButton(marco_, QStringLiteral("&Aceptar"));
    aceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    nueva_ = new ui::CommandButton(marco_, QStringLiteral("&Nueva Busqueda"));
    nueva_->setObjectName(QStringLiteral("CmdNueva"));
    cancelar_ = new ui::CommandButton(marco_, QStringLiteral("&Cancelar"));
    cancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    for (ui::CommandButton* b : {aceptar_, nueva_, cancelar_}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        // Each button is at least 1575 twips (105 pixels) wide, or its caption's width plus 8
        // pixels when that is wider.
        aplicarTwips(b, 0, 120, std::max(kAnchoBoton, (b->sizeHint().width() + 8) * kTwipsPorPixel), kAltoBoton);
    }
    // The list scrolls its columns with its own bar and the search boxes
    // follow them: one horizontal bar, the list's.
    barra_->hide();
    aceptar_->setDefault(true);

    crearCaja(0);
    barra_->raise();
    lista_->installEventFilter(this);

    connect(aceptar_, &QAbstractButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cancelar_, &QAbstractButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(nueva_, &QAbstractButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    // Header sections count from 0, but ListView1_ColumnClick takes a number counted from 1, hence
    // the c + 1.
    connect(lista_->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(barra_, &QAbstractSlider::valueChanged, this, [this] { HScroll1_Change(); });
    // The boxes are placed again whenever the list scrolls sideways or a column changes width, so
    // each box stays over its column.
    connect(lista_->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { colocarCajas(); });
    connect(lista_->header(), &QHeaderView::sectionResized, this, [this] { colocarCajas(); });

    // 7260 by 4530 twips is 484 by 302 pixels, the size before the content is known.
    resize(px(7260), px(4530));
    // The widths file lives in the program folder. A caller may point it elsewhere through
    // alPrepararLista before Form_Load.
    rutaAnchos = lookup::carpetaPrograma() + QStringLiteral("CONSULTASLEN.VMD");
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

ui::ComboBox* Lib_FrmCons3::CmbSearch(int j) const
{
    // An index out of range gives nullptr rather than failing.
    return j >= 0 && j < CmbSearchCount() ? cajas_[static_cast<std::size_t>(j)] : nullptr;
}

// The index is stored on both the box and its line edit, so eventFilter can map an event from
// either one back to j. camposCajas_ grows with cajas_, so the two share their indices. The tab
// order chains each box after the one before it.
ui::ComboBox* Lib_FrmCons3::crearCaja(int j)
{
    auto* caja = new ui::ComboBox(picFields_);
    caja->setObjectName(QStringLiteral("CmbSearch_%1").arg(j));
    caja->setEditable(true);
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    caja->setProperty(kIndiceCaja, j);
    caja->lineEdit()->setProperty(kIndiceCaja, j);
    caja->installEventFilter(this);
    caja->lineEdit()->installEventFilter(this);
    aplicarTwips(caja, 0, 0, 1200, kAltoCaja);
    // Text set in code also fires this, for example FiltroInicial and the clearing after F5, so
    // those set texts search the list too.
    connect(caja, &QComboBox::editTextChanged, this, [this, j] { CmbSearch_Change(j); });
    cajas_.push_back(caja);
    camposCajas_.emplace_back();
    if (j > 0)
        setTabOrder(cajas_[static_cast<std::size_t>(j - 1)], caja);
    return caja;
}

// Negative sizes are clamped to 0, so a window too small for its layout does not yield invalid
// geometry.
void Lib_FrmCons3::aplicarTwips(QWidget* w, double izquierda, double arriba, double ancho, double alto)
{
    w->setGeometry(px(izquierda), px(arriba), std::max(0, px(ancho)), std::max(0, px(alto)));
}

QStringList Lib_FrmCons3::encabezados() const
{
    QStringList r;
    const QTreeWidgetItem* h = lista_->headerItem();
    for (int i = 0; i < lista_->columnCount(); ++i)
        r << h->text(i);
    return r;
}

// The widths are in twips (pixels times 15), the unit the widths file and calcularAnchos use.
std::vector<double> Lib_FrmCons3::anchosColumnas() const
{
    std::vector<double> r;
    for (int i = 0; i < lista_->columnCount(); ++i)
        r.push_back(lista_->header()->sectionSize(i) * kTwipsPorPixel);
    return r;
}

// The index counts from 1, and one outside the columns is ignored.
void Lib_FrmCons3::setAnchoColumna(int indice, double twips)
{
    if (indice >= 1 && indice <= lista_->columnCount())
        lista_->header()->resizeSection(indice - 1, px(twips));
}

// ---- Load ------------------------------------------------------------------

void Lib_FrmCons3::Form_Load()
{
    enCarga_ = true;
    esArticulos_ = lookup::contiene(SQL, QStringLiteral("articulos"));
    Valores = lookup::nuevaColeccion();
    Cantidades = lookup::nuevaColeccion();
    lista_->clear();
    // An empty statement reads nothing and only prepares the form. This is the path the option
    // lists take.
    if (lookup::vbTrim(SQL).isEmpty()) {
        util_.PrepararFormulario(*this);
        enCarga_ = false;
        return;
    }
    // A trailing space is added on each load.
    SQL += QLatin1Char(' ');
    tablaConsulta_ = lookup::tablaDeConsulta(SQL);
    // Only the first load sets sqlOriginal_, so reloads after F5 keep the statement from before
    // any narrowing.
    if (sqlOriginal_.isEmpty())
        sqlOriginal_ = SQL;
    // sqlBase_ is the statement that the next F5 narrows from.
    sqlBase_ = SQL;

    ui::ErrorSteps carga([this](const vb::VbError& e, std::size_t) {
        return util_.DialogoError(e, std::nullopt, QStringLiteral("FORM_LOAD"));
    });
    carga.step([this] {
        QString sentencia = SQL;
        gBaseDatos().AbrirRecordset(sentencia, rs_, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    // The order matters. Columns come before rows, content sizing after the rows, and saved widths
    // after that so they win. CalcularAncho comes last because it reads the final widths.
    carga.step([this] { Encolumnar(); });
    carga.step([this] { Leer(1, 0); });
    carga.step([this] { ajustarColumnasAlContenido(); });
    // Once sorting is on it stays on for later reloads, which sort again by the last clicked
    // column and direction.
    carga.step([this] {
        if (OrdenarPorLwv)
            ordenActivo_ = true;
        if (ordenActivo_)
            ordenar();
    });
    // Setting box 0's text fires its change handler, which selects the first row that matches.
    carga.step([this] {
        if (!lookup::vbTrim(FiltroInicial).isEmpty())
            CmbSearch(0)->setEditText(FiltroInicial);
    });
    // The cursor is closed as soon as the rows are read.
    carga.step([this] {
        if (rs_)
            gBaseDatos().CierraRecordset(rs_);
        rs_.reset();
    });
    carga.step([this] { CargarAnchosColumnas(); });
    carga.step([this] { CalcularAncho(); });
    carga.step([this] { util_.PrepararFormulario(*this); });
    carga.step([this] { abrirDelTamanoDelContenido(); });
    carga.run();
    if (rs_) {
        // A load left early still leaves no cursor open.
        ui::ResumeNext([this] { gBaseDatos().CierraRecordset(rs_); });
        rs_.reset();
    }
    enCarga_ = false;
}

// It names each column after its field. In the article views, the PRECIO1 to PRECIO8 headers take
// their names from the NOM_PCLASE settings. A column's starting width is that many letters "X" as
// the field's defined size, capped at 60. camposCajas_ keeps the field names, not the shown
// labels, for the F5 filter.
void Lib_FrmCons3::Encolumnar()
{
    lista_->setColumnCount(0);
    lista_->setHeaderLabels({});
    if (!rs_)
        throw vb::VbError(ado::err::ObjectClosed,
                          QStringLiteral("Operation is not allowed when the object is closed."));
    const ado::Fields campos = rs_->fields();
    const int cuantos = campos.Count();
    QStringList textos;
    std::vector<int> anchos;
    const QFontMetrics fm(font());
    const bool vistaArticulos = lookup::contiene(SQL, QStringLiteral("V_MA_ARTICULOS"))
        || lookup::contiene(SQL, QStringLiteral("STK_MA_ARTICULOS"));
    // An error while reading a field shows its message, and the columns read before it are kept.
    try {
        for (int i = 0; i < cuantos; ++i) {
            const ado::Field campo = campos.Item(i);
            long n = campo.DefinedSize();
            if (i > 0 && i >= CmbSearchCount())
                crearCaja(i);
            camposCajas_[static_cast<std::size_t>(i)] = campo.Name();
            CmbSearch(i)->setVisible(true);
            if (n >= 60)
                n = 60;
            QString texto = campo.Name();
            if (vistaArticulos) {
                for (int p = 1; p <= 8; ++p) {
                    if (lookup::igual(texto, QStringLiteral("PRECIO%1").arg(p))) {
                        texto = lookup::Cfg(QStringLiteral("NOM_PCLASE%1").arg(p));
                        break;
                    }
                }
            }
            textos << texto;
            anchos.push_back(fm.horizontalAdvance(QString(static_cast<int>(std::max(0L, n)), QLatin1Char('X'))));
        }
    } catch (const vb::VbError& e) {
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    // Boxes left over from an earlier, wider load are hidden. Box 0 is never hidden.
    for (int j = static_cast<int>(textos.size()); j < CmbSearchCount(); ++j) {
        if (j > 0)
            CmbSearch(j)->setVisible(false);
    }
    lista_->setColumnCount(static_cast<int>(textos.size()));
    lista_->setHeaderLabels(textos);
    for (int i = 0; i < static_cast<int>(anchos.size()); ++i)
        lista_->header()->resizeSection(i, anchos[static_cast<std::size_t>(i)]);
}

// It gives the text of StkNivel1 to StkNivel4 for the level, from 1 to 4, that lookup::nivelStock
// reports. A row set without PUNTOPEDIDO or Stock gives empty text, so the row gets no colour, and
// any other error goes on to the load's error dialog.
QString Lib_FrmCons3::colorFila()
{
    vb::Variant puntoPedido;
    vb::Variant stock;
    try {
        puntoPedido = rs_->fields().Item(QStringLiteral("PUNTOPEDIDO")).Value();
        stock = rs_->fields().Item(QStringLiteral("Stock")).Value();
    } catch (const vb::VbError& e) {
        if (e.Number() == ado::err::ItemNotFound)
            return {};
        throw;
    }
    const vb::Variant* niveles[] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
    return util_.NuloATexto(*niveles[lookup::nivelStock(puntoPedido, stock) - 1]);
}

// It reads from the current position to the end. Rows are built off the tree and added in one
// call, with column 0 trimmed and the other columns passed through AjustarTexto.
void Lib_FrmCons3::Leer(long Cdesde, short Cuantas)
{
    (void)Cdesde;
    (void)Cuantas;
    if (!rs_)
        throw vb::VbError(ado::err::ObjectClosed,
                          QStringLiteral("Operation is not allowed when the object is closed."));
    // BOF and EOF both true means an empty set, so the list stays empty.
    if (rs_->BOF() && rs_->EOF_())
        return;
    const ado::Fields campos = rs_->fields();
    const int cuantos = campos.Count();
    int indiceDevuelto = -1;
    // In check mode the returned field is looked up among the fields, so each row's default tick
    // can be read from it.
    if (CheckBoxes) {
        for (int i = 0; i < cuantos; ++i) {
            if (lookup::igual(campos.Item(i).Name(), CampoDevuelto)) {
                indiceDevuelto = i;
                break;
            }
        }
    }
    const bool colorea = lookup::igual(MuestraStock, QStringLiteral("SI")) && esArticulos_;
    QList<QTreeWidgetItem*> filas;
    while (!rs_->EOF_()) {
        const QString color = esArticulos_ ? colorFila() : QString();
        auto* fila = new FilaLista();
        fila->setText(0, lookup::vbTrim(util_.NuloATexto(campos.Item(0).Value())));
        if (CheckBoxes) {
            fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
            bool marcar = false;
            if (indiceDevuelto >= 0) {
                const QString v = lookup::vbTrim(util_.NuloATexto(campos.Item(indiceDevuelto).Value()));
                // A row is ticked when its value is not blank and lookup::contiene finds it in
                // ValoresDefault.
                marcar = !v.isEmpty() && lookup::contiene(ValoresDefault, v);
            }
            fila->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
        }
        for (int i = 1; i < cuantos; ++i)
            fila->setText(i, util_.AjustarTexto(util_.NuloATexto(campos.Item(i).Value())));
        if (colorea && !lookup::vbTrim(color).isEmpty()) {
            // Colour text that cannot be converted is passed over, leaving that row plain.
            ui::ResumeNext([&] {
                const QColor c = colorVb(vb::CLng(vb::Variant(lookup::vbTrim(color))));
                QFont negrita = lista_->font();
                negrita.setBold(true);
                for (int i = 0; i < cuantos; ++i) {
                    fila->setForeground(i, c);
                    fila->setFont(i, negrita);
                }
            });
        }
        filas.append(fila);
        rs_->MoveNext();
    }
    lista_->addTopLevelItems(filas);
}

// ---- Sizes -----------------------------------------------------------------

void Lib_FrmCons3::CalcularAncho()
{
    const std::vector<double> columnas = anchosColumnas();
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const double anchoPantalla = pantalla ? pantalla->availableGeometry().width() * kTwipsPorPixel : 19200;
    const lookup::AnchosLista a = lookup::calcularAnchos(columnas, anchoPantalla);
    // Only as many boxes as both columns and boxes exist are placed.
    for (std::size_t i = 0; i < columnas.size() && i < cajas_.size(); ++i)
        aplicarTwips(cajas_[i], a.izquierdaCaja[i], 0, a.anchoCaja[i], kAltoCaja);
    lista_->resize(px(a.anchoLista), lista_->height());
    picFields_->resize(px(a.anchoFranja), picFields_->height());
    barra_->resize(px(a.anchoBarra), barra_->height());
    barra_->setMaximum(a.maximoBarra);
    const double botones = 100 + aceptar_->width() * kTwipsPorPixel + cancelar_->width() * kTwipsPorPixel
        + nueva_->width() * kTwipsPorPixel + 2 * 300 + 150;
    resize(px(std::max(a.anchoVentana, botones)), height());
    Form_Resize();
}

// The header needs twice its margin plus room for the sort mark, and each cell needs 12 pixels on
// top of its text.
void Lib_FrmCons3::ajustarColumnasAlContenido()
{
    // Each column as wide as the wider of its header and its texts, up to 60
    // letters "X": nothing is cut that fits, and no column takes the window.
    QHeaderView& cabecera = *lista_->header();
    const QFontMetrics letra(lista_->font());
    const QFontMetrics letraCabecera(cabecera.font());
    const int margen = 2 * cabecera.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecera)
        + cabecera.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &cabecera);
    const int limite = letra.horizontalAdvance(QString(60, QLatin1Char('X')));
    const QTreeWidgetItem* titulos = lista_->headerItem();
    for (int c = 0; c < lista_->columnCount(); ++c) {
        int ancho = letraCabecera.horizontalAdvance(titulos->text(c)) + margen;
        for (int f = 0; f < lista_->topLevelItemCount(); ++f)
            ancho = std::max(ancho, letra.horizontalAdvance(lista_->topLevelItem(f)->text(c)) + 12);
        cabecera.resizeSection(c, std::min(ancho, limite));
    }
}

void Lib_FrmCons3::colocarCajas()
{
    // Each search box over its column, wherever the list has scrolled.
    const QHeaderView& cabecera = *lista_->header();
    // The origin is the viewport's left edge in the strip's coordinates. sectionViewportPosition
    // is already shifted when the list scrolls, so the boxes move with their columns. Each box is
    // 50 twips (3 pixels) narrower than its column.
    const int origen = lista_->viewport()->mapTo(picFields_, QPoint(0, 0)).x();
    for (int i = 0; i < CmbSearchCount() && i < lista_->columnCount(); ++i) {
        ui::ComboBox* caja = cajas_[static_cast<std::size_t>(i)];
        caja->setGeometry(origen + cabecera.sectionViewportPosition(i), caja->y(),
                          std::max(0, cabecera.sectionSize(i) - px(50)), caja->height());
    }
}

void Lib_FrmCons3::abrirDelTamanoDelContenido()
{
    // Tall enough for about twenty rows, centred on the main window.
    const int fila = lista_->sizeHintForRow(0) > 0 ? lista_->sizeHintForRow(0) : fontMetrics().height() + 4;
    // The height allows for 8 to 20 rows, so 3 rows still get room for 8 and 50 rows get room for
    // 20. The fixed part is 2625 twips, which is 175 pixels, and the dialog is never smaller than
    // 5600 by 4530 twips.
    const int filas = std::clamp(lista_->topLevelItemCount(), 8, 20);
    const int alto
        = px(kAltoCaja + 30 + kAltoMarco + 480 + 600 + 600) + lista_->header()->sizeHint().height() + filas * fila;
    ui::placeOnMainArea(*this, QSize(width(), alto), QSize(px(5600), px(4530)));
}

void Lib_FrmCons3::Form_Resize()
{
    // The layout is worked in twips by disponerLista, and any error raised while applying it is
    // passed over.
    ui::ResumeNext([this] {
        const lookup::DisposicionLista d
            = lookup::disponerLista(width() * kTwipsPorPixel, height() * kTwipsPorPixel, kAltoMarco,
                                    barra_->sizeHint().height() * kTwipsPorPixel, aceptar_->width() * kTwipsPorPixel,
                                    cancelar_->width() * kTwipsPorPixel, nueva_->isVisibleTo(this));
        picFields_->setGeometry(picFields_->x(), 0, std::max(px(d.anchoFranja), picFields_->width()), px(d.altoFranja));
        picFields_->resize(px(d.anchoFranja), px(d.altoFranja));
        // The list also takes the room of the strip's own bar, which it does
        // not need (the list scrolls its columns itself).
        aplicarTwips(lista_, 0, kAltoCaja + 30, d.anchoLista, d.altoFranja - (kAltoCaja + 30) - 60);
        aplicarTwips(marco_, d.izquierdaMarco, d.arribaMarco, d.anchoMarco, kAltoMarco);
        aplicarTwips(barra_, 0, d.arribaBarra, d.anchoBarra, barra_->sizeHint().height() * kTwipsPorPixel);
        aplicarTwips(aceptar_, d.izquierdaAceptar, 120, d.anchoAceptar, kAltoBoton);
        aplicarTwips(cancelar_, d.izquierdaCancelar, 120, d.anchoCancelar, kAltoBoton);
        // Against the right edge by its own width, which its caption sets.
        const double anchoNueva = nueva_->width() * kTwipsPorPixel;
        // Once the button is visible it sits 150 twips from the frame's right edge, whatever its
        // caption's width.
        const double izquierdaNueva = nueva_->isVisibleTo(this) ? d.anchoMarco - (anchoNueva + 150) : d.izquierdaNueva;
        aplicarTwips(nueva_, izquierdaNueva, 120, anchoNueva, kAltoBoton);
        colocarCajas();
    });
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

// The strip moves left by the bar's value, which is read as twips.
void Lib_FrmCons3::HScroll1_Change()
{
    ui::ResumeNext([this] { picFields_->move(-px(barra_->value()), picFields_->y()); });
}

// ---- Widths file -------------------------------------------------------------

void Lib_FrmCons3::CargarAnchosColumnas()
{
    // Without a widths file the widths sized to the content stay as they are.
    if (!lookup::existeArchivo(rutaAnchos))
        return;
    tablaConsulta_ = lookup::tablaDeAnchos(tablaConsulta_);
    // The widths loaded from the file start from the current ones, so any column the file does not
    // fill keeps its width.
    std::vector<double> anchos = anchosColumnas();
    lookup::cargarAnchos(rutaAnchos, tablaConsulta_, anchos);
    for (std::size_t i = 0; i < anchos.size(); ++i)
        setAnchoColumna(static_cast<int>(i) + 1, anchos[i]);
}

void Lib_FrmCons3::GrabarAnchosColumnas()
{
    // The current widths are written in twips under the table name that tablaDeAnchos gives.
    lookup::grabarAnchos(rutaAnchos, lookup::tablaDeAnchos(tablaConsulta_), anchosColumnas());
}

// ---- Values of the rows ------------------------------------------------------

int Lib_FrmCons3::IndiceColumna(const QString& Columna)
{
    const QString buscada = lookup::vbTrim(Columna);
    const QTreeWidgetItem* h = lista_->headerItem();
    for (int i = 0; i < lista_->columnCount(); ++i) {
        if (lookup::igual(lookup::vbTrim(h->text(i)), buscada))
            return i + 1;
    }
    return 0;
}

QString Lib_FrmCons3::valorCelda(QTreeWidgetItem* fila, int k) const
{
    return fila->text(k - 1);
}

// Clave is the box index, which is also the column counted from 0, and a negative value means
// column 0. It returns the first row, counted from 1, whose trimmed text begins with the trimmed
// value, or 0. An empty value matches row 1.
int Lib_FrmCons3::Busqueda(long Clave, const QString& QueValor)
{
    const int columna = Clave <= 0 ? 0 : static_cast<int>(Clave);
    if (columna >= lista_->columnCount() && columna > 0)
        return 0;
    const QString buscado = lookup::vbTrim(QueValor);
    const int cuantas = lista_->topLevelItemCount();
    for (int i = 0; i < cuantas; ++i) {
        const QString v = lookup::vbTrim(lista_->topLevelItem(i)->text(columna));
        if (v.size() >= buscado.size() && lookup::igual(v.left(buscado.size()), buscado))
            return i + 1;
    }
    return 0;
}

// p counts from 1, and a row that does not exist is ignored.
void Lib_FrmCons3::seleccionarFila(int p)
{
    QTreeWidgetItem* fila = lista_->topLevelItem(p - 1);
    if (!fila)
        return;
    lista_->setCurrentItem(fila);
    fila->setSelected(true);
    lista_->scrollToItem(fila);
}

// ---- Buttons -------------------------------------------------------------------

void Lib_FrmCons3::CmdAceptar_Click()
{
    ui::ErrorSteps acepta([this](const vb::VbError& e, std::size_t) {
        return util_.DialogoError(e, std::nullopt, QStringLiteral("CmdAceptar_Click"));
    });
    acepta.step([this] {
        // Valores may have been dropped by a Cancel, so a new collection is made.
        if (!Valores)
            Valores = lookup::nuevaColeccion();
        QString ultimo;
        auto tomar = [&](QTreeWidgetItem* fila, int k) {
            if (k >= 1)
                ultimo = valorCelda(fila, k);
        };
        if (CheckBoxes) {
            if (CampoDevuelto.isEmpty())
                CampoDevuelto = lista_->headerItem()->text(0);
            const int k = IndiceColumna(CampoDevuelto);
            for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
                QTreeWidgetItem* fila = lista_->topLevelItem(i);
                if (fila->checkState(0) != Qt::Checked)
                    continue;
                tomar(fila, k);
                Valores->append(ultimo);
            }
            hide();
            return;
        }
        // The framed row is the one taken, selected or not: the list opens
        // with its first row framed, and Enter there takes it.
        QTreeWidgetItem* fila = lista_->currentItem();
        if (!fila) {
            hide();
            return;
        }
        if (CmpsDevueltos) {
            for (const QString& nombre : *CmpsDevueltos) {
                tomar(fila, IndiceColumna(nombre));
                Valores->append(ultimo);
            }
        }
        if (!lookup::vbTrim(CampoDevuelto).isEmpty())
            tomar(fila, IndiceColumna(CampoDevuelto));
        ValorDevuelto = vb::Variant(ultimo);
        hide();
    });
    acepta.run();
}

// Both handles are dropped, so after a Cancel the service reads a null Valores.
void Lib_FrmCons3::CmdCancelar_Click()
{
    ValorDevuelto = vb::Variant(QString());
    CmpsDevueltos.reset();
    Valores.reset();
    hide();
}

// It reloads the first statement, undoing every F5 narrowing.
void Lib_FrmCons3::CmdNueva_Click()
{
    ui::ResumeNext([this] {
        SQL = sqlOriginal_;
        Form_Load();
        CmbSearch(0)->setFocus();
    });
}

// Esc and closing the window both go through Cancel, so both give empty text and no collections.
void Lib_FrmCons3::reject()
{
    CmdCancelar_Click();
}

void Lib_FrmCons3::closeEvent(QCloseEvent* e)
{
    // Closed from its title bar: the dialog's close rejects it, which is the
    // same as "&Cancelar" (empty text, no collections).
    QDialog::closeEvent(e);
}

// Widths are saved only when GrabarCfg is set. When the write fails it returns before the rows are
// cleared.
void Lib_FrmCons3::Form_Unload()
{
    if (GrabarCfg) {
        try {
            GrabarAnchosColumnas();
        } catch (const vb::VbError& e) {
            // Said once per run, not at every close of a look-up.
            files::reportUnwritable(rutaAnchos, e.Description());
            return;
        }
    }
    lista_->clear();
}

// ---- Search boxes ------------------------------------------------------------------

void Lib_FrmCons3::CmbSearch_GotFocus(int j)
{
    // cajaActual_ is the box that typed keys in the list are added to.
    cajaActual_ = j;
    if (ui::ComboBox* caja = CmbSearch(j)) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, QColor(0x00, 0xFF, 0xFF));
        caja->setPalette(p);
    }
}

void Lib_FrmCons3::CmbSearch_LostFocus(int j)
{
    if (ui::ComboBox* caja = CmbSearch(j)) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, Qt::white);
        caja->setPalette(p);
    }
}

void Lib_FrmCons3::CmbSearch_Change(int j)
{
    ui::ResumeNext([this, j] {
        // The box index is used as the column, so the text is searched only in that box's column.
        // When nothing matches, the selection stays where it was.
        const int p = Busqueda(util_.TextoAEntero(QString::number(j)), lookup::vbTrim(CmbSearch(j)->currentText()));
        if (p != 0)
            seleccionarFila(p);
    });
}

// F5 adds a like condition on the box's field before the statement's ORDER BY or GROUP BY tail.
// For example, "ab*c" in plain mode becomes like 'ab%c%'. The narrowed statement becomes sqlBase_,
// so further F5 presses add further conditions until "Nueva Busqueda".
void Lib_FrmCons3::CmbSearch_KeyDown(int j, int KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == ui::vbKeyF5) {
        ui::ComboBox* caja = CmbSearch(j);
        if (!caja)
            return;
        lookup::EstadoSentencia e{SQL, sqlBase_, sqlCola_};
        QString texto = caja->currentText();
        lookup::filtrarLista(e, camposCajas_[static_cast<std::size_t>(j)], texto, CfgUsaConsultaLIKE);
        if (!CfgUsaConsultaLIKE)
            caja->setEditText(texto);
        SQL = e.SQL;
        sqlCola_ = e.SQLCola;
        // The box is cleared before the reload, so the new rows are not filtered again by the old
        // text.
        caja->setEditText(QString());
        sqlBase_ = SQL;
        Form_Load();
        return;
    }
    // Moving keys are passed to the list's handler, and focus goes to the list.
    if (KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyPageUp
        || KeyCode == ui::vbKeyPageDown) {
        ListView1_KeyDown(KeyCode, 0);
        lista_->setFocus();
    }
}

// ---- Keys of the list --------------------------------------------------------------

void Lib_FrmCons3::ListView1_KeyDown(int KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeySpace && CheckBoxes)
        return;
    auto agregar = [this](const QString& s) {
        ui::ComboBox* caja = CmbSearch(cajaActual_);
        if (!caja)
            return;
        caja->setEditText(caja->currentText() + s);
        caja->setFocus();
    };
    ui::ErrorSteps teclas([this](const vb::VbError& e, std::size_t) {
        return util_.DialogoError(e, std::nullopt, QStringLiteral("ListView1_KeyDown"));
    });
    teclas.step([&] {
        const int kCantidad = IndiceColumna(QStringLiteral("**Cantidad**"));
        QTreeWidgetItem* fila = lista_->currentItem();
        // With UsaCantidades, Insert adds 1 to the "**Cantidad**" column and ticks the row.
        // Shift+Insert asks for the amount, and Delete subtracts 1.
        const bool teclaCantidad = UsaCantidades
            && ((KeyCode == ui::vbKeyInsert && (Shift == 0 || Shift == 1))
                || (KeyCode == ui::vbKeyDelete && Shift == 0));
        if (KeyCode == ui::vbKeyReturn) {
            CmdAceptar_Click();
        } else if (teclaCantidad) {
            if (kCantidad == 0 || !fila)
                return;
            const int col = kCantidad - 1;
            if (KeyCode == ui::vbKeyInsert && Shift == 1) {
                const QString respuesta = ui::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                                       QStringLiteral("Carga de Datos"), fila->text(col));
                // An answer of 0, or text that does not read as a number, keeps the old amount,
                // but the row is still ticked.
                if (leerCantidad(respuesta) != 0)
                    fila->setText(col, numeroConFormato(leerCantidad(respuesta), 2));
                fila->setCheckState(0, Qt::Checked);
            } else if (KeyCode == ui::vbKeyInsert) {
                fila->setText(col, numeroConFormato(leerCantidad(fila->text(col)) + 1, 1));
                fila->setCheckState(0, Qt::Checked);
            } else {
                fila->setText(col, numeroConFormato(leerCantidad(fila->text(col)) - 1, 1));
                // For example, with an amount of "1.0", Delete gives "0.0", so the row is unticked
                // and shows "0.00".
                if (leerCantidad(fila->text(col)) <= 0) {
                    fila->setCheckState(0, Qt::Unchecked);
                    fila->setText(col, QStringLiteral("0.00"));
                }
            }
        } else if (KeyCode >= 47 && KeyCode <= 93) {
            agregar(QString(QChar(KeyCode)));
        } else if (KeyCode >= 96 && KeyCode <= 105) {
            // For example, key code 99 adds the digit '3'.
            agregar(QString(QChar('0' + (KeyCode - 96)))); // the keypad's digits
        } else if (KeyCode == 106 || KeyCode == 107 || KeyCode == 109 || KeyCode == 110 || KeyCode == 111) {
            static const char kSignos[] = "*+ -./";
            agregar(QString(QChar(kSignos[KeyCode - 106])));
        } else if (KeyCode == ui::vbKeySpace) {
            agregar(QStringLiteral(" "));
        } else if (KeyCode == ui::vbKeyBack) {
            ui::ComboBox* caja = CmbSearch(cajaActual_);
            if (caja) {
                QString t = caja->currentText();
                t.chop(1);
                caja->setEditText(t);
                caja->setFocus();
            }
        }
    });
    teclas.run();
}

void Lib_FrmCons3::ListView1_ColumnClick(int columna)
{
    ui::ResumeNext([this, columna] {
        ordenActivo_ = true;
        // Every click flips the one shared direction, including a click on a different column.
        claveOrden_ = columna - 1;
        descendente_ = !descendente_;
        ordenar();
    });
}

void Lib_FrmCons3::ordenar()
{
    lista_->sortItems(claveOrden_, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- Keys of the window --------------------------------------------------------------

bool Lib_FrmCons3::Form_KeyDown(int KeyCode, int Shift)
{
    (void)Shift;
    // F12 acts only on article statements. Returning true tells the event filter the key is
    // consumed.
    if (KeyCode != ui::vbKeyF12 || !esArticulos_)
        return false;
    F12Faltante();
    return true;
}

// It returns false when there is no framed row or the user answers No. Otherwise it returns true
// after running the insert, whatever the insert's outcome. Each value's quotes are doubled, and
// the code passes through AjustarTexto with 25.
bool Lib_FrmCons3::F12Faltante()
{
    QTreeWidgetItem* fila = lista_->currentItem();
    if (!fila)
        return false; // nothing to report without a row
    auto valor = [&](const QString& columna) {
        const int k = IndiceColumna(columna);
        return k >= 1 ? valorCelda(fila, k) : QString();
    };
    const QString codigo = valor(QStringLiteral("idarticulo"));
    const QString descripcion = valor(QStringLiteral("Descripcion"));
    const int r = ui::MsgBox(QStringLiteral("Desea informar el articulo ") + lookup::vbTrim(codigo) + QLatin1Char(' ')
                                 + lookup::vbTrim(descripcion) + QStringLiteral("\r\n")
                                 + QStringLiteral("como un faltante de stock?"),
                             ui::vbQuestion + ui::vbYesNo, QStringLiteral("Atención!"));
    if (r != ui::vbYes)
        return false;
    DB_Dll& db = gBaseDatos();
    const QString ahora = vb::CStr(vb::Variant(QDateTime::currentDateTime()));
    const QString sentencia
        = QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('")
        + data::DuplicarComillas(ahora) + QStringLiteral("','") + data::DuplicarComillas(util_.AjustarTexto(codigo, 25))
        + QStringLiteral("','") + data::DuplicarComillas(lookup::vbTrim(descripcion)) + QStringLiteral("','")
        + data::DuplicarComillas(db.gUsuario) + QStringLiteral("')");
    // A shortage the database refused is not dropped: the error dialog's
    // Retry reports it again.
    ui::ErrorSteps proc([this](const vb::VbError& e, std::size_t) { return util_.DialogoError(e); });
    proc.step([&] { data::EjecutaVerificada(db, sentencia); });
    proc.run();
    return true;
}

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento)
{
    // Focus events from the combo box itself change the box's colour. A mouse press on a box or
    // its line edit runs that box's search again.
    const QVariant indice = objeto->property(kIndiceCaja);
    if (evento->type() == QEvent::FocusIn && indice.isValid() && objeto->isWidgetType()
        && qobject_cast<QComboBox*>(objeto)) {
        CmbSearch_GotFocus(indice.toInt());
    } else if (evento->type() == QEvent::FocusOut && indice.isValid() && qobject_cast<QComboBox*>(objeto)) {
        CmbSearch_LostFocus(indice.toInt());
    } else if (evento->type() == QEvent::MouseButtonPress && indice.isValid()) {
        CmbSearch_Change(indice.toInt());
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = ui::vbKeyCode(*tecla);
    const int shift = ui::shiftMask(tecla->modifiers());
    // F12 is checked first, for every watched object, including the buttons.
    if (Form_KeyDown(codigo, shift))
        return true;
    if (objeto == lista_) {
        // Keys the list acts on are consumed; the others keep their own meaning
        // (moving, ticking with Space, Esc for the window).
        const bool propia = codigo == ui::vbKeyReturn || codigo == ui::vbKeyBack
            || (codigo == ui::vbKeySpace && !CheckBoxes) || (codigo >= 47 && codigo <= 93)
            || (codigo >= 96 && codigo <= 111)
            || (UsaCantidades && (codigo == ui::vbKeyInsert || codigo == ui::vbKeyDelete));
        if (!propia)
            return false;
        ListView1_KeyDown(codigo, shift);
        return true;
    }
    // Keys on a line edit always reach CmbSearch_KeyDown, because the combo-box test below fails
    // for it. Only F5 and the moving keys are consumed.
    if (indice.isValid()) {
        // Esc is left to the dialog, whose reject runs Cancel.
        if (codigo == ui::vbKeyEscape)
            return false;
        if (codigo == ui::vbKeyReturn) {
            // The search boxes leave Enter to the window's default button.
            CmdAceptar_Click();
            return true;
        }
        if (qobject_cast<QComboBox*>(objeto) && objeto->property(kIndiceCaja).isValid()
            && static_cast<QComboBox*>(objeto)->lineEdit() != nullptr && codigo != ui::vbKeyF5 && codigo != ui::vbKeyUp
            && codigo != ui::vbKeyDown && codigo != ui::vbKeyPageUp && codigo != ui::vbKeyPageDown)
            return false; // the line edit handles its own keys
        CmbSearch_KeyDown(indice.toInt(), codigo, shift);
        return codigo == ui::vbKeyF5 || codigo == ui::vbKeyUp || codigo == ui::vbKeyDown || codigo == ui::vbKeyPageUp
            || codigo == ui::vbKeyPageDown;
    }
    return QDialog::eventFilter(objeto, evento);
}
