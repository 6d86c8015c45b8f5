#pragma once
// Level 38: the hiding spot. Standing on the spot shows "Press \I to hide.";
// using the interact control there once leaves the device on the cell above,
// swaps the era and locks the swap (it does nothing where the swap would put
// him inside a solid). Only then does the left edge win.
//
// The spot's interactions call back into the level through closures that hold
// a plain pointer to it: they live on a tile of the level's own lists, which
// only this level's update runs.

#include "game/levels/TabledLevel.hpp"

#include <memory>

namespace game {

class Level38 : public TabledLevel {
    EF_CLASS(Level38, "game.levels.Level38")
    // The prompt at the spot; never listed in AddedText.
    std::shared_ptr<TypingText> HiddenText;
    // Set once the device has been hidden.
    bool SetHat = false;

    static constexpr int SpotColumn = 18;
    static constexpr int SpotRow = 9;

    Level38();
    void LevelData() override;
    // The left edge, once the device is hidden.
    bool checkWin() override;
    // Makes the spot an interactive object and the prompt.
    void SpecialLogic() override;
    // The base's swap; the prompt goes when the new era has no spot to stand on, as
    // the spot's touch is only checked in an era it stands in.
    void ToggleTime() override;
    // The base's glyphs, then the prompt's: the button bound to "ButtonRight"
    // while a controller is in use, else the X key.
    void updateHelpButtons() override;

    const engine::PropertyTable& propertyTable() const override;

    // The spot's interactions: the prompt shows while the player stands on it
    // and the device is not hidden yet; interacting hides the device once.
    void ShowPrompt();
    void HidePrompt();
    void HideDevice();
};

} // namespace game
