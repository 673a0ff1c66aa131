#pragma once

#include <QString>

namespace ui {
class TextBox;
}

// The rule of a date box (Tag "FECHA"): blank, or a date. For a box that
// holds something else, the operator's message; empty otherwise (any other
// box included).
QString FechaIncorrecta(const ui::TextBox& caja);
