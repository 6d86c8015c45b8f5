#pragma once
// The named numeric members of one class, in declaration order: built once per
// class (a function-local static) at the first look-up by name, never before,
// inherited by extending the base's table. A name is a string literal (the
// table keeps the pointer). Getters and setters are plain function pointers with
// their captures held in place: a captured member pointer or pointer to a member
// function and the member's name fit; a larger or non-trivial capture works too,
// its copy kept for the rest of the run.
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
// and the setter; readOnly() and readOnlyField() have no setter, so writing them
// is "Invalid field:".
// Members that are no numbers register the same way with valueField(),
// valueProperty() and valueReadOnly(); they are reached through
// Object::getValue/setValue only. Their kinds: a String; an optional (its
// absence reads as null); a shared engine object such as a Graphic or Mask; a
// bitmap; a borrowed engine object or platform dispatcher (read only); a
// rectangle, point, matrix or colour transform, read and written as a copy; a
// std::vector of any of these, read and written whole as a FieldList; a
// std::map or std::unordered_map from String or integer keys (an integer key
// as its decimal text) to any of these, read and written whole as a FieldMap; a
// callback (std::function<void()>), read and written as a FieldFunction called
// without arguments. Writing null into an object member stores null; a value
// of the wrong kind ("Invalid value for field:") changes nothing. sharedValue()
// names a static that every instance shares (the engine's scratch point or
// matrix) as a member of the class, sharedReadOnly() one read by name only.
// computed() gives a member by a callable over the object, with an optional
// setter callable, for a member kept in another form than its value by name.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.hpp"

// The code that builds the tables and reads and writes members by name runs
// rarely, if at all, in play: marked cold, it is optimised for size and linked
// apart from the code a running game touches.
#define EF_BY_NAME [[gnu::cold, gnu::noinline]]

namespace engine {

// The name of a member: a string literal, or other text that lasts as long as the
// program (the tables keep it, never a copy). A std::string is refused.
class PropertyName {
public:
    constexpr PropertyName(const char* text) : _text(text) {}
    PropertyName(const std::string&) = delete;
    constexpr const char* c_str() const { return _text; }
    constexpr std::string_view view() const { return _text; }
    constexpr operator std::string_view() const { return _text; }

private:
    const char* _text; // one pointer: a name and a pointer to a member function fit in place
};

namespace property_detail {

// Keeps a copy of a callable too large to hold in place for the rest of the run;
// the returned pointer stays valid until the program ends.
const void* keepForever(std::shared_ptr<const void> callable);

// A getter or setter of a member by name: a plain function pointer and the
// callable's captures, held in place when they are plain data of up to 24 bytes
// (a member pointer and the member's name, a pointer to a member function),
// otherwise a copy kept for the rest of the run (tables are built once). One call
// function is made per callable type, and a table's entries copy as bytes.
template <class Sig> class Accessor;
template <class R, class... A> class Accessor<R(A...)> {
public:
    constexpr Accessor() = default;
    constexpr Accessor(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Accessor> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                 std::is_invocable_v<const std::remove_cvref_t<F>&, A...>)
    Accessor(F&& f) {
        using Callable = std::remove_cvref_t<F>;
        if constexpr (sizeof(Callable) <= sizeof(Data) && alignof(Callable) <= alignof(Data) &&
                      std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>) {
            ::new (static_cast<void*>(_data.bytes)) Callable(std::forward<F>(f));
            _call = &callInPlace<Callable>;
        } else {
            const void* kept = keepForever(std::make_shared<const Callable>(std::forward<F>(f)));
            ::new (static_cast<void*>(_data.bytes)) const void*(kept);
            _call = &callKept<Callable>;
        }
    }

    explicit operator bool() const { return _call != nullptr; }
    R operator()(A... a) const { return _call(_data, static_cast<A>(a)...); }

private:
    struct Data {
        alignas(8) unsigned char bytes[24];
    };
    using Call = R (*)(const Data&, A...);

    template <class Callable> static R invoke(const Callable& f, A... a) {
        if constexpr (std::is_void_v<R>) f(static_cast<A>(a)...);
        else return f(static_cast<A>(a)...);
    }
    template <class Callable> EF_BY_NAME static R callInPlace(const Data& d, A... a) {
        return invoke(*std::launder(reinterpret_cast<const Callable*>(d.bytes)), static_cast<A>(a)...);
    }
    template <class Callable> EF_BY_NAME static R callKept(const Data& d, A... a) {
        const void* kept = *std::launder(reinterpret_cast<const void* const*>(d.bytes));
        return invoke(*static_cast<const Callable*>(kept), static_cast<A>(a)...);
    }

    Call _call = nullptr;
    Data _data{};
};

} // namespace property_detail

class PropertyTable {
public:
    using Getter = property_detail::Accessor<double(const Object&)>;
    using Setter = property_detail::Accessor<void(Object&, double)>;
    using ValueGetter = property_detail::Accessor<FieldValue(const Object&)>;
    using ValueSetter = property_detail::Accessor<void(Object&, const FieldValue&)>;
    struct Property {
        PropertyName name;
        Getter get;
        Setter set; // empty for a read-only member
        // Set instead of get/set for a member that is no number.
        ValueGetter getValue;
        ValueSetter setValue; // empty for a read-only member
    };

