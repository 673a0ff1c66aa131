// The companies window's controls: the outer and inner tabs, the 68 bound
// boxes with their columns, look-up tables and description labels, the check
// boxes, the branch and imputation boxes, the currency combo, the two grids
// with their floating editors, the balances page and the alerts page.

#include "forms/companies/FrmMaClientes2.h"

#include "comun/EstadoEjecucion.h"
#include "forms/companies/AlertasCuenta.h"
#include "forms/companies/GrillasEmpresa.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TabStrip.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"
#include "toolkit/UtilKor.h"

#include <iterator>

namespace {

// kAncho and kAlto are the window's width and height, and the page sizes below derive from them;
// for example, the outer tab strip is kAncho - 120 = 11280 wide and kAlto - 540 = 6660 high.
constexpr int kAncho = 11400;
constexpr int kAlto = 7200;
// kAltoCaja is the height of every single-line box, combo and description label, while captions
// use kAltoRotulo and rotulo draws them 30 lower, so the caption text lines up with the box text.
constexpr int kAltoCaja = 315;
constexpr int kAltoRotulo = 255;
// kFila is the vertical step between rows of a column: row i sits at y0 + i * 330, so the eleventh
// box of the left general column (i = 10) is at 400 + 3300 = 3700.
constexpr int kFila = 330;
// First row of a tab page, under its tab strip.
constexpr int kPrimera = 400;
// A labelled box: the caption, then the box; a coded box is narrow and has
// its description label beside it.
constexpr int kAnchoRotulo = 1500;
// kAnchoCaja is the width of a plain box in a column; a coded box (800) plus a 60 gap plus its
// description label (3700 - 800 - 60 = 2840) fills the same width.
constexpr int kAnchoCaja = 3700;
// kAnchoCodigo is the width a box is narrowed to when tieneDescripcion accepts its tag.
constexpr int kAnchoCodigo = 800;
// kColumna2 is the left edge of the right-hand column's captions; its boxes start at 5580 + 1500 +
// 60 = 7140 and end at 7140 + 3700 = 10840.
constexpr int kColumna2 = 5580;

struct CajaDiseno {
    int indice;
    const char* campo;
    const char* tag;
    const char* rotulo;
};

// Inner tab 0, "&Datos Generales": a left and a right column.
const CajaDiseno kGeneralesIzquierda[] = {
    {2, "CONTACTO", "", "Contacto"},
    {3, "CALLE", "VT_MAPINFO_CALLES", "Calle"},
    {4, "NUMERO", "", "Número"},
    {5, "PISO", "", "Piso"},
    {6, "DEPARTAMENTO", "", "Depto."},
    {7, "CPOSTAL", "", "C. Postal"},
    {8, "LOCALIDAD", "MAPINFO_LOCALIDADES", "Localidad"},
    {9, "PROVINCIA", "TA_ESTADOS", "Provincia"},
    {10, "PAIS", "TA_PAISES", "País"},
    {11, "TELEFONO", "", "Teléfono"},
    {12, "FAX", "", "Fax"},
};
// This column also has 11 rows, so it ends level with the left one; the Observaciones row is
// placed from the left table's size.
const CajaDiseno kGeneralesDerecha[] = {
    {13, "MAIL", "", "E-Mail"},
    {56, "Web", "", "Web"},
    {14, "DOCUMENTO_TIPO", "TA_TIPODOCUMENTO", "Tipo Doc."},
    {15, "NUMERO_DOCUMENTO", "", "Nro. Documento"},
    {16, "IVA", "TA_CONDIVA", "Cond. IVA"},
    {21, "IDVendedor", "V_TA_Vendedores", "Vendedor"},
    {18, "IDCOND_Cpra_Vta", "V_TA_Cpra_Vta", "Cond. Venta"},
    {19, "idcategoria", "V_TA_CATEGORIA", "Categoría"},
    {20, "LIMITE_CREDITO", "", "Límite Crédito"},
    {23, "Clase", "", "Clase"},
    {57, "CodigoOpcional", "", "Código Opcional"},
};

// Inner tab 1, "&Más Datos": the fiscal (or delivery) address, then more.
const CajaDiseno kFiscalIzquierda[] = {
    {30, "CALLE_FIS", "VT_MAPINFO_CALLES", "Calle"},
    {31, "NUMERO_FIS", "", "Número"},
    {32, "PISO_FIS", "", "Piso"},
    {33, "DEPARTAMENTO_FIS", "", "Depto."},
    {34, "CPOSTAL_FIS", "MAPINFO_LOCALIDADESCP", "C. Postal"},
};
// Placed at kColumna2 - 180 inside the fiscal frame, because the frame's own coordinates start 60
// in from the page.
const CajaDiseno kFiscalDerecha[] = {
    {35, "LOCALIDAD_FIS", "MAPINFO_LOCALIDADES", "Localidad"},
    {36, "PROVINCIA_FIS", "FIS_TA_ESTADOS", "Provincia"},
    {37, "PAIS_FIS", "FIS_TA_PAISES", "País"},
    {38, "TELEFONO_FIS", "", "Teléfono"},
    {39, "FAX_FIS", "", "Fax"},
};
// "FECHA" matches no catalogue prefix, so this box keeps the full 3700 width and gets no
// description label.
const CajaDiseno kMasDatosIzquierda[] = {
    {41, "Zona", "", "Zona"},
    {42, "RETGAN_NROINS", "", "Nro. Insc. Ganancias"},
    {67, "FhVtoExento", "FECHA", "Vto. Exento"},
};
// The "RETPER" tags match no catalogue prefix either, so these boxes stay full width without
// description labels.
const CajaDiseno kMasDatosDerecha[] = {
    {26, "RETIVA_IdRetencion", "RETPER", "Percepción IVA"},
    {27, "RETGAN_IdRetencion", "RETPER", "Ret. Ganancias"},
    {28, "RETIBR_IdRetencion", "RETPER", "Percepción IIBB"},
};

// Inner tab 2, "Condiciones de Venta": the sale data, then the sellers.
const CajaDiseno kVentaIzquierda[] = {
    {22, "IdMotivoVta", "V_TA_MotivoVta", "Motivo Venta"},
    {24, "IdLista", "V_MA_PRECIOS", "Lista de Precios"},
};
// Both right-column boxes are untagged, so they are plain full-width boxes.
const CajaDiseno kVentaDerecha[] = {
    {25, "Descuento", "", "Descuento"},
    {29, "LugarEntrega", "", "Lugar Entrega"},
};

// Inner tab 3, "Otros Datos": supplier data.
const CajaDiseno kOtros[] = {
    {40, "Consignacion", "", "Liquidación"},
    {43, "CuentaPrincipal", "vt_proveedores", "Cuenta Principal"},
    {55, "DatosPago", "", "Datos de Pago"},
    {58, "dto1", "", "Descuento 1"},
    {59, "Dto2", "", "Descuento 2"},
    {60, "Dto3", "", "Descuento 3"},
    {66, "idDepositoEntregaOC", "v_ta_deposito", "Depósito Entrega"},
};

// A check box's data field and caption, where & marks the access key; its position in kMarcas is
// its index in Chkfields and the number passed to Chkfields_Click.
struct MarcaDiseno {
    const char* campo;
    const char* caption;
};
// Entries 0-4 go on "&Datos Generales", three per row; entries 5-8 go under "Otros Datos".
const MarcaDiseno kMarcas[] = {
    {"ExentoIVAServicios", "Exento de IVA en &Servicios"},
    {"ExentoIVAArticulos", "Exento de IVA en &Articulos"},
    {"ExentoIVAOtros", "Exento de IVA en &Otros Conceptos"},
    {"FCC_Sin_OC", "Permite Cargar Facturas sin Orden de Compra"},
    {"BLOQUEO", "&BLOQUEADA"},
    {"OCCambiaCosto", "El precio de Costo se cambia con la Orden de Compra"},
    {"EmiteSobresPorOP", "Emite Sobres por Orden de Pago"},
    {"ProveedorLocal", "Proveedor &Local"},
    {"ProveedorCompartido", "Proveedor &Compartido"},
};

// A code box has a description label when its table is a catalogue of codes
// ("TA_", "V_TA_", "V_MA_", "FIS_") or the suppliers' view.
bool tieneDescripcion(const QString& tag)
{
    // The tag is trimmed and upper-cased, so "vt_proveedores" in kOtros matches. For example,
    // "V_TA_Vendedores" becomes "V_TA_VENDEDORES" and passes on "V_TA_", while "VT_CLIENTES",
    // "VT_MAPINFO_CALLES" and "MAPINFO_LOCALIDADES" fail and keep their given width.
    const QString t = tag.trimmed().toUpper();
    return t.startsWith(QLatin1String("TA_")) || t.startsWith(QLatin1String("V_TA_"))
        || t.startsWith(QLatin1String("V_MA_")) || t.startsWith(QLatin1String("FIS_"))
        || t == QLatin1String("VT_PROVEEDORES");
}

// Controls take the focus in the order they are made.
int gOrdenTab = 0;

} // namespace

