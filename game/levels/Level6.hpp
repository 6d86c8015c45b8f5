#pragma once
// Level 6: starts in the past with the era swap locked; once the past story
// text has been typed out and read for a while, the level swaps to the
// present by itself (as soon as he stands where the present has no solid),
// where it stays. Won at the right edge.

#include "game/levels/TabledLevel.hpp"

#include <memory>

namespace game {

class Level6 : public TabledLevel {
    EF_CLASS(Level6, "game.levels.Level6")
    // Playing steps counted since PastText finished typing; 0 after AddText.
    int TextFinished = 0;
    std::shared_ptr<TypingText> PresentText;
    std::shared_ptr<TypingText> PastText;

    // The swap comes on the first step at which TextFinished exceeds this.
    static constexpr int ReadingSteps = 100;

    Level6();
    void LevelData() override;
    // The story texts; PastText and PresentText keep them, the count restarts.
    void AddText() override;
    // One step of the level, then the count and the forced swap. Paused steps
    // are not counted, so the swap never happens behind the pause menu.
    void update(bool flag = false) override;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
