#pragma once
// Level 8: the era swap stays locked until the player reaches the desk
// upstairs; a guard on the ground floor greets the player in the present
// until then. Reaching the desk swaps to the past, shows how to swap and
// unlocks the swap for the rest of the level (at a place where the past has a
// solid, only once he stands clear of it). Won at the exit door, opened
// by its key.
//
// The desk and the guard call back into the level through closures that hold
// a plain pointer to it: they live on objects of the level's own lists, which
// only this level's update runs.

#include "game/levels/TabledLevel.hpp"

#include <memory>

namespace game {

class Level8 : public TabledLevel {
    EF_CLASS(Level8, "game.levels.Level8")
    // "Good day, Sir": shown near the guard; never listed in AddedText.
    std::shared_ptr<TypingText> GuardText;

    static constexpr int DeskColumn = 19;
    static constexpr int DeskRow = 6;
    static constexpr int GuardColumn = 6;
    static constexpr int GuardRow = 20;

    Level8();
    void LevelData() override;
    // The story texts, the last one with the swap key's glyph.
    void AddText() override;
    // Makes the desk an interactive object and the greeting text.
    void SpecialLogic() override;
    // The guard at (6, 20) greets the player within 60 pixels.
    void SecurityGuardText(const std::shared_ptr<EnemyModel>& guard, int column, int row) override;

    const engine::PropertyTable& propertyTable() const override;

    // The guard's passive interaction: shows the greeting in the present while
    // the swap is locked.
    void Greet();
    // The desk's passive interaction: the first touch swaps to the past, takes
    // the greeting away and unlocks the swap; later touches change nothing.
    void TouchDesk();

private:
    bool swapLocked() const;
};

} // namespace game
