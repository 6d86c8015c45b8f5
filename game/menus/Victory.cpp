#include "game/menus/Victory.hpp"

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
    TryAgain->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onTryAgain(e); });
}

void Victory::onTryAgain(platform::Event&) {
    platform::Event event(TRY_AGAIN);
    dispatchEvent(event);
}

void Victory::UnLoad(engine::Scene& scene) {
    scene.remove(this);
    scene.remove(TryAgain.get());
}

void Victory::Load(engine::Scene& scene) {
    scene.add(this);
    scene.add(TryAgain);
}

} // namespace game
