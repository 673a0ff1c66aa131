#pragma once

#include "platform/ui/Calendar.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QPainter>

// A window holding one of every control kind of the UI layer, placed in
// twips as a designed form is; used for the screenshot and the smoke test.
class SampleForm : public ui::Form {
public:
    SampleForm() : ui::Form("frmMuestra", 12000, 7400)
    {
        setCaption("Muestra de controles");
        auto* archivo = new ui::Menu(MenuBar(), "mnuArchivo", "&Archivo");
        new ui::Menu(*archivo, "mnuSalir", "&Salir");
        new ui::Menu(MenuBar(), "mnuAyuda", "A&yuda");

        for (const auto& [key, color] :
             {std::pair{"nuevo", QColor(46, 139, 87)}, std::pair{"grabar", QColor(30, 90, 200)},
              std::pair{"buscar", QColor(200, 120, 20)}}) {
            QPixmap icon(16, 16);
            icon.fill(color);
            images.Add(key, icon);
        }
        toolbar = new ui::Toolbar(this);
        toolbar->setImageList(&images);
        toolbar->Move(0, 0, 12000, 420);
        toolbar->AddButton("NUEVO", "Nuevo", ui::ToolbarButton::tbrDefault, 1);
        toolbar->AddButton("GRABAR", "Grabar", ui::ToolbarButton::tbrDefault, 2);
        toolbar->AddButton("", {}, ui::ToolbarButton::tbrSeparator);
        auto& find = toolbar->AddButton("BUSCAR", "Buscar", ui::ToolbarButton::tbrDropdown, 3);
        find.AddMenu("ActualPage", "  Buscar en Página Actual");

        frame = new ui::Frame(this, "Datos del Evento");
        frame->Move(120, 480, 5600, 2600);
        addLabel(frame, "&Código:", 240, 360);
        txtCodigo = new ui::TextBox(frame);
        txtCodigo->Move(1440, 330, 1200, 315);
        txtCodigo->setText("000125");
        addLabel(frame, "Nombre:", 240, 780);
        txtNombre = new ui::TextBox(frame);
        txtNombre->Move(1440, 750, 3960, 315);
        txtNombre->setText("Feria Internacional del Mueble");
        txtNombre->setBackColor(ui::RGB(255, 255, 192));
        addLabel(frame, "Clave:", 240, 1200);
        txtClave = new ui::TextBox(frame);
        txtClave->Move(1440, 1170, 1200, 315);
        txtClave->setPasswordChar("*");
        txtClave->setText("secreto");
        chkActivo = new ui::CheckBox(frame, "Activo");
        chkActivo->Move(2880, 1185, 1200, 285);
        chkActivo->setValue(ui::vbChecked);
        addLabel(frame, "Moneda:", 240, 1620);
        cboMoneda = new ui::ComboBox(frame, ui::ComboBox::vbComboDropdownList);
        cboMoneda->Move(1440, 1590, 1800, 315);
        for (const char* m : {"Pesos", "Dólares", "Euros"})
            cboMoneda->AddItem(m);
        cboMoneda->setListIndex(1);
        cmdAceptar = new ui::CommandButton(frame, "&Aceptar");
        cmdAceptar->Move(2880, 2100, 1200, 375);
        cmdAceptar->setDefault(true);
        cmdCancelar = new ui::CommandButton(frame, "&Cancelar");
        cmdCancelar->Move(4200, 2100, 1200, 375);
        cmdCancelar->setCancel(true);

        txtObservaciones = new ui::TextBox(this, true);
        txtObservaciones->Move(120, 3200, 5600, 900);
        txtObservaciones->setText("Observaciones del evento:\nstands en el pabellón 3, armado el día previo.");

        lstActividades = new ui::ListBox(this);
        lstActividades->Move(5880, 480, 2000, 1500);
        for (const char* a : {"Carpintería", "Diseño", "Herrajes", "Iluminación", "Tapicería"})
            lstActividades->AddItem(a);
        lstActividades->setListIndex(1);

        imgLogo = new ui::Image(this);
        imgLogo->Move(8000, 480, 1000, 1000);
        QPixmap logo(64, 64);
        logo.fill(Qt::white);
        {
            QPainter p(&logo);
            p.setBrush(QColor(0, 102, 153));
            p.setPen(Qt::NoPen);
            p.drawEllipse(8, 8, 48, 48);
        }
        imgLogo->setPicture(logo);
        imgLogo->setStretch(true);
        imgLogo->setBorderStyle(1);

        picProgreso = new ui::PictureBox(this);
        picProgreso->Move(5880, 2100, 3120, 400);
        picProgreso->setBackColor(ui::vbWhite);

        hsbZoom = new ui::ScrollBar(this);
        hsbZoom->Move(5880, 2600, 3120, 255);
        hsbZoom->setMax(100);
        hsbZoom->setValue(30);

        prgCarga = new ui::ProgressBar(this);
        prgCarga->Move(5880, 2950, 3120, 255);
        prgCarga->setValue(40);

        calFecha = new ui::Calendar(this);
        calFecha->Move(9150, 480, 2700, 2400);
        calFecha->setValue(QDate(2026, 12, 12));

        tabs = new ui::TabStrip(this, 2);
        tabs->Move(120, 4200, 5600, 2800);
        tabs->setTabCaption(0, "Datos &Generales");
        tabs->setTabCaption(1, "&Observaciones");
        grid = new ui::FlexGrid(tabs->Page(0));
        grid->Move(120, tabs->TabHeight() + 120, 5360, 2800 - tabs->TabHeight() - 240);
        grid->setRows(8);
        grid->setCols(4);
        const char* heads[] = {"", "Empresa", "Stand", "Metros"};
        for (int c = 0; c < 4; ++c)
            grid->setTextMatrix(0, c, heads[c]);
        const char* firms[] = {"Maderas del Sur", "Luz y Forma",   "Textiles Andinos", "Herrajes Río",
                               "Casa Roble",      "Vidrios Norte", "Tapices Sol"};
        for (int r = 1; r < 8; ++r) {
            grid->setTextMatrix(r, 0, QString::number(r));
            grid->setTextMatrix(r, 1, firms[r - 1]);
            grid->setTextMatrix(r, 2, QStringLiteral("B-%1").arg(r * 3));
            grid->setTextMatrix(r, 3, QString::number(12 + r * 4));
        }
        grid->setColWidth(0, 400);
        grid->setColWidth(1, 2400);
        grid->setRow(0);
        grid->setCol(3);
        grid->setCellBackColor(ui::RGB(217, 246, 210));
        grid->setRow(2);
        grid->setCol(1);

        lvwDocumentos = new ui::ListView(this);
        lvwDocumentos->Move(5880, 3300, 3120, 1700);
        lvwDocumentos->AddColumn("Archivo", 2000);
        lvwDocumentos->AddColumn("Tamaño", 900, 1);
        lvwDocumentos->setCheckboxes(true);
        lvwDocumentos->setFullRowSelect(true);
        lvwDocumentos->setSmallIcons(&images);
        const char* docs[][2] = {{"plano_pabellon.pdf", "1,2 MB"}, {"contrato.odt", "84 KB"}, {"fotos.zip", "22 MB"}};
        for (const auto& d : docs)
            lvwDocumentos->AddItem(d[0], {}, -1, 3).setSubItems(1, d[1]);
        lvwDocumentos->Item(1).setBold(true);
        lvwDocumentos->Item(2).setChecked(true);
        lvwDocumentos->Item(3).setForeColor(ui::vbRed);

        tvwFamilias = new ui::TreeView(this);
        tvwFamilias->Move(9150, 3000, 2700, 2000);
        tvwFamilias->setCheckboxes(true);
        tvwFamilias->Add("A", "Consulta...").setExpanded(true);
        tvwFamilias->Add("A", ui::TreeView::tvwChild, "A01", "01 - Muebles").setExpanded(true);
        tvwFamilias->Add("A01", ui::TreeView::tvwChild, "A0101", "0101 - Sillas");
        tvwFamilias->Add("A01", ui::TreeView::tvwChild, "A0102", "0102 - Mesas").setChecked(true);
        tvwFamilias->Add("A", ui::TreeView::tvwChild, "A02", "02 - Iluminación");

        status = new ui::StatusBar(this, 2);
        status->Move(0, 7100, 12000, 300);
        status->setPanelWidth(1, 3000);
        status->setPanelText(1, " Orden: NOMBRE");
        status->setPanelText(2, " Registros: 7");
    }

