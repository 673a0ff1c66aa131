/*
 * Counts the user's actions with an application-wide event filter and remembers the action in
 * which a lost-connection error was shown. AvisoMostrado stores the current action count.
 * RespuestaSinAviso compares that stored count with the live one: it answers abort while they
 * match, and forgets the stored count once the user has acted again.
 */
#include "toolkit/AvisoPerdidaConexion.h"

#include "platform/engine/ConnectionLoss.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace toolkit {

namespace {

// Counts the user's actions: a key or a click given outside a modal dialog.
class Acciones : public QObject {
public:
    quint64 numero = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type t = evento->type();
        // Keys and clicks inside a modal dialog, such as the error dialog itself, are not counted,
        // so answering it does not start a new action.
        if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress) && QApplication::activeModalWidget() == nullptr)
            ++numero;
        return QObject::eventFilter(objeto, evento);
    }
};

Acciones* acciones()
{
    static Acciones* contador = [] {
        auto* a = new Acciones();
        // Without an application object the filter is not installed, so the count stays at 0.
        if (QCoreApplication::instance()) {
            a->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(a);
        }
        return a;
    }();
    return contador;
}

// The action in which a lost connection was told, if any.
std::optional<quint64> accionAvisada;

} // namespace

std::optional<int> RespuestaSinAviso()
{
    if (accionAvisada && *accionAvisada == acciones()->numero)
        return ui::vbAbort;
    accionAvisada.reset();
    return std::nullopt;
}

bool ConexionPerdidaEnAccion()
{
    return RespuestaSinAviso().has_value();
}

void AvisoMostrado(const vb::VbError& error, int respuesta)
{
    if (!ado::isConnectionLossText(error.Description()))
        return;
    // Retry is a new try, so its failure is shown again.
    if (respuesta == ui::vbRetry)
        accionAvisada.reset();
    else
        accionAvisada = acciones()->numero;
}

} // namespace toolkit
