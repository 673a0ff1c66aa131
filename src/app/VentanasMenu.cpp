/*
 * Builds the Acciones that the main window is constructed with. Each window entry fetches the
 * shared instance of that window type through ui::SharedForm and shows it. Salir quits the
 * application, and Acerca de shows the about box. Every field is set, so no menu item starts out
 * disabled.
 */
#include "app/VentanasMenu.h"

#include "app/AcercaDe.h"

#include "forms/catalogs/FrmActividades.h"
#include "forms/catalogs/FrmEspecialidades.h"
#include "forms/companies/FrmMaClientes2.h"
#include "forms/events/FrmEventos.h"
#include "forms/orders/FrmPedidos.h"
#include "forms/people/frmMA_Asistentes.h"
#include "forms/people/frmMA_CONTACTOS2.h"
#include "import/frmZeltoInterface.h"
#include "platform/ui/SharedForm.h"

#include <QApplication>

MDIZelto::Acciones AccionesMenuPrincipal()
{
    MDIZelto::Acciones a;
    a.empresa = [] { ui::SharedForm<FrmMaClientes2>::get().Show(); };
    a.actividades = [] { ui::SharedForm<FrmActividades>::get().Show(); };
    a.especialidades = [] { ui::SharedForm<FrmEspecialidades>::get().Show(); };
    a.asistentes = [] { ui::SharedForm<frmMA_Asistentes>::get().Show(); };
    a.contactos = [] { ui::SharedForm<frmMA_CONTACTOS2>::get().Show(); };
    a.eventos = [] { ui::SharedForm<FrmEventos>::get().Show(); };
    a.notasPedido = [] { ui::SharedForm<FrmPedidos>::get().Show(); };
    a.importar = [] { ui::SharedForm<frmZeltoInterface>::get().Show(); };
    // "&Salir" and its button end the program at once.
    a.salir = [] { QApplication::quit(); };
    a.acercaDe = [] { MostrarAcercaDe(); };
    return a;
}
