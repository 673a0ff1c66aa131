#include "grid/frmPlanillaDatos.h"

#include "grid/PropertyBag.h"
#include "grid/VmDbGrid.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"

namespace {
constexpr int kAnchoPlanilla = 9240;
constexpr int kAltoPlanilla = 6090;
constexpr int kPaginaPlanilla = 2000;
// Room around the columns and rows: the grid's margin and scroll bar, the
// filter and command bars and the status line.
constexpr int kAnchoBarras = 700;
constexpr int kAltoBarras = 1900;
} // namespace

frmPlanillaDatos::frmPlanillaDatos() : ui::Form(QStringLiteral("frmPlanillaDatos"), kAnchoPlanilla, kAltoPlanilla)
{
    setCaption(QStringLiteral("Planilla de Datos"));
    setMDIChild(false);
    VmDbGrid1 = new VmDbGrid(this);
    VmDbGrid1->setName(QStringLiteral("VmDbGrid1"));
    VmDbGrid1->Move(0, 0, kAnchoPlanilla, kAltoPlanilla);
    // The grid is loaded from the window's design values, all at their
    // defaults: reading them runs the find and ordering lets, which mark the
    // chosen item of each drop-down menu.
    VmDbGrid1->ReadProperties(grid::PropertyBag());
}

frmPlanillaDatos::~frmPlanillaDatos() = default;

void frmPlanillaDatos::Form_Load()
{
    VmDbGrid1->setColumnas(true);
    VmDbGrid1->setPrimaryKey(PrimaryKey);
    VmDbGrid1->setPageSize(kPaginaPlanilla);
    VmDbGrid1->setSQL(SQL);
    VmDbGrid1->LoadVmDBGrid();
    // The sheet opens with its columns fitted to what they show; from there
    // on the widths stay as they are, or as the user drags them.
    VmDbGrid1->AjustarAlContenido();
    abrirDelTamanoDelContenido();
}

void frmPlanillaDatos::abrirDelTamanoDelContenido()
{
    // Wide enough for every column of the first page and tall enough for
    // its rows, never smaller than designed nor larger than the main window,
    // and centred on it.
    const ui::FlexGrid& g = *VmDbGrid1->MsFlexGrid1;
    int columnas = 0;
    for (int c = 0; c < g.Cols(); ++c)
        columnas += g.ColWidth(c);
    const int filas = g.Rows() * g.RowHeight(g.Rows() > 1 ? 1 : 0);
    const int ancho = ui::toPixelsX(columnas + kAnchoBarras);
    const int alto = ui::toPixelsY(filas + kAltoBarras);
    ui::placeOnMainArea(*this, QSize(ancho, alto), QSize(ui::toPixelsX(kAnchoPlanilla), ui::toPixelsY(kAltoPlanilla)));
}

void frmPlanillaDatos::Form_Resize()
{
    // The grid takes the whole client area, so its bars and status line
    // stay in sight at any size; a window made too small leaves the grid
    // as it is.
    const int ancho = ScaleWidth();
    const int alto = ScaleHeight();
    if (ancho > 0)
        VmDbGrid1->setWidth(ancho);
    if (alto > 0)
        VmDbGrid1->setHeight(alto);
}
