#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

// One shared instance per window class, as VB's default form instance: made
// on first use, released when the form unloads (the next use makes a new
// one).
//   ui::SharedForm<FrmEventos>::get().Show();
namespace ui {

template <class T>
class SharedForm {
public:
    static T& get()
    {
        QPointer<T>& slot = instance();
        if (!slot) {
            T* form = new T(); // owns itself: deleted after its Unload
            form->setDeleteOnUnload(true);
            form->setReleaseHook([] { instance().clear(); });
            slot = form;
        }
        return *slot;
    }
    static bool exists() { return !instance().isNull(); }

private:
    static QPointer<T>& instance()
    {
        static QPointer<T> slot;
        return slot;
    }
};

} // namespace ui
