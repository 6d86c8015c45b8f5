/*
 * Drives the fade. The constructor shows the image and starts fading in. Each update raises alpha
 * by the step for the current State until alpha reaches 1, then clears State.
 */
#include "game/foundation/FadeEntity.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

FadeEntity::FadeEntity(std::shared_ptr<engine::graphics::Image> image) : FadeImage(std::move(image)) {
    set_graphic(FadeImage);
    // Starting far below 0 delays the visible fade: at 0.005 per step, alpha climbs from -10 to 0
    // in 2000 steps and to 1 after 2200.
    if (FadeImage) FadeImage->set_alpha(-10);
    FadeIn();
}

void FadeEntity::update() {
    CustomEntity::update();
    if (!FadeImage) return;
    const double step = State == FADE_IN ? 0.005 : State == FADE_OUT ? 0.01 : 0;
    if (step == 0) return;
    if (FadeImage->get_alpha() < 1) FadeImage->set_alpha(FadeImage->get_alpha() + step);
    else State.clear();
}

const engine::PropertyTable& FadeEntity::propertyTable() const {
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueField("State", &FadeEntity::State),
        // The graphic: set at construction.
        engine::valueReadOnlyField("FadeImage", &FadeEntity::FadeImage),
    });
    return table;
}

} // namespace game
