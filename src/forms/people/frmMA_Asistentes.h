#pragma once

#include "forms/people/FormularioPersona.h"

// The attendees of the fairs ("Asistentes", MA_ASISTENTES), keyed by full
// name, with their related company (a customer code, CuentaRel), the
// company's address block copied into the frame " Empresa ", personal
// contact data and notes. Opened as
// ui::SharedForm<frmMA_Asistentes>::get().Show().
class frmMA_Asistentes : public FormularioPersona {
public:
    frmMA_Asistentes();

    ui::Label* LblPersonales = nullptr; // the heading "Datos Personales"

protected:
    ui::Label& EtiquetaEmpresa() override { return lblDetalle(1); }
    QString MensajeEmpresa() const override;
    bool consultarTag(const QString& tag, ui::TextBox& caja) override;
    void alInicializar() override;
};