// The base gets the window name, its size, the table "vt_Clientes" and the key field "CODIGO".
// crearControles must run before conectarEventos and conectarGrillas, because conectarGrillas
// dereferences the grids and editors it makes.
FrmMaClientes2::FrmMaClientes2()
    : FormularioEdicion(QStringLiteral("FrmMaClientes2"), kAncho, kAlto, QStringLiteral("vt_Clientes"),
                        QStringLiteral("CODIGO"))
{
    setCaption(QStringLiteral("EMPRESAS"));
    teclaSoloCodigo_ = true;
    crearBarra(kAncho);
    crearControles();
    conectarEventos();
    conectarGrillas();
}

FrmMaClientes2::~FrmMaClientes2() = default;

// Makes one bound box: an optional caption at x, then the box 60 past the 1500-wide caption. Coded
// boxes are narrowed and given a description label. The box is returned by reference so callers
// can move it or retitle it.
ui::TextBox& FrmMaClientes2::crearCaja(QWidget* padre, int indice, const char* campo, const char* tag,
                                       const char* texto, int x, int y, int ancho)
{
    // An empty caption (code, company name, seller rows) makes no label, and the tooltip stays
    // empty until the caller sets one.
    if (texto != nullptr && *texto != '\0') {
        rotulo(padre, QString::fromUtf8(texto), x, y, kAnchoRotulo);
        // The caption knows its box, so that both hide together.
        lblLabels(lblLabels.UBound()).setTag(QString::fromLatin1(campo));
    }
    auto* caja = new ui::TextBox(padre);
    caja->setDataField(QString::fromLatin1(campo));
    caja->setTag(QString::fromLatin1(tag));
    caja->setToolTipText(QString::fromUtf8(texto));
    // The choice is made from the Tag just set, so the box's width and its label both follow the
    // tag text.
    const bool codigo = tieneDescripcion(caja->Tag());
    // For a coded box the ancho argument is ignored and 800 is used.
    caja->Move(x + kAnchoRotulo + 60, y, codigo ? kAnchoCodigo : ancho, kAltoCaja);
    caja->setTabIndex(++gOrdenTab);
    // The slot comes from the caller, not from creation order, so the tables' indices must not
    // repeat.
    txtFields.add(caja, indice);
    if (codigo)
        detalle(padre, *caja);
    return *caja;
}

