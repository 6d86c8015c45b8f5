/*
 * Maps member names to Property entries through an open-addressing hash with linear probing. A
 * class's table copies its base's entries and slots, then adds its own; a repeated name overwrites
 * the base's entry at the same index.
 */
#include "engine/PropertyTable.hpp"

#include <algorithm>
#include <functional>
#include <mutex>

namespace engine {

namespace property_detail {

// Stores a callable in a process-wide list under a mutex, so the raw pointer it returns stays
// valid until the program exits.
const void* keepForever(std::shared_ptr<const void> callable) {
    static std::mutex guard;
    static std::vector<std::shared_ptr<const void>> kept;
    const std::lock_guard lock(guard);
    kept.push_back(std::move(callable));
    return kept.back().get();
}

} // namespace property_detail

PropertyTable::PropertyTable(std::initializer_list<Property> own) { add(own); }

PropertyTable::PropertyTable(const PropertyTable& base, std::initializer_list<Property> own)
    : _properties(base._properties), _slots(base._slots) {
    add(own);
}

void PropertyTable::add(std::initializer_list<Property> own) {
    _properties.reserve(_properties.size() + own.size());
    for (const auto& p : own) {
        // Keeps the slots at most half full, so probing always reaches an empty slot and ends; the
        // first add grows from 0 to 16 slots.
        if ((_properties.size() + 1) * 2 > _slots.size()) grow();
        const std::string_view name = p.name.view();
        Slot& slot = _slots[slotOf(name)];
        if (slot.length != Slot::Empty) {
            _properties[slot.index] = p; // a base's member the class registers again
            continue;
        }
        slot = {name.data(), static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(_properties.size())};
        _properties.push_back(p);
    }
}

void PropertyTable::grow() {
    // Doubles the slot count, with at least 16 slots, so it stays a power of two for masking, then
    // reinserts every entry at its new position.
    _slots.assign(std::max<std::size_t>(16, _slots.size() * 2), Slot{});
    for (std::size_t i = 0; i < _properties.size(); ++i) {
        const std::string_view name = _properties[i].name.view();
        _slots[slotOf(name)] = {name.data(), static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(i)};
    }
}

std::size_t PropertyTable::slotOf(std::string_view name) const {
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(name) & mask;; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        if (slot.length == Slot::Empty || std::string_view(slot.name, slot.length) == name) return i;
    }
}

const PropertyTable::Property* PropertyTable::find(std::string_view name) const {
    // An empty table has no slots, and slotOf's mask of size minus one would then wrap.
    if (_slots.empty()) return nullptr;
    const Slot& slot = _slots[slotOf(name)];
    return slot.length == Slot::Empty ? nullptr : &_properties[slot.index];
}

} // namespace engine
