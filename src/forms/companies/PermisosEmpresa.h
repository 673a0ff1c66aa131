#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QString>

namespace ui {
class Control;
class Form;
} // namespace ui

// Applies the user's rights of TA_USUARIOS to the companies window: a user
// with ProvSoloCondCpra works read-only (every control but tab strips,
// labels and frames disabled, SSTab3 on "Condiciones de Venta"), and one with
// provblockcondcpra may not change the commercial conditions; the payment
// data box (DatosPago) stays enabled. A user without a row changes nothing.
// Called by ValidaCampo, in supplier mode only, after an existing account
// is shown with its detail on.
void AplicaPermisosUsuario(const QString& Usuario, ui::Form& ventana, const ui::ControlArray<ui::TextBox>& txtFields,
                           const ui::ControlArray<ui::CheckBox>& Chkfields, ui::Control& CmbMoneda,
                           ui::TabStrip& SSTab3);
