#pragma once
// The arguments of a function called by name (FieldFunction), read by position.
// An argument left out takes the default the reader gives; a required one left
// out, one of the wrong kind, or more arguments than the function takes throws
// std::invalid_argument("Invalid arguments for function:" + the function's name).
//
// Numbers become Int parameters truncated toward zero (saturating, NaN as 0) and
// Bool parameters true when not 0. An engine object is given as a shared object
// or a borrowed one and must be of the class the parameter names.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/FieldValue.hpp"
#include "engine/PropertyTable.hpp"

namespace engine {

class FieldArguments {
public:
    // `most`: how many arguments the function takes.
    FieldArguments(std::string_view function, const FieldList& arguments, std::size_t most)
        : _function(function), _arguments(arguments) {
        if (arguments.items.size() > most) invalid();
    }

    // Whether argument i was given (null counts as given).
    bool has(std::size_t i) const { return i < _arguments.items.size(); }
    const FieldValue& at(std::size_t i) const {
        if (!has(i)) invalid();
        return _arguments.items[i];
    }

    // A number parameter of type T (Float, Int, Bool, a colour).
    template <class T = double> T number(std::size_t i) const {
        const auto* d = std::get_if<double>(&at(i));
        if (!d) invalid();
        return property_detail::fromNumber<T>(*d);
    }
    template <class T = double> T number(std::size_t i, T fallback) const {
        return has(i) ? number<T>(i) : fallback;
    }

    std::string string(std::size_t i) const {
        const auto* s = std::get_if<std::string>(&at(i));
        if (!s) invalid();
        return *s;
    }

    // An engine object of class T, shared or borrowed; null when null is allowed.
    template <class T> T* object(std::size_t i, bool nullAllowed = false) const {
        const FieldValue& v = at(i);
        if (nullAllowed && std::holds_alternative<std::monostate>(v)) return nullptr;
        Object* o = nullptr;
        if (const auto* shared = std::get_if<std::shared_ptr<Object>>(&v)) o = shared->get();
        else if (const auto* borrowed = std::get_if<Object*>(&v)) o = *borrowed;
        auto* cast = dynamic_cast<T*>(o);
        if (!cast) invalid();
        return cast;
    }

    // An engine object of class T that the function keeps: it must be given shared.
    template <class T> std::shared_ptr<T> shared(std::size_t i) const {
        const auto* shared = std::get_if<std::shared_ptr<Object>>(&at(i));
        auto cast = shared ? std::dynamic_pointer_cast<T>(*shared) : nullptr;
        if (!cast) invalid();
        return cast;
    }

    [[noreturn]] void invalid() const {
        throw std::invalid_argument("Invalid arguments for function:" + std::string(_function));
    }

private:
    std::string_view _function;
    const FieldList& _arguments;
};

// A function value of the given name that reads at most `most` arguments with
// FieldArguments and gives `body`'s result (null when the body gives none).
template <class Body> FieldFunction namedFunction(std::string name, std::size_t most, Body body) {
    std::string label = name;
    return FieldFunction(std::move(name), [label = std::move(label), most, body](const FieldList& list) -> FieldValue {
        FieldArguments args(label, list, most);
        if constexpr (std::is_void_v<decltype(body(args))>) {
            body(args);
            return {};
        } else {
            return FieldValue(body(args));
        }
    });
}

} // namespace engine
