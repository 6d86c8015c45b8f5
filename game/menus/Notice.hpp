#pragma once
// A short notice to the player where nothing else on screen would say what went wrong
// (saved progress that could not be read whole or cannot be saved, a level that cannot
// be made from its map): the message in the game's lettering on a slate box, centred
// at the foot of the screen and pinned to it, over the menus and the level (layer 1).
// It takes no input. Show() starts it: it stays whole for the steps given, fades out
// over FadeSteps and then takes itself out of its scene; it only counts steps while
// a scene updates it. The scene it is added to owns it while it shows; a caller may
// keep it to show it again.

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"

#include <memory>
#include <string>

namespace game {

class Notice : public CustomEntity {
    EF_CLASS(Notice, "game.menus.Notice")
public:
    // How long each notice stays whole, at the game's 30 steps a second.
    static constexpr int SavedProgressSteps = 120;  // 4 seconds: saved progress
    static constexpr int LevelErrorSteps = 300;     // 10 seconds: a level that cannot be made
    static constexpr int FadeSteps = 15;
    // Pixels between the box and the foot of the screen.
    static constexpr int BottomGap = 14;

    Notice();

    // Shows `message` from the next step on, for showSteps and the fade, at the foot
    // of the screen. A message too wide for one line is wrapped into a box as wide
    // as the screen allows.
    void Show(const std::string& message, int showSteps);
    // Steps left before the notice is gone; 0 when it is not showing.
    int StepsLeft() const { return _stepsLeft; }
    const std::string& Message() const { return _message; }
    // The box's height in pixels; moves it so that its lower edge lies at y = bottom
    // (pixels from the top of the screen).
    int BoxHeight() const { return _boxHeight; }
    void PlaceBottomAt(double bottom);

    std::shared_ptr<engine::graphics::Image> Box;
    std::shared_ptr<engine::graphics::Text> Line;

    void update() override;

private:
    std::string _message;
    int _stepsLeft = 0;
    int _boxHeight = 0;
};

} // namespace game
