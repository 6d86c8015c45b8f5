#pragma once
// One value of the text serialization (see Serializer): null, bool, 32-bit
// int, double, string, array, anonymous object (named fields), record (an
// instance of a named class with named fields), custom record (a named
// class that writes a plain list of values itself) or enum value (enum name,
// constructor name or index, arguments).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct SerialValue;
struct SerialField;

using SerialArray = std::vector<SerialValue>;

struct SerialObject {
    std::vector<SerialField> fields; // in written order
};

struct SerialRecord {
    std::string className;
    std::vector<SerialField> fields;
};

struct SerialCustom {
    std::string className;
    std::vector<SerialValue> items;
};

struct SerialEnum {
    std::string enumName;
    // The constructor's name; empty when it was written by index only.
    std::string name;
    // The constructor's index; -1 when it was written by name only.
    int index = -1;
    std::vector<SerialValue> args;
};

struct SerialValue {
    using Data = std::variant<std::monostate, bool, std::int32_t, double, std::string, SerialArray, SerialObject,
                              SerialRecord, SerialCustom, SerialEnum>;
    Data data;

    SerialValue() = default;
    SerialValue(std::nullptr_t) {}
    SerialValue(bool b) : data(b) {}
    SerialValue(std::int32_t i) : data(i) {}
    SerialValue(double d) : data(d) {}
    SerialValue(const char* s) : data(std::string(s)) {}
    SerialValue(std::string s) : data(std::move(s)) {}
    SerialValue(SerialArray a) : data(std::move(a)) {}
    SerialValue(SerialObject o) : data(std::move(o)) {}
    SerialValue(SerialRecord r) : data(std::move(r)) {}
    SerialValue(SerialCustom c) : data(std::move(c)) {}
    SerialValue(SerialEnum e) : data(std::move(e)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data); }
    template <class T> bool is() const { return std::holds_alternative<T>(data); }
    // Null when the value is of another kind.
    template <class T> const T* as() const { return std::get_if<T>(&data); }
    template <class T> T* as() { return std::get_if<T>(&data); }

    // The named field of an object or record; null when absent or not one.
    const SerialValue* field(const std::string& name) const;
    // Sets (or adds) a field of an object or record; ignored for other kinds.
    void setField(const std::string& name, SerialValue value);

    bool operator==(const SerialValue& other) const;
};

struct SerialField {
    std::string name;
    SerialValue value;
    bool operator==(const SerialField&) const = default;
};

inline bool operator==(const SerialObject& a, const SerialObject& b) { return a.fields == b.fields; }
inline bool operator==(const SerialRecord& a, const SerialRecord& b) {
    return a.className == b.className && a.fields == b.fields;
}
inline bool operator==(const SerialCustom& a, const SerialCustom& b) {
    return a.className == b.className && a.items == b.items;
}
inline bool operator==(const SerialEnum& a, const SerialEnum& b) {
    return a.enumName == b.enumName && a.name == b.name && a.index == b.index && a.args == b.args;
}

inline bool SerialValue::operator==(const SerialValue& other) const { return data == other.data; }

namespace detail {
inline std::vector<SerialField>* fieldsOf(SerialValue::Data& data) {
    if (auto* o = std::get_if<SerialObject>(&data)) return &o->fields;
    if (auto* r = std::get_if<SerialRecord>(&data)) return &r->fields;
    return nullptr;
}
} // namespace detail

inline const SerialValue* SerialValue::field(const std::string& name) const {
    const auto* fields = detail::fieldsOf(const_cast<Data&>(data));
    if (!fields) return nullptr;
    for (const auto& f : *fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

inline void SerialValue::setField(const std::string& name, SerialValue value) {
    auto* fields = detail::fieldsOf(data);
    if (!fields) return;
    for (auto& f : *fields)
        if (f.name == name) {
            f.value = std::move(value);
            return;
        }
    fields->push_back(SerialField{name, std::move(value)});
}

} // namespace platform
