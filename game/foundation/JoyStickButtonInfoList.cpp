/*
 * Keeps an ordered list of shared bindings and moves it to and from the stored form. Copying and
 * reading both rebuild the list from scratch and skip entries that are null or unreadable, so a
 * restored list may be shorter than the one that was written.
 */
#include "game/foundation/JoyStickButtonInfoList.hpp"

#include "engine/PropertyTable.hpp"

#include <algorithm>

namespace game {

bool JoyStickButtonInfoList::remove(const Item& item) {
    // Matches by pointer identity, not by equal contents.
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
}

std::shared_ptr<JoyStickButtonInfoList> JoyStickButtonInfoList::copyOf(const JoyStickButtonInfoList* other) {
    auto list = std::make_shared<JoyStickButtonInfoList>();
    if (other)
        for (const auto& binding : *other)
            if (binding) list->push(JoyStickButtonInfo::copyOf(binding.get()));
    return list;
}

platform::SerialValue JoyStickButtonInfoList::serialize() const {
    platform::SerialCustom record{"JoyStickButtonInfoList", {}};
    // A null entry is written as a null value, and reading it back drops it because the binding
    // reader rejects it.
    for (const auto& item : _items) record.items.push_back(item ? item->serialize() : platform::SerialValue());
    return record;
}

std::shared_ptr<JoyStickButtonInfoList> JoyStickButtonInfoList::unserialize(const platform::SerialValue& value) {
    const auto* record = value.as<platform::SerialCustom>();
    if (!record || record->className != "JoyStickButtonInfoList") return nullptr;
    auto list = std::make_shared<JoyStickButtonInfoList>();
    for (const auto& element : record->items)
        if (auto binding = JoyStickButtonInfo::unserialize(element)) list->push(std::move(binding));
    return list;
}

const engine::PropertyTable& JoyStickButtonInfoList::propertyTable() const { return engine::Object::propertyTable(); }

} // namespace game
