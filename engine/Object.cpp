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
    return p ? p->get(*this) : 0.0;
}

void Object::setField(std::string_view name, double value) {
    const auto* p = propertyTable().find(name);
    if (!p || !p->set) throw std::invalid_argument("Invalid field:" + std::string(name));
    p->set(*this, value);
}

bool Object::hasField(std::string_view name) const { return propertyTable().find(name) != nullptr; }

} // namespace engine
