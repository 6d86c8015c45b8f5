/*
 * Each accessor looks the name up in the class's PropertyTable, then runs its number or value
 * getter or setter; unknown names read as 0 or null but throw when written.
 */
#include "engine/Object.hpp"

#include <stdexcept>

#include "engine/PropertyTable.hpp"

namespace engine {

const PropertyTable& Object::propertyTable() const {
    static const PropertyTable empty;
    return empty;
}

double Object::getField(std::string_view name) const {
    const auto* p = propertyTable().find(name);
    return p && p->get ? p->get(*this) : 0.0;
}

void Object::setField(std::string_view name, double value) {
    const auto* p = propertyTable().find(name);
    // A member with only a value setter rejects a plain number as a wrong value rather than as an
    // unknown field.
    if (!p || !(p->set || p->setValue)) throw std::invalid_argument("Invalid field:" + std::string(name));
    if (!p->set) throw std::invalid_argument("Invalid value for field:" + std::string(name));
    p->set(*this, value);
}

FieldValue Object::getValue(std::string_view name) const {
    const auto* p = propertyTable().find(name);
    if (!p) return {};
    // The value getter is preferred; a member with only a number getter reads as a double.
    if (p->getValue) return p->getValue(*this);
    if (p->get) return p->get(*this);
    return {}; // a write-only member
}

void Object::setValue(std::string_view name, const FieldValue& value) {
    const auto* p = propertyTable().find(name);
    if (!p || !(p->set || p->setValue)) throw std::invalid_argument("Invalid field:" + std::string(name));
    if (p->setValue) return p->setValue(*this, value);
    const double* number = std::get_if<double>(&value);
    if (!number) throw std::invalid_argument("Invalid value for field:" + std::string(name));
    p->set(*this, *number);
}

bool Object::hasField(std::string_view name) const { return propertyTable().find(name) != nullptr; }

std::weak_ptr<const void> Object::lifetime() const {
    // The token is made lazily at the first request, and its weak pointers expire when this
    // object, and with it _lifetime, is destroyed.
    if (!_lifetime) _lifetime = std::make_shared<char>(0);
    return _lifetime;
}

} // namespace engine
