#include "platform/ui/Control.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace ui {

namespace {

// The key event a control raised last. Qt hands an event the control leaves
// unused on to its containers; when the control's handlers moved the focus
// meanwhile, the focus no longer tells that the key was the child's, so the
// event itself is compared.
struct RaisedKey {
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    quint64 timestamp = 0;
    QPointer<QWidget> by;
};

RaisedKey& raisedKey()
{
    static RaisedKey last;
    return last;
}

void noteRaised(const QKeyEvent& event, QWidget& by)
{
    raisedKey() = {&event, event.type(), event.key(), event.timestamp(), &by};
}

// True when `event` is the one a control inside `container` already raised.
bool raisedInside(const QWidget& container, const QEvent& event)
{
    const RaisedKey& last = raisedKey();
    if (last.event != &event || last.type != event.type() || !last.by || last.by == &container
        || !container.isAncestorOf(last.by))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return last.key == key.key() && last.timestamp == key.timestamp();
}

} // namespace

// Forwards the Qt events of a control's input widget to the control.
class EventBridge : public QObject {
public:
    EventBridge(Control& control, QObject* parent, int what) : QObject(parent), control_(control), what_(what) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool keys = what_ & Control::WatchKeys;
        const bool mouse = what_ & Control::WatchMouse;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (!keys || meantForChild(*static_cast<QWidget*>(watched)) || raisedInside(control_.widget(), *event))
                return false;
            break;
        case QEvent::FocusIn:
            if (!keys)
                return false;
            break;
        case QEvent::ContextMenu:
            if (!mouse)
                return false;
            return control_.filterContextMenu();
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (!mouse)
                return false;
            break;
        default: return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress: return control_.filterKeyPress(*static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: return control_.filterKeyRelease(*static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride: return control_.filterShortcutOverride(*static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason)
                control_.takeFocus();
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            control_.filterMouse(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
            return false;
        default: return false;
        }
    }

private:
    // A key a child ignored travels on to its containers; it was the
    // child's (the widget with the focus), so a container raises nothing.
    static bool meantForChild(const QWidget& watched)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = watched.window()->focusWidget();
        return focus && focus != &watched && watched.isAncestorOf(focus);
    }

    Control& control_;
    int what_;
};

namespace {

// The control holding the focus in each focus scope (a form, or a top-level
// window for controls outside forms).
QHash<QObject*, QPointer<QWidget>>& focusTable()
{
    static QHash<QObject*, QPointer<QWidget>> table;
    return table;
}

QObject* focusScope(const Control& control)
{
    if (Form* form = control.ParentForm())
        return form;
    return control.widget().window();
}

} // namespace

Control::Control(QWidget& self) : self_(&self) { }

Control::~Control()
{
    // The watched widgets outlive this part of the object for a moment (Qt
    // deletes children after the derived destructors): stop translating
    // their events now. A focus scope pointing here forgets it by QPointer.
    for (const auto& bridge : bridges_)
        delete bridge.data();
}

Control* Control::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* control = dynamic_cast<Control*>(w))
            return control;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

Form* Control::ParentForm() const
{
    for (QWidget* w = self_->parentWidget(); w; w = w->parentWidget())
        if (auto* form = dynamic_cast<Form*>(w))
            return form;
    return nullptr;
}

QString Control::Name() const
{
    return self_->objectName();
}
void Control::setName(const QString& name)
{
    self_->setObjectName(name);
}
QString Control::ToolTipText() const
{
    return self_->toolTip();
}
void Control::setToolTipText(const QString& text)
{
    self_->setToolTip(text);
}

bool Control::TabStop() const
{
    const QWidget* w = input_ ? input_.data() : self_;
    return w->focusPolicy() & Qt::TabFocus;
}

