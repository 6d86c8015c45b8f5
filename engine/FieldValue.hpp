#pragma once
// A member's value by name (Object::getValue/setValue) and the three kinds that hold
// other values: a list, a map and a function.
//
// Kinds: null; a number (Float, Int, and Bool as 0 or 1); a String; a shared engine
// object; a bitmap; a borrowed engine object (an entity's scene); a borrowed platform
// object (a stage or a controller a screen listens to, a text field; valid while its
// owner keeps it); a record read as a copy (rectangle, point, 2D matrix, colour
// transform); a list; a map; a function.
//
// A list (FieldList) holds the elements of a list member as values, in order. Reading
// a list member gives a copy; writing one replaces all of the member's elements at
// once, each converted to the member's element type (an element of the wrong kind
// refuses the whole write and changes nothing). Two lists are equal when their
// elements are.
//
// A map (FieldMap) holds values under String keys, in key order: a member that maps
// names to values (a sprite map's animations by name), or a record given by the names
// of its fields (a text format, a display filter). Reading and writing work as for a
// list; a map holds no null entry (a key is either there with a value or absent), so
// a null among the values refuses the write. Two maps are equal when their entries are.
//
// A function (FieldFunction) is called with a list of arguments and gives a value
// (null when it has no result). Copies of one function value share it: two function
// values are equal exactly when they are copies of one. A function given more
// arguments than it takes, too few, or one of the wrong kind throws
// std::invalid_argument("Invalid arguments for function:" + its name); see
// FieldArguments.hpp.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ColorTransform.hpp"
#include "platform/Matrix.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"

namespace platform {
class BitmapData;
class EventDispatcher;
}

namespace engine {

class Object;
class FieldList;
class FieldMap;
class FieldFunction;

using FieldValue =
    std::variant<std::monostate, double, std::string, std::shared_ptr<Object>, std::shared_ptr<platform::BitmapData>,
                 Object*, platform::EventDispatcher*, platform::Rectangle, platform::Point, platform::Matrix,
                 platform::ColorTransform, FieldList, FieldMap, FieldFunction>;

class FieldFunction {
public:
    using Body = std::function<FieldValue(const FieldList& arguments)>;

    // `name` names the function in its argument errors.
    FieldFunction(std::string name, Body body);

    FieldValue operator()(const FieldList& arguments) const;
    FieldValue operator()() const;
    const std::string& name() const { return _shared->name; }

    bool operator==(const FieldFunction& other) const { return _shared == other._shared; }

private:
    struct Shared {
        std::string name;
        Body body;
    };
    std::shared_ptr<const Shared> _shared;
};

class FieldList {
public:
    FieldList() = default;
    FieldList(std::initializer_list<FieldValue> items);
    explicit FieldList(std::vector<FieldValue> items);

    std::vector<FieldValue> items;

    bool operator==(const FieldList& other) const;
};

class FieldMap {
public:
    FieldMap() = default;
    FieldMap(std::initializer_list<std::pair<const std::string, FieldValue>> entries);

    std::map<std::string, FieldValue> entries;

    bool operator==(const FieldMap& other) const;
};

inline FieldFunction::FieldFunction(std::string name, Body body)
    : _shared(std::make_shared<const Shared>(Shared{std::move(name), std::move(body)})) {}

inline FieldValue FieldFunction::operator()(const FieldList& arguments) const {
    if (!_shared->body) return {};
    return _shared->body(arguments);
}

inline FieldValue FieldFunction::operator()() const { return (*this)(FieldList{}); }

inline FieldList::FieldList(std::initializer_list<FieldValue> values) : items(values) {}

inline FieldList::FieldList(std::vector<FieldValue> values) : items(std::move(values)) {}

inline bool FieldList::operator==(const FieldList& other) const { return items == other.items; }

inline FieldMap::FieldMap(std::initializer_list<std::pair<const std::string, FieldValue>> values) : entries(values) {}

inline bool FieldMap::operator==(const FieldMap& other) const { return entries == other.entries; }

} // namespace engine
