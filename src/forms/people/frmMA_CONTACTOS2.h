#pragma once

#include "forms/people/FormularioPersona.h"
#include "platform/ui/ImageList.h"
#include "toolkit/DialogoArchivo.h"

#include <memory>

namespace ui {
class ListView;
class Toolbar;
class ToolbarButton;
} // namespace ui

// The contacts at the customer companies ("Contactos", MA_CONTACTOS), keyed
// by full name: the company (CuentaRel) with its address block in the frame
// " Empresa ", two specialties, a related attendee, personal data, notes,
// and a list of related documents picked with the file dialog that lives on
// the screen only. Opened as ui::SharedForm<frmMA_CONTACTOS2>::get().Show().
class frmMA_CONTACTOS2 : public FormularioPersona {
public:
    frmMA_CONTACTOS2();
    ~frmMA_CONTACTOS2() override;

    ui::Label* Label2 = nullptr; // "Documentos Relacionados"
    ui::Label* Label3 = nullptr; // "Observaciones"
    ui::Toolbar* Toolbar1 = nullptr;
    ui::ListView* ListView1 = nullptr;
    ui::ImageList ImageList1;
    // The file dialog of the documents, made on first use.
    std::unique_ptr<toolkit::DialogoArchivo> DlgDocumentos;

    void Encolumnar() override;
    void InicializaDetalle() override;
    // Only the first button ("Agregar Documento") acts.
    void Toolbar1_ButtonClick(ui::ToolbarButton& Button);

protected:
    ui::Label& EtiquetaEmpresa() override { return lblDetalle(4); }
    QString MensajeEmpresa() const override;
    void EmpresaValidada() override;
    bool validarColumna(const QString& columna, const QString& valor, ui::TextBox& caja, QString& mensaje) override;
    void pasosMostrar(ui::ErrorSteps& proc) override;
    bool consultarTag(const QString& tag, ui::TextBox& caja) override;
    void alInicializar() override;

private:
    void crearDocumentos();
    // The description of box `columna`'s code in `tabla`, for a label.
    QString descripcion(const QString& tabla, const QString& columna, const QString& devuelta,
                        const QString& buscada) const;
};
