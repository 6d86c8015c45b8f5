#pragma once
// The overlay shown while the game window is out of focus: the play symbol in the
// middle of the screen over the frozen scene. Layer 1, 800 by 600 at (0, 0); takes no
// input. Background, the 40% black box, is built but not drawn.

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/CustomEntity.hpp"

#include <memory>

namespace game {

class LostFocus : public CustomEntity {
    EF_CLASS(LostFocus, "game.menus.LostFocus")
public:
    LostFocus();

    std::shared_ptr<engine::graphics::Image> Background;
    // "assets/UI/buttonPlay.png" in 50 by 50 frames, first frame, centred on the screen.
    std::shared_ptr<engine::graphics::Spritemap> PlayButton;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
