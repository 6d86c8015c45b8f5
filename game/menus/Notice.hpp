#pragma once
// A short message to the player, in the style of the story texts (white with a dark
// glow), shown whole at once along the bottom of the screen: it says what went wrong
// where nothing else on screen would (a level whose map cannot be used). It stays
// ShowSteps steps once added to a scene, fades, and then removes itself from it.
// The scene it is added to owns it.

#include "game/foundation/TypingText.hpp"

#include <string>

namespace game {

class Notice : public TypingText {
    EF_CLASS(Notice, "game.menus.Notice")
public:
    // Ten seconds at the game's 30 steps a second.
    static constexpr int ShowSteps = 300;

    explicit Notice(const std::string& text);

    void update() override;

private:
    int _steps = 0;
};

} // namespace game