    PropertyTable() = default;
    EF_BY_NAME explicit PropertyTable(std::initializer_list<Property> own);
    EF_BY_NAME PropertyTable(const PropertyTable& base, std::initializer_list<Property> own);

    // The entry of a name, or null when the class does not declare it.
    const Property* find(std::string_view name) const;
    // Every entry, base members first, in registration order.
    const std::vector<Property>& properties() const { return _properties; }

private:
    // A place of the open-addressed index of names: empty while `length` is Empty.
    struct Slot {
        static constexpr std::uint32_t Empty = 0xFFFFFFFF;
        const char* name = nullptr;
        std::uint32_t length = Empty;
        std::uint32_t index = 0; // into _properties
    };

    void add(std::initializer_list<Property> own);
    // The place of `name` in _slots, or of the empty slot where it would go.
    std::size_t slotOf(std::string_view name) const;
    void grow();

    std::vector<Property> _properties;
    std::vector<Slot> _slots; // a power of two in size, at most half full
};

static_assert(std::is_trivially_copyable_v<PropertyTable::Property> &&
              std::is_trivially_destructible_v<PropertyTable::Property>);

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

template <class M> struct IsSharedPtr : std::false_type {};
template <class M> struct IsSharedPtr<std::shared_ptr<M>> : std::true_type {};

template <class M> struct IsOptional : std::false_type {};
template <class M> struct IsOptional<std::optional<M>> : std::true_type {};

template <class M> struct IsVector : std::false_type {};
template <class M> struct IsVector<std::vector<M>> : std::true_type {};

// A map keyed by Strings or by integers (whose keys read as their decimal text).
template <class M> struct IsKeyedMap : std::false_type {};
template <class K, class V, class... R> struct IsKeyedMap<std::map<K, V, R...>> : std::true_type {};
template <class K, class V, class... R> struct IsKeyedMap<std::unordered_map<K, V, R...>> : std::true_type {};

template <class K> std::string keyText(const K& key) {
    if constexpr (std::is_integral_v<K>) return std::to_string(key);
    else return std::string(key);
}
// The key a text names; nothing for a text that is no whole number of the key's range.
template <class K> std::optional<K> keyFrom(const std::string& text) {
    if constexpr (std::is_integral_v<K>) {
        K key{};
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, key);
        if (error != std::errc() || at != end || text.empty()) return std::nullopt;
        return key;
    } else {
        return K(text);
    }
}

// Records read and written as copies.
template <class M>
inline constexpr bool isRecord = std::is_same_v<M, platform::Rectangle> || std::is_same_v<M, platform::Point> ||
                                 std::is_same_v<M, platform::Matrix> || std::is_same_v<M, platform::ColorTransform>;

