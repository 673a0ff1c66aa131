/*
 * Runs a VB-style form on a QWidget: Load raises Form_Load once, Show places the form in a
 * sub-window of the registered MDI area or as a top-level window or hands it to ShowModal, and
 * unloading asks Form_QueryUnload then Form_Unload before finishUnload hides the form, detaches it
 * from its sub-window and runs the release hook. Sizes and places are kept in twips and converted
 * on each use, with clientTop_ reserving the menu bar's height above the client area. Controls are
 * found on demand through findChildren, which drives the focus on show, the tab order and the
 * Default and Cancel buttons.
 */
#include "platform/ui/Form.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {
QPointer<QMdiArea>& mdiSlot()
{
    // A QPointer clears itself when the area is destroyed, so mdiArea then returns null rather
    // than a dangling pointer.
    static QPointer<QMdiArea> area;
    return area;
}

std::vector<Control*> controlsOf(const QWidget& root)
{
    std::vector<Control*> found;
    // findChildren searches the whole tree, so controls inside containers, and those of forms
    // nested in this one, are included; callers filter by ParentForm where it matters.
    for (QWidget* w : root.findChildren<QWidget*>())
        if (auto* control = dynamic_cast<Control*>(w))
            found.push_back(control);
    return found;
}
} // namespace

void setMdiArea(QMdiArea* area)
{
    mdiSlot() = area;
}
QMdiArea* mdiArea()
{
    return mdiSlot();
}

Qt::CursorShape cursorShape(int mousePointer)
{
    switch (mousePointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    // vbDefault, vbArrow, vbCustom and any unlisted value give the arrow.
    default: return Qt::ArrowCursor;
    }
}

Form::Form(const QString& name, int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), designWidth_(widthTwips), designHeight_(heightTwips)
{
    setObjectName(name);
    setWindowTitle(name);
    applyDesignSize();
}

Form::~Form()
{
    // Runs the hook only if finishUnload has not already taken it.
    if (releaseHook_)
        releaseHook_();
}

void Form::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    // The sub-window copied the title when it was made, so it is renamed too.
    if (subWindow_)
        subWindow_->setWindowTitle(caption);
}

void Form::applyDesignSize()
{
    // The menu bar's height is added so the designed height stays wholly client area.
    resize(toPixelsX(designWidth_), toPixelsY(designHeight_) + clientTop_);
}

QSize Form::sizeHint() const
{
    return {toPixelsX(designWidth_), toPixelsY(designHeight_) + clientTop_};
}

void Form::setDesignSize(int widthTwips, int heightTwips)
{
    designWidth_ = widthTwips;
    designHeight_ = heightTwips;
    applyDesignSize();
}

int Form::ScaleWidth() const
{
    // Truncates, while Width and Height round to the nearest twip.
    return static_cast<int>(toTwipsX(width()));
}
int Form::ScaleHeight() const
{
    return static_cast<int>(toTwipsY(height() - clientTop_));
}

void Form::Load()
{
    if (loaded_)
        return;
    // Set before Form_Load so a Load or Show called from within Form_Load does not raise it again.
    loaded_ = true;
    applyTabOrder();
    Form_Load();
}

