#pragma once

#include "platform/ui/Control.h"

#include <QWidget>
#include <vector>

class QFrame;
class QTabBar;

namespace ui {

// A tab control with SSTab semantics. Each tab has a page: controls of a tab
// are made with Page(i) as their parent and placed in twips from the
// control's own top-left corner (the tab strip included), as in SSTab.
// Tab selects a page; a change, by the user or by code, raises
// onTabClick(PreviousTab) after the new page shows. A tab made invisible
// leaves the strip; when it was the current one the next visible tab is
// chosen. TabEnabled only stops the user: code may still choose the tab.
class TabStrip : public QWidget, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    TabStrip(QWidget* parent, int tabs);

    int Tabs() const { return static_cast<int>(pages_.size()); }
    void setTabs(int tabs);
    int Tab() const { return current_; }
    void setTab(int tab);
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    bool TabVisible(int tab) const;
    void setTabVisible(int tab, bool visible);
    bool TabEnabled(int tab) const;
    void setTabEnabled(int tab, bool enabled);
    int TabHeight() const; // twips

    QWidget* Page(int tab) const;

    std::function<void(int PreviousTab)> onTabClick;

    QTabBar* tabBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TabInfo {
        QFrame* page;
        QString caption;
        bool visible = true;
        bool enabled = true;
    };
    void rebuildBar();
    void show(int tab, bool raise);
    void check(int tab) const;
    int barIndexOf(int tab) const;
    QTabBar* bar_;
    std::vector<TabInfo> pages_;
    int current_ = 0;
    bool rebuilding_ = false;
};

} // namespace ui