// A callback member: a function without arguments or result.
using Callback = std::function<void()>;

// What a callback member stores for a function value written by name, so that
// reading it back gives that same function value.
struct CallsFieldFunction {
    FieldFunction function;
    void operator()() const { function(); }
};

template <class M> FieldValue toValue(const M& v, std::string_view name = {}) {
    if constexpr (std::is_same_v<M, FieldValue> || std::is_same_v<M, FieldList> || std::is_same_v<M, FieldMap> ||
                  std::is_same_v<M, FieldFunction>) {
        return v;
    } else if constexpr (std::is_arithmetic_v<M>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_same_v<M, std::string> || isRecord<M>) {
        return v;
    } else if constexpr (IsOptional<M>::value) {
        if (!v) return {};
        return toValue(*v, name);
    } else if constexpr (IsVector<M>::value) {
        FieldList list;
        list.items.reserve(v.size());
        for (const auto& item : v) list.items.push_back(toValue(item, name));
        return list;
    } else if constexpr (IsKeyedMap<M>::value) {
        FieldMap map;
        // A map holds no null entry: a key whose value is null reads as absent.
        for (const auto& [key, item] : v) {
            FieldValue value = toValue(item, name);
            if (!std::holds_alternative<std::monostate>(value)) map.entries.emplace(keyText(key), std::move(value));
        }
        return map;
    } else if constexpr (std::is_same_v<M, Callback>) {
        if (!v) return {};
        if (const auto* written = v.template target<CallsFieldFunction>()) return written->function;
        return FieldFunction(std::string(name), [v, label = std::string(name)](const FieldList& arguments) {
            if (!arguments.items.empty()) throw std::invalid_argument("Invalid arguments for function:" + label);
            v();
            return FieldValue{};
        });
    } else if constexpr (std::is_pointer_v<M>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<M>>;
        if (!v) return {};
        if constexpr (std::is_base_of_v<Object, Pointee>) {
            return static_cast<Object*>(const_cast<Pointee*>(v));
        } else {
            static_assert(std::is_base_of_v<platform::EventDispatcher, Pointee>,
                          "a borrowed member by name is an engine object or a platform dispatcher");
            return static_cast<platform::EventDispatcher*>(const_cast<Pointee*>(v));
        }
    } else if constexpr (std::is_convertible_v<M, std::shared_ptr<Object>>) {
        if (!v) return {};
        return std::shared_ptr<Object>(v);
    } else if constexpr (IsSharedPtr<M>::value &&
                         std::is_base_of_v<platform::EventDispatcher, typename M::element_type>) {
        if (!v) return {};
        return static_cast<platform::EventDispatcher*>(v.get()); // borrowed
    } else {
        static_assert(IsSharedPtr<M>::value, "a member by name is a number, a String, a record, a list, a "
                                             "function or a shared object");
        if (!v) return {};
        return v;
    }
}

[[noreturn]] inline void invalidValue(std::string_view name) {
    throw std::invalid_argument("Invalid value for field:" + std::string(name));
}

