/*
 * Lays out a VB status bar as a row of sunken labels, one per panel, plus one hidden label that
 * covers the whole bar for simple style. Panel widths are kept in twips and turned into pixels
 * each time layoutPanels runs: after a panel is added, after a width or style change, and on
 * resize. Every panel property goes through panel(), which maps VB's 1-based index onto the vector
 * and throws error 35600 outside 1..PanelCount.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QLabel>
#include <cmath>

namespace ui {

StatusBar::StatusBar(QWidget* parent, int panels) : QFrame(parent), Control(static_cast<QWidget&>(*this))
{
    // The simple label must exist before the first AddPanel, because layoutPanels sizes it on
    // every run; hidden, it leaves style 0 showing only panels.
    simple_ = new QLabel(this);
    simple_->hide();
    for (int i = 0; i < panels; ++i)
        AddPanel();
    watch(*this);
    setClickOnMouseUp(true);
}

int StatusBar::AddPanel(const QString& text, int widthTwips)
{
    auto* label = new QLabel(text, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panels_.push_back({label, widthTwips});
    layoutPanels();
    // The new count is also the new panel's 1-based index.
    return PanelCount();
}

StatusBar::Panel& StatusBar::panel(int index)
{
    if (index < 1 || index > PanelCount())
        throw vb::VbError(35600, QStringLiteral("Index out of bounds"), Name());
    return panels_[static_cast<std::size_t>(index - 1)];
}

const StatusBar::Panel& StatusBar::panel(int index) const
{
    // The const overload reuses the checking lookup; the cast only reaches the same code and
    // nothing is changed.
    return const_cast<StatusBar*>(this)->panel(index);
}

QString StatusBar::PanelText(int index) const
{
    return panel(index).label->text();
}
void StatusBar::setPanelText(int index, const QString& text)
{
    panel(index).label->setText(text);
}
int StatusBar::PanelWidth(int index) const
{
    return panel(index).width;
}

void StatusBar::setPanelWidth(int index, int twips)
{
    panel(index).width = twips;
    layoutPanels();
}

void StatusBar::setPanelAlignment(int index, int alignment)
{
    // 1 centres, 2 aligns right, any other value aligns left.
    const Qt::Alignment h = alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft;
    panel(index).label->setAlignment(h | Qt::AlignVCenter);
}

void StatusBar::setStyle(int style)
{
    style_ = style;
    // Only style 1 shows the simple text; any other value shows the panels.
    simple_->setVisible(style == 1);
    for (auto& p : panels_)
        p.label->setVisible(style != 1);
    layoutPanels();
}

QString StatusBar::SimpleText() const
{
    return simple_->text();
}
void StatusBar::setSimpleText(const QString& text)
{
    simple_->setText(text);
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutPanels();
}

void StatusBar::layoutPanels()
{
    // The simple label always fills the bar, even while hidden, so a style change needs no extra
    // sizing.
    simple_->setGeometry(rect());
    int x = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const bool last = i + 1 == panels_.size();
        int w = toPixelsX(panels_[i].width);
        // A non-last panel with width 0 or less gets 1440 twips; the last panel stretches to the
        // right edge when it would stop short of it. Example: bar 500 px, panels 100 px and 0
        // gives the first 100, x becomes 102, the last 500 - 102 = 398.
        if (w <= 0 || (last && x + w < width()))
            w = last ? width() - x : toPixelsX(1440);
        // Earlier panels may already pass the right edge, so the width is kept from going
        // negative.
        panels_[i].label->setGeometry(x, 0, std::max(0, w), height());
        // Panels are set 2 pixels apart.
        x += w + 2;
    }
}

} // namespace ui
