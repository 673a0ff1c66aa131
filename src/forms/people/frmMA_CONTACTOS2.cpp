#include "forms/people/frmMA_CONTACTOS2.h"

#include "data/DB_Dll.h"
#include "forms/common/BusquedaClave.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "toolkit/Globales.h"

#include <QApplication>
#include <QStyle>

namespace {

constexpr int kAncho = 9720;
constexpr int kAlto = 8760;
constexpr int kTipoTexto = 8;
constexpr long kCianClaro = 0xFFFFC0;
constexpr int kMargenLista = 200;

} // namespace

frmMA_CONTACTOS2::frmMA_CONTACTOS2()
    : FormularioPersona(QStringLiteral("frmMA_CONTACTOS2"), kAncho, kAlto, QStringLiteral("MA_CONTACTOS"))
{
    setCaption(QStringLiteral("Contactos"));
    crearBarra(kAncho);
    crearPestanas(120, 600, kAncho - 240, 6300);
    QWidget* g = SSTab1->Page(0);
    QWidget* notas = SSTab1->Page(1);

    // First tab; the last argument of each box is its place in the tab order.
    crearRotulo(g, 0, QStringLiteral("Nombre y Apellido:"), 240, 540);
    crearCaja(g, 0, QStringLiteral("Nombre_y_Apellido"), QStringLiteral("MA_CONTACTOS"), 2040, 540, 5040, 1);
    crearRotulo(g, 1, QStringLiteral("Empresa"), 240, 940);
    crearCaja(g, 19, QStringLiteral("CuentaRel"), QStringLiteral("vt_clientes"), 2040, 940, 1560, 2);
    crearDetalle(g, 4, 3720, 940, 5520);
    crearRotulo(g, 2, QStringLiteral("Celular:"), 240, 1440);
    crearCaja(g, 7, QStringLiteral("Celular"), {}, 2040, 1440, 2760, 5);
    crearRotulo(g, 3, QStringLiteral("Tel. Interno:"), 240, 1840);
    crearCaja(g, 20, QStringLiteral("Tel_Interno"), {}, 2040, 1840, 1200, 6);
    crearRotulo(g, 4, QStringLiteral("E-m@il:"), 240, 2240);
    crearCaja(g, 8, QStringLiteral("email"), {}, 2040, 2240, 2760, 7);
    crearRotulo(g, 5, QStringLiteral("Cargo:"), 240, 2640);
    crearCaja(g, 18, QStringLiteral("Cargo"), {}, 2040, 2640, 2760, 8);
    crearRotulo(g, 6, QStringLiteral("WebSite:"), 240, 3040);
    crearCaja(g, 9, QStringLiteral("WebSite"), {}, 2040, 3040, 2760, 9);

    ui::Label& personales = crearRotulo(g, 10, QStringLiteral("Datos Personales"), 5100, 1410, 4140);
    personales.setAlignment(2);
    personales.setBackColor(kCianClaro);
    crearCaja(g, 14, QStringLiteral("TelefonoPart"), {}, 5100, 1840, 4140, 3);
    crearCaja(g, 13, QStringLiteral("FaxPart"), {}, 5100, 2240, 4140, 4);
    crearCaja(g, 12, QStringLiteral("CelularPart"), {}, 5100, 2640, 4140, 14);
    crearCaja(g, 11, QStringLiteral("emailPart"), {}, 5100, 3040, 4140, 15);

    crearRotulo(g, 7, QStringLiteral("Especialidad"), 240, 3440);
    crearCaja(g, 15, QStringLiteral("IdEspecialidad"), QStringLiteral("P_Ta_Conocimientos"), 2040, 3440, 900, 10);
    crearDetalle(g, 1, 3060, 3440, 6180);
    crearRotulo(g, 8, QStringLiteral("2da Especialidad"), 240, 3840);
    crearCaja(g, 16, QStringLiteral("IdEspecialidad1"), QStringLiteral("P_Ta_Conocimientos"), 2040, 3840, 900, 11);
    crearDetalle(g, 2, 3060, 3840, 6180);
    crearRotulo(g, 9, QStringLiteral("Asistente"), 240, 4240);
    crearCaja(g, 17, QStringLiteral("AsistenteRel"), QStringLiteral("MA_ASISTENTES"), 2040, 4240, 4920, 12);

    // Second tab: the notes.
    Label3 = new ui::Label(notas, QStringLiteral("Observaciones"));
    Label3->setName(QStringLiteral("Label3"));
    Label3->Move(240, 540, 2400, 255);
    crearCaja(notas, 10, QStringLiteral("Observaciones"), {}, 240, 840, kAncho - 720, 13, true)
        .Move(240, 840, kAncho - 720, 5220);

    // The company's address block: shown, never typed.
    crearMarcoEmpresa(240, 4680, kAncho - 720, 1500);
    crearRotulo(Frame1, 11, QStringLiteral("Domicilio:"), 240, 300, 1200);
    crearCaja(Frame1, 1, QStringLiteral("Domicilio"), {}, 1440, 300, 4200, 21);
    crearRotulo(Frame1, 12, QStringLiteral("Localidad:"), 240, 700, 1200);
    crearCaja(Frame1, 2, QStringLiteral("Localidad"), {}, 1440, 700, 4200, 22);
    crearRotulo(Frame1, 13, QStringLiteral("Provincia:"), 240, 1100, 1200);
    crearCaja(Frame1, 3, QStringLiteral("Provincia"), QStringLiteral("TA_ESTADOS"), 1440, 1100, 720, 23);
    crearDetalle(Frame1, 0, 2280, 1100, 3360);
    crearRotulo(Frame1, 14, QStringLiteral("C Postal:"), 5880, 300, 1080);
    crearCaja(Frame1, 4, QStringLiteral("C_Postal"), {}, 6960, 300, 1800, 24);
    crearRotulo(Frame1, 15, QStringLiteral("Teléfono:"), 5880, 700, 1080);
    crearCaja(Frame1, 5, QStringLiteral("Telefono"), {}, 6960, 700, 1800, 25);
    crearRotulo(Frame1, 16, QStringLiteral("Fax:"), 5880, 1100, 1080);
    crearCaja(Frame1, 6, QStringLiteral("Fax"), {}, 6960, 1100, 1800, 26);

    crearDocumentos();
    conectarEventos();
}

