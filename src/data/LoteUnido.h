#pragma once

#include "platform/ado/Errors.h"

#include <QString>
#include <optional>
#include <vector>

class DB_Dll;

namespace data {

// Runs a window's save batch as one unit: in a transaction on db's
// connection, committed when every statement went through and rolled back
// otherwise, so a refusal part-way leaves nothing of the batch. No notice is
// shown here: the caller tells the operator, once.
//
// Returns the first provider error of a batch that was refused (nothing
// stored), or nothing when it was stored. A busy database (a time-out, the
// transaction that cannot start or end among them) is raised instead as a
// vb::VbError, for the caller's error dialog, whose Retry runs the batch
// again.
std::optional<ado::Error> EjecutaLoteUnido(DB_Dll& db, const QString& lote);

// A window's save batch, one statement (or blank line) per entry, run as
// EjecutaLoteUnido runs it; a refusal is shown to the operator in one box
// titled "Atención" with the database's text. True when the batch was stored.
bool GrabaLote(DB_Dll& db, const std::vector<QString>& lote);

// Whether trying the same work again may succeed: the database was busy.
bool EsEsperaAgotada(long numero);

} // namespace data
