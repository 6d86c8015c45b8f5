/*
 * Keeps the set of held pad actions for pollers. ButtonDown appends a name not yet held, ButtonUp
 * goes through RemoveButton, and UpdateButtons ends each poll step. An entry that went down in the
 * current step is only marked on release and leaves at the next UpdateButtons. The property table
 * exposes Direction and the held entries.
 */
#include "game/foundation/JoyStickInfo.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

#include <algorithm>

namespace game {

void JoyStickInfo::ButtonDown(const std::string& name) {
    // A name already in the list is skipped, so a repeated press keeps its first entry and its
    // place in the order.
    if (!HasButton(name)) KeysDown.emplace_back(name, true);
}

void JoyStickInfo::UpdateButtons() {
    for (auto& entry : KeysDown) entry.Changed = false;
    // Only entries marked by RemoveButton go here; they were new in the step just ended, so
    // pollers saw them once.
    std::erase_if(KeysDown, [](const ButtonInfo& b) { return b.Remove; });
}

bool JoyStickInfo::RemoveButton(const std::string& name) {
    for (auto& entry : KeysDown)
        if (entry.Name == name && entry.Changed) entry.Remove = true;
    // Entries still new this step survive, marked instead, so a press and release between two
    // polls is not lost.
    std::erase_if(KeysDown, [&](const ButtonInfo& b) { return b.Name == name && !b.Changed; });
    return false;
}

bool JoyStickInfo::HasNewButton(const std::string& name) const {
    return std::any_of(KeysDown.begin(), KeysDown.end(),
                       [&](const ButtonInfo& b) { return b.Name == name && b.Changed; });
}

bool JoyStickInfo::HasButton(const std::string& name) const {
    return std::any_of(KeysDown.begin(), KeysDown.end(), [&](const ButtonInfo& b) { return b.Name == name; });
}

// The held actions are read only: ButtonDown, ButtonUp and UpdateButtons keep each
// once, in press order.
const engine::PropertyTable& JoyStickInfo::propertyTable() const {
    using T = JoyStickInfo;
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("Direction", &T::Direction),
        computedMember<T, engine::FieldValue>("KeysDown", [](const T& pad) {
            engine::FieldList held;
            for (const ButtonInfo& button : pad.KeysDown)
                held.items.push_back(const_cast<engine::Object*>(static_cast<const engine::Object*>(&button)));
            return engine::FieldValue(held);
        }),
    });
    return table;
}

} // namespace game
