#include "toolkit/Util.h"

#include "toolkit/AvisoPerdidaConexion.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QWidget>

namespace toolkit {

namespace {
constexpr int kBotonesError = ui::vbAbortRetryIgnore | ui::vbCritical; // 18
}

int Util::DialogoError(const vb::VbError& error, std::optional<int> botones, const QString& rutina) const
{
    return DialogoError(error.Number(), error.Description(), error.Source(), botones, rutina);
}

int Util::DialogoError(long numero, const QString& descripcion, const QString& origen, std::optional<int> botones,
                       const QString& rutina) const
{
    if (numero == 0)
        return 0;
    QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(numero)
        + QStringLiteral(") ") + descripcion.trimmed();
    QString parteRutina;
    if (!rutina.trimmed().isEmpty()) {
        mensaje += QStringLiteral("\nRutina: ") + rutina.trimmed();
        parteRutina = QStringLiteral(" - ") + rutina.trimmed();
    }
    const QString titulo = origen + parteRutina + QStringLiteral(" Aviso al operador!!! ");
    RestablecerEstado(0);
    // After a lost connection was told, the rest of the action's errors
    // (a recordset that never opened, "object is closed") repeat it.
    if (const std::optional<int> sinAviso = RespuestaSinAviso())
        return *sinAviso;
    const int respuesta = ui::MsgBox(mensaje, botones.value_or(kBotonesError), titulo);
    AvisoMostrado(vb::VbError(numero, descripcion, origen), respuesta);
    return respuesta;
}

void Util::RestablecerEstado(int /*modo*/) const
{
    while (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
}

void Util::PrepararFormulario(QWidget& ventana, std::optional<bool> /*bandera*/) const
{
    // Keys reach the window before its controls, so the command bar's hot
    // keys work from any box.
    if (auto* form = dynamic_cast<ui::Form*>(&ventana))
        form->setKeyPreview(true);
}

} // namespace toolkit
