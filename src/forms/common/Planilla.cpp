#include "forms/common/Planilla.h"

#include "grid/frmPlanillaDatos.h"
#include "platform/ui/SharedForm.h"

void MostrarPlanilla(const QString& sentencia, const QString& clave)
{
    frmPlanillaDatos& planilla = ui::SharedForm<frmPlanillaDatos>::get();
    if (!clave.isEmpty())
        planilla.PrimaryKey = clave;
    planilla.SQL = sentencia;
    planilla.Show(ui::vbModal);
    // A sheet merely hidden would keep its first statement: its load runs
    // once, so the shared instance is unloaded here.
    if (ui::SharedForm<frmPlanillaDatos>::exists())
        ui::SharedForm<frmPlanillaDatos>::get().Unload();
}
