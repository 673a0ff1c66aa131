/*
 * Keeps a control's properties in a map ordered by name. Writing a value equal to the given
 * default erases the entry, so a later read returns whatever default that reader passes.
 */
#include "grid/PropertyBag.h"

namespace grid {

vb::Variant PropertyBag::ReadProperty(const QString& name, const vb::Variant& defaultValue) const
{
    const auto it = values_.find(name);
    return it == values_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const QString& name, const vb::Variant& value,
                                const std::optional<vb::Variant>& defaultValue)
{
    // With no default given, every value is stored, including empty ones.
    if (defaultValue && value == *defaultValue) {
        values_.erase(name);
        return;
    }
    values_[name] = value;
}

bool PropertyBag::Contains(const QString& name) const
{
    return values_.count(name) > 0;
}

} // namespace grid
