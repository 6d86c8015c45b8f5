#include "game/menus/Notice.hpp"

#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"

namespace game {

Notice::Notice(const std::string& text) : TypingText(text, 0x000000, Constants::stageWidth - 60) {
    set_x(30);
    set_y(Constants::stageHeight - 64);
    set_layer(2); // over the title menu's pictures and buttons
    Finish();
}

void Notice::update() {
    TypingText::update();
    ++_steps;
    if (_steps == ShowSteps) fadeOut();
    if (_steps > ShowSteps && Fading == 0 && get_scene()) get_scene()->remove(this);
}

} // namespace game