// Places a read-only looking bordered label 60 right of the box, 2840 wide, so box and label span
// 800 + 60 + 2840 = 3700. It copies the box's Tag and DataField so it can be matched to its box
// later.
void FrmMaClientes2::detalle(QWidget* padre, const ui::TextBox& caja)
{
    auto* etiqueta = new ui::Label(padre, QStringLiteral("..."));
    QString tag = caja.Tag().trimmed();
    // Only the suppliers' view has its spelling normalized; other tags keep their case.
    if (tag.compare(QLatin1String("VT_PROVEEDORES"), Qt::CaseInsensitive) == 0)
        tag = QStringLiteral("VT_PROVEEDORES");
    etiqueta->setTag(tag);
    etiqueta->setDataField(caja.DataField());
    etiqueta->setBorderStyle(1);
    const int izquierda = caja.Left() + caja.Width() + 60;
    etiqueta->Move(izquierda, caja.Top(), kAnchoCaja - kAnchoCodigo - 60, kAltoCaja);
    // The new index is the last index + 1, or 0 when the array is empty.
    lblDetalle.add(etiqueta, lblDetalle.indices().empty() ? 0 : lblDetalle.indices().back() + 1);
}

// Used both for box captions and for free headings (Observaciones, seller columns, row numbers).
// Only captions tagged in crearCaja can later be hidden by ocultarCaja.
void FrmMaClientes2::rotulo(QWidget* padre, const QString& caption, int x, int y, int ancho)
{
    auto* r = new ui::Label(padre, caption);
    r->Move(x, y + 30, ancho, kAltoRotulo);
    lblLabels.add(r, lblLabels.indices().empty() ? 0 : lblLabels.indices().back() + 1);
}

