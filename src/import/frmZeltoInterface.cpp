#include "import/frmZeltoInterface.h"

#include "app/comun/Ayudantes.h"
#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "data/ListaCampos.h"
#include "import/LecturaImportacion.h"
#include "platform/ui/App.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "toolkit/Globales.h"
#include "toolkit/Util.h"

#include <QStyle>

#include <algorithm>

namespace {

// Blue, as VB writes colours (&HBBGGRR).
constexpr long kAzul = 0xFF0000;

const QString kAviso = QStringLiteral("Aviso al Usuario");

} // namespace

frmZeltoInterface::frmZeltoInterface() : ui::Form(QStringLiteral("frmZeltoInterface"), 10140, 4335)
{
    setCaption(QStringLiteral("Interface de Importación de Datos"));
    setMDIChild(true);

    Label1 = new ui::Label(this, QStringLiteral("Ubicación:"));
    Label1->setName(QStringLiteral("Label1"));
    Label1->Move(120, 195, 915, 255);
    txtRuta = new ui::TextBox(this);
    txtRuta->setName(QStringLiteral("txtRuta"));
    txtRuta->Move(1080, 150, 8415, 315);
    cmdExaminar = new ui::CommandButton(this, QStringLiteral("..."));
    cmdExaminar->setName(QStringLiteral("cmdExaminar"));
    cmdExaminar->Move(9555, 150, 465, 315);
    cmdExaminar->onClick = [this] { cmdExaminar_Click(); };

    const struct {
        ui::CheckBox* frmZeltoInterface::*caja;
        const char* nombre;
        const char* titulo;
    } cajas[] = {
        {&frmZeltoInterface::chkActividades, "chkActividades",
         "Actividades             (Actividades.txt)          (V_Ta_categoria)"},
        {&frmZeltoInterface::chkEspecialidades, "chkEspecialidades",
         "Especialidades       (Especialidades.txt)     (P_Ta_Conocimientos)"},
        {&frmZeltoInterface::chkAsistentes, "chkAsistentes",
         "Asistentes               (Asistentes.txt)            (Ma_Asistentes)"},
        {&frmZeltoInterface::chkContactos, "chkContactos",
         "Contactos               (Contactos.txt)            (Ma_Contactos)"},
        {&frmZeltoInterface::chkEventos, "chkEventos",
         "Eventos                  (Eventos.txt)               (Mv_Eventos y Mv_EventosEP)"},
        {&frmZeltoInterface::chkEmpresas, "chkEmpresas",
         "Empresas                (Empresa.txt)              (Ma_Cuentas y Ma_CuentasAdic)"},
        {&frmZeltoInterface::chkNPs, "chkNPs",
         "Notas de Pedido     (NP.txt)                      (Mv_Pedidos y Mv_Peidos_Arch)"},
    };
    int arriba = 660;
    for (const auto& c : cajas) {
        auto* caja = new ui::CheckBox(this, QString::fromUtf8(c.titulo));
        caja->setName(QString::fromLatin1(c.nombre));
        caja->Move(120, arriba, 8175, 300);
        this->*(c.caja) = caja;
        arriba += 360;
    }

    cmdImportar = new ui::CommandButton(this, QStringLiteral("Importar"));
    cmdImportar->setName(QStringLiteral("cmdImportar"));
    cmdImportar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdImportar->setIconSize(QSize(32, 32));
    cmdImportar->Move(8445, 1200, 1575, 1335);
    cmdImportar->onClick = [this] { cmdImportar_Click(); };

    PicStatus = new ui::PictureBox(this);
    PicStatus->setName(QStringLiteral("PicStatus"));
    PicStatus->Move(120, 3240, 9900, 375);
    PicTemp = new ui::PictureBox(this);
    PicTemp->setName(QStringLiteral("PicTemp"));
    PicTemp->Move(120, 3720, 9900, 375);
}

frmZeltoInterface::~frmZeltoInterface() = default;

void frmZeltoInterface::Form_Unload(int& /*Cancel*/)
{
    // Closed while a run is in progress: the window hides and the run ends
    // its work; the window is released only when the run returns, since the
    // run's own code is still working with it.
    if (procesando_ && deleteOnUnload()) {
        setDeleteOnUnload(false);
        liberarAlTerminar_ = true;
    }
}

void frmZeltoInterface::cmdExaminar_Click()
{
    CD.ShowSave();
    txtRuta->setText(CD.FileName());
}

void frmZeltoInterface::cmdImportar_Click()
{
    // A press while a run is in progress (the window stays usable between
    // records) would start a second run over the same batch and pair list.
    if (procesando_)
        return;
    ProcesarImportacion();
}

