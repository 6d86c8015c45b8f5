#include "game/menus/LostFocus.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"

namespace game {

LostFocus::LostFocus() {
    Background = HelperMethods::createBoxGraphic(Constants::stageWidth, Constants::stageHeight, 0, 0.4);
    PlayButton = std::make_shared<engine::graphics::Spritemap>(std::string("assets/UI/buttonPlay.png"), 50, 50);
    PlayButton->x = Constants::stageWidth * 0.5 - 25;
    PlayButton->y = Constants::stageHeight * 0.5 - 25;
    addGraphic(PlayButton);
    set_layer(1);
    width = Constants::stageWidth;
    height = Constants::stageHeight;
}

// The play symbol is read only (the overlay's one graphic); the box, built but not
// drawn, may be written.
const engine::PropertyTable& LostFocus::propertyTable() const {
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueField("Background", &LostFocus::Background),
        engine::valueReadOnlyField("PlayButton", &LostFocus::PlayButton),
    });
    return table;
}

} // namespace game
