#pragma once

#include <QString>

class QWidget;

// The command bar of an edit window, used as a person does (see RealInput.h).
// A command is one of the bar's words: "NUEVO", "CONSULTAR", "BORRAR",
// "GRABAR", "REPORTE", "PLANILLA", "CANCELAR" or "CERRAR".
namespace testsupport {

// The command's hot key, pressed in the window of `w` on whatever widget
// holds the focus there (as a person who just typed into a box presses F5).
void command(QWidget& w, const QString& word);

// The command's button on the bar of `w`, clicked with the mouse. The focus
// stays where it was: the bar's buttons take none.
void clickCommand(QWidget& w, const QString& word);

} // namespace testsupport
