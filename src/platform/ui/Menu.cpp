/*
 * Wraps a QAction as a VB menu item. Each item adds its action either to the menu bar or to its
 * parent's submenu. wire() then names the action, turns a "-" caption into a separator and
 * forwards triggered to onClick. A parent's QMenu is made only when its first child asks subMenu()
 * for it, and it is held in menu_. The getters and setters pass straight through to the action.
 */
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ui {

// The Menu becomes a QObject child of the bar, and the bar creates the action.
Menu::Menu(QMenuBar* bar, const QString& name, const QString& caption) : QObject(bar), bar_(bar)
{
    setObjectName(name);
    action_ = bar->addAction(caption);
    wire();
}

// Asking the parent for subMenu() is what turns the parent into a menu title.
Menu::Menu(Menu& parent, const QString& name, const QString& caption) : QObject(&parent)
{
    setObjectName(name);
    action_ = parent.subMenu()->addAction(caption);
    wire();
}

// Detaches the QMenu from the action before unique_ptr deletes it. The QPointer check skips this
// once the action is already gone.
Menu::~Menu()
{
    if (action_ && menu_)
        action_->setMenu(nullptr);
}

void Menu::wire()
{
    action_->setObjectName(objectName());
    // A caption of "-" makes the item a separator line, as in VB.
    action_->setSeparator(action_->text() == QLatin1String("-"));
    // onClick is read when the action fires, so a handler assigned after construction still runs.
    QObject::connect(action_, &QAction::triggered, this, [this] {
        if (onClick)
            onClick();
    });
}

QMenu* Menu::subMenu()
{
    // Made once; later children reuse the same QMenu.
    if (!menu_) {
        // The item becomes a menu title: it opens its items instead of acting.
        menu_ = std::make_unique<QMenu>(action_->text());
        action_->setMenu(menu_.get());
    }
    return menu_.get();
}

QString Menu::Caption() const
{
    return action_->text();
}
void Menu::setCaption(const QString& caption)
{
    action_->setText(caption);
}
bool Menu::Enabled() const
{
    return action_->isEnabled();
}
void Menu::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}
bool Menu::Visible() const
{
    return action_->isVisible();
}
void Menu::setVisible(bool visible)
{
    action_->setVisible(visible);
}
bool Menu::Checked() const
{
    return action_->isChecked();
}

void Menu::setChecked(bool checked)
{
    // An item only becomes checkable on its first setChecked, so Checked() stays false until then.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void Menu::Click()
{
    // Unlike the triggered path, this applies VB's rule that a disabled or hidden item ignores
    // Click.
    if (action_->isEnabled() && action_->isVisible() && onClick)
        onClick();
}

} // namespace ui
