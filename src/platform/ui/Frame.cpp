/*
 * Builds a captioned group box that forwards mouse events to the VB control layer, clicks on mouse
 * release and never takes focus.
 */
#include "platform/ui/Frame.h"

namespace ui {

Frame::Frame(QWidget* parent, const QString& caption)
    : QGroupBox(caption, parent), Control(static_cast<QWidget&>(*this))
{
    watch(*this);
    setClickOnMouseUp(true);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace ui