// The value as the member's type; null converts to a null pointer, an empty optional
// or an empty callback (but is no entry of a map).
template <class M> M fromValue(const FieldValue& v, std::string_view name) {
    if constexpr (std::is_same_v<M, FieldValue>) {
        return v;
    } else if constexpr (std::is_same_v<M, FieldList> || std::is_same_v<M, FieldMap> ||
                         std::is_same_v<M, FieldFunction>) {
        if (const auto* value = std::get_if<M>(&v)) return *value;
        invalidValue(name);
    } else if constexpr (std::is_arithmetic_v<M>) {
        if (const auto* d = std::get_if<double>(&v)) return fromNumber<M>(*d);
        invalidValue(name);
    } else if constexpr (std::is_same_v<M, std::string> || isRecord<M>) {
        if (const auto* s = std::get_if<M>(&v)) return *s;
        invalidValue(name);
    } else if constexpr (IsOptional<M>::value) {
        if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
        return fromValue<typename M::value_type>(v, name);
    } else if constexpr (IsVector<M>::value) {
        const auto* list = std::get_if<FieldList>(&v);
        if (!list) invalidValue(name);
        M items;
        items.reserve(list->items.size());
        for (const auto& item : list->items) items.push_back(fromValue<typename M::value_type>(item, name));
        return items;
    } else if constexpr (IsKeyedMap<M>::value) {
        const auto* map = std::get_if<FieldMap>(&v);
        if (!map) invalidValue(name);
        M entries;
        for (const auto& [text, item] : map->entries) {
            const auto key = keyFrom<typename M::key_type>(text);
            if (!key || std::holds_alternative<std::monostate>(item)) invalidValue(name);
            entries.emplace(*key, fromValue<typename M::mapped_type>(item, name));
        }
        return entries;
    } else if constexpr (std::is_same_v<M, Callback>) {
        if (std::holds_alternative<std::monostate>(v)) return {};
        if (const auto* f = std::get_if<FieldFunction>(&v)) return CallsFieldFunction{*f};
        invalidValue(name);
    } else {
        static_assert(IsSharedPtr<M>::value, "a writable object member is a shared pointer");
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        if constexpr (std::is_convertible_v<M, std::shared_ptr<Object>>) {
            if (const auto* o = std::get_if<std::shared_ptr<Object>>(&v))
                if (auto cast = std::dynamic_pointer_cast<typename M::element_type>(*o)) return cast;
        } else if (const auto* b = std::get_if<M>(&v)) {
            return *b;
        }
        invalidValue(name);
    }
}
} // namespace property_detail

// A stored member of arithmetic or Bool type.
template <class T, class M>
    requires std::is_arithmetic_v<M>
EF_BY_NAME PropertyTable::Property field(PropertyName name, M T::*member) {
    return {name,
            [member](const Object& o) { return property_detail::toNumber(static_cast<const T&>(o).*member); },
            [member](Object& o, double v) { static_cast<T&>(o).*member = property_detail::fromNumber<M>(v); },
            {},
            {}};
}

// A stored member of arithmetic or Bool type, read by name only.
template <class T, class M>
    requires std::is_arithmetic_v<M>
EF_BY_NAME PropertyTable::Property readOnlyField(PropertyName name, M T::*member) {
    return {name,
            [member](const Object& o) { return property_detail::toNumber(static_cast<const T&>(o).*member); },
            {}, {}, {}};
}

// A getter and setter pair; the setter's result, if any, is ignored.
template <class T, class R, class A, class SR>
EF_BY_NAME PropertyTable::Property property(PropertyName name, R (T::*get)() const, SR (T::*set)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return {name, [get](const Object& o) { return property_detail::toNumber((static_cast<const T&>(o).*get)()); },
            [set](Object& o, double v) { (static_cast<T&>(o).*set)(property_detail::fromNumber<Arg>(v)); },
            {},
            {}};
}

// A getter alone.
template <class T, class R>
EF_BY_NAME PropertyTable::Property readOnly(PropertyName name, R (T::*get)() const) {
    return {name, [get](const Object& o) { return property_detail::toNumber((static_cast<const T&>(o).*get)()); },
            {}, {}, {}};
}

// A stored member that is no number.
template <class T, class M>
EF_BY_NAME PropertyTable::Property valueField(PropertyName name, M T::*member) {
    PropertyTable::Property p{name, {}, {}, {}, {}};
    p.getValue = [member, name](const Object& o) {
        return property_detail::toValue(static_cast<const T&>(o).*member, name);
    };
    p.setValue = [member, name](Object& o, const FieldValue& v) {
        static_cast<T&>(o).*member = property_detail::fromValue<M>(v, name);
    };
    return p;
}

// A stored member that is no number, read by name only (for a member the class
// keeps in step with something else, such as a graphic it shows).
template <class T, class M>
EF_BY_NAME PropertyTable::Property valueReadOnlyField(PropertyName name, M T::*member) {
    PropertyTable::Property p{name, {}, {}, {}, {}};
    p.getValue = [member, name](const Object& o) {
        return property_detail::toValue(static_cast<const T&>(o).*member, name);
    };
    return p;
}

