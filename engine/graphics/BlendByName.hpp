#pragma once
// Blend modes by name: a graphic's `blend` reads as the mode's name ("normal",
// "layer", "add", ... in the order of platform::BlendMode) or null while none is
// set; writing a name sets that mode, null sets none, and anything else is
// "Invalid value for field:blend".

#include <iterator>
#include <optional>
#include <string>

#include "engine/PropertyTable.hpp"
#include "platform/BlendMode.hpp"

namespace engine::graphics {

inline constexpr const char* BlendNames[] = {"normal",     "layer",    "add",      "multiply", "screen",
                                             "lighten",    "darken",   "difference", "subtract", "invert",
                                             "alpha",      "erase",    "overlay",  "hardlight"};

inline FieldValue blendToValue(const std::optional<platform::BlendMode>& blend) {
    if (!blend) return {};
    return std::string(BlendNames[static_cast<int>(*blend)]);
}

// False, and `blend` unchanged, for a value that is neither null nor a mode's name.
inline bool blendFromValue(const FieldValue& value, std::optional<platform::BlendMode>& blend) {
    if (std::holds_alternative<std::monostate>(value)) {
        blend.reset();
        return true;
    }
    if (const auto* name = std::get_if<std::string>(&value)) {
        for (int i = 0; i < static_cast<int>(std::size(BlendNames)); ++i)
            if (*name == BlendNames[i]) {
                blend = static_cast<platform::BlendMode>(i);
                return true;
            }
    }
    return false;
}

// The member "blend" of class T by name.
template <class T> PropertyTable::Property blendByName(std::optional<platform::BlendMode> T::*member) {
    PropertyTable::Property p{"blend", {}, {}, {}, {}};
    p.getValue = [member](const Object& o) { return blendToValue(static_cast<const T&>(o).*member); };
    p.setValue = [member](Object& o, const FieldValue& v) {
        if (!blendFromValue(v, static_cast<T&>(o).*member)) property_detail::invalidValue("blend");
    };
    return p;
}

} // namespace engine::graphics
