#pragma once

#include <QString>

class QWidget;

namespace ui {

// Renders a window (shown or not, headless too) to a PNG file; a window not
// yet shown is laid out first and left hidden again. Returns false when the
// file cannot be written.
bool SaveScreenshot(QWidget& window, const QString& pngPath);

} // namespace ui
