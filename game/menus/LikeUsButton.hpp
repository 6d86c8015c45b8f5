#pragma once
// Link to the sponsor's social-network page: 50 by 50.

#include "game/menus/WebLinkButton.hpp"

namespace game {

class LikeUsButton : public WebLinkButton {
    EF_CLASS(LikeUsButton, "game.menus.LikeUsButton")
public:
    LikeUsButton();
};

} // namespace game
