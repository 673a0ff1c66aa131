// The data layer's error dialog and error log.

#include "data/DB_Dll.h"

#include "data/RegistroErrores.h"
#include "toolkit/AvisoPerdidaConexion.h"

#include "platform/files/ProgramFiles.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

std::int16_t DB_Dll::TratamientoErrores(const vb::VbError& CodErr, const std::optional<int>& Botones,
                                        const std::optional<QString>& Rutina)
{
    const QString ruta = data::RutaRegistroErrores(gLogErr);
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.Number())
        + QStringLiteral(") ") + CodErr.Description().trimmed();
    const QString parteRutina = Rutina ? QStringLiteral(" - ") + *Rutina : QString();
    const QString titulo = CodErr.Source() + parteRutina + QStringLiteral(" Aviso al operador!!! ");
    const int botones = Botones.value_or(ui::vbAbortRetryIgnore | ui::vbCritical);
    if (CodErr.Number() == 0)
        return 0;
    // The rest of an action whose lost connection was told is not shown again.
    if (const std::optional<int> sinAviso = toolkit::RespuestaSinAviso())
        return static_cast<std::int16_t>(*sinAviso);
    const int respuesta = ui::MsgBox(mensaje, botones, titulo);
    toolkit::AvisoMostrado(CodErr, respuesta);
    // A log that cannot be written loses its line, said once; the answer still counts.
    if (!data::AgregarLineaRegistro(
            ruta,
            data::LineaRegistroErrores(QDateTime::currentDateTime(), Rutina.value_or(QString()), mensaje, respuesta)))
        files::reportUnwritable(ruta, QStringLiteral("registro de errores"));
    return static_cast<std::int16_t>(respuesta);
}
