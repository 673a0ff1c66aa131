#pragma once

#include "platform/ui/Form.h"

#include <QString>

namespace ui {
class CommandButton;
class Image;
class Label;
class ListBox;
} // namespace ui

// The column chooser: a small borderless modal window where the user picks
// which columns of a data sheet are shown and in what order. The caller sets
// gCampos, gOrdinalSel and gCamposSel, shows it modally, then reads Cancelar
// and, when it is false, gCamposSel, gOrdinalSel and gCamposOrden.
//
// Text forms: a field list is "[a], [b]"; a bar list "[a]|[b]|"; a position
// list "0|2|" (0-based list positions, each followed by "|").
class FrmCampos : public ui::Form {
public:
    FrmCampos();
    ~FrmCampos() override;

    // Public variables, in their interface order.
    QString gCampos;
    QString gCamposOrden;
    QString gCamposSel;
    QString gOrdinalSel;
    bool Cancelar = false;

    // Handlers, public so that a host or a test can work the window.
    void ImgSubir_Click();
    void ImgBajar_Click();
    void cmdAplicar_Click();
    void cmdTodos_Click();
    void ImgCancelar_Click();

    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::ListBox* LstCampos = nullptr;
    ui::Image* ImgSubir = nullptr;
    ui::Image* ImgBajar = nullptr;
    ui::Image* ImgCancelar = nullptr;
    ui::Label* shpSubir = nullptr;
    ui::Label* shpBajar = nullptr;
    ui::Label* Shape1 = nullptr;
    ui::CommandButton* cmdAplicar = nullptr;
    ui::CommandButton* cmdTodos = nullptr;

    QString Retenido() const { return retenido_; }

protected:
    void Form_Load() override;
    // The window's background takes the hover look off the close picture.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void repetir(ui::Label& forma, void (FrmCampos::*mover)());
    QString retenido_;
    bool repite_ = false;
};
