#pragma once
// An invisible 200 by 74 hit area over the logo of the title picture: it takes presses
// (so the forwarding requests the sound "Click") and does nothing with them. Owners
// place it at (295, -10).

#include "game/foundation/CustomEntity.hpp"

namespace game {

class LogoSprite : public CustomEntity {
    EF_CLASS(LogoSprite, "game.menus.LogoSprite")
public:
    LogoSprite();

    virtual void onDown(platform::Event& event) {}
};

} // namespace game