// Hides the bound box (with its caption and description label) or the
// check box of a column.
void FrmMaClientes2::ocultarCaja(const QString& DataField)
{
    // Both sides are trimmed and compared without case, so " clase" matches "Clase".
    const auto deLaCaja = [&DataField](const QString& texto) {
        return texto.trimmed().compare(DataField.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // Only a non-negative result hides the box and its labels.
    const int i = Indice(DataField);
    if (i >= 0) {
        txtFields(i).setVisible(false);
        for (int l : lblLabels.indices())
            if (deLaCaja(lblLabels(l).Tag()))
                lblLabels(l).setVisible(false);
        for (int l : lblDetalle.indices())
            if (deLaCaja(lblDetalle(l).DataField()))
                lblDetalle(l).setVisible(false);
    }
    // The check-box step runs whether or not a box was found; a field with neither a box nor a
    // check box changes nothing.
    if (ui::CheckBox* marca = Marca(DataField))
        marca->setVisible(false);
}

void FrmMaClientes2::crearControles()
{
    // The counter is reset so that each window numbers its focus order from 1; the two tab strips
    // take the fixed values 500 and 501 instead.
    gOrdenTab = 0;
    SSTab1 = new ui::TabStrip(this, 5);
    SSTab1->setName(QStringLiteral("SSTab1"));
    const QStringList externas{QStringLiteral("&Carga de Datos"), QStringLiteral("Condiciones de Compra/Descuentos"),
                               QStringLiteral("&Saldos"), QStringLiteral("Notas"), QStringLiteral("Alerts")};
    for (int i = 0; i < externas.size(); ++i)
        SSTab1->setTabCaption(i, externas[i]);
    SSTab1->Move(60, 500, kAncho - 120, kAlto - 540);
    SSTab1->setTabIndex(500);
    // The handler receives the tab that was active before the click.
    SSTab1->onTabClick = [this](int anterior) { SSTab1_Click(anterior); };

    // The code, the branch (hidden for customers) and the company name.
    QWidget* carga = SSTab1->Page(0);
    LblCodigo = new ui::Label(carga, QStringLiteral("Cliente"));
    LblCodigo->setName(QStringLiteral("LblCodigo"));
    LblCodigo->Move(120, kPrimera + 30, 1100, kAltoRotulo);
    // With an empty caption, crearCaja places the code box at 1560, so it is moved back to 1260
    // here. Its "VT_CLIENTES" tag is not a catalogue, so it gets no label.
    crearCaja(carga, 0, "CODIGO", "VT_CLIENTES", "", 0, kPrimera, 1500).Move(1260, kPrimera, 1500, kAltoCaja);
    // The branch box is not in txtFields; its focus and Enter handling are wired at the end of
    // crearControles.
    TxtSucursal = new ui::TextBox(carga);
    TxtSucursal->setName(QStringLiteral("TxtSucursal"));
    TxtSucursal->setDataField(QStringLiteral("SUCURSAL"));
    TxtSucursal->setTag(QStringLiteral("MA_CUENTASSUC"));
    TxtSucursal->setToolTipText(QStringLiteral("Sucursal"));
    TxtSucursal->Move(2820, kPrimera, 700, kAltoCaja);
    TxtSucursal->setTabIndex(++gOrdenTab);
    ui::TextBox& razon = crearCaja(carga, 1, "Razon_Social", "", "", 0, kPrimera, 5000);
    // The name box is widened to 7080, so it ends at 10660.
    razon.Move(3580, kPrimera, 7080, kAltoCaja);
    razon.setToolTipText(QStringLiteral("Razón Social"));

    SSTab3 = new ui::TabStrip(carga, 4);
    SSTab3->setName(QStringLiteral("SSTab3"));
    const QStringList internas{QStringLiteral("&Datos Generales"), QStringLiteral("&Más Datos"),
                               QStringLiteral("Condiciones de Venta"), QStringLiteral("Otros Datos")};
    for (int i = 0; i < internas.size(); ++i)
        SSTab3->setTabCaption(i, internas[i]);
    // The inner strip is 11400 - 420 = 10980 wide and 7200 - 540 - 400 - 440 = 5820 high.
    SSTab3->Move(120, kPrimera + 380, kAncho - 420, kAlto - 540 - kPrimera - 440);
    SSTab3->setTabIndex(501);

    // The caption of a box, found by its text.
    const auto rotuloDe = [this](const char* texto, const char* nombre) {
        for (int i : lblLabels.indices())
            if (lblLabels(i).Caption() == QString::fromUtf8(texto)) {
                lblLabels(i).setName(QString::fromLatin1(nombre));
                return &lblLabels(i);
            }
        return static_cast<ui::Label*>(nullptr);
    };

    // Labelled boxes down a column.
    auto columna = [this](QWidget* pagina, const CajaDiseno* cajas, int n, int x, int y0) {
        for (int i = 0; i < n; ++i)
            crearCaja(pagina, cajas[i].indice, cajas[i].campo, cajas[i].tag, cajas[i].rotulo, x, y0 + i * kFila,
                      kAnchoCaja);
    };

    // "&Datos Generales".
    QWidget* generales = SSTab3->Page(0);
    columna(generales, kGeneralesIzquierda, int(std::size(kGeneralesIzquierda)), 120, kPrimera);
    columna(generales, kGeneralesDerecha, int(std::size(kGeneralesDerecha)), kColumna2, kPrimera);
    lblClase = rotuloDe("Clase", "lblClase");
    lblCodOpt = rotuloDe("Código Opcional", "lblCodOpt");
    // "Clase" is untagged, so crearCaja made it full width; it is narrowed here by hand and given
    // its own label, LblDesClase, which is kept outside lblDetalle.
    ui::TextBox& clase = Caja(QStringLiteral("Clase"));
    clase.setWidth(kAnchoCodigo);
    LblDesClase = new ui::Label(generales, QString());
    LblDesClase->setName(QStringLiteral("LblDesClase"));
    LblDesClase->setBorderStyle(1);
    LblDesClase->Move(clase.Left() + kAnchoCodigo + 60, clase.Top(), kAnchoCaja - kAnchoCodigo - 60, kAltoCaja);

    // yObs = 400 + 11 * 330 + 30 = 4060, just below the eleven left rows.
    const int yObs = kPrimera + int(std::size(kGeneralesIzquierda)) * kFila + 30;
    rotulo(generales, QStringLiteral("Observaciones"), 120, yObs, kAnchoRotulo);
    auto* obs = new ui::TextBox(generales, true);
    obs->setDataField(QStringLiteral("OBSERVACIONES"));
    obs->setToolTipText(QStringLiteral("Observaciones"));
    // The width works out to 10840 - 1680 = 9160, so the notes box ends at 10840, level with the
    // right column's boxes.
    obs->Move(120 + kAnchoRotulo + 60, yObs, kColumna2 + kAnchoRotulo + 60 + kAnchoCaja - 120 - kAnchoRotulo - 60, 480);
    obs->setTabIndex(++gOrdenTab);
    txtFields.add(obs, 17);
    ChkVerEnCpte = new ui::CheckBox(generales, QStringLiteral("Mostrar las observaciones en la carga de comprobantes"));
    ChkVerEnCpte->setName(QStringLiteral("ChkVerEnCpte"));
    // yImp = 4060 + 540 = 4600, leaving room for the 480-high notes box.
    const int yImp = yObs + 540;
    ChkVerEnCpte->Move(kColumna2 - 420, yImp, 5700, kAltoCaja);
    rotulo(generales, QStringLiteral("Imputación"), 120, yImp, kAnchoRotulo);
    txtImputacion = new ui::TextBox(generales);
    txtImputacion->setName(QStringLiteral("txtImputacion"));
    txtImputacion->setDataField(QStringLiteral("CodigoImputacion"));
    txtImputacion->setTag(QStringLiteral("MA_CUENTAS"));
    txtImputacion->setToolTipText(QStringLiteral("Imputación"));
    txtImputacion->Move(120 + kAnchoRotulo + 60, yImp, kAnchoCodigo + 300, kAltoCaja);
    txtImputacion->setTabIndex(++gOrdenTab);
    // The check box gets its focus number after the imputation box even though it was created
    // first, so focus reaches the box before it.
    ChkVerEnCpte->setTabIndex(++gOrdenTab);
    DescImputacion = new ui::Label(generales, QString());
    DescImputacion->setName(QStringLiteral("DescImputacion"));
    DescImputacion->setBorderStyle(1);
    // The label starts at 1680 + 1100 + 60 = 2840.
    DescImputacion->Move(txtImputacion->Left() + txtImputacion->Width() + 60, yImp, 2200, kAltoCaja);

    // Check boxes: the first five with the general data, the supplier's
    // under "Otros Datos".
    const int yMarcas = yImp + kFila + 30;
    for (int i = 0; i < int(std::size(kMarcas)); ++i) {
        const bool general = i < 5;
        auto* marca = new ui::CheckBox(general ? generales : SSTab3->Page(3), QString::fromUtf8(kMarcas[i].caption));
        marca->setDataField(QString::fromLatin1(kMarcas[i].campo));
        if (general)
            marca->Move(120 + (i % 3) * 3600, yMarcas + (i / 3) * kFila, 3500, kAltoCaja);
        else
            marca->Move(120, kPrimera + 8 * kFila + (i - 5) * kFila, 4800, kAltoCaja);
        marca->setTabIndex(++gOrdenTab);
        Chkfields.add(marca, i);
        // i is captured by value, so each check box reports its own index.
        marca->onClick = [this, i] { Chkfields_Click(i); };
    }

    // "&Más Datos".
    QWidget* masDatos = SSTab3->Page(1);
    FrmDomicilioFiscal = new ui::Frame(masDatos, QStringLiteral("Domicilio Fiscal"));
    FrmDomicilioFiscal->setName(QStringLiteral("FrmDomicilioFiscal"));
    // The frame is 5 * 330 + 420 = 2070 high; the columns inside it start at y 300 in frame
    // coordinates.
    FrmDomicilioFiscal->Move(60, kPrimera, kAncho - 600, int(std::size(kFiscalIzquierda)) * kFila + 420);
    columna(FrmDomicilioFiscal, kFiscalIzquierda, int(std::size(kFiscalIzquierda)), 60, 300);
    columna(FrmDomicilioFiscal, kFiscalDerecha, int(std::size(kFiscalDerecha)), kColumna2 - 180, 300);
    // yMas = 400 + 1650 + 540 = 2590, below the frame's bottom at 2470.
    const int yMas = kPrimera + int(std::size(kFiscalIzquierda)) * kFila + 540;
    columna(masDatos, kMasDatosIzquierda, int(std::size(kMasDatosIzquierda)), 120, yMas);
    columna(masDatos, kMasDatosDerecha, int(std::size(kMasDatosDerecha)), kColumna2, yMas);
    // yMoneda = 2590 + 3 * 330 = 3580, the row after the three left boxes.
    const int yMoneda = yMas + int(std::size(kMasDatosIzquierda)) * kFila;
    LblMoneda = new ui::Label(masDatos, QStringLiteral("Moneda"));
    LblMoneda->setName(QStringLiteral("LblMoneda"));
    LblMoneda->Move(120, yMoneda + 30, kAnchoRotulo, kAltoRotulo);
    CmbMoneda = new ui::ComboBox(masDatos, ui::ComboBox::vbComboDropdownList);
    CmbMoneda->setName(QStringLiteral("CmbMoneda"));
    CmbMoneda->Move(120 + kAnchoRotulo + 60, yMoneda, 2400, kAltoCaja);
    CmbMoneda->setTabIndex(++gOrdenTab);

    // "Condiciones de Venta".
    QWidget* venta = SSTab3->Page(2);
    columna(venta, kVentaIzquierda, int(std::size(kVentaIzquierda)), 120, kPrimera);
    columna(venta, kVentaDerecha, int(std::size(kVentaDerecha)), kColumna2, kPrimera);
    lblLista = rotuloDe("Lista de Precios", "lblLista");
    // The sellers: code, credit limit and sale condition of each.
    auto* vendedores = new ui::Frame(venta, QStringLiteral("Limite de Crédito y Condición de Venta por Vendedor"));
    vendedores->setName(QStringLiteral("FrmVendedores"));
    // The seller frame sits at y 400 + 660 + 120 = 1180 and is 5 * 330 + 540 = 2190 high.
    vendedores->Move(60, kPrimera + 2 * kFila + 120, kAncho - 660, 5 * kFila + 540);
    rotulo(vendedores, QStringLiteral("Vendedor"), 480, 240, 1500);
    rotulo(vendedores, QStringLiteral("Límite de Crédito"), 3900, 240, 1680);
    rotulo(vendedores, QStringLiteral("Condición de Venta"), 5600, 240, 1800);
    // One row per seller: a box placed at x, and the description label of a
    // coded box after it.
    const auto celda = [this, vendedores](int indice, const QString& campo, const char* tag, const QString& tip, int x,
                                          int y, int ancho, int anchoDetalle) {
        // The QByteArray keeps the Latin-1 bytes alive while crearCaja reads the const char*.
        const QByteArray nombre = campo.toLatin1();
        ui::TextBox& caja = crearCaja(vendedores, indice, nombre.constData(), tag, "", 0, y, 0);
        caja.setToolTipText(tip);
        caja.Move(x, y, ancho, kAltoCaja);
        if (anchoDetalle > 0)
            lblDetalle(lblDetalle.UBound()).Move(x + ancho + 60, y, anchoDetalle, kAltoCaja);
    };
    for (int v = 1; v <= 5; ++v) {
        // Rows run from y 540 for seller 1 to 540 + 4 * 330 = 1860 for seller 5.
        const int y = 540 + (v - 1) * kFila;
        rotulo(vendedores, QString::number(v), 120, y, 300);
        // Slots 45-49 hold the sellers, 50-54 the limits and 61-65 the conditions.
        celda(44 + v, QStringLiteral("IDVendedor%1").arg(v), "V_TA_Vendedores", QStringLiteral("Vendedor %1").arg(v),
              480, y, kAnchoCodigo, 2340);
        celda(49 + v, QStringLiteral("LIMITE_CREDITO%1").arg(v), "", QStringLiteral("Límite de Crédito %1").arg(v),
              3900, y, 1300, 0);
        celda(60 + v, QStringLiteral("IDCOND_Cpra_Vta_Vdor%1").arg(v), "V_TA_Cpra_Vta",
              QStringLiteral("Condición de Venta %1").arg(v), 5600, y, kAnchoCodigo, kAncho - 660 - 6460 - 180);
    }

    // "Otros Datos".
    QWidget* otros = SSTab3->Page(3);
    columna(otros, kOtros, int(std::size(kOtros)), 120, kPrimera);
    LblLiquidacion = rotuloDe("Liquidación", "LblLiquidacion");
    LblPago = rotuloDe("Datos de Pago", "LblPago");
    lblDepositoEntrega = rotuloDe("Depósito Entrega", "lblDepositoEntrega");

    // "Notas": the account's long notes.
    auto* manual = new ui::TextBox(SSTab1->Page(3), true);
    manual->setDataField(QStringLiteral("MANUAL"));
    manual->setToolTipText(QStringLiteral("Notas"));
    manual->Move(120, 480, kAncho - 480, kAlto - 1800);
    manual->setTabIndex(++gOrdenTab);
    // The long notes take slot 44, the one slot left between the condition tables and the seller
    // rows.
    txtFields.add(manual, 44);

    // The grids and pages are made after all boxes, so their focus numbers follow the boxes'.
    crearGrillas();
    crearSaldos(SSTab1->Page(2));
    crearAlertas(SSTab1->Page(4));

    // Branch and imputation: their own focus and Enter handling.
    TxtSucursal->onGotFocus = [this] {
        // The branch and imputation boxes lie outside txtFields, so they set IndiceCampo to values
        // above its 0..67 slots.
        IndiceCampo = 98;
        if (UtilKor1 != nullptr)
            UtilKor1->setConsultaHabilitada(true);
        colorFoco(*TxtSucursal, true);
    };
    TxtSucursal->onLostFocus = [this] { colorFoco(*TxtSucursal, false); };
    // The accept key is acted on in KeyDown; KeyPress zeroes Return so the box does not also
    // receive it as a character.
    TxtSucursal->onKeyDown = [this](int& KeyCode, int) {
        if (gUtilCampos().EsTeclaAceptar(KeyCode))
            enterSucursal();
    };
    TxtSucursal->onKeyPress = [](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn)
            KeyAscii = 0;
    };
    // Unlike the branch box, the imputation box has no focus colouring.
    txtImputacion->onGotFocus = [this] {
        IndiceCampo = 99;
        if (UtilKor1 != nullptr)
            UtilKor1->setConsultaHabilitada(true);
    };
    txtImputacion->onKeyDown = [this](int& KeyCode, int) {
        if (gUtilCampos().EsTeclaAceptar(KeyCode))
            enterImputacion();
    };
    txtImputacion->onKeyPress = [](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn)
            KeyAscii = 0;
    };
}