// A getter and setter pair over a member that is no number.
template <class T, class R, class A, class SR>
EF_BY_NAME PropertyTable::Property valueProperty(PropertyName name, R (T::*get)() const, SR (T::*set)(A)) {
    using Arg = std::remove_cvref_t<A>;
    PropertyTable::Property p{name, {}, {}, {}, {}};
    p.getValue = [get, name](const Object& o) {
        return property_detail::toValue<std::remove_cvref_t<R>>((static_cast<const T&>(o).*get)(), name);
    };
    p.setValue = [set, name](Object& o, const FieldValue& v) {
        (static_cast<T&>(o).*set)(property_detail::fromValue<Arg>(v, name));
    };
    return p;
}

// A getter alone, over a member that is no number.
template <class T, class R>
EF_BY_NAME PropertyTable::Property valueReadOnly(PropertyName name, R (T::*get)() const) {
    PropertyTable::Property p{name, {}, {}, {}, {}};
    p.getValue = [get, name](const Object& o) {
        return property_detail::toValue<std::remove_cvref_t<R>>((static_cast<const T&>(o).*get)(), name);
    };
    return p;
}

// A static of type M that every instance of the class shares, named as the class's
// member: reads and writes go to that one static.
template <class M> EF_BY_NAME PropertyTable::Property sharedValue(PropertyName name, M* storage) {
    PropertyTable::Property p{name, {}, {}, {}, {}};
    if constexpr (std::is_arithmetic_v<M>) {
        p.get = [storage](const Object&) { return property_detail::toNumber(*storage); };
        p.set = [storage](Object&, double v) { *storage = property_detail::fromNumber<M>(v); };
    } else {
        p.getValue = [storage, name](const Object&) { return property_detail::toValue(*storage, name); };
        p.setValue = [storage, name](Object&, const FieldValue& v) {
            *storage = property_detail::fromValue<M>(v, name);
        };
    }
    return p;
}

// The same, read by name only.
template <class M> EF_BY_NAME PropertyTable::Property sharedReadOnly(PropertyName name, const M* storage) {
    PropertyTable::Property p{name, {}, {}, {}, {}};
    if constexpr (std::is_arithmetic_v<M>) {
        p.get = [storage](const Object&) { return property_detail::toNumber(*storage); };
    } else {
        p.getValue = [storage, name](const Object&) { return property_detail::toValue(*storage, name); };
    }
    return p;
}

// A member whose value by name is computed from the object of class T by `get`
// (a callable taking the object), for a member the class keeps in another form.
// A number result reads through getField() too.
template <class T, class G> EF_BY_NAME PropertyTable::Property computed(PropertyName name, G get) {
    using R = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    PropertyTable::Property p{name, {}, {}, {}, {}};
    if constexpr (std::is_arithmetic_v<R>) {
        p.get = [get](const Object& o) { return property_detail::toNumber(get(static_cast<const T&>(o))); };
    } else {
        p.getValue = [get, name](const Object& o) {
            return property_detail::toValue<R>(get(static_cast<const T&>(o)), name);
        };
    }
    return p;
}

// The same with a write: `set` takes the object and the value as an M (the
// getter's result type), converted as for a stored member of that type.
template <class T, class G, class S> EF_BY_NAME PropertyTable::Property computed(PropertyName name, G get, S set) {
    using R = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    PropertyTable::Property p = computed<T>(name, get);
    if constexpr (std::is_arithmetic_v<R>) {
        p.set = [set](Object& o, double v) { set(static_cast<T&>(o), property_detail::fromNumber<R>(v)); };
    } else {
        p.setValue = [set, name](Object& o, const FieldValue& v) {
            set(static_cast<T&>(o), property_detail::fromValue<R>(v, name));
        };
    }
    return p;
}

} // namespace engine
