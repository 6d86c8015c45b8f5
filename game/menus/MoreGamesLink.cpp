#include "game/menus/MoreGamesLink.hpp"

namespace game {

MoreGamesLink::MoreGamesLink()
    : WebLinkButton("assets/Sponsorship/buttonMoreGames.png", 200, 20, {0, 1, 2}, WebLink::Page::PortalAccount) {}

} // namespace game
