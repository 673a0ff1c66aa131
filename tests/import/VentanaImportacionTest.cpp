// The import window: choosing the folder, the run of the ticked kinds in
// their fixed order, the end message, missing files and the progress strips.

#include "EntornoImportacion.h"

#include "comun/Ayudantes.h"

#include "platform/ado/Connection.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TextBox.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

// Share of the strip's width painted blue, read along its bottom row.
double Relleno(const ui::PictureBox& caja)
{
    const QImage img = caja.drawing();
    if (img.isNull())
        return -1;
    const int y = img.height() - 2;
    int azules = 0;
    for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
            ++azules;
    }
    return double(azules) / img.width();
}

const QString kFin = QStringLiteral("Proceso Finalizado!!!");

// A press of the button as a person makes it.
void Clic(QWidget* boton)
{
    testsupport::click(*boton);
}

} // namespace

class VentanaImportacion : public EntornoImportacion { };

TEST_F(VentanaImportacion, TheFolderIsChosenWithTheFolderDialogAndACancelKeepsThePreviousName)
{
    const QString elegida = QDir::toNativeSeparators(carpeta.path());
    ventana->Show();
    guion.path(elegida).path(QString());
    Clic(ventana->cmdExaminar);
    EXPECT_EQ(ventana->txtRuta->Text(), elegida + QDir::separator());
    ventana->txtRuta->setText(QStringLiteral("typed by hand"));
    Clic(ventana->cmdExaminar);
    EXPECT_EQ(ventana->txtRuta->Text(), elegida + QDir::separator());
    ASSERT_EQ(guion.shown().size(), 2u);
    EXPECT_EQ(guion.shown()[0].kind, ui::DialogKind::Folder);
}

TEST_F(VentanaImportacion, ARunWithNothingTickedEndsWithTheMessageAndClearedStrips)
{
    ventana->Show();
    ventana->AvanzarProgreso();
    ASSERT_GT(Relleno(*ventana->PicTemp), 0.0);
    guion.answer(ui::vbOK);
    Clic(ventana->cmdImportar);
    ASSERT_EQ(guion.shown().size(), 1u);
    EXPECT_EQ(guion.shown()[0].prompt, kFin);
    EXPECT_EQ(guion.shown()[0].title, QStringLiteral("Aviso al Usuario"));
    EXPECT_EQ(guion.shown()[0].buttons, ui::vbInformation + ui::vbOKOnly);
    EXPECT_EQ(Relleno(*ventana->PicStatus), 0.0);
    EXPECT_EQ(Relleno(*ventana->PicTemp), 0.0);
}

TEST_F(VentanaImportacion, TheTickStripCountsTo101ThenStartsAgainAt1)
{
    ventana->Show();
    for (int i = 0; i < 50; ++i)
        ventana->AvanzarProgreso();
    EXPECT_NEAR(Relleno(*ventana->PicTemp), 0.5, 0.03);
    for (int i = 50; i < 101; ++i)
        ventana->AvanzarProgreso();
    EXPECT_EQ(ventana->ContadorAvance, 101);
    EXPECT_GT(Relleno(*ventana->PicTemp), 0.97);
    ventana->AvanzarProgreso();
    EXPECT_EQ(ventana->ContadorAvance, 1);
    EXPECT_LT(Relleno(*ventana->PicTemp), 0.03);
}

TEST_F(VentanaImportacion, AMissingFileIsReportedAndTheRunGoesOn)
{
    archivo(QStringLiteral("Especialidades.txt"), QStringLiteral("Sonido,x,2\r\n"));
    ventana->chkActividades->setValue(1);
    ventana->chkEspecialidades->setValue(1);
    guion.answer(ui::vbOK).answer(ui::vbOK);
    ventana->ProcesarImportacion();
    ASSERT_EQ(guion.shown().size(), 2u);
    EXPECT_EQ(guion.shown()[0].prompt,
              QStringLiteral("El archivo ") + carpeta.file(QStringLiteral("Actividades.txt"))
                  + QStringLiteral(" es inexistente!!!"));
    EXPECT_EQ(guion.shown()[0].title, QStringLiteral("Aviso al Usuario"));
    EXPECT_EQ(guion.shown()[0].buttons, ui::vbInformation);
    EXPECT_EQ(guion.shown()[1].prompt, kFin);
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM P_TA_CONOCIMIENTOS WHERE IdConocimiento = 2")),
              QStringLiteral("Sonido"));
}

