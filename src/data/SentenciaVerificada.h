#pragma once

#include <QString>

class DB_Dll;

namespace data {

// Runs a statement as DB_Dll::EjecutaConsultaSQL runs it, without its notice,
// and then raises the first provider error the statement left on the
// connection as a vb::VbError, for callers that must know the statement did
// not run: their error road (an error dialog with Retry) takes it from
// there, the one dialog the operator sees for the failure. Errors left by
// earlier work do not count: the collection is cleared first.
void EjecutaVerificada(DB_Dll& db, const QString& sentencia);

} // namespace data
