#pragma once
// The music switch icon: frame 2 on, frame 3 muted. Placed at (700, 0) by its owners.

#include "game/menus/SwitchIcon.hpp"

namespace game {

class VolumeButton : public SwitchIcon {
    EF_CLASS(VolumeButton, "game.menus.VolumeButton")
public:
    VolumeButton() : SwitchIcon(2, 3) {}
};

} // namespace game
