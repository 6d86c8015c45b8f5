#pragma once
// The hack timer: a bar of 10 frames that empties over the 700 steps the cameras stay
// off. It counts down one per step while active in a scene, in either era, but shows
// only while the level is in the present.

#include <memory>

#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/PNGSequence.hpp"

namespace game {

class HackTime : public CustomEntity {
    EF_CLASS(HackTime, "game.play.HackTime")
public:
    // At (0, 0), layer 4, idle.
    HackTime();

    static constexpr int BarFrames = 10;
    static constexpr double Length = 700; // steps of a hack

    // "assets/UI/HackTime_0001.png" to "..._0010.png".
    std::shared_ptr<PNGSequence> Bar;
    // Length of the running hack in steps.
    double Total = 0;
    // Steps still to run; 0 when idle.
    double Complete = 0;
    // The level's era; the bar shows only in the present.
    bool Present = false;

    virtual void Clear();
    // Clear, and stops the count.
    virtual void Finish();
    // (Re)starts a 700-step hack.
    virtual void Start();
    // Frame 10 - ceiling(complete / total * 10); nothing at 0 or in the past.
    virtual void Draw(double complete, double total);
    void update() override;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
