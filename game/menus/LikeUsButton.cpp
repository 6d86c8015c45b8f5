/*
 * Builds the sponsor social link button from its 50 by 50 sheet.
 */
#include "game/menus/LikeUsButton.hpp"

namespace game {

LikeUsButton::LikeUsButton()
    : WebLinkButton("assets/Sponsorship/buttonLikeUs.png", 50, 50, {0, 1, 0}, WebLink::Page::SponsorSocial) {}

} // namespace game
