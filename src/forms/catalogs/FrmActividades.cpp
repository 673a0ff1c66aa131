/*
 * Supplies the activities catalogue's names, its table v_ta_categoria, its key IdCategoria and the
 * sheet query; FormularioCatalogo supplies the rest.
 */
#include "forms/catalogs/FrmActividades.h"

FrmActividades::FrmActividades()
    : FormularioCatalogo(QStringLiteral("FrmActividades"), QStringLiteral("Actividades"),
                         QStringLiteral("v_ta_categoria"), QStringLiteral("IdCategoria"), QStringLiteral("IdCategoria"),
                         QStringLiteral("SELECT IdCategoria, Descripcion FROM v_ta_categoria"))
{
}
