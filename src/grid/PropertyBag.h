#pragma once

#include "platform/variant/Variant.h"

#include <QString>
#include <map>
#include <optional>

namespace grid {

// The container's store of a control's persisted properties: named values,
// read with a default and written with an optional default (a value equal to
// its default is left out, as the form designer does).
class PropertyBag {
public:
    vb::Variant ReadProperty(const QString& name, const vb::Variant& defaultValue = {}) const;
    void WriteProperty(const QString& name, const vb::Variant& value,
                       const std::optional<vb::Variant>& defaultValue = std::nullopt);
    bool Contains(const QString& name) const;
    const std::map<QString, vb::Variant>& values() const { return values_; }

private:
    std::map<QString, vb::Variant> values_;
};

} // namespace grid