frmMA_CONTACTOS2::~frmMA_CONTACTOS2() = default;

void frmMA_CONTACTOS2::crearDocumentos()
{
    Label2 = new ui::Label(this, QStringLiteral("Documentos Relacionados"));
    Label2->setName(QStringLiteral("Label2"));
    Label2->Move(120, 7020, 2400, 255);

    QStyle* estilo = QApplication::style();
    ImageList1.Add(QStringLiteral("documento"), estilo->standardPixmap(QStyle::SP_FileIcon));
    ImageList1.Add(QStringLiteral("quitar"), estilo->standardPixmap(QStyle::SP_TrashIcon));
    ImageList1.Add(QStringLiteral("abrir"), estilo->standardPixmap(QStyle::SP_DialogOpenButton));

    Toolbar1 = new ui::Toolbar(this);
    Toolbar1->setName(QStringLiteral("Toolbar1"));
    Toolbar1->setImageList(&ImageList1);
    Toolbar1->AddButton(QStringLiteral("Agregar"), {}, ui::ToolbarButton::tbrDefault, 1)
        .setToolTipText(QStringLiteral("Agregar Documento"));
    Toolbar1->AddButton(QStringLiteral("Quitar"), {}, ui::ToolbarButton::tbrDefault, 2)
        .setToolTipText(QStringLiteral("Quitar Documento"));
    Toolbar1->AddButton(QStringLiteral("Abrir"), {}, ui::ToolbarButton::tbrDefault, 3)
        .setToolTipText(QStringLiteral("Abrir Documento"));
    Toolbar1->Move(2640, 6930, 2400, 420);
    Toolbar1->setTabIndex(50);
    Toolbar1->onButtonClick = [this](ui::ToolbarButton& b) { Toolbar1_ButtonClick(b); };

    ListView1 = new ui::ListView(this);
    ListView1->setName(QStringLiteral("ListView1"));
    ListView1->setSmallIcons(&ImageList1);
    ListView1->Move(120, 7380, kAncho - 240, 1260);
    ListView1->setTabIndex(51);
}

// ---- Reset and document list ------------------------------------------------------

void frmMA_CONTACTOS2::alInicializar()
{
    ListView1->ClearItems();
}

void frmMA_CONTACTOS2::InicializaDetalle()
{
    FormularioPersona::InicializaDetalle();
    Encolumnar();
}

void frmMA_CONTACTOS2::Encolumnar()
{
    ListView1->ClearItems();
    ListView1->ClearColumns();
    ListView1->AddColumn(QStringLiteral("Archivo"), ListView1->Width() - kMargenLista);
}

void frmMA_CONTACTOS2::Toolbar1_ButtonClick(ui::ToolbarButton& Button)
{
    if (Button.Index() != 1)
        return;
    try {
        if (!DlgDocumentos)
            DlgDocumentos = std::make_unique<toolkit::DialogoArchivo>();
        DlgDocumentos->setArchivoDebeExistir(true);
        DlgDocumentos->setFilter(QStringLiteral("*.* (Todos los Archivos)|*.*"));
        DlgDocumentos->ShowOpen();
        if (!DlgDocumentos->Cancelado())
            ListView1->AddItem(DlgDocumentos->FileName(), {}, -1, 1);
    } catch (const vb::VbError&) {
        // The click ends; the list keeps what it had.
    }
}

// ---- Checks ----------------------------------------------------------------------------

QString frmMA_CONTACTOS2::MensajeEmpresa() const
{
    return QStringLiteral("La empresa ingresada es incorrecta!!!");
}

