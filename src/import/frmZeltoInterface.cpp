/*
 * The import window. It lays out its controls, then on Importar runs each ticked kind in a fixed
 * order through an importacion::Importacion engine that Motor creates on first use in each run.
 * The nested Observador carries the engine's messages and per-record ticks back to the window.
 * RegistroLeido paints the tick strip and runs the window's events only at timed intervals,
 * committing the engine's open group before events run. procesando_ and liberarAlTerminar_ keep a
 * press of Importar or a close during a run from breaking it. After a run the list shows each
 * file's counts and its refused lines, and the list can be saved to a text file.
 */
#include "import/frmZeltoInterface.h"

#include "comun/Ayudantes.h"
#include "data/DB_Dll.h"
#include "import/CopiaImportacion.h"
#include "import/DisenosImportacion.h"
#include "platform/ui/App.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "toolkit/Globales.h"
#include "toolkit/Util.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStyle>

#include <algorithm>

namespace {

// Blue, as VB writes colours (&HBBGGRR).
constexpr long kAzul = 0xFF0000;

// The caption of every message box the window shows.
const QString kAviso = QStringLiteral("Aviso al Usuario");

// The tick strip is painted at most twenty times a second; the window's
// events run (after the open group is committed) four times a second.
constexpr qint64 kMilisegundosPintura = 50;
constexpr qint64 kMilisegundosEventos = 250;

} // namespace

// The window's answers to the import: the missing-file message, the error
// dialog for a record the database could not store, the tick.
class frmZeltoInterface::Observador : public importacion::Observador {
public:
    // The window owns the observer through observador_, so the reference it holds lasts as long as
    // the observer does.
    explicit Observador(frmZeltoInterface& ventana) : ventana_(ventana) { }
    void ArchivoInexistente(const QString& ruta) override
    {
        ui::MsgBox(QStringLiteral("El archivo ") + ruta + QStringLiteral(" es inexistente!!!"),
                   ui::vbInformation + ui::vbOKOnly, kAviso);
    }
    void ArchivoIlegible(const QString& ruta, const QString& razon) override
    {
        ui::MsgBox(QStringLiteral("El archivo ") + ruta + QStringLiteral(" no se puede leer: ") + razon,
                   ui::vbExclamation + ui::vbOKOnly, kAviso);
    }
    // The error keeps its number and source but takes the refused record's text as its
    // description. The dialog's answer goes back to the engine unchanged.
    int ErrorRegistro(const vb::VbError& error, const importacion::Rechazo& rechazo) override
    {
        return gUtil().DialogoError(vb::VbError(error.Number(), rechazo.Texto(), error.Source()));
    }
    void RegistroLeido() override { ventana_.RegistroLeido(); }

private:
    frmZeltoInterface& ventana_;
};

frmZeltoInterface::frmZeltoInterface() : ui::Form(QStringLiteral("frmZeltoInterface"), 10140, 7320)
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

    // Pointers to members let one loop create every box and store it in its field. The boxes are
    // stacked 360 apart from 660, so the seventh sits at 660 + 6 * 360 = 2820.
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

    lstResultado = new ui::ListBox(this);
    lstResultado->setName(QStringLiteral("lstResultado"));
    lstResultado->Move(120, 4200, 9900, 2400);
    cmdGuardarRechazos = new ui::CommandButton(this, QStringLiteral("Guardar rechazados..."));
    cmdGuardarRechazos->setName(QStringLiteral("cmdGuardarRechazos"));
    cmdGuardarRechazos->Move(7620, 6720, 2400, 420);
    // Stays disabled until a run leaves rejections or notices to save.
    cmdGuardarRechazos->setEnabled(false);
    cmdGuardarRechazos->onClick = [this] { cmdGuardarRechazos_Click(); };
}

frmZeltoInterface::~frmZeltoInterface() = default;

// Closing a window that is not in a run, or not set to delete on unload, goes ahead as usual.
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
    // The run reads the files of a folder: the folder is what is chosen.
    CD.ShowFolder();
    txtRuta->setText(CD.FileName());
}

