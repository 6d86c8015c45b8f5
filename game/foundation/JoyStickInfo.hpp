#pragma once
// The state of one pad as pollers read it: the actions held (in the order they went
// down, each once) and the latest movement direction.
//
// A poller reads HasButton / HasNewButton and Direction, then calls UpdateButtons once
// per step. A press and release between two polls is still seen once.

#include "engine/Object.hpp"
#include "game/foundation/ButtonInfo.hpp"
#include "platform/Point.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

class JoyStickInfo : public engine::Object {
    EF_CLASS(JoyStickInfo, "game.foundation.JoyStickInfo")
    virtual ~JoyStickInfo() = default;

    // Raw direction (no dead zone); empty until the pad's first axis or hat event.
    // Pollers may change it in place.
    std::optional<platform::Point> Direction;
    std::vector<ButtonInfo> KeysDown;

    virtual void ButtonUp(const std::string& name) { RemoveButton(name); }
    virtual void ButtonDown(const std::string& name);
    // Ends the step: clears Changed and drops the entries released meanwhile.
    virtual void UpdateButtons();
    // Drops the entries at once, or marks them for the next UpdateButtons while they
    // are new. Always false.
    virtual bool RemoveButton(const std::string& name);
    virtual bool HasNewButton(const std::string& name) const;
    virtual bool HasButton(const std::string& name) const;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
