#include "data/LoteUnido.h"

#include "data/DB_Dll.h"

#include "platform/ado/Connection.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/variant/VbError.h"
#include "toolkit/AvisoPerdidaConexion.h"

namespace data {

bool EsEsperaAgotada(long numero)
{
    return numero == ado::hresult::Timeout;
}

std::optional<ado::Error> EjecutaLoteUnido(DB_Dll& db, const QString& lote)
{
    const ado::ConnectionPtr& cnn = db.gCnn();
    cnn->BeginTrans();
    try {
        // Errors left by earlier work are no failure of this batch.
        cnn->errors().Clear();
        QString texto = lote;
        db.EjecutaLoteGrabacion(texto);
        if (cnn->errors().Count() == 0) {
            cnn->CommitTrans();
            return std::nullopt;
        }
        const ado::Error primero = cnn->errors().Item(0);
        cnn->RollbackTrans();
        if (EsEsperaAgotada(primero.Number))
            throw vb::VbError(primero.Number, primero.Description, primero.Source);
        return primero;
    } catch (const vb::VbError&) {
        ui::ResumeNext([&cnn] { cnn->RollbackTrans(); });
        throw;
    }
}

bool GrabaLote(DB_Dll& db, const std::vector<QString>& lote)
{
    QString texto;
    for (const QString& entrada : lote)
        texto += entrada + QStringLiteral("\r\n");
    const std::optional<ado::Error> rechazo = EjecutaLoteUnido(db, texto);
    if (!rechazo)
        return true;
    // After a lost connection was told in this action, the refusal only
    // repeats it; a lost connection told here is the action's one notice.
    if (toolkit::RespuestaSinAviso())
        return false;
    const int respuesta = ui::MsgBox(rechazo->Description, ui::vbCritical, QStringLiteral("Atención"));
    toolkit::AvisoMostrado(vb::VbError(rechazo->Number, rechazo->Description, rechazo->Source), respuesta);
    return false;
}

} // namespace data
