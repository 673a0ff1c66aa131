/*
 * Backs each VB toolbar button with a QAction on the QToolBar and each drop-down item with a
 * QAction in that button's QMenu; most properties read and write the action directly. The Toolbar
 * owns its buttons through unique_ptr and each button owns its ButtonMenu objects the same way, so
 * references handed out by AddButton and AddMenu stay valid as the vectors grow. A triggered
 * action raises onButtonClick or onButtonMenuClick, whether it came from the user or from Click
 * and ClickMenu. Lookups take a 1-based index or a key matched without case, and throw 35600 when
 * nothing matches.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/ImageList.h"
#include "platform/variant/VbError.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace ui {

namespace {
[[noreturn]] void noSuchElement()
{
    // Unlike the other errors here, this one carries no control name.
    throw vb::VbError(35600, QStringLiteral("Index out of bounds"));
}
} // namespace

QString ButtonMenu::Text() const
{
    return action_->text();
}
void ButtonMenu::setText(const QString& text)
{
    action_->setText(text);
}
bool ButtonMenu::Enabled() const
{
    return action_->isEnabled();
}
void ButtonMenu::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}
bool ButtonMenu::Visible() const
{
    return action_->isVisible();
}
void ButtonMenu::setVisible(bool visible)
{
    action_->setVisible(visible);
}

QString ToolbarButton::Caption() const
{
    return action_->text();
}
void ToolbarButton::setCaption(const QString& caption)
{
    action_->setText(caption);
}
QString ToolbarButton::ToolTipText() const
{
    return action_->toolTip();
}
void ToolbarButton::setToolTipText(const QString& text)
{
    action_->setToolTip(text);
}
bool ToolbarButton::Enabled() const
{
    return action_->isEnabled();
}
void ToolbarButton::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}
bool ToolbarButton::Visible() const
{
    return action_->isVisible();
}
void ToolbarButton::setVisible(bool visible)
{
    action_->setVisible(visible);
}
int ToolbarButton::Value() const
{
    return action_->isChecked() ? 1 : 0;
}

void ToolbarButton::setValue(int value)
{
    // On a button that is not checkable, setValue does nothing.
    if (action_->isCheckable())
        action_->setChecked(value != 0);
}

ButtonMenu& ToolbarButton::AddMenu(const QString& key, const QString& text)
{
    // The menu is made on the first AddMenu and the button turned into a split drop-down; if the
    // bar has no QToolButton for the action, the popup mode is left alone.
    if (!menu_) {
        menu_ = new QMenu(bar_);
        action_->setMenu(menu_);
        if (auto* button = qobject_cast<QToolButton*>(bar_->widgetForAction(action_)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    auto item = std::make_unique<ButtonMenu>();
    item->key_ = key;
    // Count is read before the push, so the first item gets index 1.
    item->index_ = MenuCount() + 1;
    item->action_ = menu_->addAction(text);
    ButtonMenu* raw = item.get();
    // The raw pointer stays valid because unique_ptr keeps each item at a fixed address while
    // menus_ holds it.
    QObject::connect(item->action_, &QAction::triggered, bar_, [this, raw] {
        if (bar_->onButtonMenuClick)
            bar_->onButtonMenuClick(*raw);
    });
    menus_.push_back(std::move(item));
    return *raw;
}

ButtonMenu& ToolbarButton::Menu(int index)
{
    if (index < 1 || index > MenuCount())
        noSuchElement();
    return *menus_[static_cast<std::size_t>(index - 1)];
}

ButtonMenu& ToolbarButton::Menu(const QString& key)
{
    for (auto& m : menus_)
        if (m->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *m;
    // noSuchElement never returns, so no return is needed after the loop.
    noSuchElement();
}

void ToolbarButton::Click()
{
    // A disabled or hidden button does nothing, as it could not be pressed.
    if (Enabled() && Visible())
        action_->trigger();
}

void ToolbarButton::ClickMenu(const QString& key)
{
    ButtonMenu& item = Menu(key);
    // Same rule for menu items; an unknown key throws from Menu.
    if (item.Enabled() && item.Visible())
        item.action_->trigger();
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent), Control(static_cast<QWidget&>(*this))
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    watch(*this);
}

Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::AddButton(const QString& key, const QString& caption, int style, int image)
{
    // Empty keys may repeat; a non-empty key already present, compared without case ("Open" and
    // "OPEN" clash), raises 35602.
    for (const auto& b : buttons_)
        if (!key.isEmpty() && b->Key().compare(key, Qt::CaseInsensitive) == 0)
            throw vb::VbError(35602, QStringLiteral("Key is not unique in collection"), Name());
    auto button = std::make_unique<ToolbarButton>();
    button->bar_ = this;
    button->key_ = key;
    button->style_ = style;
    button->index_ = ButtonCount() + 1;
    if (style == ToolbarButton::tbrSeparator || style == ToolbarButton::tbrPlaceholder) {
        // Separators and placeholders get a separator action with no click connection, so they
        // never raise onButtonClick.
        button->action_ = addSeparator();
    } else {
        button->action_ = addAction(caption);
        // Check and button-group styles make the action checkable, which Value and setValue rely
        // on.
        button->action_->setCheckable(style == ToolbarButton::tbrCheck || style == ToolbarButton::tbrButtonGroup);
        // A picture is set only if the image list was given before the button was added and image
        // is above 0.
        if (images_ && image > 0)
            button->action_->setIcon(QIcon(images_->Picture(image)));
        ToolbarButton* raw = button.get();
        QObject::connect(button->action_, &QAction::triggered, this, [this, raw] {
            if (onButtonClick)
                onButtonClick(*raw);
        });
    }
    buttons_.push_back(std::move(button));
    return *buttons_.back();
}

ToolbarButton& Toolbar::Button(int index)
{
    if (index < 1 || index > ButtonCount())
        noSuchElement();
    return *buttons_[static_cast<std::size_t>(index - 1)];
}

ToolbarButton& Toolbar::Button(const QString& key)
{
    for (auto& b : buttons_)
        if (b->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *b;
    noSuchElement();
}

void Toolbar::setStyle(int style)
{
    flat_ = style != 0;
    // Style 0 draws an outset border on each button; any other value is flat.
    setStyleSheet(flat_ ? QString() : QStringLiteral("QToolButton { border: 1px outset palette(mid); }"));
}

} // namespace ui
