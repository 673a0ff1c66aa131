/*
 * Reads the user's row of TA_USUARIOS and enables or disables the companies window's controls
 * according to two Boolean rights. The steps run in order: open the row, and stop if there is
 * none. Next, one pass over the whole window applies ProvSoloCondCpra. Then a pass over the
 * commercial-condition boxes, check boxes and currency combo applies provblockcondcpra. The trap
 * reports each error, and atExit closes the recordset.
 */
#include "forms/companies/PermisosEmpresa.h"

#include "data/DB_Dll.h"
#include "data/SqlLiteral.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

namespace {

// A Boolean right of the user's row: Null (or no value) restricts nothing.
bool marcado(const ado::RecordsetPtr& rs, const QString& columna)
{
    const vb::Variant valor = rs->fields().Item(columna).Value();
    // Null and Empty both count as unset, so only a stored true value restricts the user.
    return !valor.isNull() && !valor.isEmpty() && vb::CBool(valor);
}

// Tab strips, labels and frames keep their state, so the user still moves
// between the pages. Everything else follows the right, the command bar
// included: a read-only user neither saves nor deletes from the window.
bool quedaComoEsta(ui::Control& control)
{
    return dynamic_cast<ui::TabStrip*>(&control) != nullptr || dynamic_cast<ui::Label*>(&control) != nullptr
        || dynamic_cast<ui::Frame*>(&control) != nullptr;
}

} // namespace

void AplicaPermisosUsuario(const QString& Usuario, ui::Form& ventana, const ui::ControlArray<ui::TextBox>& txtFields,
                           const ui::ControlArray<ui::CheckBox>& Chkfields, ui::Control& CmbMoneda,
                           ui::TabStrip& SSTab3)
{
    ado::RecordsetPtr rs;
    bool permitido = true;

    // Finds each box by its bound column name; a name with no box raises inside the step, and the
    // trap reports it.
    auto caja = [&](const char* columna) -> ui::TextBox& {
        return txtFields(gUtilCampos().IndiceDataField(QString::fromLatin1(columna), txtFields));
    };
    auto marca = [&](const char* columna) -> ui::CheckBox& {
        return Chkfields(gUtilCampos().IndiceDataField(QString::fromLatin1(columna), Chkfields));
    };

    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return gUtil().DialogoError(e); });
    proc.step([&] {
        gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE =")
                                        + data::TextoSQL(Usuario),
                                    rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    proc.step([&] {
        if (rs->EOF_())
            ui::ExitProcedure();
    });

    // Read-only: every control but the ones that keep their state.
    proc.step([&] { permitido = true; });
    // The step just before resets permitido to true, so if reading this right fails and the step
    // is skipped, the controls stay enabled.
    proc.step([&] { permitido = !marcado(rs, QStringLiteral("ProvSoloCondCpra")); });
    proc.step([&] {
        for (ui::Control* control : ventana.Controls())
            if (!quedaComoEsta(*control))
                control->setEnabled(permitido);
    });
    // Only a read-only user is moved to page 2 of SSTab3; every other user keeps the current page.
    proc.step([&] {
        if (!permitido)
            SSTab3.setTab(2);
    });

    // Commercial conditions.
    proc.step([&] { permitido = true; });
    proc.step([&] { permitido = !marcado(rs, QStringLiteral("provblockcondcpra")); });
    proc.step([&] { caja("IDCOND_Cpra_Vta").setEnabled(permitido); });
    // DatosPago is enabled whatever either right says, even after the read-only pass has disabled
    // it.
    proc.step([&] { caja("DatosPago").setEnabled(true); });
    proc.step([&] { caja("Descuento").setEnabled(permitido); });
    proc.step([&] { caja("dto1").setEnabled(permitido); });
    proc.step([&] { caja("Dto2").setEnabled(permitido); });
    proc.step([&] { caja("Dto3").setEnabled(permitido); });
    proc.step([&] { caja("LIMITE_CREDITO").setEnabled(permitido); });
    proc.step([&] { caja("Clase").setEnabled(permitido); });
    proc.step([&] { caja("IdLista").setEnabled(permitido); });
    proc.step([&] { marca("OCCambiaCosto").setEnabled(permitido); });
    proc.step([&] { marca("EmiteSobresPorOP").setEnabled(permitido); });
    proc.step([&] { CmbMoneda.setEnabled(permitido); });

    // Closes the recordset, if one was opened, both when the steps finish and when they stop early
    // for a user without a row.
    proc.atExit([&] {
        if (rs)
            gBaseDatos().CierraRecordset(rs);
    });
    proc.run();
}
