#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog "Control de Acceso": user, password, database, server and
// platform. It neither checks nor reads its boxes itself: the data-access
// class fills them, shows the dialog modally and reads Aceptar and the boxes.
// Enter presses "Aceptar", Esc presses "Cancelar"; both hide the dialog.
class frmAcceso : public QDialog {
    Q_OBJECT
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    bool Aceptar = false;

    QGroupBox* framAcceso;
    QLineEdit* TxtUserId;
    QLineEdit* TxtUserPassword;
    QLineEdit* TxtDbName;
    QLineEdit* TxtServidor;
    QComboBox* CboPlataformaDB;
    QPushButton* bcAceptar;
    QPushButton* bcCancelar;

    void bcAceptar_Click();
    void bcCancelar_Click();

protected:
    void reject() override;   // Esc and the window's close box
    void showEvent(QShowEvent* event) override;
};