void Control::setTabStop(bool stop)
{
    QWidget* w = input_ ? input_.data() : self_;
    w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool Control::Enabled() const
{
    return self_->isEnabled();
}
void Control::setEnabled(bool enabled)
{
    self_->setEnabled(enabled);
}
bool Control::Visible() const
{
    return !self_->isHidden();
}
void Control::setVisible(bool visible)
{
    self_->setVisible(visible);
}

void Control::Move(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    if (width >= 0)
        width_ = width;
    if (height >= 0)
        height_ = height;
    placed_ = true;
    applyGeometry();
}

void Control::applyGeometry()
{
    if (!placed_)
        return;
    int offset = 0;
    if (auto* form = dynamic_cast<Form*>(self_->parentWidget()))
        offset = form->clientTop();
    self_->setGeometry(toPixelsX(left_), toPixelsY(top_) + offset, toPixelsX(width_), toPixelsY(height_));
}

void Control::setBackColor(long vbColor)
{
    backColor_ = vbColor;
    applyColors();
}

void Control::setForeColor(long vbColor)
{
    foreColor_ = vbColor;
    applyColors();
}

void Control::applyColors()
{
    QWidget* w = input_ ? input_.data() : self_;
    QPalette palette = w->palette();
    if (backColor_ != -1) {
        const QColor back = toQColor(backColor_);
        palette.setColor(QPalette::Base, back);
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Button, back);
        w->setAutoFillBackground(true);
    }
    if (foreColor_ != -1) {
        const QColor fore = toQColor(foreColor_);
        palette.setColor(QPalette::Text, fore);
        palette.setColor(QPalette::WindowText, fore);
        palette.setColor(QPalette::ButtonText, fore);
    }
    w->setPalette(palette);
    if (w != self_)
        self_->setPalette(palette);
}

void Control::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (pointer == vbDefault)
        self_->unsetCursor();
    else
        self_->setCursor(cursorShape(pointer));
}

bool Control::HasFocus() const
{
    const auto it = focusTable().constFind(focusScope(*this));
    return it != focusTable().constEnd() && it.value() == self_;
}

void Control::SetFocus()
{
    if (!self_->isEnabled() || self_->isHidden())
        throw vb::invalidProcedureCall(Name());
    takeFocus();
}

void Control::takeFocus()
{
    QObject* scope = focusScope(*this);
    auto& table = focusTable();
    if (!table.contains(scope)) {
        table.insert(scope, {});
        QObject::connect(scope, &QObject::destroyed, [scope] { focusTable().remove(scope); });
    }
    QWidget* focusTarget = input_ ? input_.data() : self_;
    // The widget takes the focus before the handlers run, as in VB: a
    // GotFocus handler that hides the control that had it (an in-cell
    // editor committed by its grid) then sends the focus nowhere else. Its
    // FocusIn comes back here and raises the events.
    if (table.value(scope) != self_ && !focusTarget->hasFocus() && self_->window()->isActiveWindow()) {
        focusTarget->setFocus(Qt::OtherFocusReason);
        if (table.value(scope) == self_)
            return;
    }
    if (table.value(scope) != self_) {
        const QPointer<QWidget> previous = table.value(scope);
        table.insert(scope, self_);
        if (previous)
            if (Control* before = of(previous))
                before->raiseLostFocus();
        // A LostFocus handler may have moved the focus elsewhere already.
        if (table.value(scope) == self_)
            raiseGotFocus();
    }
    // Also in a window that is not active (a modal window just closed): the
    // window's focus widget follows, so its activation brings the keyboard
    // back here instead of to the control that had it before.
    if (table.value(scope) == self_ && !focusTarget->hasFocus())
        focusTarget->setFocus(Qt::OtherFocusReason);
}

void Control::raiseClick()
{
    if (onClick)
        onClick();
}

void Control::raiseDblClick()
{
    if (onDblClick)
        onDblClick();
}

void Control::raiseGotFocus()
{
    if (onGotFocus)
        onGotFocus();
}

void Control::raiseLostFocus()
{
    if (onLostFocus)
        onLostFocus();
}

void Control::watch(QWidget& input, int what)
{
    if (what & WatchKeys)
        input_ = &input;
    auto* bridge = new EventBridge(*this, &input, what);
    bridges_.emplace_back(bridge);
    input.installEventFilter(bridge);
    if (what & WatchMouse) {
        input.setMouseTracking(true);
        // The mouse events of a control are its own: one it leaves unused
        // does not reach the container behind it (a frame, a picture box).
        self_->setAttribute(Qt::WA_NoMousePropagation);
    }
}

