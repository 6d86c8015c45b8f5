#include "game/menus/LogoSprite.hpp"

namespace game {

LogoSprite::LogoSprite() {
    width = 200;
    height = 74;
    addEventListener("mouseDown", [this](platform::Event& e) { onDown(e); });
}

} // namespace game
