#pragma once

#include "oficina/Oficina.h"

// Every save stored or refused in a dialog, no workstation failed, and the
// database holds exactly what the workstations were told was stored, each
// record once and as the workstation that stored it wrote it.
void comprobar(const ado::ConnectionPtr& cnn, const oficina::Informe& r);