void frmZeltoInterface::ProcesarImportacion()
{
    procesando_ = true;
    const struct {
        ui::CheckBox* frmZeltoInterface::*caja;
        void (frmZeltoInterface::*importar)();
        int porcentaje;
    } clases[] = {
        {&frmZeltoInterface::chkActividades, &frmZeltoInterface::ImportarActividades, 15},
        {&frmZeltoInterface::chkEspecialidades, &frmZeltoInterface::ImportarEspecialidades, 30},
        {&frmZeltoInterface::chkEmpresas, &frmZeltoInterface::ImportarEmpresas, 45},
        {&frmZeltoInterface::chkAsistentes, &frmZeltoInterface::ImportarAsistentes, 60},
        {&frmZeltoInterface::chkContactos, &frmZeltoInterface::ImportarContactos, 75},
        {&frmZeltoInterface::chkEventos, &frmZeltoInterface::ImportarEventos, 90},
        {&frmZeltoInterface::chkNPs, &frmZeltoInterface::ImportarNotasPedido, 100},
    };
    for (const auto& c : clases) {
        if ((this->*(c.caja))->Value() != 0)
            (this->*(c.importar))();
        PintarProgreso(*PicStatus, vb::Variant(c.porcentaje), kAzul, QString());
    }
    ui::MsgBox(QStringLiteral("Proceso Finalizado!!!"), ui::vbInformation + ui::vbOKOnly, kAviso);
    PicStatus->Cls();
    PicTemp->Cls();
    procesando_ = false;
    if (liberarAlTerminar_)
        deleteLater();
}

void frmZeltoInterface::AvanzarProgreso()
{
    if (ContadorAvance > 100)
        ContadorAvance = 0;
    ++ContadorAvance;
    PintarProgreso(*PicTemp, vb::Variant(static_cast<int>(ContadorAvance)), kAzul, QString());
}

QString frmZeltoInterface::RutaArchivo(const QString& nombre) const
{
    // Only the folder of the path box counts: the text up to its last
    // separator ("\" as the other system writes it, or the platform's "/").
    const QString ruta = txtRuta->Text();
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    return gUtil().CarpetaConBarra(ruta.left(corte + 1)) + nombre;
}

bool frmZeltoInterface::ArchivoDisponible(const QString& ruta) const
{
    if (ExisteArchivo(ruta))
        return true;
    ui::MsgBox(QStringLiteral("El archivo ") + ruta + QStringLiteral(" es inexistente!!!"),
               ui::vbInformation + ui::vbOKOnly, kAviso);
    return false;
}

int frmZeltoInterface::ErrorImportacion(const vb::VbError& error, std::size_t)
{
    return gUtil().DialogoError(error);
}

bool frmZeltoInterface::ImportarArchivo(const QString& nombre, const std::function<QStringList(const QString&)>& leer,
                                        const ArmadoRegistro& armar)
{
    const QString ruta = RutaArchivo(nombre);
    if (!ArchivoDisponible(ruta))
        return true;
    QStringList registros;
    ui::ErrorSteps proc(&frmZeltoInterface::ErrorImportacion);
    proc.step([&] { registros = leer(ruta); }).step([&] {
        if (!RecorrerRegistros(registros, armar))
            ui::ExitProcedure();
    });
    const ui::ErrorSteps::Outcome fin = proc.run();
    return !fin.left && !fin.exited;
}

bool frmZeltoInterface::RecorrerRegistros(const QStringList& registros, const ArmadoRegistro& armar)
{
    for (const QString& registro : registros) {
        ui::DoEvents();
        if (registro.contains(QLatin1Char(','))) {
            const QStringList campos = importacion::Campos(registro);
            ui::ErrorSteps pasos(&frmZeltoInterface::ErrorImportacion);
            armar(campos, pasos);
            if (pasos.run().left)
                return false;
        }
        AvanzarProgreso();
    }
    return true;
}

void frmZeltoInterface::IniciarLote(ui::ErrorSteps& pasos)
{
    pasos.step([this] {
        LoteSentencias.assign(1, QString());
        // As after a finished statement: a first column that fails leaves a
        // statement the database refuses, whatever was built before.
        gListaCampos.assign(1, ParCampoValor{});
    });
}

void frmZeltoInterface::AgregarInsert(ui::ErrorSteps& pasos, const QStringList& campos, const QString& tabla,
                                      const std::vector<Columna>& columnas, const bool* usar)
{
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        pasos.step([&campos, &columnas, i, usar] {
            if (usar && !*usar)
                return;
            const Columna& c = columnas[i];
            AgregarCampo(QString::fromLatin1(c.nombre), c.valor(campos), QString::fromLatin1(c.tipo), i == 0);
        });
    }
    pasos.step([this, tabla, usar] {
        if (usar && !*usar)
            return;
        ArmarSentencia(gListaCampos, LoteSentencias, tabla, false, QString(), false);
    });
}

void frmZeltoInterface::EjecutarLote(ui::ErrorSteps& pasos)
{
    pasos.step([this] {
        QString lote;
        for (const QString& sentencia : LoteSentencias)
            lote += sentencia + QStringLiteral("\r\n");
        gBaseDatos().EjecutaConsultaSQL(lote);
    });
}
