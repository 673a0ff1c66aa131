// Every window of the program opened in turn on the demo database, in a
// main window of 1024 by 768: no caption, label, button, tab or column header
// shows its text cut at the default font, no buttons overlap, and each window
// fits inside the main window (the edit windows inside its window area).

#include "Recortes.h"

#include "app/MDIZelto.h"
#include "app/VentanasMenu.h"
#include "data/DB_Dll.h"
#include "data/frmAcceso.h"
#include "forms/common/FormularioEdicion.h"
#include "grid/FrmCampos.h"
#include "grid/SentenciaGrid.h"
#include "grid/VmDbGrid.h"
#include "grid/frmPlanillaDatos.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/ado/Connection.h"
#include "platform/ui/App.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/WindowPlace.h"
#include "support/CommandBar.h"
#include "support/QtPrinters.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/db/ProgramStart.h"
#include "support/db/TestDatabase.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilKor.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

class VentanasCaben : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile demo(QStringLiteral(ZELTO_SOURCE_DIR "/db/demo.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        base.connection()->Execute(QString::fromUtf8(demo.readAll()));
        qputenv("ZELTO_HOME", programa.path().toUtf8());
        gAplicacion().setCarpetaAplicacion(QString());
        ui::setCommand(testsupport::startupParameters(base, QStringLiteral("admin"))
                       + QStringLiteral("@UsuarioLogeado=admin"));
        DB_Dll& db = gBaseDatos();
        if (db.gCnn() && db.gCnn()->State() == ado::adStateOpen)
            db.gCnn()->Close();
        db.gOpenFlag = false;
    }
    void TearDown() override
    {
        DB_Dll& db = gBaseDatos();
        if (db.gCnn() && db.gCnn()->State() == ado::adStateOpen)
            db.gCnn()->Close();
        db.gOpenFlag = false;
        ui::setCommand(QString());
        qunsetenv("ZELTO_HOME");
    }

    // A window is measured once it is shown on the display (a window manager
    // maps it some time after the program shows it); its frame is what the
    // window system has reported of it by then.
    static void esperarVista(const QWidget& ventana)
    {
        if (ventana.isWindow() && QGuiApplication::platformName() == QLatin1String("xcb")) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.windowHandle(), 60000))
                << ventana.objectName().toStdString();
        }
    }

    void revisar(const QWidget& ventana, const QRect& area)
    {
        esperarVista(ventana);
        hallazgos << TextosRecortados(ventana);
        const QString fuera = FueraDelArea(ventana, area);
        if (!fuera.isEmpty())
            hallazgos << fuera;
    }

    testsupport::TestDatabase base;
    testsupport::TempFolder programa;
    QStringList hallazgos;
};

