// The order-note window's controls: tabs, bound boxes, event frame, state
// list and the two file grids with their editors, guides and "Ver" buttons.

#include "forms/orders/FrmPedidos.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"

namespace {

// These are the window's size, and the tab strip and the follow-up frame are sized from them.
constexpr int kAncho = 9960;
constexpr int kAlto = 7200;
constexpr int kAltoCaja = 315;
constexpr int kAltoRotulo = 255;
// This is the length limit of single-line boxes. Multiline boxes get 0, and the event box is
// raised to 500 after it is made.
constexpr int kLargoComun = 30;

} // namespace

// The base form gets the table MV_PEDIDOS and its key column IdComprobante.
FrmPedidos::FrmPedidos()
    : FormularioEdicion(QStringLiteral("FrmPedidos"), kAncho, kAlto, QStringLiteral("MV_PEDIDOS"),
                        QStringLiteral("IdComprobante"))
{
    setCaption(QStringLiteral("Pedidos"));
    teclaSoloCodigo_ = true;
    // conectarEventos comes last, after every control array has been filled.
    crearBarra(kAncho);
    crearControles();
    conectarEventos();
}

FrmPedidos::~FrmPedidos() = default;

ui::TextBox& FrmPedidos::crearCaja(QWidget* padre, int indice, const QString& campo, const QString& tag, int x, int y,
                                   int ancho, bool multilinea)
{
    // The box is added to txtFields under its Caja index, which the rest of the form uses to reach
    // it.
    auto* caja = new ui::TextBox(padre, multilinea);
    caja->setDataField(campo);
    caja->setTag(tag);
    caja->setMaxLength(multilinea ? 0 : kLargoComun);
    caja->Move(x, y, ancho, kAltoCaja);
    // Tab order follows the Caja index plus 10. For example, cFecha is 11 and cSeguimiento is 36.
    caja->setTabIndex(10 + indice);
    return txtFields.add(caja, indice);
}

void FrmPedidos::rotulo(QWidget* padre, const QString& caption, int x, int y, int ancho)
{
    auto* r = new ui::Label(padre, caption);
    // The label is placed 30 below the y it is given.
    r->Move(x, y + 30, ancho, kAltoRotulo);
    // Labels are numbered in creation order, starting at 0, each one after the last index in use.
    lblLabels.add(r, lblLabels.indices().empty() ? 0 : lblLabels.indices().back() + 1);
}

void FrmPedidos::crearControles()
{
    SSTab1 = new ui::TabStrip(this, 5);
    SSTab1->setName(QStringLiteral("SSTab1"));
    const QStringList pestanas{QStringLiteral(" Datos del Pedido"), QStringLiteral("Pedido"),
                               QStringLiteral("Seguimiento"), QStringLiteral("Archivos"), QStringLiteral("Bocetos")};
    for (int i = 0; i < pestanas.size(); ++i)
        SSTab1->setTabCaption(i, pestanas[i]);
    // A 60 margin on each side gives 9960 - 120 = 9840 wide, and 7200 - 600 = 6600 high from y
    // 540.
    SSTab1->Move(60, 540, kAncho - 120, kAlto - 600);
    SSTab1->setTabIndex(100);
    SSTab1->onTabClick = [this](int anterior) { SSTab1_Click(anterior); };

    crearDatos(SSTab1->Page(0));
    crearPedido(SSTab1->Page(1));

    auto* marco = new ui::Frame(SSTab1->Page(2), QStringLiteral(" Seguimiento "));
    marco->Move(120, 420, kAncho - 360, kAlto - 1200);
    // crearCaja gives every box the single-line height, so the follow-up box is moved again to
    // 9960 - 600 = 9360 by 7200 - 1620 = 5580.
    crearCaja(marco, cSeguimiento, QStringLiteral("Seguimiento"), {}, 120, 300, kAncho - 600, true)
        .Move(120, 300, kAncho - 600, kAlto - 1620);

    // Grid 0 goes on "Archivos" and grid 1 on "Bocetos". These indexes are the boton values that
    // conectarGrilla and cmdVer_Click test.
    crearGrilla(0, SSTab1->Page(3));
    crearGrilla(1, SSTab1->Page(4));
}

