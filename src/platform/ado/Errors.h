#pragma once

#include "platform/engine/Error.h"

#include <QString>
#include <vector>

namespace ado {

// The connection's Errors collection: a failing operation replaces it,
// a successful one leaves it as it was.
class Errors {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const Error& Item(int index) const; // 3265 when out of range
    const Error& operator[](int index) const { return Item(index); }
    void Clear() { items_.clear(); }

    void replace(std::vector<Error> errors) { items_ = std::move(errors); }
    void add(Error e) { items_.push_back(std::move(e)); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Error> items_;
};

} // namespace ado