void frmZeltoInterface::cmdImportar_Click()
{
    // A press while a run is in progress (the window stays usable between
    // records) would start a second run inside the first.
    if (procesando_)
        return;
    ProcesarImportacion();
}

// procesando_ is set before anything else, because the later event runs let the Importar button be
// pressed again. Resetting importacion_ makes Motor build a fresh engine, so results never mix
// across runs.
void frmZeltoInterface::ProcesarImportacion()
{
    procesando_ = true;
    importacion_.reset();
    lstResultado->Clear();
    cmdGuardarRechazos->setEnabled(false);
    // A damaged file is neither copied nor written into.
    if (const QString danio = importacion::RevisionAntesDeImportar(*gBaseDatos().gCnn()); !danio.isEmpty()) {
        ui::MsgBox(danio, ui::vbCritical + ui::vbOKOnly, kAviso);
        procesando_ = false;
        if (liberarAlTerminar_)
            deleteLater();
        return;
    }
    const QString copia = importacion::CopiaAntesDeImportar(*gBaseDatos().gCnn());
    // Companies come before attendees and contacts, and events before order notes, whose columns
    // look those up. Each entry's percentage is painted whether or not its box is ticked, so the
    // bar always reaches 100.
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
    if (importacion_ && !importacion_->Parada().isEmpty())
        ui::MsgBox(QStringLiteral("La importación se detuvo: ") + importacion_->Parada()
                       + QStringLiteral("\nLo guardado hasta ahí queda; vuelva a importar para guardar el resto."),
                   ui::vbCritical + ui::vbOKOnly, kAviso);
    ui::MsgBox(QStringLiteral("Proceso Finalizado!!!"), ui::vbInformation + ui::vbOKOnly, kAviso);
    PicStatus->Cls();
    PicTemp->Cls();
    MostrarResultado();
    // Drawn after PicStatus is cleared, so the copy's notice is what stays on the strip.
    importacion::MostrarCopiaPrevia(*PicStatus, copia);
    procesando_ = false;
    // Cleared before the release, so a close that comes during the message boxes above still
    // deletes the window.
    if (liberarAlTerminar_)
        deleteLater();
}

// For each file, one line like "Contactos.txt: 10 guardadas, 2 rechazadas, 3 sin importar", then
// that file's rejections, then its notices. The whole rejection and notice lists are scanned once
// per file.
void frmZeltoInterface::MostrarResultado()
{
    lstResultado->Clear();
    if (!importacion_)
        return;
    for (const importacion::ResultadoArchivo& r : importacion_->Resultados()) {
        QString cuenta
            = QStringLiteral("%1: %2 guardadas, %3 rechazadas").arg(r.archivo).arg(r.guardadas).arg(r.rechazadas);
        if (r.sinImportar > 0)
            cuenta += QStringLiteral(", %1 sin importar").arg(r.sinImportar);
        lstResultado->AddItem(cuenta);
        for (const importacion::Rechazo& x : importacion_->Rechazos())
            if (x.archivo == r.archivo)
                lstResultado->AddItem(x.Texto());
        for (const importacion::Rechazo& x : importacion_->Avisos())
            if (x.archivo == r.archivo)
                lstResultado->AddItem(x.Texto());
    }
    cmdGuardarRechazos->setEnabled(!importacion_->Rechazos().empty() || !importacion_->Avisos().empty());
}

// Every line of the list is saved, counts included, as UTF-8 with LF ends. QSaveFile replaces the
// target only on commit, so a failed write leaves an existing file as it was. The dialog opens in
// the import folder.
void frmZeltoInterface::cmdGuardarRechazos_Click()
{
    const QString ruta
        = ui::SaveFileDialog(QStringLiteral("Guardar líneas rechazadas"), QStringLiteral("Texto (*.txt)|*.txt"),
                             Carpeta(), QStringLiteral("rechazados.txt"));
    if (ruta.isEmpty())
        return;
    QSaveFile archivo(ruta);
    QByteArray texto;
    for (int i = 0; i < lstResultado->ListCount(); ++i)
        texto += lstResultado->List(i).toUtf8() + '\n';
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(texto) != texto.size() || !archivo.commit())
        ui::MsgBox(QStringLiteral("No se pudo guardar el archivo ") + ruta + QStringLiteral(": ")
                       + archivo.errorString(),
                   ui::vbExclamation + ui::vbOKOnly, kAviso);
}

