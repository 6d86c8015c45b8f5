/*
 * Draws the lock-pick popup with a progress bar: Draw repaints the sign's centre picture, takes
 * the bar off and puts it back at a frame chosen from the progress, and Clear removes the bar with
 * the sign's own picture.
 */
#include "game/play/LockPick.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/PropertyTable.hpp"
#include "game/foundation/HelperMethods.hpp"

namespace game {

namespace {
std::vector<std::string> barImages() {
    std::vector<std::string> paths;
    for (int i = 1; i <= LockPick::BarFrames; ++i)
        paths.push_back("assets/UI/loadBar_00" + HelperMethods::formatInt(i, 2) + ".png");
    return paths;
}
} // namespace

LockPick::LockPick()
    : DefaultSign("assets/UI/POPUP_LOCKPICK.png", "assets/UI/Empty/POPUP_LOCKPICK.png", platform::Point(127, 14)),
      Bar(std::make_shared<PNGSequence>(barImages(), "HackingBar")) {}

void LockPick::Clear() {
    DefaultSign::Clear();
    removeGraphic(Bar);
}

void LockPick::Draw(double complete, double total) {
    drawIcon(Center);
    removeGraphic(Bar);
    const double c = complete < total ? complete : total;
    // Sixteen steps over fifteen frames: half done gives 8, frame 7; done or over gives 16,
    // clamped to 15, frame 14; under a sixteenth gives 0 and no bar.
    const int f = static_cast<int>(std::floor(c / total * 16));
    if (f <= 0) return;
    Bar->SetFrame(std::min(f, BarFrames) - 1);
    Bar->x = 16;
    Bar->y = 28;
    addGraphic(Bar);
}

// The bar is read only: Draw frames and shows it, Clear takes it off by identity.
const engine::PropertyTable& LockPick::propertyTable() const {
    static const engine::PropertyTable table(DefaultSign::propertyTable(), {
        engine::valueReadOnlyField("Bar", &LockPick::Bar),
    });
    return table;
}

} // namespace game