// The overall strip, as seen between the records of the second and of the
// last kind: it shows the share of the kinds already done.
TEST_F(VentanaImportacion, TheOverallStripAdvancesKindByKind)
{
    archivo(QStringLiteral("Especialidades.txt"), QStringLiteral("Sonido,x,2\r\n"));
    archivo(QStringLiteral("NP.txt"), registro(61, {{0, "900"}}) + QStringLiteral("\n"));
    ventana->Show();
    ventana->chkEspecialidades->setValue(1);
    ventana->chkNPs->setValue(1);
    std::vector<int> vistos;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        const int pct = int(Relleno(*ventana->PicStatus) * 100 + 0.5);
        if (vistos.empty() || vistos.back() != pct)
            vistos.push_back(pct);
    });
    reloj.start(0);
    guion.answer(ui::vbOK);
    ventana->ProcesarImportacion();
    reloj.stop();
    EXPECT_EQ(vistos, (std::vector<int>{15, 90}));
}

// Every kind ticked, the folder chosen through the dialog: the kinds run in
// their fixed order (not the screen order), so attendees, events and order
// notes find the companies and events loaded by the same run.
TEST_F(VentanaImportacion, AFullRunLoadsEveryKindAndLinksThemByName)
{
    archivo(QStringLiteral("Actividades.txt"), QStringLiteral("Ferreteria,x,12\r\n"));
    archivo(QStringLiteral("Especialidades.txt"), QStringLiteral("Iluminacion,x,1\r\n"));
    archivo(QStringLiteral("Empresa.txt"),
            registro(20, {{0, "Luces O'Brien"}, {3, "Santa Fe"}, {19, "7"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("Asistentes.txt"),
            registro(10, {{0, "Luces O'Brien"}, {1, "Ana"}, {2, "Paz"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("Contactos.txt"),
            registro(17, {{0, "Luces O'Brien"}, {1, "Luis"}, {2, "Sol"}, {3, "Iluminacion"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("Eventos.txt"),
            registro(21, {{0, "Expo Luz"}, {8, "1"}, {20, "5"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("EmPart.txt"), QStringLiteral("Expo Luz,Luces O'Brien,Ana Paz\r\n"));
    archivo(QStringLiteral("NP.txt"),
            registro(61, {{0, "900"}, {3, "Luces O'Brien"}, {5, "Expo Luz"}}) + QStringLiteral("\r\n"));
    ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('S', 'Santa Fe')"));

    guion.path(carpeta.path()).answer(ui::vbOK);
    ventana->Show();
    ventana->txtRuta->setText(QString());
    Clic(ventana->cmdExaminar);
    for (ui::CheckBox* c : {ventana->chkActividades, ventana->chkEspecialidades, ventana->chkAsistentes,
                            ventana->chkContactos, ventana->chkEventos, ventana->chkEmpresas, ventana->chkNPs})
        Clic(c);
    Clic(ventana->cmdImportar);

    ASSERT_EQ(guion.shown().size(), 2u);
    EXPECT_EQ(guion.shown()[1].prompt, kFin);
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM TA_CATEGORIA WHERE IdCategoria = 12")),
              QStringLiteral("Ferreteria"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PROVINCIA FROM MA_CUENTASADIC WHERE CODIGO = '112010007'")),
              QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CuentaRel FROM MA_ASISTENTES WHERE Nombre_y_Apellido = 'Ana Paz'")),
              QStringLiteral("112010007"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CuentaRel FROM MA_CONTACTOS WHERE Nombre_y_Apellido = 'Luis Sol'")),
              QStringLiteral("112010007"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEspecialidad FROM MA_CONTACTOS")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEvento FROM MV_EVENTOSEP WHERE IdEmpresa = '112010007'")),
              QStringLiteral("5"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEmpresa FROM MV_PEDIDOS WHERE IdComprobante = 900")),
              QStringLiteral("112010007"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEvento FROM MV_PEDIDOS WHERE IdComprobante = 900")), QStringLiteral("5"));
    // Every file read is listed with its counts; nothing to save.
    EXPECT_EQ(ventana->lstResultado->ListCount(), 8);
    EXPECT_EQ(ventana->lstResultado->List(2), QStringLiteral("Empresa.txt: 1 guardadas, 0 rechazadas"));
    EXPECT_FALSE(ventana->cmdGuardarRechazos->isEnabled());
}

// At the end the window lists each file's counts followed by its refused
// lines, and saves that list as a text file where the user says.
TEST_F(VentanaImportacion, TheRefusedLinesAreListedAndSavedAsAText)
{
    archivo(QStringLiteral("Especialidades.txt"), QStringLiteral("Luz,x,1\r\nSonido,x,dos\r\nLuz otra vez,x,1\r\n"));
    archivo(QStringLiteral("Empresa.txt"), registro(20, {{0, "Muñoz"}, {19, "3"}}) + QStringLiteral("\r\n"));
    ventana->Show();
    Clic(ventana->chkEspecialidades);
    Clic(ventana->chkEmpresas);
    guion.answer(ui::vbOK);
    Clic(ventana->cmdImportar);
    ASSERT_EQ(guion.shown().size(), 1u);
    EXPECT_EQ(guion.shown()[0].prompt, kFin);
    const QStringList esperado{
        QStringLiteral("Especialidades.txt: 1 guardadas, 2 rechazadas"),
        QStringLiteral("Especialidades.txt:2: campo 2 (IdConocimiento): \"dos\" no es un número"),
        QStringLiteral("Especialidades.txt:3: campo 2 (IdConocimiento): clave duplicada: "
                       "P_Ta_Conocimientos ya tiene esa clave"),
        QStringLiteral("Empresa.txt: 1 guardadas, 0 rechazadas"),
    };
    QStringList lista;
    for (int i = 0; i < ventana->lstResultado->ListCount(); ++i)
        lista << ventana->lstResultado->List(i);
    EXPECT_EQ(lista, esperado);

    const QString destino = carpeta.file(QStringLiteral("rechazos.txt"));
    guion.path(destino);
    ASSERT_TRUE(ventana->cmdGuardarRechazos->isEnabled());
    Clic(ventana->cmdGuardarRechazos);
    ASSERT_EQ(guion.shown().size(), 2u);
    EXPECT_EQ(guion.shown()[1].kind, ui::DialogKind::SaveFile);
    QFile guardado(destino);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(guardado.readAll()), esperado.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// A record the database cannot take for a reason of its own (here another
// program's open transaction has written the very keys the file brings, so
// each record waits out the command timeout) asks Abort, Retry or Ignore,
// naming the file and line: retry tries the record again, ignore refuses
// it, abort ends the file.
TEST_F(VentanaImportacion, ARecordTheDatabaseCannotTakeAsksAbortRetryOrIgnore)
{
    archivo(QStringLiteral("Especialidades.txt"), QStringLiteral("Luz,x,1\r\nSonido,x,2\r\n"));
    base.connection()->setCommandTimeout(1);
    const ado::ConnectionPtr otro = base.openAnother();
    otro->BeginTrans();
    otro->Execute(QStringLiteral("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (1, 'Otro')"));
    otro->Execute(QStringLiteral("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (2, 'Otro')"));
    // The embedded engine's file lock stops the record's savepoint already;
    // a server makes its INSERT wait for the other transaction's keys.
    const QString donde = testsupport::onServer() ? QStringLiteral("P_Ta_Conocimientos") : QStringLiteral("registro");
    ventana->Show();
    Clic(ventana->chkEspecialidades);
    guion.answer(ui::vbRetry).answer(ui::vbIgnore).answer(ui::vbAbort).answer(ui::vbOK);
    Clic(ventana->cmdImportar);
    otro->RollbackTrans();
    ASSERT_EQ(guion.shown().size(), 4u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(guion.shown()[i].prompt.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (")));
        EXPECT_TRUE(guion.shown()[i].prompt.contains(QStringLiteral(") Especialidades.txt:1: %1: ").arg(donde)))
            << guion.shown()[i].prompt.toStdString();
        EXPECT_EQ(guion.shown()[i].buttons & 7, ui::vbAbortRetryIgnore);
    }
    EXPECT_TRUE(guion.shown()[2].prompt.contains(QStringLiteral(") Especialidades.txt:2: %1: ").arg(donde)));
    EXPECT_EQ(guion.shown()[3].prompt, kFin);
    EXPECT_EQ(ventana->lstResultado->List(0), QStringLiteral("Especialidades.txt: 0 guardadas, 2 rechazadas"));
    EXPECT_EQ(contar(QStringLiteral("P_TA_CONOCIMIENTOS")), 0);
}

// The window stays usable between records: a second press does not start a
// nested run, and closing the window lets the run finish before the window
// is released.
TEST_F(VentanaImportacion, DuringARunASecondPressIsIgnoredAndClosingWaitsForTheEnd)
{
    archivo(QStringLiteral("Especialidades.txt"), QStringLiteral("Sonido,x,2\r\nLuces,x,3\r\n"));
    frmZeltoInterface& w = ui::SharedForm<frmZeltoInterface>::get();
    QPointer<frmZeltoInterface> viva(&w);
    w.Show();
    w.txtRuta->setText(carpeta.file(QStringLiteral("x.txt")));
    w.chkEspecialidades->setValue(1);
    QTimer::singleShot(0, &w, [&w] {
        Clic(w.cmdImportar);
        w.Unload();
    });
    guion.answer(ui::vbOK);
    w.ProcesarImportacion();
    EXPECT_EQ(guion.shown().size(), 1u);
    EXPECT_EQ(contar(QStringLiteral("P_TA_CONOCIMIENTOS")), 2);
    EXPECT_FALSE(ui::SharedForm<frmZeltoInterface>::exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
}

// The window as a run leaves it half way: a path, some kinds ticked and both
// strips painted. Written to docs/ when ZELTO_UPDATE_SCREENSHOTS is set.
TEST_F(VentanaImportacion, Screenshot)
{
    ventana->Show();
    ventana->txtRuta->setText(QStringLiteral("/home/ferias/exportado/Empresa.txt"));
    ventana->chkEmpresas->setValue(1);
    ventana->chkContactos->setValue(1);
    ventana->chkNPs->setValue(1);
    PintarProgreso(*ventana->PicStatus, vb::Variant(45), 0xFF0000, QString());
    for (int i = 0; i < 62; ++i)
        ventana->AvanzarProgreso();
    // The list as an earlier run left it.
    ventana->lstResultado->AddItem(QStringLiteral("Empresa.txt: 1207 guardadas, 2 rechazadas"));
    ventana->lstResultado->AddItem(
        QStringLiteral("Empresa.txt:15: campo 5 (TELEFONO): tiene 51 caracteres y la columna admite 50"));
    ventana->lstResultado->AddItem(
        QStringLiteral("Empresa.txt:388: campo 19 (Codigo): clave duplicada: MA_CUENTAS ya tiene esa clave"));
    ventana->cmdGuardarRechazos->setEnabled(true);
    EXPECT_TRUE(ui::SaveScreenshot(*ventana, carpeta.file(QStringLiteral("importar.png"))));
    if (qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")) {
        EXPECT_TRUE(ui::SaveScreenshot(*ventana, testsupport::sourcePath(QStringLiteral("docs/importar.png"))));
    }
}
