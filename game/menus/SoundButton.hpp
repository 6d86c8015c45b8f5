#pragma once
// The sound-effects switch icon: frame 0 on, frame 1 muted. Placed at (733, 0) by its
// owners.

#include "game/menus/SwitchIcon.hpp"

namespace game {

class SoundButton : public SwitchIcon {
    EF_CLASS(SoundButton, "game.menus.SoundButton")
public:
    SoundButton() : SwitchIcon(0, 1) {}
};

} // namespace game
