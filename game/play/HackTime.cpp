/*
 * Runs a countdown bar for a hack: Start loads Length into Total and Complete, each update while
 * Complete is positive takes one step off and redraws, and Finish hides the bar and zeroes
 * Complete so the countdown stops.
 */
#include "game/play/HackTime.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/PropertyTable.hpp"
#include "game/foundation/HelperMethods.hpp"

namespace game {

namespace {
std::vector<std::string> barImages() {
    std::vector<std::string> paths;
    for (int i = 1; i <= HackTime::BarFrames; ++i)
        paths.push_back("assets/UI/HackTime_00" + HelperMethods::formatInt(i, 2) + ".png");
    return paths;
}
} // namespace

HackTime::HackTime() : Bar(std::make_shared<PNGSequence>(barImages(), "HackingBar")) { set_layer(4); }

void HackTime::Clear() { set_graphic(nullptr); }

void HackTime::Finish() {
    Clear();
    Complete = 0;
}

void HackTime::Start() {
    Total = Length;
    Complete = Length;
}

// Hiding the bar first means every path that shows nothing leaves it hidden; a non-positive total
// returns before dividing. Of 700, complete 70 gives ceil(1.0) = 1, frame 9; 699 gives ceil(9.99)
// = 10, frame 0; 0 gives no bar.
void HackTime::Draw(double complete, double total) {
    set_graphic(nullptr);
    if (total <= 0) return;
    const double c = complete < total ? complete : total;
    const int n = static_cast<int>(std::ceil(c / total * BarFrames));
    if (n >= 1 && Present) {
        Bar->SetFrame(BarFrames - n);
        set_graphic(Bar);
    }
}

void HackTime::update() {
    if (Complete > 0) {
        Complete -= 1;
        Draw(Complete, Total);
    }
}

// The bar is read only: Draw frames and shows it.
const engine::PropertyTable& HackTime::propertyTable() const {
    using T = HackTime;
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueReadOnlyField("Bar", &T::Bar),
        engine::field("Total", &T::Total),
        engine::field("Complete", &T::Complete),
        engine::field("Present", &T::Present),
    });
    return table;
}

} // namespace game
