/*
 * Supplies the specialties catalogue's names, its table P_Ta_Conocimientos, its key and the sheet
 * query; layout and behaviour come from FormularioCatalogo.
 */
#include "forms/catalogs/FrmEspecialidades.h"

FrmEspecialidades::FrmEspecialidades()
    : FormularioCatalogo(QStringLiteral("FrmEspecialidades"), QStringLiteral("Especialidades"),
                         QStringLiteral("P_Ta_Conocimientos"), QStringLiteral("IdConocimiento"),
                         QStringLiteral("IDconocimiento"),
                         QStringLiteral("SELECT IdConocimiento, Descripcion FROM P_Ta_Conocimientos"))
{
}
