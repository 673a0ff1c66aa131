#include "data/frmAcceso.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Designed geometry, in pixels (15 twips each).
constexpr int kAncho = 330;
constexpr int kAlto = 230;

} // namespace

frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setFixedSize(kAncho, kAlto);
    setModal(true);

    framAcceso = new QGroupBox(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    framAcceso->setGeometry(8, 4, kAncho - 16, 170);

    auto caja = [this](const QString& nombre, const QString& etiqueta, int fila) {
        auto* rotulo = new QLabel(etiqueta, framAcceso);
        rotulo->setGeometry(10, 14 + fila * 30, 100, 22);
        auto* texto = new QLineEdit(framAcceso);
        texto->setObjectName(nombre);
        texto->setGeometry(112, 14 + fila * 30, 188, 22);
        rotulo->setBuddy(texto);
        return texto;
    };
    TxtUserId = caja(QStringLiteral("TxtUserId"), QStringLiteral("&Usuario"), 0);
    TxtUserPassword = caja(QStringLiteral("TxtUserPassword"), QStringLiteral("&Contraseña"), 1);
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = caja(QStringLiteral("TxtDbName"), QStringLiteral("&Base de Datos"), 2);
    TxtServidor = caja(QStringLiteral("TxtServidor"), QStringLiteral("&Servidor"), 3);

    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->setGeometry(112, 14 + 4 * 30, 188, 22);
    CboPlataformaDB->addItem(QStringLiteral("SQL Server"));
    CboPlataformaDB->addItem(QStringLiteral("ORACLE"));

    bcAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
    bcAceptar->setGeometry(kAncho - 180, 186, 80, 28);
    bcAceptar->setDefault(true);     // Enter
    bcAceptar->setAutoDefault(true);
    bcCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
    bcCancelar->setGeometry(kAncho - 92, 186, 80, 28);
    bcCancelar->setAutoDefault(false);

    // Password's "*": Qt's password echo shows its own mask character; the
    // style sheet makes it "*".
    TxtUserPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    QWidget::setTabOrder(TxtUserId, TxtUserPassword);
    QWidget::setTabOrder(TxtUserPassword, TxtDbName);
    QWidget::setTabOrder(TxtDbName, TxtServidor);
    QWidget::setTabOrder(TxtServidor, CboPlataformaDB);
    QWidget::setTabOrder(CboPlataformaDB, bcAceptar);
    QWidget::setTabOrder(bcAceptar, bcCancelar);

    connect(bcAceptar, &QPushButton::clicked, this, [this] { bcAceptar_Click(); });
    connect(bcCancelar, &QPushButton::clicked, this, [this] { bcCancelar_Click(); });
}

void frmAcceso::bcAceptar_Click()
{
    Aceptar = true;
    hide();
}

void frmAcceso::bcCancelar_Click()
{
    Aceptar = false;
    hide();
}

void frmAcceso::reject()
{
    bcCancelar_Click();
}

void frmAcceso::showEvent(QShowEvent* event)
{
    // Centred on the screen at load.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    TxtUserId->setFocus();
    QDialog::showEvent(event);
}
