#pragma once
// A short notice about the saved progress ("could not be read whole", "cannot be
// saved"): one line in the game's lettering on a slate box at the foot of the screen,
// shown for ShowSteps, then faded out over FadeSteps and taken out of its scene.
// Layer 1, pinned to the screen. The game holds one notice for the run and moves it
// into the scene on show (see Epochflip::updateSaveNotice).

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"

#include <memory>
#include <string>

namespace game {

class SaveNotice : public CustomEntity {
    EF_CLASS(SaveNotice, "game.menus.SaveNotice")
public:
    // 30 steps a second.
    static constexpr int ShowSteps = 120;
    static constexpr int FadeSteps = 15;

    SaveNotice();

    // Shows `message` from the next step on, for ShowSteps and the fade.
    void Show(const std::string& message);
    // Steps left before the notice is gone; 0 when it is not showing.
    int StepsLeft() const { return _stepsLeft; }
    const std::string& Message() const { return _message; }

    std::shared_ptr<engine::graphics::Image> Box;
    std::shared_ptr<engine::graphics::Text> Line;

    void update() override;

private:
    std::string _message;
    int _stepsLeft = 0;
};

} // namespace game
