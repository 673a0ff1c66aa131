/*
 * Builds the login dialog's controls in code, connects their handlers and keeps the server box,
 * the "..." button and the database box's width in step with the platform list. The constructor
 * lays out four label and box rows in the frame with one shared lambda, then adds the platform
 * list, the hidden "..." button and the two command buttons. The button handlers only set Aceptar
 * and hide the form, so the caller reads the result after the modal show returns. Picking "Archivo
 * local" runs CboPlataformaDB_Click through onClick and also opens the file chooser through the
 * activated signal.
 */
#include "data/frmAcceso.h"

#include "data/BaseLocal.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

frmAcceso::frmAcceso(QWidget* parent) : ui::Form(QStringLiteral("frmAcceso"), 4935, 3390, parent)
{
    setCaption(QStringLiteral("Control de Acceso"));
    setMDIChild(false);

    framAcceso = new ui::Frame(this);
    framAcceso->setName(QStringLiteral("framAcceso"));
    framAcceso->Move(120, 60, 4695, 2580);

    // Each row puts its label 30 twips below its box's top so the texts line up. The box starts at
    // x=1740 and is 2760 wide. The label is the box's buddy, so the label's & mnemonic gives the
    // box the focus.
    auto fila = [this](ui::Label*& rotulo, ui::TextBox*& caja, const QString& nombre, const QString& etiqueta, int top,
                       int tabIndex) {
        rotulo = new ui::Label(framAcceso, etiqueta);
        rotulo->Move(180, top + 30, 1500, 285);
        caja = new ui::TextBox(framAcceso);
        caja->setName(nombre);
        caja->Move(1740, top, 2760, 315);
        caja->setTabIndex(tabIndex);
        rotulo->setBuddy(caja);
    };
    // Tab order: the four boxes take 0 to 3, the platform list 4, Aceptar 5, Cancelar 6 and "..."
    // 7.
    fila(lblUsuario, TxtUserId, QStringLiteral("TxtUserId"), QStringLiteral("&Usuario"), 240, 0);
    fila(lblPassword, TxtUserPassword, QStringLiteral("TxtUserPassword"), QStringLiteral("&Contraseña"), 690, 1);
    TxtUserPassword->setPasswordChar(QStringLiteral("*"));
    fila(lblDbName, TxtDbName, QStringLiteral("TxtDbName"), QStringLiteral("&Base de Datos"), 1140, 2);
    fila(lblServidor, TxtServidor, QStringLiteral("TxtServidor"), QStringLiteral("&Servidor"), 1590, 3);

    lblPlataforma = new ui::Label(framAcceso, QStringLiteral("Plataforma"));
    lblPlataforma->Move(180, 2070, 1500, 285);
    // A drop-down list only lets the user pick an entry; no text can be typed into it.
    CboPlataformaDB = new ui::ComboBox(framAcceso, ui::ComboBox::vbComboDropdownList);
    CboPlataformaDB->setName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->Move(1740, 2040, 2760, 315);
    // The AddItem order must match the Plataforma enum (0 SQL Server to 3 "Archivo local"),
    // because the handlers compare ListIndex against kArchivoLocal.
    CboPlataformaDB->AddItem(QStringLiteral("SQL Server"));
    CboPlataformaDB->AddItem(QStringLiteral("ORACLE"));
    CboPlataformaDB->AddItem(QStringLiteral("PostgreSQL"));
    CboPlataformaDB->AddItem(QStringLiteral("Archivo local"));
    CboPlataformaDB->setTabIndex(4);

    cmdBuscarBase = new ui::CommandButton(framAcceso, QStringLiteral("..."));
    cmdBuscarBase->setName(QStringLiteral("cmdBuscarBase"));
    // The button covers the right end of the database box, which reaches 1740+2760=4500. When the
    // button is shown, CboPlataformaDB_Click narrows the box to 2340 so it ends at 4080, 60 twips
    // before the button.
    cmdBuscarBase->Move(4140, 1140, 360, 315);
    cmdBuscarBase->setVisible(false);
    cmdBuscarBase->setTabIndex(7); // the boxes keep their order

    bcAceptar = new ui::CommandButton(this, QStringLiteral("Aceptar"));
    bcAceptar->setName(QStringLiteral("bcAceptar"));
    bcAceptar->Move(2280, 2820, 1200, 405);
    bcAceptar->setDefault(true);
    bcAceptar->setTabIndex(5);
    bcCancelar = new ui::CommandButton(this, QStringLiteral("Cancelar"));
    bcCancelar->setName(QStringLiteral("bcCancelar"));
    bcCancelar->Move(3600, 2820, 1200, 405);
    bcCancelar->setCancel(true);
    bcCancelar->setTabIndex(6);

    bcAceptar->onClick = [this] { bcAceptar_Click(); };
    bcCancelar->onClick = [this] { bcCancelar_Click(); };
    cmdBuscarBase->onClick = [this] { cmdBuscarBase_Click(); };
    CboPlataformaDB->onClick = [this] { CboPlataformaDB_Click(); };
    // The chooser opens when the person picks the file, not when the code
    // sets the platform.
    QObject::connect(CboPlataformaDB, &QComboBox::activated, this, [this](int indice) {
        if (indice == kArchivoLocal)
            cmdBuscarBase_Click();
    });
}

