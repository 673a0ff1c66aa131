#pragma once

#include "platform/ui/Form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace ui

// The login dialog "Control de Acceso": user, password, database, server and
// platform. It neither checks nor reads its boxes itself: the data-access
// class fills them, shows the form modally and reads Aceptar and the boxes.
// Enter presses "Aceptar", Esc presses "Cancelar"; both hide the form.
class frmAcceso : public ui::Form {
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    bool Aceptar = false;

    ui::Frame* framAcceso;
    ui::Label* lblUsuario;
    ui::TextBox* TxtUserId;
    ui::Label* lblPassword;
    ui::TextBox* TxtUserPassword;
    ui::Label* lblDbName;
    ui::TextBox* TxtDbName;
    ui::Label* lblServidor;
    ui::TextBox* TxtServidor;
    ui::Label* lblPlataforma;
    ui::ComboBox* CboPlataformaDB;
    ui::CommandButton* bcAceptar;
    ui::CommandButton* bcCancelar;

    void bcAceptar_Click();
    void bcCancelar_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
};
