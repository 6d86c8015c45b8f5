#pragma once
// The named numeric members of one class, in declaration order: built once per
// class (a function-local static), inherited by extending the base's table.
//
// Registering the members of a class:
//
//     class Guard : public game::CustomEntity {
//         EF_CLASS(Guard, "game.play.Guard")
//     public:
//         double speed = 0;
//         double get_alertness() const;
//         double set_alertness(double v);
//         const engine::PropertyTable& propertyTable() const override {
//             static const engine::PropertyTable table(CustomEntity::propertyTable(), {
//                 engine::field("speed", &Guard::speed),
//                 engine::property("alertness", &Guard::get_alertness, &Guard::set_alertness),
//             });
//             return table;
//         }
//     };
//
// A name the class repeats from its base replaces the base's entry in place.
// field() reads and writes the stored value (Int members truncate toward zero,
// Bool members take any non-zero value as true); property() runs the getter
// and the setter; readOnly() has no setter, so writing it is "Invalid field:".

#include <cmath>
#include <functional>
#include <limits>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

class PropertyTable {
public:
    using Getter = std::function<double(const Object&)>;
    using Setter = std::function<void(Object&, double)>;
    struct Property {
        std::string name;
        Getter get;
        Setter set; // empty for a read-only member
    };

    PropertyTable() = default;
    explicit PropertyTable(std::initializer_list<Property> own);
    PropertyTable(const PropertyTable& base, std::initializer_list<Property> own);

    // The entry of a name, or null when the class does not declare it.
    const Property* find(std::string_view name) const;
    // Every entry, base members first, in registration order.
    const std::vector<Property>& properties() const { return _properties; }

private:
    void add(const Property& p);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Property> _properties;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};

namespace property_detail {
template <class M> double toNumber(const M& v) { return static_cast<double>(v); }
// Integers truncate toward zero and saturate at their limits; NaN gives 0.
template <class M> M fromNumber(double v) {
    if constexpr (std::is_same_v<M, bool>) {
        return v != 0;
    } else if constexpr (std::is_integral_v<M>) {
        if (std::isnan(v)) return 0;
        if (v <= static_cast<double>(std::numeric_limits<M>::min())) return std::numeric_limits<M>::min();
        if (v >= static_cast<double>(std::numeric_limits<M>::max())) return std::numeric_limits<M>::max();
        return static_cast<M>(v);
    } else {
        return static_cast<M>(v);
    }
}
} // namespace property_detail

// A stored member of arithmetic or Bool type.
template <class T, class M>
    requires std::is_arithmetic_v<M>
PropertyTable::Property field(std::string name, M T::*member) {
    return {std::move(name),
            [member](const Object& o) { return property_detail::toNumber(static_cast<const T&>(o).*member); },
            [member](Object& o, double v) { static_cast<T&>(o).*member = property_detail::fromNumber<M>(v); }};
}

// A getter and setter pair; the setter's result, if any, is ignored.
template <class T, class R, class A, class SR>
PropertyTable::Property property(std::string name, R (T::*get)() const, SR (T::*set)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return {std::move(name), [get](const Object& o) { return property_detail::toNumber((static_cast<const T&>(o).*get)()); },
            [set](Object& o, double v) { (static_cast<T&>(o).*set)(property_detail::fromNumber<Arg>(v)); }};
}

// A getter alone.
template <class T, class R>
PropertyTable::Property readOnly(std::string name, R (T::*get)() const) {
    return {std::move(name), [get](const Object& o) { return property_detail::toNumber((static_cast<const T&>(o).*get)()); },
            {}};
}

} // namespace engine
