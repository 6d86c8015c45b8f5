#pragma once
// A graphic's "_tint" by name: null while the graphic is untinted, else the colour
// transform its renders apply. Writing a transform makes it the graphic's one
// transform and tints with it; null drops the tint; anything else is
// "Invalid value for field:_tint".

#include <variant>

#include "engine/PropertyTable.hpp"
#include "platform/ColorTransform.hpp"

namespace engine::graphics {

template <class T>
PropertyTable::Property tintByName(platform::ColorTransform* T::*tint, platform::ColorTransform T::*transform) {
    PropertyTable::Property p{"_tint", {}, {}, {}, {}};
    p.getValue = [tint](const Object& o) -> FieldValue {
        const platform::ColorTransform* applied = static_cast<const T&>(o).*tint;
        if (!applied) return {};
        return *applied;
    };
    p.setValue = [tint, transform](Object& o, const FieldValue& v) {
        auto& graphic = static_cast<T&>(o);
        if (std::holds_alternative<std::monostate>(v)) {
            graphic.*tint = nullptr;
            return;
        }
        const auto* written = std::get_if<platform::ColorTransform>(&v);
        if (!written) property_detail::invalidValue("_tint");
        graphic.*transform = *written;
        graphic.*tint = &(graphic.*transform);
    };
    return p;
}

} // namespace engine::graphics
