#pragma once
// One image at the scene origin whose opacity rises step by step: by 0.005 per step
// in "FadeIn", by 0.01 in "FadeOut" (both raise it; the names are the game's).

#include "engine/graphics/Image.hpp"
#include "game/foundation/CustomEntity.hpp"

#include <memory>
#include <string>

namespace game {

class FadeEntity : public CustomEntity {
    EF_CLASS(FadeEntity, "game.foundation.FadeEntity")
public:
    // Shows the image fully transparent and starts fading in.
    explicit FadeEntity(std::shared_ptr<engine::graphics::Image> image);

    static constexpr const char* FADE_IN = "FadeIn";
    static constexpr const char* FADE_OUT = "FadeOut";
    // FADE_IN, FADE_OUT or empty once opaque.
    std::string State;
    std::shared_ptr<engine::graphics::Image> FadeImage;

    void update() override;
    virtual void FadeOut() { State = FADE_OUT; }
    virtual void FadeIn() { State = FADE_IN; }

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