    // Draws a progress strip as the program's progress helper does: scale
    // 0..100, the caption centred, then a filled bar to the percentage in the
    // not-xor mode so the caption shows inverted where the bar covers it.
    void drawProgress(int percent)
    {
        ui::PictureBox& pic = *picProgreso;
        pic.Cls();
        pic.setScaleWidth(100);
        pic.setDrawMode(ui::vbNotXorPen);
        const QString caption = QStringLiteral("Procesando %1%").arg(percent);
        pic.setCurrentX(50 - pic.TextWidth(caption) / 2);
        pic.setCurrentY((pic.ScaleHeight() - pic.TextHeight(caption)) / 2);
        pic.Print(caption);
        pic.Line(0, 0, percent, pic.ScaleHeight(), ui::RGB(0, 128, 255), ui::PictureBox::FilledBox);
    }

    ui::ImageList images;
    ui::Toolbar* toolbar;
    ui::Frame* frame;
    ui::TextBox* txtCodigo;
    ui::TextBox* txtNombre;
    ui::TextBox* txtClave;
    ui::CheckBox* chkActivo;
    ui::ComboBox* cboMoneda;
    ui::CommandButton* cmdAceptar;
    ui::CommandButton* cmdCancelar;
    ui::TextBox* txtObservaciones;
    ui::ListBox* lstActividades;
    ui::Image* imgLogo;
    ui::PictureBox* picProgreso;
    ui::ScrollBar* hsbZoom;
    ui::ProgressBar* prgCarga;
    ui::Calendar* calFecha;
    ui::TabStrip* tabs;
    ui::FlexGrid* grid;
    ui::ListView* lvwDocumentos;
    ui::TreeView* tvwFamilias;
    ui::StatusBar* status;

private:
    void addLabel(QWidget* parent, const QString& caption, int left, int top)
    {
        auto* label = new ui::Label(parent, caption);
        label->Move(left, top, 1100, 255);
    }
};
