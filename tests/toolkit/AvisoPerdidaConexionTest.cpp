#include "toolkit/AvisoPerdidaConexion.h"
#include "toolkit/Util.h"

#include "platform/engine/ConnectionLoss.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A key the user gives: the next action.
void nuevaAccion()
{
    QWidget destino;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&destino, &tecla);
}

// The routines' error dialog tells a lost connection once: a recordset that
// never opened because of it (3704) says nothing more in the same action;
// the next action is told again.
TEST(DialogoError, AfterALostConnectionTheActionsObjectClosedErrorsAreNotShown)
{
    nuevaAccion();
    toolkit::Util util;
    const ado::Error perdida = ado::connectionLossError(ado::ConnectionLoss::ServerAway, QStringLiteral("srv"));
    const vb::VbError error3704(3704, QStringLiteral("Operation is not allowed when the object is closed."),
                                QStringLiteral("ADODB.Recordset"));
    {
        ui::DialogScript guion;
        guion.answer(ui::vbAbort);
        EXPECT_FALSE(toolkit::ConexionPerdidaEnAccion());
        util.DialogoError(perdida.Number, perdida.Description, perdida.Source, std::nullopt,
                          QStringLiteral("AbrirRecordset"));
        ASSERT_EQ(guion.shown().size(), 1u);
        EXPECT_TRUE(toolkit::ConexionPerdidaEnAccion());
        EXPECT_EQ(util.DialogoError(error3704, std::nullopt, QStringLiteral("Cfg")), ui::vbAbort);
        EXPECT_EQ(guion.shown().size(), 1u);
    }
    nuevaAccion();
    ui::DialogScript guion;
    guion.answer(ui::vbAbort);
    EXPECT_FALSE(toolkit::ConexionPerdidaEnAccion());
    util.DialogoError(error3704, std::nullopt, QStringLiteral("Cfg"));
    ASSERT_EQ(guion.shown().size(), 1u);
    EXPECT_EQ(guion.shown()[0].prompt,
              QStringLiteral("Ha ocurrido el Siguiente Error (3704) Operation is not allowed when the object is "
                             "closed.\nRutina: Cfg"));
}

} // namespace