void Form::Show(int modal)
{
    Load();
    if (modal == vbModal) {
        // Form_Activate runs before ShowModal, which returns only once the form is hidden or
        // unloaded.
        if (isVisible())
            throw vb::VbError(400, QStringLiteral("Form already displayed; can't show modally"), Name());
        Form_Activate();
        ShowModal(*this);
        return;
    }
    QMdiArea* area = mdiArea();
    // The sub-window is made once; with delete-on-close off, closing the frame does not destroy
    // it, leaving the form's life to finishUnload.
    if (mdiChild_ && area && !subWindow_) {
        subWindow_ = area->addSubWindow(this);
        subWindow_->setWindowTitle(windowTitle());
        subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // The keyboard goes to the control the form's code gave the focus (in
    // Form_Load, before the window could take it); the MDI frame and the
    // window's activation hand it on from there.
    keyboardToActiveControl();
    if (subWindow_) {
        subWindow_->show();
        subWindow_->raise();
        area->setActiveSubWindow(subWindow_);
    }
    show();
    raise();
    Form_Activate();
    // Asked again once the window is shown, since Form_Activate or the window's activation may
    // have moved the focus.
    keyboardToActiveControl();
}

void Form::keyboardToActiveControl()
{
    Control* active = ActiveControl();
    if (active == nullptr) {
        // No control took the focus while loading: as in VB, the first one
        // in tab order that can take it gets it (and its GotFocus).
        std::vector<Control*> controls = controlsOf(*this);
        // The stable sort keeps controls of equal TabIndex in the order findChildren gave them.
        std::stable_sort(controls.begin(), controls.end(),
                         [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
        for (Control* c : controls)
            if (c->ParentForm() == this && c->TabStop() && c->widget().isEnabled() && c->widget().isVisibleTo(this)) {
                c->SetFocus();
                active = c;
                break;
            }
        if (active == nullptr)
            return;
    }
    QWidget& target = active->keyTarget();
    // The key target gets the focus only if it is enabled and does not already have it.
    if (target.isEnabled() && !target.hasFocus())
        target.setFocus(Qt::OtherFocusReason);
}

void Form::Hide()
{
    // Hiding the sub-window too keeps an empty frame from staying in the MDI area.
    if (subWindow_)
        subWindow_->hide();
    hide();
}

bool Form::askUnload(int mode)
{
    // Form_Unload is raised only when Form_QueryUnload did not cancel.
    return queryUnload(mode) && unloadAllowed();
}

bool Form::unloadAllowed()
{
    int cancel = 0;
    Form_Unload(cancel);
    return cancel == 0;
}

bool Form::Unload()
{
    return Unload(vbFormCode);
}

bool Form::Unload(int unloadMode)
{
    // A call made while finishUnload runs counts as done and raises no events again.
    if (unloading_)
        return true;
    // A form never loaded skips both events but still goes through finishUnload.
    if (loaded_ && !askUnload(unloadMode))
        return false;
    finishUnload();
    return true;
}

bool UnloadMdiChildren()
{
    QMdiArea* area = mdiArea();
    if (!area)
        return true;
    // QPointers, because unloading one form may delete others before the loop reaches them.
    std::vector<QPointer<Form>> forms;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* form = dynamic_cast<Form*>(sub->widget()))
            forms.emplace_back(form);
    // First pass: a cancel from any QueryUnload stops everything before a single form is unloaded.
    for (const auto& form : forms) {
        if (!form || !form->Loaded())
            continue;
        if (!form->queryUnload(vbFormMDIForm))
            return false;
    }
    bool all = true;
    for (const auto& form : forms) {
        if (!form)
            continue;
        // A form not loaded is unloaded with no events; a loaded one still gets Form_Unload, whose
        // cancel makes the result false while the others go on.
        if (!form->Loaded()) {
            form->Unload(vbFormMDIForm);
            continue;
        }
        if (!form->unloadAfterQuery())
            all = false;
    }
    return all;
}

bool Form::queryUnload(int mode)
{
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    return cancel == 0;
}

bool Form::unloadAfterQuery()
{
    if (!unloadAllowed())
        return false;
    finishUnload();
    return true;
}

void Form::finishUnload()
{
    unloading_ = true;
    hide();
    if (subWindow_) {
        QMdiSubWindow* sub = subWindow_;
        // Cleared first so frame(), Hide and WindowState stop using the sub-window from here on.
        subWindow_ = nullptr;
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(this); // the form leaves its frame
        sub->hide();
        sub->deleteLater();
        // The form is made parentless so the sub-window's deferred deletion does not take the form
        // with it.
        setParent(nullptr);
    }
    loaded_ = false;
    unloading_ = false;
    if (releaseHook_) {
        // Moved out and cleared before it runs so the destructor cannot call it a second time.
        auto hook = std::move(releaseHook_);
        releaseHook_ = nullptr;
        hook();
    }
    // Deleted later, so the calls now on the stack finish with the form still alive.
    if (deleteOnUnload_)
        deleteLater();
}

void Form::closeEvent(QCloseEvent* event)
{
    // During finishUnload or before any load, the window just closes with no events.
    if (unloading_ || !loaded_) {
        event->accept();
        return;
    }
    // A cancel ignores the event, which keeps the window open.
    if (!askUnload(vbFormControlMenu)) {
        event->ignore();
        return;
    }
    event->accept();
    finishUnload();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The menu bar is stretched to the new width; Form_Resize fires only while loaded.
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), clientTop_);
    if (loaded_)
        Form_Resize();
}

void Form::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (pointer == vbDefault)
        unsetCursor();
    else
        setCursor(cursorShape(pointer));
}

int Form::WindowState() const
{
    // An MDI child reports its sub-window's state, since the frame is what gets minimised or
    // maximised.
    const QWidget* frame = subWindow_ ? static_cast<const QWidget*>(subWindow_) : this;
    if (frame->isMinimized())
        return vbMinimized;
    if (frame->isMaximized())
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state)
{
    QWidget* frame = subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
    switch (state) {
    case vbMinimized: frame->setWindowState(Qt::WindowMinimized); break;
    case vbMaximized: frame->setWindowState(Qt::WindowMaximized); break;
    default: frame->setWindowState(Qt::WindowNoState); break;
    }
}