void FrmPedidos::crearDatos(QWidget* pagina)
{
    auto* numero = new ui::Frame(pagina);
    numero->Move(120, 420, 5400, 620);
    rotulo(numero, QStringLiteral("Nro de Pedido:"), 120, 200, 1300);
    // The MV_PEDIDOS tag makes Consultar list the stored note numbers.
    crearCaja(numero, cIdComprobante, QStringLiteral("IdComprobante"), QStringLiteral("MV_PEDIDOS"), 1440, 200, 1300);
    rotulo(numero, QStringLiteral("Fecha"), 3000, 200, 700);
    crearCaja(numero, cFecha, QStringLiteral("Fecha"), QStringLiteral("FECHA"), 3720, 200, 1300);

    rotulo(pagina, QStringLiteral("Empresa Solicitante"), 120, 1140, 1780);
    crearCaja(pagina, cIdEmpresa, QStringLiteral("IdEmpresa"), QStringLiteral("VT_CLIENTES"), 1920, 1140, 1500);
    auto* descripcion = new ui::Label(pagina, QStringLiteral("..."));
    descripcion->setBorderStyle(1);
    descripcion->Move(3480, 1140, 5820, kAltoCaja);
    // LBLDesc(0) is the label that MostrarRegistro resets to "...".
    LBLDesc.add(descripcion, 0);

    rotulo(pagina, QStringLiteral("Empresa"), 120, 1500);
    crearCaja(pagina, cEmpresa, QStringLiteral("Empresa"), {}, 1920, 1500, 4500);
    rotulo(pagina, QStringLiteral("Contacto"), 120, 1860);
    crearCaja(pagina, cContacto, QStringLiteral("Contacto"), QStringLiteral("MA_CONTACTOS"), 1920, 1860, 4500);
    rotulo(pagina, QStringLiteral("Evento:"), 120, 2220);
    // The box's text may be a free event name, stored as EventoLibre, so it allows 500 instead of
    // 30.
    crearCaja(pagina, cEvento, QStringLiteral("Evento"), QStringLiteral("MV_EVENTOS"), 1920, 2220, 6120)
        .setMaxLength(500);
    // The event number is held here. GrabarRegistro writes it as IdEvento when it is numeric and
    // -1 otherwise.
    lblIdEvento = new ui::Label(pagina, QStringLiteral("..."));
    lblIdEvento->setName(QStringLiteral("lblIdEvento"));
    lblIdEvento->setBorderStyle(1);
    lblIdEvento->Move(8100, 2220, 1200, kAltoCaja);

    crearMarcoEvento(pagina);

    rotulo(pagina, QStringLiteral("Medidas del Stand"), 120, 6000, 1780);
    crearCaja(pagina, cMedidas, QStringLiteral("Medidas_Stand"), {}, 1920, 6000, 2800);
    rotulo(pagina, QStringLiteral("Número de Lote"), 4860, 6000, 1560);
    crearCaja(pagina, cProduccion, QStringLiteral("Produccion"), {}, 6480, 6000, 2820);
}

void FrmPedidos::crearMarcoEvento(QWidget* pagina)
{
    frmEvento = new ui::Frame(pagina, QStringLiteral("Datos del Evento"));
    frmEvento->setName(QStringLiteral("frmEvento"));
    frmEvento->Move(120, 2640, 9180, 3180);
    struct Dato {
        const char* campo;
        const char* rotulo;
    };
    static const Dato datos[] = {
        {"EvLugar", "Lugar"},
        {"EvFechaD", "Fecha"},
        {"EvFechaH", "Hasta"},
        {"EvConvocante", "Convocante"},
        {"EvOrganizador", "Organizador"},
        {"EvFhArmado", "Fecha armado"},
        {"EvFhDesarme", "Fecha desarme"},
        {"EvHoraArmado", "Hora armado"},
        {"EvHoraDesarme", "Hora desarme"},
        {"EvAltMax", "Altura maxima"},
        {"EvInstElec", "Instalacion electrica"},
    };
    // Two columns: place, dates and people on the left, set-up on the right.
    for (int i = 0; i <= cUltimaEvento - cPrimeraEvento; ++i) {
        // The first five entries fill rows 0 to 4 of the left column, and the other six fill rows
        // 0 to 5 of the right. For example, i = 7 ("Hora armado") gives column 1, row 2, label at
        // x 4680, y 1060, and box at x 6580.
        const int columna = i < 5 ? 0 : 1;
        const int fila = i < 5 ? i : i - 5;
        const int x = 120 + columna * 4560;
        const int y = 300 + fila * 380;
        rotulo(frmEvento, QString::fromUtf8(datos[i].rotulo), x, y, 1860);
        // Box indexes run from cPrimeraEvento (6) to cUltimaEvento (16), so datos needs eleven
        // entries. Their DataFields must match those kEvento lists in FrmPedidosConsultas.cpp. An
        // empty tag gives these boxes no look-up.
        crearCaja(frmEvento, cPrimeraEvento + i, QString::fromLatin1(datos[i].campo), {}, x + 1900, y, 2480);
    }
    // These DataFields are the names kMarcas uses to find the marks.
    static const Dato marcas[] = {{"EvConfirmada", "Confirmada"}, {"EvPlano", "Plano"}, {"EvReglamento", "Reglamento"}};
    // The marks go below the right column's sixth row.
    for (int i = 0; i < 3; ++i) {
        auto* marca = new ui::CheckBox(frmEvento, QString::fromLatin1(marcas[i].rotulo));
        marca->setDataField(QString::fromLatin1(marcas[i].campo));
        // The marks sit at x 120, 1920 and 3720, all at y 300 + 2280 + 60 = 2640.
        marca->Move(120 + i * 1800, 300 + 6 * 380 + 60, 1600, kAltoCaja);
        Check1.add(marca, i);
    }
}

