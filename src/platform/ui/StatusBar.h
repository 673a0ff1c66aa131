#pragma once

#include "platform/ui/Control.h"

#include <QFrame>
#include <vector>

class QLabel;

namespace ui {

// VB StatusBar: panels by 1-based index, each with Text, Width (twips; the
// last panel takes the rest when its width is 0) and Alignment 0 left /
// 1 centre / 2 right. Style 1 shows SimpleText over the whole bar.
class StatusBar : public QFrame, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    explicit StatusBar(QWidget* parent, int panels = 1);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int AddPanel(const QString& text = {}, int widthTwips = 0);
    QString PanelText(int index) const;
    void setPanelText(int index, const QString& text);
    int PanelWidth(int index) const;
    void setPanelWidth(int index, int twips);
    void setPanelAlignment(int index, int alignment);
    int Style() const { return style_; }
    void setStyle(int style);
    QString SimpleText() const;
    void setSimpleText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        QLabel* label;
        int width;
    };
    Panel& panel(int index);
    const Panel& panel(int index) const;
    void layoutPanels();
    std::vector<Panel> panels_;
    QLabel* simple_;
    int style_ = 0;
};

} // namespace ui
