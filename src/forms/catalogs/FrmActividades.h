#pragma once

#include "forms/catalogs/FormularioCatalogo.h"

// The activities catalogue ("Actividades", v_ta_categoria). Opened as
// ui::SharedForm<FrmActividades>::get().Show().
class FrmActividades : public FormularioCatalogo {
public:
    FrmActividades();
};
