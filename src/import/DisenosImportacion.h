#pragma once

#include "import/Importacion.h"

// The layouts of the import files: how each is read, the fields a record
// needs and the rows it gives.
namespace importacion {

// "Actividades.txt": three values per record, into v_ta_categoria.
const Diseno& DisenoActividades();
// "Especialidades.txt": a line (or a piece between TABs) per record, into
// P_Ta_Conocimientos.
const Diseno& DisenoEspecialidades();
// "Empresa.txt": the account (MA_CUENTAS) and its additional data
// (MA_CUENTASADIC).
const Diseno& DisenoEmpresas();
// "Asistentes.txt" into MA_ASISTENTES.
const Diseno& DisenoAsistentes();
// "Contactos.txt" into MA_CONTACTOS.
const Diseno& DisenoContactos();
// "Eventos.txt" into MV_EVENTOS.
const Diseno& DisenoEventos();
// "EmPart.txt": the companies taking part in the events, MV_EVENTOSEP.
const Diseno& DisenoParticipantes();
// "NP.txt": the order note (MV_PEDIDOS) and its attached files
// (MV_PEDIDOS_ARCH).
const Diseno& DisenoNotasPedido();

} // namespace importacion