void frmAcceso::CboPlataformaDB_Click()
{
    // With nothing chosen (ListIndex -1) this counts as a server platform.
    const bool local = CboPlataformaDB->ListIndex() == kArchivoLocal;
    if (local) {
        TxtServidor->setText(QLatin1String(data::kServidorLocal));
    } else if (data::EsServidorLocal(TxtServidor->Text())) {
        // Leaving the file for a server: neither the file's server value nor
        // its path names anything there; the person types the server.
        TxtServidor->setText(QString());
        TxtDbName->setText(QString());
    }
    // The server box is locked while the file is chosen, so the marker written above cannot be
    // edited.
    TxtServidor->setLocked(local);
    cmdBuscarBase->setVisible(local);
    TxtDbName->setWidth(local ? 2340 : 2760);
}

void frmAcceso::cmdBuscarBase_Click()
{
    // When the database box gives no path, the chooser opens at the proposed local database
    // instead.
    const QString actual = data::RutaBaseLocal(TxtDbName->Text());
    const QString inicial = actual.isEmpty() ? data::BaseLocalPropuesta() : actual;
    // A save dialog is used so a file name that does not exist yet can be chosen. The starting
    // path is split into its folder and its file name.
    const QString elegido
        = ui::SaveFileDialog(QStringLiteral("Archivo de la base de datos"),
                             QStringLiteral("Base de datos Zelto (*.db)|*.db|Todos los archivos (*)|*"),
                             QFileInfo(inicial).absolutePath(), QFileInfo(inicial).fileName());
    // An empty result means the chooser was cancelled, and the box keeps its text.
    if (!elegido.isEmpty()) {
        TxtDbName->setText(QDir::toNativeSeparators(elegido));
        // The caret goes to the end, so the file name stays visible in a long path.
        TxtDbName->setSelStart(int(TxtDbName->Text().size()));
    }
}

void frmAcceso::bcAceptar_Click()
{
    // The form is hidden, not closed, so the caller can still read Aceptar and the boxes.
    Aceptar = true;
    Hide();
}

void frmAcceso::bcCancelar_Click()
{
    Aceptar = false;
    Hide();
}

void frmAcceso::Form_Load()
{
    // Centred on the screen.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        // Example: a 1920-pixel-wide screen and a 400-pixel form give left = 0 + (1920-400)/2 =
        // 760.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void frmAcceso::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The window's close box answers as "Cancelar" does.
    if (UnloadMode == ui::vbFormControlMenu) {
        // Cancel=1 stops the unload, so the form is only hidden and the caller can still read it.
        // Other unload modes go ahead.
        Cancel = 1;
        bcCancelar_Click();
    }
}
