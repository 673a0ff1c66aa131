/*
 * Maps the VB command button onto QPushButton: mouse, keyboard and Press all reach Click through
 * the clicked signal.
 */
#include "platform/ui/CommandButton.h"

namespace ui {

CommandButton::CommandButton(QWidget* parent, const QString& caption)
    : QPushButton(parent), Control(static_cast<QWidget&>(*this))
{
    setCaption(caption);
    // This keeps Qt from making whichever button has the focus the default.
    setAutoDefault(false);
    watch(*this);
    QObject::connect(this, &QPushButton::clicked, this, [this] { raiseClick(); });
}

void CommandButton::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(caption); // Qt reads "&" as the mnemonic, as VB does
}

void CommandButton::setDefault(bool on)
{
    default_ = on;
    QPushButton::setDefault(on);
}

void CommandButton::Press()
{
    // Pressing a disabled button does nothing and raises no error.
    if (isEnabled())
        click();
}

} // namespace ui
