#include "grid/frmPlanillaDatos.h"

#include "grid/VmDbGrid.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Twips.h"

namespace {
constexpr int kAnchoDiseno = 9240;
constexpr int kAltoDiseno = 6090;
constexpr int kPaginaPlanilla = 2000;
constexpr int kMargen = 100;
} // namespace

frmPlanillaDatos::frmPlanillaDatos() : ui::Form(QStringLiteral("frmPlanillaDatos"), kAnchoDiseno, kAltoDiseno)
{
    setCaption(QStringLiteral("Planilla de Datos"));
    setMDIChild(false);
    VmDbGrid1 = new VmDbGrid(this);
    VmDbGrid1->setName(QStringLiteral("VmDbGrid1"));
    VmDbGrid1->Move(0, 0, kAnchoDiseno, kAltoDiseno);
}

frmPlanillaDatos::~frmPlanillaDatos() = default;

void frmPlanillaDatos::Form_Load()
{
    VmDbGrid1->setColumnas(true);
    VmDbGrid1->setPrimaryKey(PrimaryKey);
    VmDbGrid1->setPageSize(kPaginaPlanilla);
    VmDbGrid1->setSQL(SQL);
    VmDbGrid1->LoadVmDBGrid();
}

void frmPlanillaDatos::Form_Resize()
{
    // The outer size (borders and title bar included) less a margin; a
    // window made too small leaves the grid as it is.
    const QRect marco = frameGeometry();
    const int ancho = static_cast<int>(ui::toTwipsX(marco.width())) - kMargen;
    const int alto = static_cast<int>(ui::toTwipsY(marco.height())) - kMargen;
    if (ancho > 0)
        VmDbGrid1->setWidth(ancho);
    if (alto > 0)
        VmDbGrid1->setHeight(alto);
}