bool Control::filterKeyPress(QKeyEvent& event)
{
    if (resending_)
        return false;
    // Tab moves the focus without KeyDown, as in VB.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return false;
    QPointer<QWidget> alive(self_);
    noteRaised(event, *self_);
    Form* form = ParentForm();
    int keyCode = vbKeyCode(event);
    const int shift = shiftMask(event.modifiers());
    if (keyCode != 0) {
        if (form && form->KeyPreview())
            form->previewKeyDown(keyCode, shift);
        if (keyCode != 0 && onKeyDown)
            onKeyDown(keyCode, shift);
        if (!alive)
            return true;
        if (keyCode == 0)
            return true;
    }
    const int original = keyAscii(event);
    int ascii = original;
    if (ascii != 0) {
        if (form && form->KeyPreview())
            form->previewKeyPress(ascii);
        if (ascii != 0 && onKeyPress)
            onKeyPress(ascii);
        if (!alive)
            return true;
        if (ascii == 0)
            return true;
        if (ascii != original && input_) {
            // The handler changed the character: the control gets the new one.
            const QString text(QChar(static_cast<char16_t>(ascii)));
            int key = 0;
            if (ascii == 8)
                key = Qt::Key_Backspace;
            else if (ascii == 13)
                key = Qt::Key_Return;
            else if (ascii == 27)
                key = Qt::Key_Escape;
            QKeyEvent changed(QEvent::KeyPress, key, event.modifiers() & ~Qt::KeypadModifier, text);
            resending_ = true;
            QCoreApplication::sendEvent(input_, &changed);
            resending_ = false;
            return true;
        }
    }
    if (keyAfterEvents(event))
        return true;
    if (form) {
        if (ascii == 13 && form->pressDefaultButton(this))
            return true;
        if (ascii == 27 && form->pressCancelButton())
            return true;
    }
    return false;
}

bool Control::filterKeyRelease(QKeyEvent& event)
{
    if (resending_ || event.isAutoRepeat())
        return false;
    int keyCode = vbKeyCode(event);
    if (keyCode == 0)
        return false;
    const int shift = shiftMask(event.modifiers());
    QPointer<QWidget> alive(self_);
    noteRaised(event, *self_);
    if (Form* form = ParentForm(); form && form->KeyPreview())
        form->previewKeyUp(keyCode, shift);
    if (keyCode != 0 && onKeyUp)
        onKeyUp(keyCode, shift);
    return !alive || keyCode == 0;
}

bool Control::filterShortcutOverride(QKeyEvent& event)
{
    // Accepted, the override makes the key a plain key press for the
    // control, so the form's KeyDown sees it before any shortcut does.
    Form* form = ParentForm();
    const int keyCode = vbKeyCode(event);
    if (form == nullptr || !form->KeyPreview() || keyCode == 0 || !form->ownsKey(keyCode, shiftMask(event.modifiers())))
        return false;
    event.accept();
    return true;
}

bool Control::filterContextMenu()
{
    return std::exchange(contextMenuTaken_, false);
}

void Control::filterMouse(QWidget& source, QMouseEvent& event)
{
    // As in VB, a disabled control raises no mouse event (Qt still hands
    // the event to the control's filter before the widget drops it).
    if (!self_->isEnabled())
        return;
    const QPoint at = event.position().toPoint();
    const QPoint inSelf = &source == self_ ? at : source.mapTo(self_, at);
    const float x = static_cast<float>(toTwipsX(inSelf.x()));
    const float y = static_cast<float>(toTwipsY(inSelf.y()));
    const int shift = shiftMask(event.modifiers());
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        // A right button whose handler opened a window (a look-up) has done
        // its work: the standard context menu does not follow it.
        const int dialogsBefore = DialogsShown();
        QPointer<QWidget> alive(self_);
        if (onMouseDown)
            onMouseDown(buttonMask(event.button()), shift, x, y);
        if (alive)
            contextMenuTaken_ = event.button() == Qt::RightButton && DialogsShown() != dialogsBefore;
        break;
    }
    case QEvent::MouseButtonRelease: {
        QPointer<QWidget> alive(self_);
        if (onMouseUp)
            onMouseUp(buttonMask(event.button()), shift, x, y);
        // The release that ends a double click raises no second Click.
        const bool endsDoubleClick = std::exchange(inDoubleClick_, false);
        if (alive && clickOnMouseUp_ && !endsDoubleClick && event.button() == Qt::LeftButton
            && self_->rect().contains(inSelf))
            raiseClick();
        break;
    }
    case QEvent::MouseButtonDblClick:
        inDoubleClick_ = true;
        if (!ownDblClick_)
            raiseDblClick();
        break;
    case QEvent::MouseMove:
        if (onMouseMove)
            onMouseMove(buttonMask(event.buttons()), shift, x, y);
        break;
    default: break;
    }
}

} // namespace ui
