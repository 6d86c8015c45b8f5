#pragma once
// Link to the studio's account page on the web game portal: 200 by 20.

#include "game/menus/WebLinkButton.hpp"

namespace game {

class MoreGamesLink : public WebLinkButton {
    EF_CLASS(MoreGamesLink, "game.menus.MoreGamesLink")
public:
    MoreGamesLink();
};

} // namespace game