void frmMA_CONTACTOS2::EmpresaValidada()
{
    CargarDatosEmpresa();
}

bool frmMA_CONTACTOS2::validarColumna(const QString& columna, const QString& valor, ui::TextBox& caja, QString& mensaje)
{
    const bool primera = iguales(columna, QStringLiteral("IdEspecialidad"));
    if (primera || iguales(columna, QStringLiteral("IdEspecialidad1"))) {
        ui::Label& etiqueta = lblDetalle(primera ? 1 : 2);
        etiqueta.setCaption(QStringLiteral("..."));
        if (valor.isEmpty())
            return true;
        // The code column is numeric: searched with the explicit text
        // condition that holds for numeric columns too.
        ado::RecordsetPtr propio;
        if (ExisteClave(QStringLiteral("P_Ta_Conocimientos"), valor, QStringLiteral("IDCONOCIMIENTO"), &propio)) {
            etiqueta.setCaption(gUtil().NuloATexto((*propio)["Descripcion"]));
        } else {
            HayError = true;
            mensaje = QStringLiteral("El código de especialidad informado es incorrecto!!!");
        }
        gBaseDatos().CierraRecordset(propio);
        return true;
    }
    if (iguales(columna, QStringLiteral("AsistenteRel"))) {
        if (valor.isEmpty())
            return true;
        ado::RecordsetPtr propio;
        if (gBaseDatos().ExisteEnTabla(QStringLiteral("MA_ASISTENTES"), valor, QStringLiteral("Nombre_y_Apellido"),
                                       &propio, kTipoTexto, QString(), true)) {
            caja.setText(gUtil().NuloATexto((*propio)["Nombre_y_Apellido"]));
        } else {
            HayError = true;
            mensaje = QStringLiteral("El asistente informado es incorrecto!!!");
        }
        gBaseDatos().CierraRecordset(propio);
        return true;
    }
    return false;
}

// ---- Show ---------------------------------------------------------------------------------

QString frmMA_CONTACTOS2::descripcion(const QString& tabla, const QString& columna, const QString& devuelta,
                                      const QString& buscada) const
{
    const ui::TextBox* caja = cajaDe(columna);
    const QString valor = caja != nullptr ? caja->Text() : QString();
    return DatoDeClave(tabla, valor, devuelta, buscada);
}

void frmMA_CONTACTOS2::pasosMostrar(ui::ErrorSteps& proc)
{
    proc.step([this] {
        lblDetalle(4).setCaption(descripcion(QStringLiteral("vt_clientes"), QStringLiteral("CuentaRel"),
                                             QStringLiteral("Razon_Social"), QStringLiteral("Codigo")));
    });
    proc.step([this] {
        lblDetalle(0).setCaption(descripcion(QStringLiteral("ta_estados"), QStringLiteral("Provincia"),
                                             QStringLiteral("Descripcion"), QStringLiteral("codigo")));
    });
    proc.step([this] {
        lblDetalle(1).setCaption(descripcion(QStringLiteral("P_Ta_Conocimientos"), QStringLiteral("IdEspecialidad"),
                                             QStringLiteral("Descripcion"), QStringLiteral("IdConocimiento")));
    });
    proc.step([this] {
        lblDetalle(2).setCaption(descripcion(QStringLiteral("P_Ta_Conocimientos"), QStringLiteral("IdEspecialidad1"),
                                             QStringLiteral("Descripcion"), QStringLiteral("IdConocimiento")));
    });
}

// ---- Look-ups ------------------------------------------------------------------------------

bool frmMA_CONTACTOS2::consultarTag(const QString& tag, ui::TextBox& caja)
{
    if (iguales(tag, QStringLiteral("MA_CONTACTOS"))) {
        consultarLista(caja, QStringLiteral("NOMBRE_Y_APELLIDO"),
                       QStringLiteral("SELECT NOMBRE_Y_APELLIDO, EMPRESA From MA_CONTACTOS LEFT JOIN (SELECT "
                                      "CODIGO,RAZON_SOCIAL AS EMPRESA FROM VT_CLIENTES) AS A ON "
                                      "LTRIM(MA_CONTACTOS.CUENTAREL) = A.CODIGO"),
                       false, true);
        return true;
    }
    if (iguales(tag, QStringLiteral("P_TA_CONOCIMIENTOS"))) {
        consultarLista(caja, QStringLiteral("IDCONOCIMIENTO"),
                       QStringLiteral("SELECT DESCRIPCION, IDCONOCIMIENTO FROM P_TA_CONOCIMIENTOS"), false, true);
        return true;
    }
    if (iguales(tag, QStringLiteral("MA_ASISTENTES"))) {
        consultarLista(caja, QStringLiteral("NOMBRE_Y_APELLIDO"),
                       QStringLiteral("SELECT NOMBRE_Y_APELLIDO FROM MA_ASISTENTES"), true, true);
        return true;
    }
    return false;
}
