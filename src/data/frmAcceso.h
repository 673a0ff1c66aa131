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
//
// Beside the servers, the platform list offers the database file on this
// machine ("Archivo local"): choosing it writes the server "sqlite" and
// shows a file chooser for the database ("..." shows it again). Choosing a
// server platform after it empties the server and the file's path.
class frmAcceso : public ui::Form {
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    // The indexes of the platform list.
    enum Plataforma { kSqlServer = 0, kOracle = 1, kPostgreSql = 2, kArchivoLocal = 3 };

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
    ui::CommandButton* cmdBuscarBase;
    ui::CommandButton* bcAceptar;
    ui::CommandButton* bcCancelar;

    void bcAceptar_Click();
    void bcCancelar_Click();
    // The file chooser of the database file (any name: a new one is offered
    // to be made when the dialog is accepted).
    void cmdBuscarBase_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // The server box and the "..." button follow the platform chosen.
    void CboPlataformaDB_Click();
};
