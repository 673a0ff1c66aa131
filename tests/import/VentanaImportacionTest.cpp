// The import window: choosing the folder, the run of the ticked kinds in
// their fixed order, the end message, missing files and the progress strips.

#include "EntornoImportacion.h"

#include "app/comun/Ayudantes.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/SharedForm.h"
#include "platform/ui/TextBox.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QEvent>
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

} // namespace

class VentanaImportacion : public EntornoImportacion {};

TEST_F(VentanaImportacion, TheFolderIsChosenWithTheSaveDialogAndACancelKeepsThePreviousName)
{
    const QString elegido = carpeta.file(QStringLiteral("NP.txt"));
    guion.path(elegido).path(QString());
    ventana->cmdExaminar->Press();
    EXPECT_EQ(ventana->txtRuta->Text(), elegido);
    ventana->txtRuta->setText(QStringLiteral("typed by hand"));
    ventana->cmdExaminar->Press();
    EXPECT_EQ(ventana->txtRuta->Text(), elegido);
    ASSERT_EQ(guion.shown().size(), 2u);
    EXPECT_EQ(guion.shown()[0].kind, ui::DialogKind::SaveFile);
}

TEST_F(VentanaImportacion, ARunWithNothingTickedEndsWithTheMessageAndClearedStrips)
{
    ventana->Show();
    ventana->AvanzarProgreso();
    ASSERT_GT(Relleno(*ventana->PicTemp), 0.0);
    guion.answer(ui::vbOK);
    ventana->cmdImportar->Press();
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
    EXPECT_EQ(guion.shown()[0].prompt, QStringLiteral("El archivo ") + carpeta.file(QStringLiteral("Actividades.txt")) +
                                           QStringLiteral(" es inexistente!!!"));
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
            registro(17, {{0, "Luces O'Brien"}, {1, "Luis"}, {2, "Sol"}, {3, "Iluminacion"}}) +
                QStringLiteral("\r\n"));
    archivo(QStringLiteral("Eventos.txt"), registro(21, {{0, "Expo Luz"}, {8, "1"}, {20, "5"}}) + QStringLiteral("\r\n"));
    archivo(QStringLiteral("EmPart.txt"), QStringLiteral("Expo Luz,Luces O'Brien,Ana Paz\r\n"));
    archivo(QStringLiteral("NP.txt"), registro(61, {{0, "900"}, {3, "Luces O'Brien"}, {5, "Expo Luz"}}) +
                                           QStringLiteral("\r\n"));
    ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('S', 'Santa Fe')"));

    guion.path(carpeta.file(QStringLiteral("NP.txt"))).answer(ui::vbOK);
    ventana->txtRuta->setText(QString());
    ventana->cmdExaminar->Press();
    for (ui::CheckBox* c : {ventana->chkActividades, ventana->chkEspecialidades, ventana->chkAsistentes,
                            ventana->chkContactos, ventana->chkEventos, ventana->chkEmpresas, ventana->chkNPs})
        c->setValue(1);
    ventana->cmdImportar->Press();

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
    EXPECT_EQ(valor(QStringLiteral("SELECT IdEvento FROM MV_PEDIDOS WHERE IdComprobante = 900")),
              QStringLiteral("5"));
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
        w.cmdImportar->Press();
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
    EXPECT_TRUE(ui::SaveScreenshot(*ventana, carpeta.file(QStringLiteral("importar.png"))));
    if (qEnvironmentVariableIsSet("ZELTO_UPDATE_SCREENSHOTS")) {
        EXPECT_TRUE(ui::SaveScreenshot(*ventana, testsupport::sourcePath(QStringLiteral("docs/importar.png"))));
    }
}
