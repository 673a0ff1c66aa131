#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/variant/Variant.h"

#include <QString>

namespace ui {
class Form;
}

// The "&Saldos" page of the companies window: runs the balances builder as
// the account ledger of the account shown (code of the box bound to
// "codigo"), lists the newest 30 lines of the workstation's AUX_MAYORES in
// MSFGDetalle, shows the balance in LblSaldoActual and, for customers, the
// received cheques still to fall due in LblValores (hidden for suppliers).
// Called by SSTab1's Click (and its keyboard change of page) when the page
// shown is 2.
void CargaTabSaldos(ui::FlexGrid& MSFGDetalle, ui::Label& LblSaldoActual, ui::Label& LblValores,
                    const ui::ControlArray<ui::TextBox>& txtFields, bool pClientes, const ui::Form& ventana);

// The balance label's text, the amount with the system's decimal separator:
// "SALDO  DEUDOR : 250," / "SALDO  ACREEDOR : 1234,5", or "SALDO ACTUAL 0.00"
// for a zero balance.
QString TextoSaldoActual(vb::Currency saldo);
