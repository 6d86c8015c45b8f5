#pragma once
// Members by name that a game class keeps in another shape than the one they are
// read in, or whose write must go through more than a store: a function of the
// object gives the value (as an M, converted as PropertyTable converts a member of
// that type), and for a writable one a second function takes the value written.
//
//     computedMember<DoorTile, bool>("IsOpen",
//         [](const DoorTile& d) { return d.IsOpen; },
//         [](DoorTile& d, bool open) { open ? d.OpenDoor() : d.CloseDoor(); });
//
// M = engine::FieldValue hands the value over as it is (a record in a shape of its
// own). A numeric M is reached by getField/setField too. The functions run inside the
// class's propertyTable(), so they may use its protected and private members.
// `notNull` refuses null ("Invalid value for field:") for a member the class
// always needs.

#include <type_traits>
#include <utility>

#include "engine/PropertyTable.hpp"

namespace game {

template <class T, class M, class G>
EF_BY_NAME engine::PropertyTable::Property computedMember(engine::PropertyName name, G get) {
    engine::PropertyTable::Property p{name, {}, {}, {}, {}};
    if constexpr (std::is_arithmetic_v<M>) {
        p.get = [get](const engine::Object& o) { return static_cast<double>(M(get(static_cast<const T&>(o)))); };
    } else {
        p.getValue = [get, name](const engine::Object& o) -> engine::FieldValue {
            if constexpr (std::is_same_v<M, engine::FieldValue>) {
                return get(static_cast<const T&>(o));
            } else {
                const M value = get(static_cast<const T&>(o));
                return engine::property_detail::toValue<M>(value, name);
            }
        };
    }
    return p;
}

template <class T, class M, class G, class S>
EF_BY_NAME engine::PropertyTable::Property computedMember(engine::PropertyName name, G get, S set) {
    engine::PropertyTable::Property p = computedMember<T, M>(name, get);
    if constexpr (std::is_arithmetic_v<M>) {
        p.set = [set](engine::Object& o, double v) { set(static_cast<T&>(o), engine::property_detail::fromNumber<M>(v)); };
    } else {
        p.setValue = [set, name](engine::Object& o, const engine::FieldValue& v) {
            if constexpr (std::is_same_v<M, engine::FieldValue>)
                set(static_cast<T&>(o), v);
            else
                set(static_cast<T&>(o), engine::property_detail::fromValue<M>(v, name));
        };
    }
    return p;
}

// A stored shared member that may not be written null.
template <class T, class M> EF_BY_NAME engine::PropertyTable::Property notNull(engine::PropertyName name, M T::*member) {
    return computedMember<T, M>(
        name, [member](const T& o) { return o.*member; },
        [member, name](T& o, M value) {
            if (!value) engine::property_detail::invalidValue(name);
            o.*member = std::move(value);
        });
}

} // namespace game