TEST_F(VentanasCaben, EveryWindowShowsItsTextsWholeInsideTheMainWindow)
{
    auto sinPersonas = std::make_unique<ui::DialogScript>();
    MDIZelto principal(AccionesMenuPrincipal());
    principal.Form_Load();
    principal.setWindowState(Qt::WindowNoState);
    principal.setGeometry(0, 0, 1024, 768);
    principal.show();
    QApplication::processEvents();
    esperarVista(principal);
    const QRect areaPrincipal = ui::frameOf(principal);
    hallazgos << TextosRecortados(principal);

    // The login dialog.
    {
        frmAcceso acceso;
        ui::DialogScript script;
        script.window([&](QWidget& w) { revisar(w, areaPrincipal); });
        acceso.Show(ui::vbModal);
    }

    // Each edit window and the import window from the menu, the earlier ones
    // left open as a user leaves them; each one's data sheet from its command
    // bar, and the column chooser of the first sheet.
    const std::vector<std::pair<const char*, std::function<void()>>> menu = {
        {"Actividades", AccionesMenuPrincipal().actividades},
        {"Especialidades", AccionesMenuPrincipal().especialidades},
        {"Empresa", AccionesMenuPrincipal().empresa},
        {"Contactos", AccionesMenuPrincipal().contactos},
        {"Asistentes", AccionesMenuPrincipal().asistentes},
        {"Eventos", AccionesMenuPrincipal().eventos},
        {"Notas de Pedido", AccionesMenuPrincipal().notasPedido},
        {"Importar", AccionesMenuPrincipal().importar},
    };
    bool columnasVistas = false;
    for (const auto& [titulo, abrir] : menu) {
        abrir();
        QApplication::processEvents();
        QMdiSubWindow* sub = principal.area()
                                 ->subWindowList(QMdiArea::CreationOrder)
                                 .value(principal.area()->subWindowList().size() - 1);
        ASSERT_NE(sub, nullptr) << titulo;
        hallazgos << TextosRecortados(*sub->widget());
        hallazgos << FueraDelArea(*sub, principal.area()->viewport()->rect());
        auto* edicion = dynamic_cast<FormularioEdicion*>(sub->widget());
        if (edicion && edicion->UtilKor1) {
            // The command bar's "PLANILLA" button, clicked.
            ui::DialogScript script;
            script.windowOf<frmPlanillaDatos>([&](frmPlanillaDatos& p) {
                // The page counter as a long table shows it.
                p.VmDbGrid1->lblPaginas->setCaption(grid::TextoPaginas(999, 999));
                revisar(p, areaPrincipal);
                if (!columnasVistas) {
                    columnasVistas = true;
                    testsupport::click(*p.VmDbGrid1->cmdColumnas);
                }
            });
            if (!columnasVistas)
                script.windowOf<FrmCampos>([&](FrmCampos& c) {
                    revisar(c, areaPrincipal);
                    testsupport::click(*c.ImgCancelar); // closed without a choice
                    EXPECT_TRUE(c.Cancelar);
                });
            testsupport::clickCommand(*edicion, QStringLiteral("PLANILLA"));
            EXPECT_EQ(script.pending(), 0u) << titulo;
        }
    }
    EXPECT_TRUE(columnasVistas) << "no data sheet was opened";
    for (QMdiSubWindow* sub : principal.area()->subWindowList())
        dynamic_cast<ui::Form&>(*sub->widget()).Unload();
    QApplication::processEvents();

    // The look-up lists of the order notes (many columns), of the companies
    // and of the events (one narrow column), and the tree.
    {
        ui::DialogScript script;
        for (int i = 0; i < 4; ++i)
            script.window([&](QWidget& w) { revisar(w, areaPrincipal); });
        Lib_ClsCons3& consulta = gConsulta();
        consulta.CampoDevuelto = QStringLiteral("IdComprobante");
        consulta.ConsultaSearch(QStringLiteral("SELECT * FROM MV_PEDIDOS ORDER BY IDCOMPROBANTE"));
        consulta.ConsultaSearch(QStringLiteral("VT_CLIENTES"));
        consulta.CampoDevuelto = QStringLiteral("NOMBRE");
        consulta.ConsultaSearch(QStringLiteral("SELECT NOMBRE FROM MV_EVENTOS ORDER BY NOMBRE "));
        QString campo;
        QString where;
        consulta.ConsultaSearch(QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS ORDER BY Codigo"), nullptr,
                                QString(), campo, where, QString(), true);
        EXPECT_EQ(script.pending(), 0u);
    }

    // The calendar: with no script answering, the seam shows Qt's dialog.
    sinPersonas.reset();
    bool calendario = false;
    // Looked for until it shows, however long that takes.
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QCalendarWidget*>()) {
                buscar.stop();
                calendario = true;
                revisar(*d, areaPrincipal);
                d->reject();
            }
        }
    });
    buscar.start(20);
    ui::PickDate(QDate(2026, 1, 5), QStringLiteral("Fecha"));
    EXPECT_TRUE(calendario);

    hallazgos.removeAll(QString());
    EXPECT_TRUE(hallazgos.isEmpty()) << hallazgos.join(QLatin1Char('\n')).toStdString();
}

// The relative luminance of a colour and the contrast of two (as the web's
// accessibility guidelines define them: 4.5 is the least for body text).
double Luminancia(const QColor& c)
{
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(VentanasCaben, ButtonCaptionsStayReadableUnderADarkTheme)
{
    const QPalette antes = QApplication::palette();
    QPalette oscura = antes;
    for (const auto grupo : {QPalette::Active, QPalette::Inactive})
        for (const auto& [rol, color] :
             {std::pair{QPalette::Window, QColor(0x30, 0x30, 0x30)},
              std::pair{QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
              std::pair{QPalette::Base, QColor(0x20, 0x20, 0x20)}, std::pair{QPalette::Text, QColor(0xee, 0xee, 0xee)},
              std::pair{QPalette::Button, QColor(0x40, 0x40, 0x40)},
              std::pair{QPalette::ButtonText, QColor(0xee, 0xee, 0xee)}})
            oscura.setColor(grupo, rol, color);
    QApplication::setPalette(oscura);
    {
        MDIZelto principal(AccionesMenuPrincipal());
        principal.setGeometry(0, 0, 1024, 768);
        principal.show();
        QApplication::processEvents();
        esperarVista(principal);
        auto* franja = principal.findChild<QWidget*>(QStringLiteral("Picture1"));
        ASSERT_NE(franja, nullptr);
        const QImage dibujo = franja->grab().toImage();
        int vistos = 0;
        for (const QLabel* titulo : franja->findChildren<QLabel*>()) {
            if (titulo->text().isEmpty())
                continue;
            ++vistos;
            // What the caption's box shows: the strip's colour, and its text as the
            // pixels that contrast most with it.
            const qreal escala = dibujo.devicePixelRatio();
            const QRect caja = QRectF(QPointF(titulo->geometry().topLeft()) * escala, QSizeF(titulo->size()) * escala)
                                   .toAlignedRect();
            const QColor fondo = dibujo.pixelColor(caja.topLeft());
            double mejor = 1;
            for (int y = caja.top(); y <= caja.bottom() && y < dibujo.height(); ++y)
                for (int x = caja.left(); x <= caja.right() && x < dibujo.width(); ++x)
                    mejor = std::max(mejor, Contraste(dibujo.pixelColor(x, y), fondo));
            EXPECT_GE(mejor, 4.5) << titulo->text().toStdString();
        }
        EXPECT_EQ(vistos, 6);
    }
    QApplication::setPalette(antes);
}

} // namespace
