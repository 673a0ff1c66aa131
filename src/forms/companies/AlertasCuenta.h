#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

#include <QString>

// The alerts tab of the companies window: the account's notes of MV_ALERTA,
// newest first with the active ones shaded, and the editor of one alert.
// The account code is the text of the box bound to "CODIGO"; the author is
// the logged-in user. The window keeps one instance over its controls.
class AlertasCuenta {
public:
    AlertasCuenta(ui::FlexGrid& MSFlexGrid2, ui::TextBox& txtAlert, ui::CheckBox& chkActiva,
                  const ui::ControlArray<ui::TextBox>& txtFields);

    // Reloads the grid for the shown account and empties the editor. Called
    // whenever an account is shown and after every save.
    void CargaAlertas();
    // Saves the editor's alert (new, or the one chosen); an active one clears
    // the mark on the account's other alerts. Called by cmdGuardar's Click.
    void cmdGuardar_Click();
    // Empties the editor for a new alert. Called by cmdNuevo's Click.
    void cmdNuevo_Click();
    // Loads the alert of the grid's current row into the editor. Called by
    // MSFlexGrid2's Click.
    void MSFlexGrid2_Click();

    // The ID of the alert being edited; "" for a new one.
    QString IdAlerta;

private:
    QString codigo() const;

    ui::FlexGrid& grilla_;
    ui::TextBox& txtAlert_;
    ui::CheckBox& chkActiva_;
    const ui::ControlArray<ui::TextBox>& txtFields_;
};
