#pragma once
// An ordered list of bindings, the typed value under which the saved record keeps them.
// Bindings are shared: right after a layout is applied the same objects stand in the
// configuration's action fields and in its list.
// An engine object without members of its own, so that the records holding it give it
// by name.

#include "game/foundation/JoyStickButtonInfo.hpp"

#include <memory>
#include <vector>

namespace game {

class JoyStickButtonInfoList : public engine::Object {
    EF_CLASS(JoyStickButtonInfoList, "game.foundation.JoyStickButtonInfoList")
    using Item = std::shared_ptr<JoyStickButtonInfo>;

    void push(Item item) { _items.push_back(std::move(item)); }
    // Removes the first occurrence of that object; false when it is not in the list.
    bool remove(const Item& item);
    void clear() { _items.clear(); }

    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const Item& operator[](std::size_t i) const { return _items[i]; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // A new list of fresh copies (JoyStickButtonInfo::copyOf) of other's bindings, in
    // order, with missing entries left out; empty when other is null.
    static std::shared_ptr<JoyStickButtonInfoList> copyOf(const JoyStickButtonInfoList* other);

    // Stored form: class "JoyStickButtonInfoList" writing its bindings in order.
    platform::SerialValue serialize() const;
    // Null when the value is not a binding list. Elements that are not bindings are
    // left out (a binding's own values are checked by its reader).
    static std::shared_ptr<JoyStickButtonInfoList> unserialize(const platform::SerialValue& value);

    const engine::PropertyTable& propertyTable() const override;

private:
    std::vector<Item> _items;
};

} // namespace game
