#include "engine/PropertyTable.hpp"

namespace engine {

PropertyTable::PropertyTable(std::initializer_list<Property> own) {
    for (const auto& p : own) add(p);
}

PropertyTable::PropertyTable(const PropertyTable& base, std::initializer_list<Property> own) {
    for (const auto& p : base._properties) add(p);
    for (const auto& p : own) add(p);
}

void PropertyTable::add(const Property& p) {
    if (auto it = _index.find(p.name); it != _index.end()) {
        _properties[it->second] = p;
        return;
    }
    _index.emplace(p.name, _properties.size());
    _properties.push_back(p);
}

const PropertyTable::Property* PropertyTable::find(std::string_view name) const {
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_properties[it->second];
}

} // namespace engine
