#pragma once

#include "platform/ui/Control.h"

#include <QToolBar>
#include <memory>
#include <vector>

class QToolButton;
class QMenu;

namespace ui {

class ImageList;
class Toolbar;

// One item of a button's drop-down menu.
class ButtonMenu {
public:
    QString Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    int Index() const { return index_; } // 1-based
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

private:
    friend class ToolbarButton;
    QString key_;
    QString tag_;
    int index_ = 0;
    QAction* action_ = nullptr; // owned by the button's menu
};

// One toolbar button. Style: 0 default, 1 check, 2 button group, 3
// separator, 4 placeholder, 5 drop-down (a button with a menu).
class ToolbarButton {
public:
    enum StyleValue {
        tbrDefault = 0,
        tbrCheck = 1,
        tbrButtonGroup = 2,
        tbrSeparator = 3,
        tbrPlaceholder = 4,
        tbrDropdown = 5
    };

    QString Key() const { return key_; }
    int Index() const { return index_; } // 1-based
    int Style() const { return style_; }
    QString Caption() const;
    void setCaption(const QString& caption);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    int Value() const; // 1 pressed (check styles)
    void setValue(int value);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    ButtonMenu& AddMenu(const QString& key, const QString& text);
    int MenuCount() const { return static_cast<int>(menus_.size()); }
    ButtonMenu& Menu(int index); // 1-based
    ButtonMenu& Menu(const QString& key);

    // As the user pressing the button / choosing a menu item.
    void Click();
    void ClickMenu(const QString& key);

    QAction* action() const { return action_; }

private:
    friend class Toolbar;
    Toolbar* bar_ = nullptr;
    QString key_;
    QString tag_;
    int index_ = 0;
    int style_ = tbrDefault;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<std::unique_ptr<ButtonMenu>> menus_;
};

// VB Toolbar: buttons by 1-based index or key, pictures from an ImageList,
// ButtonClick(Button) and ButtonMenuClick(ButtonMenu).
class Toolbar : public QToolBar, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    explicit Toolbar(QWidget* parent);
    ~Toolbar() override;

    void setImageList(const ImageList* images) { images_ = images; }
    // image: 1-based index into the image list, 0 for none.
    ToolbarButton& AddButton(const QString& key, const QString& caption = {}, int style = ToolbarButton::tbrDefault,
                             int image = 0);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    ToolbarButton& Button(int index); // 1-based
    ToolbarButton& Button(const QString& key);
    int Style() const { return flat_ ? 1 : 0; } // 1 flat
    void setStyle(int style);

    std::function<void(ToolbarButton& Button)> onButtonClick;
    std::function<void(ButtonMenu& ButtonMenu)> onButtonMenuClick;

private:
    friend class ToolbarButton;
    const ImageList* images_ = nullptr;
    std::vector<std::unique_ptr<ToolbarButton>> buttons_;
    bool flat_ = true;
};

} // namespace ui
