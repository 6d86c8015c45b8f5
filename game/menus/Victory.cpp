/*
 * The screen itself shows nothing. Its one control is TryAgain, a separate 100 by 50 entity
 * holding the "Play Again?" text. A mouse-up on that entity is turned into a "TryAgain" event
 * dispatched on the screen. Load and UnLoad add and remove the screen and its control as a pair.
 */
#include "game/menus/Victory.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Text.hpp"
#include "platform/MouseEvent.hpp"

namespace game {

Victory::Victory() {
    TryAgain = std::make_shared<CustomEntity>();
    TryAgain->width = 100;
    TryAgain->height = 50;
    engine::graphics::TextOptions black;
    black.color = 0;
    TryAgain->set_graphic(std::make_shared<engine::graphics::Text>("Play Again?", 5, 5, 100, 50, black));
    TryAgain->set_x(320);
    TryAgain->set_y(420);
    // The listener sits on TryAgain rather than on the screen, so only a release inside its box
    // counts.
    TryAgain->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onTryAgain(e); });
}

void Victory::onTryAgain(platform::Event&) {
    // The new event carries only its type; nothing from the mouse event is passed on.
    platform::Event event(TRY_AGAIN);
    dispatchEvent(event);
}

void Victory::UnLoad(engine::Scene& scene) {
    scene.remove(this);
    // Both removals are needed, because Load added the control to the scene as an entity of its
    // own.
    scene.remove(TryAgain.get());
}

void Victory::Load(engine::Scene& scene) {
    scene.add(this);
    scene.add(TryAgain);
}

// The "Play Again?" line is read only: Load adds it and the screen listens to it.
const engine::PropertyTable& Victory::propertyTable() const {
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueField("Bed", &Victory::Bed),
        engine::valueReadOnlyField("TryAgain", &Victory::TryAgain),
    });
    return table;
}

} // namespace game