void FrmMaClientes2::crearGrillas()
{
    // The supplier's discounts per purchase condition.
    QWidget* compras = SSTab1->Page(1);
    MsFlexGrid1 = new ui::FlexGrid(compras);
    MsFlexGrid1->setName(QStringLiteral("MsFlexGrid1"));
    // No fixed column, so every discount column can be edited.
    MsFlexGrid1->setFixedCols(0);
    MsFlexGrid1->Move(120, 480, kAncho - 480, kAlto - 1800);
    MsFlexGrid1->setTabIndex(++gOrdenTab);
    // The floating editor starts hidden; confirmar copies its text into the cell only while it is
    // visible.
    TxtEdit = new ui::TextBox(compras);
    TxtEdit->setName(QStringLiteral("TxtEdit"));
    TxtEdit->setVisible(false);

    // The custom fields of the account.
    QWidget* otros = SSTab3->Page(3);
    auto* personalizados = new ui::Label(otros, QStringLiteral("Campos Personalizados"));
    personalizados->Move(kColumna2, kPrimera, 3000, kAltoRotulo);
    MSFlexGrid5 = new ui::FlexGrid(otros);
    MSFlexGrid5->setName(QStringLiteral("MSFlexGrid5"));
    MSFlexGrid5->setCols(2);
    // One row with the first of two columns fixed, so only column 1 takes input.
    MSFlexGrid5->setRows(1);
    MSFlexGrid5->setFixedCols(1);
    // The grid is 11400 - 660 - 5580 - 120 = 5040 wide and 7 * 330 = 2310 high, to the right of
    // the "Otros Datos" boxes.
    MSFlexGrid5->Move(kColumna2, kPrimera + kFila, kAncho - 660 - kColumna2 - 120, 7 * kFila);
    MSFlexGrid5->setTabIndex(++gOrdenTab);
    txtEdit2 = new ui::TextBox(otros);
    txtEdit2->setName(QStringLiteral("txtEdit2"));
    txtEdit2->setVisible(false);
}