QWidget& Form::frame()
{
    return subWindow_ ? static_cast<QWidget&>(*subWindow_) : *this;
}
const QWidget& Form::frame() const
{
    return subWindow_ ? static_cast<const QWidget&>(*subWindow_) : *this;
}

int Form::Left() const
{
    return static_cast<int>(std::lround(toTwipsX(frame().x())));
}
int Form::Top() const
{
    return static_cast<int>(std::lround(toTwipsY(frame().y())));
}
int Form::Width() const
{
    return static_cast<int>(std::lround(toTwipsX(width())));
}
int Form::Height() const
{
    return static_cast<int>(std::lround(toTwipsY(height() - clientTop_)));
}

void Form::Move(int left, int top, int width, int height)
{
    frame().move(toPixelsX(left), toPixelsY(top));
    // A width or height of -1 keeps the current one; Width() and Height() are read before
    // applyDesignSize changes them.
    if (width >= 0 || height >= 0) {
        designWidth_ = width >= 0 ? width : Width();
        designHeight_ = height >= 0 ? height : Height();
        applyDesignSize();
        // The sub-window is refitted to the form's new sizeHint.
        if (subWindow_)
            subWindow_->adjustSize();
    }
}

double Form::TextWidth(const QString& text) const
{
    return toTwipsX(fontMetrics().horizontalAdvance(text));
}
double Form::TextHeight(const QString&) const
{
    // The text is ignored: the height is the font's line height.
    return toTwipsY(fontMetrics().height());
}

std::vector<Control*> Form::Controls() const
{
    return controlsOf(*this);
}

Control* Form::ActiveControl() const
{
    // The first control, in findChildren order, whose HasFocus is true.
    for (Control* control : controlsOf(*this))
        if (control->HasFocus())
            return control;
    return nullptr;
}

QMenuBar* Form::MenuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        layoutMenuBar();
    }
    return menuBar_;
}

void Form::layoutMenuBar()
{
    if (!menuBar_)
        return;
    // The bar's height is known once it has items and a font; the client area
    // (and every control placed in twips) starts below it.
    const int height = std::max(menuBar_->sizeHint().height(), menuBar_->fontMetrics().height() + 6);
    if (height != clientTop_) {
        clientTop_ = height;
        applyDesignSize();
        // Only controls placed directly on the form are re-placed; those in containers sit
        // relative to their container.
        for (Control* control : controlsOf(*this))
            if (control->widget().parentWidget() == this)
                control->applyGeometry();
    }
    menuBar_->setGeometry(0, 0, width(), clientTop_);
}

void Form::showEvent(QShowEvent* event)
{
    // Laid out before showing, since items added after MenuBar() may have changed the bar's
    // height.
    layoutMenuBar();
    QWidget::showEvent(event);
}

void Form::previewKeyDown(int& keyCode, int shift)
{
    Form_KeyDown(keyCode, shift);
}
void Form::previewKeyPress(int& keyAscii)
{
    Form_KeyPress(keyAscii);
}
void Form::previewKeyUp(int& keyCode, int shift)
{
    Form_KeyUp(keyCode, shift);
}

CommandButton* Form::findButton(bool wantDefault) const
{
    for (Control* control : controlsOf(*this)) {
        auto* button = dynamic_cast<CommandButton*>(control);
        // Disabled or hidden buttons and buttons of nested forms are skipped; the first match
        // found is returned.
        if (!button || !button->Enabled() || !button->isVisibleTo(this))
            continue;
        if (button->ParentForm() != this)
            continue;
        if (wantDefault ? button->Default() : button->Cancel())
            return button;
    }
    return nullptr;
}

bool Form::pressDefaultButton(const Control* from)
{
    // A command button that has the focus takes Enter itself.
    if (dynamic_cast<const CommandButton*>(from))
        return false;
    if (CommandButton* button = findButton(true)) {
        button->Press();
        return true;
    }
    return false;
}

bool Form::pressCancelButton()
{
    if (CommandButton* button = findButton(false)) {
        button->Press();
        return true;
    }
    return false;
}

void Form::applyTabOrder()
{
    std::vector<Control*> controls = controlsOf(*this);
    // Controls of nested forms are left out of this form's chain.
    std::erase_if(controls, [this](Control* c) { return c->ParentForm() != this; });
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    // Each control is chained after the one before: TabIndex 2, 0, 1 on controls a, b, c gives the
    // order b, c, a.
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(&controls[i - 1]->widget(), &controls[i]->widget());
}

} // namespace ui
