#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class QKeyEvent;
class QMouseEvent;

// Controls with VB semantics over Qt widgets.
//
// Each control class derives from a Qt widget (owned by its Qt parent, the
// form or a container) and from ui::Control, which carries the properties
// every VB control has and raises the VB events.
//
// Events are std::function members named on<Event>, with VB's arguments:
//   txt->onKeyPress = [](int& KeyAscii) { KeyAscii = 0; };   // cancels the key
//   txt->onChange = [] { ... };
// An event with no handler does nothing. Handlers run synchronously, also
// when code sets a property that raises the event in VB (setting Text raises
// Change, SetFocus raises LostFocus of the previous control then GotFocus
// before returning, setting a check box's Value raises Click).
//
// Geometry is in twips (see Twips.h) relative to the container; Left/Top/
// Width/Height keep the designed values and are applied in pixels.
//
// Focus is tracked per form (or per top-level window outside a form), so
// GotFocus/LostFocus come in VB's order whether or not the window is active
// (headless tests): SetFocus moves the form's focus and raises the events
// synchronously; a real focus change raises them when Qt reports it.
namespace ui {

class Form;

class Control {
public:
    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(int& KeyCode, int Shift)>;
    using KeyPressHandler = std::function<void(int& KeyAscii)>;
    using MouseHandler = std::function<void(int Button, int Shift, float X, float Y)>;

    explicit Control(QWidget& self);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget& widget() const { return *self_; }
    // The control of a widget (the widget itself or the control it belongs to).
    static Control* of(QWidget* widget);
    // The form holding the control, or null.
    Form* ParentForm() const;

    QString Name() const;
    void setName(const QString& name);
    int Index() const { return index_; } // -1 outside a control array
    void setIndex(int index) { index_ = index; }

    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    QString DataField() const { return dataField_; }
    void setDataField(const QString& field) { dataField_ = field; }
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int index) { tabIndex_ = index; }
    bool TabStop() const;
    void setTabStop(bool stop);

    bool Enabled() const;
    virtual void setEnabled(bool enabled);
    bool Visible() const; // the control's own Visible property
    void setVisible(bool visible);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int twips) { Move(twips, top_, width_, height_); }
    void setTop(int twips) { Move(left_, twips, width_, height_); }
    void setWidth(int twips) { Move(left_, top_, twips, height_); }
    void setHeight(int twips) { Move(left_, top_, width_, twips); }
    // Move(Left, Top, Width, Height) in twips; -1 keeps a value.
    void Move(int left, int top, int width = -1, int height = -1);
    void applyGeometry();

    long BackColor() const { return backColor_; }
    virtual void setBackColor(long vbColor);
    long ForeColor() const { return foreColor_; }
    virtual void setForeColor(long vbColor);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

    // Moves the focus here, raising LostFocus of the previous control of the
    // form and GotFocus of this one before returning. A disabled or hidden
    // control cannot take the focus: VB error 5 (vb::VbError).
    void SetFocus();
    bool HasFocus() const;

    Handler onGotFocus, onLostFocus, onClick, onDblClick;
    KeyHandler onKeyDown, onKeyUp;
    KeyPressHandler onKeyPress;
    MouseHandler onMouseDown, onMouseMove, onMouseUp;

    // Raise the events as a user's action would (also used by subclasses).
    void raiseClick();
    void raiseDblClick();
    void raiseGotFocus();
    void raiseLostFocus();

protected:
    // Translates Qt input events of a widget of the control into its VB
    // events: keys and focus (the widget that takes the keys becomes the key
    // target), the mouse, or both. A widget whose ignored events reach
    // another watched widget (a view and its viewport) is watched for one
    // kind only, so no event is raised twice.
    enum WatchFor { WatchKeys = 1, WatchMouse = 2, WatchAll = 3 };
    void watch(QWidget& input, int what = WatchAll);
    QWidget* inputWidget() const { return input_; }

public:
    // The widget that takes keys and clicks (the inner editor of a text box).
    QWidget& keyTarget() const { return input_ ? *input_ : *self_; }

protected:
    // Whether a left click on the control raises Click through the mouse
    // handling here (labels, images, frames); buttons and lists raise their own.
    void setClickOnMouseUp(bool on) { clickOnMouseUp_ = on; }
    // Lists and grids raise DblClick themselves (on an item).
    void setOwnDblClick(bool on) { ownDblClick_ = on; }
    // Key handling after the VB events: return true to consume the key.
    virtual bool keyAfterEvents(QKeyEvent&) { return false; }
    virtual void applyColors();

private:
    friend class EventBridge;
    void takeFocus();
    bool filterKeyPress(QKeyEvent& event);
    bool filterKeyRelease(QKeyEvent& event);
    bool filterShortcutOverride(QKeyEvent& event);
    void filterMouse(QWidget& source, QMouseEvent& event);
    bool filterContextMenu(); // true: the standard menu is not shown

    QWidget* self_;
    QPointer<QWidget> input_;
    std::vector<QPointer<QObject>> bridges_;
    int index_ = -1;
    QString tag_;
    QString dataField_;
    int tabIndex_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool placed_ = false;
    long backColor_ = -1; // -1: the style's own colour
    long foreColor_ = -1;
    int mousePointer_ = 0;
    bool clickOnMouseUp_ = false;
    bool ownDblClick_ = false;
    bool inDoubleClick_ = false;
    bool contextMenuTaken_ = false;
    bool resending_ = false;
};

} // namespace ui
