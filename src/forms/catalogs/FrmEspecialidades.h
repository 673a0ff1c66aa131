#pragma once

#include "forms/catalogs/FormularioCatalogo.h"

// The specialties catalogue ("Especialidades", P_Ta_Conocimientos). Opened
// as ui::SharedForm<FrmEspecialidades>::get().Show().
class FrmEspecialidades : public FormularioCatalogo {
public:
    FrmEspecialidades();
};
