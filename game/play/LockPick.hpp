#pragma once
// The lock-pick popup: the interact picture (or the picture without the key and a
// controller glyph at (127, 14)) and below it a bar of 15 frames that fills with the
// lock's progress. Hidden until the first Draw and after Clear.

#include <memory>

#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/PNGSequence.hpp"
#include "game/play/DefaultSign.hpp"

namespace game {

class LockPick : public DefaultSign {
    EF_CLASS(LockPick, "game.play.LockPick")
public:
    // At (0, 0), layer 4, no glyph.
    LockPick();

    static constexpr int BarFrames = 15;

    // "assets/UI/loadBar_0001.png" to "..._0015.png".
    std::shared_ptr<PNGSequence> Bar;

    void Clear() override;
    // The picture, then the bar frame for progress `complete` of `total`: none below
    // one sixteenth, else frame floor(complete / total * 16) - 1 at (16, 28).
    virtual void Draw(double complete, double total);

    const engine::PropertyTable& propertyTable() const override;

private:
    using DefaultSign::Draw;
};

} // namespace game
