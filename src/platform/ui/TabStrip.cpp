/*
 * Builds an SSTab-like control from a QTabBar across the top and one QFrame page per tab, each
 * page covering the whole control. pages_ holds each tab's page, caption, visibility and enabled
 * state in tab order; the bar is rebuilt from it and holds only visible tabs, each carrying its
 * tab number as tab data, so once a tab is hidden bar indexes and tab numbers differ and
 * barIndexOf maps between them. show() is where the current tab changes, switching page visibility
 * and raising onTabClick. rebuilding_ mutes the bar's currentChanged handler while code itself
 * edits the bar.
 */
#include "platform/ui/TabStrip.h"

#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QFrame>
#include <QTabBar>
#include <cmath>

namespace ui {

TabStrip::TabStrip(QWidget* parent, int tabs) : QWidget(parent), Control(static_cast<QWidget&>(*this))
{
    bar_ = new QTabBar(this);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    watch(*bar_);
    setOwnDblClick(false);
    // A user's choice arrives as a bar index; -1 (empty bar) and changes made during a rebuild are
    // ignored, and the tab number is read back from the entry's data.
    QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        if (rebuilding_ || index < 0)
            return;
        const int tab = bar_->tabData(index).toInt();
        if (tab != current_)
            show(tab, true);
    });
    setTabs(tabs);
}

void TabStrip::setTabs(int tabs)
{
    // VB error 380: a strip needs at least one tab.
    if (tabs < 1)
        throw vb::VbError(380, QStringLiteral("Invalid property value"), Name());
    while (Tabs() < tabs) {
        auto* page = new QFrame(this);
        page->setFrameShape(QFrame::StyledPanel);
        page->setGeometry(rect());
        // New pages go below their siblings so the bar stays drawn over them.
        page->lower();
        // Tabs() is read before the push, so the caption numbers the new tab: growing from 2 tabs
        // to 3 names the new one "Tab 2".
        pages_.push_back({page, QStringLiteral("Tab %1").arg(Tabs())});
    }
    while (Tabs() > tabs) {
        // Deleting the page frame also deletes any controls made with it as parent.
        delete pages_.back().page;
        pages_.pop_back();
    }
    // When the current tab was removed, tab 0 becomes current.
    if (current_ >= Tabs())
        current_ = 0;
    rebuildBar();
    // raise is false, so setting the tab count never raises onTabClick.
    show(current_, false);
}

void TabStrip::check(int tab) const
{
    if (tab < 0 || tab >= Tabs())
        throw vb::VbError(380, QStringLiteral("Invalid property value"), Name());
}

int TabStrip::barIndexOf(int tab) const
{
    for (int i = 0; i < bar_->count(); ++i)
        if (bar_->tabData(i).toInt() == tab)
            return i;
    return -1;
}

void TabStrip::rebuildBar()
{
    rebuilding_ = true;
    while (bar_->count() > 0)
        bar_->removeTab(0);
    for (int t = 0; t < Tabs(); ++t) {
        if (!pages_[static_cast<std::size_t>(t)].visible)
            continue;
        const int i = bar_->addTab(pages_[static_cast<std::size_t>(t)].caption);
        bar_->setTabData(i, t);
        bar_->setTabEnabled(i, pages_[static_cast<std::size_t>(t)].enabled);
    }
    // If the current tab is hidden it has no bar entry and the bar's selection is left as Qt chose
    // it; rebuilding_ keeps that from switching pages.
    const int i = barIndexOf(current_);
    if (i >= 0)
        bar_->setCurrentIndex(i);
    bar_->adjustSize();
    rebuilding_ = false;
}

void TabStrip::show(int tab, bool raise)
{
    // Pages switch before onTabClick runs, so the handler sees the new page shown and gets the old
    // tab number.
    const int previous = current_;
    current_ = tab;
    for (int t = 0; t < Tabs(); ++t)
        pages_[static_cast<std::size_t>(t)].page->setVisible(t == tab);
    const int i = barIndexOf(tab);
    // Moving the bar under rebuilding_ stops the currentChanged handler from calling show() again.
    if (i >= 0 && bar_->currentIndex() != i) {
        rebuilding_ = true;
        bar_->setCurrentIndex(i);
        rebuilding_ = false;
    }
    // Pages cover the whole control, so the bar is raised again after any page becomes visible.
    bar_->raise();
    if (raise && previous != tab && onTabClick)
        onTabClick(previous);
}

void TabStrip::setTab(int tab)
{
    check(tab);
    // Only the range is checked: a disabled or hidden tab may still be chosen from code.
    if (tab != current_)
        show(tab, true);
}

QString TabStrip::TabCaption(int tab) const
{
    check(tab);
    return pages_[static_cast<std::size_t>(tab)].caption;
}

void TabStrip::setTabCaption(int tab, const QString& caption)
{
    check(tab);
    pages_[static_cast<std::size_t>(tab)].caption = caption;
    const int i = barIndexOf(tab);
    if (i >= 0)
        bar_->setTabText(i, caption);
}

bool TabStrip::TabVisible(int tab) const
{
    check(tab);
    return pages_[static_cast<std::size_t>(tab)].visible;
}

void TabStrip::setTabVisible(int tab, bool visible)
{
    check(tab);
    auto& info = pages_[static_cast<std::size_t>(tab)];
    if (info.visible == visible)
        return;
    info.visible = visible;
    rebuildBar();
    // Example: 3 tabs, current 2 hidden, gives step 1 and tab 0. If no other tab is visible the
    // loop finds none and the hidden tab stays current.
    if (!visible && tab == current_) {
        // The current tab left the strip: the next visible tab takes its place.
        for (int step = 1; step < Tabs(); ++step) {
            const int next = (tab + step) % Tabs();
            if (pages_[static_cast<std::size_t>(next)].visible) {
                show(next, true);
                return;
            }
        }
    }
}

bool TabStrip::TabEnabled(int tab) const
{
    check(tab);
    return pages_[static_cast<std::size_t>(tab)].enabled;
}

void TabStrip::setTabEnabled(int tab, bool enabled)
{
    check(tab);
    pages_[static_cast<std::size_t>(tab)].enabled = enabled;
    const int i = barIndexOf(tab);
    if (i >= 0)
        bar_->setTabEnabled(i, enabled);
}

int TabStrip::TabHeight() const
{
    // The bar's preferred pixel height, converted to twips and rounded.
    return static_cast<int>(std::lround(toTwipsY(bar_->sizeHint().height())));
}

QWidget* TabStrip::Page(int tab) const
{
    check(tab);
    return pages_[static_cast<std::size_t>(tab)].page;
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int barHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), barHeight);
    for (auto& info : pages_) {
        // The page covers the whole control so children keep SSTab's
        // coordinates; its frame is drawn below the strip.
        info.page->setGeometry(rect());
        // The frame starts one pixel above the bar's bottom so its top edge meets the strip.
        info.page->setFrameRect(QRect(0, barHeight - 1, width(), height() - barHeight + 1));
    }
    bar_->raise();
}

} // namespace ui
