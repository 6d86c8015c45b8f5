#pragma once
// The end screen: one clickable line, "Play Again?", at (320, 420) in a 100 by 50 box.
// A forwarded "mouseUp" in that box dispatches "TryAgain" on the screen (no press
// needed); the main game class then hides it and shows the title menu.

#include "game/foundation/CustomEntity.hpp"

#include <memory>

namespace engine {
class Scene;
}

namespace game {

class Victory : public CustomEntity {
    EF_CLASS(Victory, "game.menus.Victory")
public:
    static constexpr const char* TRY_AGAIN = "TryAgain";

    Victory();

    // Never set.
    std::shared_ptr<CustomEntity> Bed;
    std::shared_ptr<CustomEntity> TryAgain;

    virtual void onTryAgain(platform::Event& event);
    virtual void UnLoad(engine::Scene& scene);
    virtual void Load(engine::Scene& scene);

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
