/*
 * Sizes the logo hit area and gives it a mouseDown listener, which the forwarding requires before
 * delivering.
 */
#include "game/menus/LogoSprite.hpp"
#include "platform/MouseEvent.hpp"

namespace game {

LogoSprite::LogoSprite() {
    width = 200;
    height = 74;
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onDown(e); });
}

} // namespace game
