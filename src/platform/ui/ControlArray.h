#pragma once

#include "platform/variant/VbError.h"

#include <QPointer>
#include <functional>
#include <map>
#include <vector>

// A VB control array: controls of one kind sharing a name, told apart by
// Index. Handlers are wired once with connect(); elements added later with
// Load() get the same wiring:
//   txtFields.connect([this](ui::TextBox& t, int Index) {
//       t.onChange = [this, Index] { txtFields_Change(Index); };
//   });
namespace ui {

template <class T>
class ControlArray {
public:
    using Wiring = std::function<void(T&, int Index)>;

    explicit ControlArray(QString name = {}) : name_(std::move(name)) { }

    // Adds a control made by the form under the given index.
    T& add(T* control, int index)
    {
        control->setIndex(index);
        if (!name_.isEmpty())
            control->setName(name_);
        items_[index] = control;
        for (const auto& wire : wiring_)
            wire(*control, index);
        return *control;
    }

    T& operator()(int index) const
    {
        const auto it = items_.find(index);
        if (it == items_.end() || !it->second)
            throw vb::VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
        return *it->second;
    }
    bool exists(int index) const
    {
        const auto it = items_.find(index);
        return it != items_.end() && it->second;
    }

    int Count() const
    {
        int n = 0;
        for (const auto& [i, c] : items_)
            n += c ? 1 : 0;
        return n;
    }
    int LBound() const
    {
        for (const auto& [i, c] : items_)
            if (c)
                return i;
        return 0;
    }
    int UBound() const
    {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->second)
                return it->first;
        return -1;
    }
    std::vector<int> indices() const
    {
        std::vector<int> out;
        for (const auto& [i, c] : items_)
            if (c)
                out.push_back(i);
        return out;
    }

    void connect(Wiring wire)
    {
        for (const auto& [i, c] : items_)
            if (c)
                wire(*c, i);
        wiring_.push_back(std::move(wire));
    }

    // VB's Load: a new element beside the first one, hidden, with its size,
    // Tag and DataField; error 360 when the index is taken.
    T& Load(int index)
    {
        if (exists(index))
            throw vb::VbError(360, QStringLiteral("Object already loaded"), name_);
        T& first = (*this)(LBound());
        auto* made = new T(first.parentWidget()); // owned by the container
        made->Move(first.Left(), first.Top(), first.Width(), first.Height());
        made->setTag(first.Tag());
        made->setDataField(first.DataField());
        made->setVisible(false);
        return add(made, index);
    }

    // VB's Unload of an element added with Load.
    void Unload(int index)
    {
        T& element = (*this)(index);
        items_.erase(index);
        element.deleteLater();
    }

private:
    QString name_;
    std::map<int, QPointer<T>> items_;
    std::vector<Wiring> wiring_;
};

} // namespace ui
