#include "support/CommandBar.h"

#include "support/RealInput.h"

#include <QAbstractButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

struct HotKey {
    const char* word;
    Qt::Key key;
};

// What the bar's tooltips tell the person to press (the first key of each).
constexpr HotKey kHotKeys[] = {
    {"NUEVO", Qt::Key_F2},   {"CONSULTAR", Qt::Key_F3}, {"BORRAR", Qt::Key_F4},       {"GRABAR", Qt::Key_F5},
    {"REPORTE", Qt::Key_F6}, {"PLANILLA", Qt::Key_F8},  {"CANCELAR", Qt::Key_Escape}, {"CERRAR", Qt::Key_F10},
};

} // namespace

void command(QWidget& w, const QString& word)
{
    for (const HotKey& h : kHotKeys) {
        if (word == QLatin1String(h.word)) {
            pressKey(*w.window(), h.key);
            return;
        }
    }
    ADD_FAILURE() << "no hot key for the command " << word.toStdString();
}

void clickCommand(QWidget& w, const QString& word)
{
    // The buttons are named after the command: "cmdGrabar" for "GRABAR".
    const QString name = QStringLiteral("cmd") + word.left(1).toUpper() + word.mid(1).toLower();
    auto* button = w.findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << "no button " << name.toStdString() << " on the command bar";
    activate(*button);
    ASSERT_TRUE(button->isVisible()) << name.toStdString() << " cannot be clicked: it is hidden";
    click(*button);
}

} // namespace testsupport
