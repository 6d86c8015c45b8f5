#pragma once
// One held controller action of a pad.

#include <string>

namespace game {

struct ButtonInfo {
    ButtonInfo(std::string name, bool changed) : Name(std::move(name)), Changed(changed) {}

    std::string Name;
    // True from the press until the next UpdateButtons.
    bool Changed;
    // Released while Changed was still true: leaves at the next UpdateButtons.
    bool Remove = false;
};

} // namespace game
