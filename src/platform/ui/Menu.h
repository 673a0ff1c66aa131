#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {

// A VB menu item: Caption ("&" marks the access key), Enabled, Visible,
// Checked, Click. A top-level item without sub-items is chosen from the menu
// bar directly; adding a sub-item makes it open a menu; the caption "-"
// makes a separator. Items are owned by
// their menu bar or parent menu (Qt ownership).
class Menu : public QObject {
public:
    Menu(QMenuBar* bar, const QString& name, const QString& caption);
    Menu(Menu& parent, const QString& name, const QString& caption);
    ~Menu() override;

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    bool Checked() const;
    void setChecked(bool checked);
    void Click(); // as the user choosing it, when enabled and visible

    QAction* action() const { return action_; }
    QMenu* subMenu();

    std::function<void()> onClick;

private:
    void wire();
    QPointer<QAction> action_;
    std::unique_ptr<QMenu> menu_; // the items' menu, once the item has sub-items
    QPointer<QMenuBar> bar_;
};

} // namespace ui
