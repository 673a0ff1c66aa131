#pragma once

#include "forms/common/FormularioEdicion.h"

namespace ui {
class Frame;
}

// A code and description catalogue: the key box (numeric code), the
// description box, a description label and the command bar, on the edit
// life cycle unchanged. The key box's tag is the window's table, so a right
// click or "CONSULTAR" opens the catalogue look-up on it.
class FormularioCatalogo : public FormularioEdicion {
public:
    ui::Label* LblCodigo = nullptr;
    ui::Label* LblDescripcion = nullptr;
    ui::Frame* Frame1 = nullptr;

protected:
    // claveTabla: the key column of the validator and the key proposal;
    // clavePlanilla and sentenciaPlanilla: what the data sheet is given.
    FormularioCatalogo(const QString& nombre, const QString& caption, const QString& tabla, const QString& claveTabla,
                       QString clavePlanilla, QString sentenciaPlanilla);

    QString ClavePlanilla() const override { return clavePlanilla_; }
    QString SentenciaPlanilla() const override { return sentenciaPlanilla_; }

private:
    QString clavePlanilla_;
    QString sentenciaPlanilla_;
};
