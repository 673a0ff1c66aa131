#pragma once

#include "platform/variant/VbError.h"

#include <optional>

// A lost connection to the database server is told once per action (from
// one key or click of the user to the next): the rest of that action's
// error dialogs would only repeat it, or report what failed because of it,
// and are left unshown; each is answered "abort", so no routine goes on by
// halves. An answer "retry" is a new try: its failure is told again.
namespace toolkit {

// The answer to give without showing the dialog of this error, when a lost
// connection was already told during the current action.
std::optional<int> RespuestaSinAviso();

// Whether a lost connection was told during the current action: what the
// action read since then, or failed to read, says nothing of the data.
bool ConexionPerdidaEnAccion();

// Notes the answer the user gave to the dialog of this error.
void AvisoMostrado(const vb::VbError& error, int respuesta);

} // namespace toolkit
