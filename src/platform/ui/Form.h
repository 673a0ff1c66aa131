#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

// A VB form: a window designed in twips. Unlike controls (std::function
// events, see Control.h), a form's own events are virtual functions its
// class overrides, named as VB names them: Form_Load, Form_Activate,
// Form_QueryUnload, Form_Unload, Form_KeyDown, Form_KeyPress, Form_KeyUp,
// Form_Resize.
//
// Show(vbModeless) shows the form as an MDI child of the main window when one
// is registered with setMdiArea() (and the form is an MDI child), else as a
// top-level window. Show(vbModal) goes through the dialog seam (ShowModal):
// it returns when the form is hidden or unloaded; under a test script the
// script's function works the form.
//
// Unload() raises Form_QueryUnload(Cancel, vbFormCode) then
// Form_Unload(Cancel); either may cancel. Closing the window raises them with
// vbFormControlMenu. An unloaded form is hidden, leaves the MDI area and, when
// it belongs to ui::SharedForm, is released and deleted later.
namespace ui {

class Control;
class CommandButton;

enum ShowMode { vbModeless = 0, vbModal = 1 };
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4 };
enum WindowStateValue { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum MousePointerValue {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbSizeAll = 15,
    vbCustom = 99
};

// The main window's MDI area, registered by the main window at start-up.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();
// When the main window closes: every form of the MDI area is asked
// QueryUnload(vbFormMDIForm) first; if none cancels, each is unloaded
// (Form_Unload may still cancel one) and true is returned when all are gone.
bool UnloadMdiChildren();

class Form : public QWidget {
public:
    // Designed client size in twips.
    Form(const QString& name, int widthTwips, int heightTwips, QWidget* parent = nullptr);
    ~Form() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption);

    void Load(); // runs Form_Load once per load; Show loads first
    bool Loaded() const { return loaded_; }
    void Show(int modal = vbModeless);
    void Hide();
    bool Unload(); // false when the form cancelled its unloading
    // Unload with VB's UnloadMode (vbFormMDIForm when the main window closes).
    bool Unload(int unloadMode);

    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool preview) { keyPreview_ = preview; }
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    bool MDIChild() const { return mdiChild_; }
    void setMDIChild(bool child) { mdiChild_ = child; }
    int WindowState() const;
    void setWindowState(int state);

    // Client size in twips (ScaleWidth/ScaleHeight) and the designed size.
    int ScaleWidth() const;
    int ScaleHeight() const;
    // The designed size in pixels: what an MDI frame or a layout gives the
    // form, so a child window opens at the size it was designed.
    QSize sizeHint() const override;
    int DesignWidth() const { return designWidth_; }
    int DesignHeight() const { return designHeight_; }
    void setDesignSize(int widthTwips, int heightTwips);

    // The form's place and size in twips (Left/Top on the screen or in the
    // MDI area); Width/Height are the client size this layer draws.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips) { Move(twips, Top()); }
    void setTop(int twips) { Move(Left(), twips); }
    void setWidth(int twips) { Move(Left(), Top(), twips); }
    void setHeight(int twips) { Move(Left(), Top(), Width(), twips); }
    void Move(int left, int top, int width = -1, int height = -1);
    // Width and height of a text in the form's font, in twips.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // The form's controls (VB's Controls collection), in the order made.
    std::vector<Control*> Controls() const;
    Control* ActiveControl() const;
    // The menu bar, made on first use at the top of the client area.
    QMenuBar* MenuBar();
    int clientTop() const { return clientTop_; }

    void setDeleteOnUnload(bool on) { deleteOnUnload_ = on; }
    bool deleteOnUnload() const { return deleteOnUnload_; }
    void setReleaseHook(std::function<void()> hook) { releaseHook_ = std::move(hook); }
    QMdiSubWindow* subWindow() const { return subWindow_; }

    // A key the form's KeyDown acts on itself. With KeyPreview on it
    // reaches the focused control before any shortcut of the frame around
    // the form takes it (an MDI sub-window closes itself on Ctrl+F4).
    virtual bool ownsKey(int /*keyCode*/, int /*shift*/) const { return false; }

    // Used by the controls: the form's part in key handling.
    void previewKeyDown(int& keyCode, int shift);
    void previewKeyPress(int& keyAscii);
    void previewKeyUp(int& keyCode, int shift);
    // Enter and Esc reaching the form click its Default / Cancel button.
    bool pressDefaultButton(const Control* from);
    bool pressCancelButton();
    // Applies TabIndex as the Qt tab order of the form's controls.
    void applyTabOrder();

protected:
    virtual void Form_Load() { }
    virtual void Form_Activate() { }
    virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) { }
    virtual void Form_Unload(int& /*Cancel*/) { }
    virtual void Form_KeyDown(int& /*KeyCode*/, int /*Shift*/) { }
    virtual void Form_KeyPress(int& /*KeyAscii*/) { }
    virtual void Form_KeyUp(int& /*KeyCode*/, int /*Shift*/) { }
    virtual void Form_Resize() { }

    void closeEvent(QCloseEvent* event) override;
    friend bool UnloadMdiChildren();
    bool queryUnload(int mode); // Form_QueryUnload; false when cancelled
    bool unloadAfterQuery();    // Form_Unload then the unloading itself
    bool unloadAllowed();       // Form_Unload; false when cancelled
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutMenuBar();
    bool askUnload(int mode);
    void finishUnload();
    void applyDesignSize();
    void keyboardToActiveControl();
    QWidget& frame(); // the MDI frame when the form is a child, else the form
    const QWidget& frame() const;
    CommandButton* findButton(bool wantDefault) const;

    int designWidth_;
    int designHeight_;
    int clientTop_ = 0;
    bool loaded_ = false;
    bool keyPreview_ = false;
    bool mdiChild_ = true;
    bool unloading_ = false;
    bool deleteOnUnload_ = false;
    int mousePointer_ = 0;
    QPointer<QMdiSubWindow> subWindow_;
    QPointer<QMenuBar> menuBar_;
    std::function<void()> releaseHook_;
};

// Qt cursor of a VB MousePointer value.
Qt::CursorShape cursorShape(int mousePointer);

} // namespace ui
