#pragma once
// One value of the text serialization (see Serializer): null, bool, 32-bit
// int, double, string, array, anonymous object (named fields), record (an
// instance of a named class with named fields), custom record (a named
// class that writes a plain list of values itself) or enum value (enum name,
// constructor name or index, arguments). Values copy deeply.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct SerialValue;
struct SerialField;
struct SerialObject;
struct SerialRecord;
struct SerialCustom;
struct SerialEnum;

using SerialArray = std::vector<SerialValue>;

// Holds one compound value on the heap, so that the kinds can nest; copies deeply.
template <class T> class SerialBox {
public:
    explicit SerialBox(T value) : _value(std::make_unique<T>(std::move(value))) {}
    SerialBox(const SerialBox& other) : _value(std::make_unique<T>(*other._value)) {}
    SerialBox(SerialBox&& other) noexcept = default;
    SerialBox& operator=(const SerialBox& other) {
        if (this != &other) _value = std::make_unique<T>(*other._value);
        return *this;
    }
    SerialBox& operator=(SerialBox&& other) noexcept = default;
    ~SerialBox() = default;

    T& get() { return *_value; }
    const T& get() const { return *_value; }
    friend bool operator==(const SerialBox& a, const SerialBox& b) { return a.get() == b.get(); }

private:
    std::unique_ptr<T> _value;
};

template <class T>
inline constexpr bool kSerialBoxed = std::is_same_v<T, SerialArray> || std::is_same_v<T, SerialObject> ||
                                     std::is_same_v<T, SerialRecord> || std::is_same_v<T, SerialCustom> ||
                                     std::is_same_v<T, SerialEnum>;

struct SerialValue {
    using Data = std::variant<std::monostate, bool, std::int32_t, double, std::string, SerialBox<SerialArray>,
                              SerialBox<SerialObject>, SerialBox<SerialRecord>, SerialBox<SerialCustom>,
                              SerialBox<SerialEnum>>;
    Data data;

    SerialValue() = default;
    SerialValue(std::nullptr_t) {}
    SerialValue(bool b) : data(b) {}
    SerialValue(std::int32_t i) : data(i) {}
    SerialValue(double d) : data(d) {}
    SerialValue(const char* s) : data(std::string(s)) {}
    SerialValue(std::string s) : data(std::move(s)) {}
    SerialValue(SerialArray a);
    SerialValue(SerialObject o);
    SerialValue(SerialRecord r);
    SerialValue(SerialCustom c);
    SerialValue(SerialEnum e);

    bool isNull() const { return std::holds_alternative<std::monostate>(data); }
    template <class T> bool is() const { return as<T>() != nullptr; }
    // Null when the value is of another kind.
    template <class T> const T* as() const {
        if constexpr (kSerialBoxed<T>) {
            const auto* box = std::get_if<SerialBox<T>>(&data);
            return box ? &box->get() : nullptr;
        } else {
            return std::get_if<T>(&data);
        }
    }
    template <class T> T* as() { return const_cast<T*>(std::as_const(*this).template as<T>()); }

    // The named field of an object or record; null when absent or not one.
    const SerialValue* field(const std::string& name) const;
    // Sets (or adds) a field of an object or record; ignored for other kinds.
    void setField(const std::string& name, SerialValue value);

    bool operator==(const SerialValue& other) const { return data == other.data; }
};

struct SerialField {
    std::string name;
    SerialValue value;
    bool operator==(const SerialField&) const = default;
};

struct SerialObject {
    std::vector<SerialField> fields; // in written order
    bool operator==(const SerialObject&) const = default;
};

struct SerialRecord {
    std::string className;
    std::vector<SerialField> fields;
    bool operator==(const SerialRecord&) const = default;
};

struct SerialCustom {
    std::string className;
    std::vector<SerialValue> items;
    bool operator==(const SerialCustom&) const = default;
};

struct SerialEnum {
    std::string enumName;
    // The constructor's name; empty when it was written by index only.
    std::string name;
    // The constructor's index; -1 when it was written by name only.
    int index = -1;
    std::vector<SerialValue> args;
    bool operator==(const SerialEnum&) const = default;
};

inline SerialValue::SerialValue(SerialArray a) : data(SerialBox<SerialArray>(std::move(a))) {}
inline SerialValue::SerialValue(SerialObject o) : data(SerialBox<SerialObject>(std::move(o))) {}
inline SerialValue::SerialValue(SerialRecord r) : data(SerialBox<SerialRecord>(std::move(r))) {}
inline SerialValue::SerialValue(SerialCustom c) : data(SerialBox<SerialCustom>(std::move(c))) {}
inline SerialValue::SerialValue(SerialEnum e) : data(SerialBox<SerialEnum>(std::move(e))) {}

inline const SerialValue* SerialValue::field(const std::string& name) const {
    const std::vector<SerialField>* fields = nullptr;
    if (const auto* o = as<SerialObject>()) fields = &o->fields;
    if (const auto* r = as<SerialRecord>()) fields = &r->fields;
    if (!fields) return nullptr;
    for (const auto& f : *fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

inline void SerialValue::setField(const std::string& name, SerialValue value) {
    std::vector<SerialField>* fields = nullptr;
    if (auto* o = as<SerialObject>()) fields = &o->fields;
    if (auto* r = as<SerialRecord>()) fields = &r->fields;
    if (!fields) return;
    for (auto& f : *fields)
        if (f.name == name) {
            f.value = std::move(value);
            return;
        }
    fields->push_back(SerialField{name, std::move(value)});
}

} // namespace platform