void FrmPedidos::crearPedido(QWidget* pagina)
{
    // The observations box is moved from the single-line height to 2400 high.
    crearCaja(pagina, cObservaciones, QStringLiteral("Observaciones"), {}, 120, 420, kAncho - 360, true)
        .Move(120, 420, kAncho - 360, 2400);
    rotulo(pagina, QStringLiteral("Responsable"), 120, 2940);
    crearCaja(pagina, cResponsable, QStringLiteral("Responsable"), {}, 1920, 2940, 4500);
    rotulo(pagina, QStringLiteral("Producto"), 120, 3300);
    crearCaja(pagina, cProducto, QStringLiteral("Producto"), {}, 1920, 3300, 4500);

    auto* estado = new ui::Frame(pagina, QStringLiteral("Estado"));
    estado->Move(120, 3780, 9180, 1800);
    rotulo(estado, QStringLiteral("Estado"), 120, 300);
    // A drop-down list only takes its items, and its Text is what GrabarRegistro writes as Estado.
    cmbEstados = new ui::ComboBox(estado, ui::ComboBox::vbComboDropdownList);
    cmbEstados->setName(QStringLiteral("cmbEstados"));
    cmbEstados->Move(1920, 300, 2400, kAltoCaja);
    // 10 + 22 - 1 = 31 puts the state just before the initial budget, which is 32.
    cmbEstados->setTabIndex(10 + cPresupuestoInicial - 1);
    rotulo(estado, QStringLiteral("Presupuesto Inicial"), 120, 780);
    crearCaja(estado, cPresupuestoInicial, QStringLiteral("Presupuesto_Inicial"), {}, 1920, 780, 2400);
    rotulo(estado, QStringLiteral("Fecha"), 4400, 780, 700);
    crearCaja(estado, cPresupuestoFecha, QStringLiteral("Presupuesto_Fecha"), QStringLiteral("FECHA"), 5160, 780, 1300);
    rotulo(estado, QStringLiteral("Presupuesto Final"), 120, 1200);
    crearCaja(estado, cPresupuestoFinal, QStringLiteral("Presupuesto_Final"), {}, 1920, 1200, 2400);
    rotulo(estado, QStringLiteral("Fecha"), 4400, 1200, 700);
    crearCaja(estado, cPresupuestoFFecha, QStringLiteral("PresupuestoF_Fecha"), QStringLiteral("FECHA"), 5160, 1200,
              1300);
    // The final budget is typed before its date.
    txtFields(cPresupuestoFinal).setTabIndex(10 + cPresupuestoFFecha);
    txtFields(cPresupuestoFFecha).setTabIndex(10 + cPresupuestoFinal);
}

void FrmPedidos::crearGrilla(int indice, QWidget* pagina)
{
    auto* grilla = new ui::FlexGrid(pagina);
    // Consultar tells the two grid editors apart by these names.
    grilla->setName(indice == 0 ? QStringLiteral("MsFlexGrid1") : QStringLiteral("MSFlexGrid2"));
    // No fixed columns are used: the headings are just row 0, written by InicializaGrillas.
    grilla->setFixedCols(0);
    grilla->Move(120, 480, 6400, 5400);
    auto* editor = new ui::TextBox(pagina);
    editor->setName(indice == 0 ? QStringLiteral("TxtEdit") : QStringLiteral("txtEdit2"));
    editor->setVisible(false);
    // The guide starts hidden at 100 by 30 and is handed to the grid's EditorCelda.
    auto* guia = new ui::PictureBox(pagina);
    guia->setName(indice == 0 ? QStringLiteral("PicGuia") : QStringLiteral("PicGuia2"));
    guia->setBackColor(0x800000);
    guia->Move(0, 0, 100, 30);
    guia->setVisible(false);
    // There is one "Ver" button per grid, kept under the grid's index. It stays hidden until
    // FilaCambiada places it on a row.
    auto* ver = new ui::CommandButton(pagina, QStringLiteral("Ver"));
    ver->setVisible(false);
    cmdVer.add(ver, indice);
    ver->onClick = [this, indice] { cmdVer_Click(indice); };
    // The members are set before conectarGrilla, because editorDe, Consultar and cmdVer_Click
    // reach the grids and editors through them.
    if (indice == 0) {
        MsFlexGrid1 = grilla;
        TxtEdit = editor;
        PicGuia = guia;
    } else {
        MSFlexGrid2 = grilla;
        txtEdit2 = editor;
        PicGuia2 = guia;
    }
    // indice doubles as the button index, which also picks editor1_ or editor2_.
    conectarGrilla(*grilla, *editor, *guia, indice);
}
