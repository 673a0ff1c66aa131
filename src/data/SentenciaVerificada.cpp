/*
 * Runs one statement through EjecutaSinAviso and turns the first provider error it leaves on the
 * connection into a raised vb::VbError.
 */
#include "data/SentenciaVerificada.h"

#include "data/DB_Dll.h"

namespace data {

void EjecutaVerificada(DB_Dll& db, const QString& sentencia)
{
    const ado::ConnectionPtr& cnn = db.gCnn();
    cnn->errors().Clear();
    db.EjecutaSinAviso(sentencia);
    if (cnn->errors().Count() == 0)
        return;
    const ado::Error primero = cnn->errors().Item(0);
    throw vb::VbError(primero.Number, primero.Description, primero.Source);
}

} // namespace data