void FrmMaClientes2::crearSaldos(QWidget* pagina)
{
    MSFGDetalle = new ui::FlexGrid(pagina);
    MSFGDetalle->setName(QStringLiteral("MSFGDetalle"));
    // The balance grid is 4500 high, ending at 4980, just above the two total labels at 5100.
    MSFGDetalle->Move(120, 480, kAncho - 480, kAlto - 2700);
    MSFGDetalle->setTabIndex(++gOrdenTab);
    LblSaldoActual = new ui::Label(pagina, QStringLiteral("SALDO ACTUAL"));
    LblSaldoActual->setName(QStringLiteral("LblSaldoActual"));
    LblSaldoActual->setBorderStyle(1);
    LblSaldoActual->Move(120, kAlto - 2100, 5000, kAltoCaja);
    LblValores = new ui::Label(pagina, QString());
    LblValores->setName(QStringLiteral("LblValores"));
    LblValores->setBorderStyle(1);
    LblValores->Move(5280, kAlto - 2100, kAncho - 5640, kAltoCaja);
}

void FrmMaClientes2::crearAlertas(QWidget* pagina)
{
    MSFlexGrid2 = new ui::FlexGrid(pagina);
    MSFlexGrid2->setName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->Move(120, 480, kAncho - 480, 3600);
    MSFlexGrid2->setTabIndex(++gOrdenTab);
    txtAlert = new ui::TextBox(pagina, true);
    txtAlert->setName(QStringLiteral("txtAlert"));
    txtAlert->Move(120, 4200, kAncho - 2280, 1400);
    txtAlert->setTabIndex(++gOrdenTab);
    chkActiva = new ui::CheckBox(pagina, QStringLiteral("Activa"));
    chkActiva->setName(QStringLiteral("chkActiva"));
    chkActiva->Move(kAncho - 2040, 4200, 1500, kAltoCaja);
    chkActiva->setTabIndex(++gOrdenTab);
    cmdGuardar = new ui::CommandButton(pagina, QStringLiteral("Guardar"));
    cmdGuardar->setName(QStringLiteral("cmdGuardar"));
    cmdGuardar->Move(kAncho - 2040, 4680, 1500, 375);
    cmdGuardar->setTabIndex(++gOrdenTab);
    cmdNuevo = new ui::CommandButton(pagina, QStringLiteral("Nuevo"));
    cmdNuevo->setName(QStringLiteral("cmdNuevo"));
    cmdNuevo->Move(kAncho - 2040, 5160, 1500, 375);
    cmdNuevo->setTabIndex(++gOrdenTab);
    // AlertasCuenta works on the grid, text box, check box and txtFields; the buttons and grid
    // reach it through this pointer when clicked.
    Alertas = std::make_unique<AlertasCuenta>(*MSFlexGrid2, *txtAlert, *chkActiva, txtFields);
    cmdGuardar->onClick = [this] { Alertas->cmdGuardar_Click(); };
    cmdNuevo->onClick = [this] { Alertas->cmdNuevo_Click(); };
    MSFlexGrid2->onClick = [this] { Alertas->MSFlexGrid2_Click(); };
}