// The counter wraps from 101 back to 1, so the strip cycles through 1 to 101.
void frmZeltoInterface::AvanzarProgreso()
{
    if (ContadorAvance > 100)
        ContadorAvance = 0;
    ++ContadorAvance;
    PintarProgreso(*PicTemp, vb::Variant(static_cast<int>(ContadorAvance)), kAzul, QString());
}

// Within 50 ms of the last paint only the counter moves, so the strip stays in step with the
// records. Within 250 ms of the last event run only PicTemp is repainted. Otherwise the open group
// is committed and then the events run; they may include a second press of Importar, which
// procesando_ turns away.
void frmZeltoInterface::RegistroLeido()
{
    if (relojPintura_.isValid() && relojPintura_.elapsed() < kMilisegundosPintura) {
        if (ContadorAvance > 100)
            ContadorAvance = 0;
        ++ContadorAvance;
        return;
    }
    relojPintura_.start();
    AvanzarProgreso();
    if (relojEventos_.isValid() && relojEventos_.elapsed() < kMilisegundosEventos) {
        PicTemp->repaint();
        return;
    }
    relojEventos_.start();
    // What the user does meanwhile on the connection stays out of the
    // import's open group.
    if (importacion_)
        importacion_->Confirmar();
    ui::DoEvents();
}

// "C:\datos\NP.txt" gives "C:\datos\". A path with no separator cuts at -1, leaving an empty
// folder for CarpetaConBarra.
QString frmZeltoInterface::Carpeta() const
{
    // Only the folder of the path box counts: the text up to its last
    // separator ("\" as the other system writes it, or the platform's "/").
    const QString ruta = txtRuta->Text();
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    return gUtil().CarpetaConBarra(ruta.left(corte + 1));
}

// The observer is created once and kept across runs. The engine is created once per run, since
// ProcesarImportacion resets it.
importacion::Importacion& frmZeltoInterface::Motor()
{
    if (!importacion_) {
        if (!observador_)
            observador_ = std::make_unique<Observador>(*this);
        importacion_ = std::make_unique<importacion::Importacion>(gBaseDatos().gCnn(), *observador_);
    }
    return *importacion_;
}

// Returns the engine's answer for this file, which ImportarEventos uses to decide whether to go
// on.
bool frmZeltoInterface::Importar(const importacion::Diseno& diseno)
{
    // Each file starts with the window painted and its events run.
    relojPintura_.invalidate();
    relojEventos_.invalidate();
    return Motor().Importar(diseno, Carpeta());
}

void frmZeltoInterface::ImportarActividades()
{
    Importar(importacion::DisenoActividades());
}

void frmZeltoInterface::ImportarEspecialidades()
{
    Importar(importacion::DisenoEspecialidades());
}

void frmZeltoInterface::ImportarEmpresas()
{
    Importar(importacion::DisenoEmpresas());
}

void frmZeltoInterface::ImportarAsistentes()
{
    Importar(importacion::DisenoAsistentes());
}

void frmZeltoInterface::ImportarContactos()
{
    Importar(importacion::DisenoContactos());
}

void frmZeltoInterface::ImportarEventos()
{
    // An import ended by an abort answer does not go on to the second file;
    // the companies' event look-up sees the events stored just before.
    if (Importar(importacion::DisenoEventos()))
        Importar(importacion::DisenoParticipantes());
}

void frmZeltoInterface::ImportarNotasPedido()
{
    Importar(importacion::DisenoNotasPedido());
}
