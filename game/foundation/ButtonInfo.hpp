#pragma once
// One held controller action of a pad.

#include <string>

#include "engine/Object.hpp"

namespace game {

struct ButtonInfo : engine::Object {
    EF_CLASS(ButtonInfo, "game.foundation.ButtonInfo")
    ButtonInfo(std::string name, bool changed) : Name(std::move(name)), Changed(changed) {}

    std::string Name;
    // True from the press until the next UpdateButtons.
    bool Changed;
    // Released while Changed was still true: leaves at the next UpdateButtons.
    bool Remove = false;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