// The grids' events: the editor floats over the cell being edited and its
// text reaches the cell when the grid leaves the cell or takes the focus.
void FrmMaClientes2::conectarGrillas()
{
    struct Grilla {
        ui::FlexGrid* grilla;
        ui::TextBox* editor;
        bool descuentos;
    };
    // Both grids get the same handlers; descuentos marks the discount grid, whose handlers differ
    // only where the flag is tested.
    for (const Grilla g : {Grilla{MsFlexGrid1, TxtEdit, true}, Grilla{MSFlexGrid5, txtEdit2, false}}) {
        ui::FlexGrid* grilla = g.grilla;
        ui::TextBox* editor = g.editor;
        // Records the editor as ControlActivo and sets it up through TextPropiedades for the
        // grid's current column.
        const auto preparar = [this, grilla, editor] {
            ControlActivo = editor;
            TextPropiedades(*editor, grilla->Col());
        };
        // Copies the editor's text into the current cell and hides it; a hidden editor changes
        // nothing.
        const auto confirmar = [grilla, editor] {
            if (editor->Visible()) {
                grilla->setText(editor->Text());
                editor->setVisible(false);
            }
        };
        grilla->onClick = preparar;
        grilla->onEnterCell = preparar;
        grilla->onKeyDown = [preparar](int&, int) { preparar(); };
        // preparar runs first and confirmar second, each passed through ui::ResumeNext.
        grilla->onGotFocus = [preparar, confirmar] {
            ui::ResumeNext(preparar);
            ui::ResumeNext(confirmar);
        };
        grilla->onLeaveCell = [this, confirmar, descuentos = g.descuentos] {
            // Only the custom-field grid turns the look-up on when it leaves a cell.
            if (!descuentos && UtilKor1 != nullptr)
                UtilKor1->setConsultaHabilitada(true);
            confirmar();
        };
        grilla->onDblClick = [this, grilla, editor, descuentos = g.descuentos] {
            if (descuentos)
                ControlActivo = editor;
            // 32 is passed by reference as the key value, because MsflexGridEdt takes a modifiable
            // int.
            int espacio = 32;
            MsflexGridEdt(*grilla, *editor, espacio);
        };
        grilla->onKeyPress = [this, grilla, editor, descuentos = g.descuentos](int& KeyAscii) {
            if (descuentos)
                ControlActivo = editor;
            MsflexGridEdt(*grilla, *editor, KeyAscii);
        };
        editor->onGotFocus = [this, preparar, descuentos = g.descuentos] {
            preparar();
            // preparar has just made the editor ControlActivo, so the look-up follows whether the
            // editor's own Tag is empty.
            if (!descuentos && UtilKor1 != nullptr && ControlActivo)
                UtilKor1->setConsultaHabilitada(!ControlActivo->Tag().trimmed().isEmpty());
        };
        editor->onKeyDown = [this, grilla, editor, descuentos = g.descuentos](int& KeyCode, int) {
            if (descuentos)
                ControlActivo = editor;
            if (gUtilCampos().EsTeclaAceptar(KeyCode)) {
                // The discounts go through the window's rules; the custom
                // fields have none and move on only while no field is in
                // error.
                if (descuentos)
                    ValidaCampo(*editor);
                // HayError is checked for both grids, but only the discount grid calls ValidaCampo
                // before it.
                if (!HayError)
                    EditKeyCode(*grilla, *editor, KeyCode, 0);
            } else if (KeyCode == ui::vbKeyEscape || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown) {
                // Escape, Up and Down reach EditKeyCode without validation.
                EditKeyCode(*grilla, *editor, KeyCode, 0);
            }
        };
        editor->onKeyPress = [grilla, editor](int& KeyAscii) {
            if (KeyAscii == ui::vbKeyReturn) {
                KeyAscii = 0;
                return;
            }
            // Keys in column 0 are not filtered; in the custom-field grid that column is the fixed
            // one.
            if (grilla->Col() > 0)
                FiltraTeclaEditor(*grilla, *editor, KeyAscii);
        };
    }
}
