#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <functional>

class QMdiArea;

// The main window ("Menu Principal"): a multiple-document window holding every
// other window. Its load runs the start-up; its menu bar and six image buttons
// open the maintenance windows; closing it ends the program.
class MDIZelto : public QMainWindow {
public:
    // What a menu item or button does; an empty action leaves its menu item
    // visible and disabled (a window this program does not have yet).
    struct Acciones {
        std::function<void()> empresa, contactos, asistentes, actividades, especialidades, eventos, notasPedido,
            importar, salir, acercaDe;
    };

    explicit MDIZelto(Acciones acciones, QWidget* parent = nullptr);
    ~MDIZelto() override;

    // The window's load: start-up, maximised, borders cleared, background
    // picture. Throws FinPrograma when no connection could be opened.
    void Form_Load();

    // BotonActivo := -1 and no hover border on any button.
    void InicializaBordes();

    // Button i as a click would (index outside 0..5 does nothing).
    void Image1_Click(int Index);
    void Image1_MouseDown(int Index);
    void Image1_MouseUp(int Index);
    void Image1_MouseMove(int Index);
    void Fondo_MouseMove();

    int BotonActivo() const { return botonActivo_; }
    ui::Image& Image1(int i) { return *image1_.at(static_cast<std::size_t>(i)); }
    ui::Image& ImgBack(int i) { return *imgBack_.at(static_cast<std::size_t>(i)); }
    ui::Label& LblTit(int i) { return *lblTit_.at(static_cast<std::size_t>(i)); }
    ui::Menu& MenuItem(const QString& name);
    QMdiArea* area() const { return area_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crearMenus();
    void crearBotones();
    void accionBoton(int i);
    // The background picture over the whole area, centred and cut to fit.
    void pintarFondo();

    Acciones acciones_;
    QMdiArea* area_ = nullptr;
    ui::PictureBox* picture1_ = nullptr;
    std::array<ui::Image*, 6> image1_{};
    std::array<ui::Image*, 6> imgBack_{};
    std::array<ui::Label*, 6> lblTit_{};
    std::vector<ui::Menu*> menus_;
    QPixmap fondo_;
    int botonActivo_ = -1;
};
