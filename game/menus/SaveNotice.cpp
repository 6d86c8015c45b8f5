/*
 * Show lays out the notice and restarts a countdown of ShowSteps + FadeSteps steps. update spends
 * one step of it on each call, fades the box and the line together during the last FadeSteps
 * steps, and takes the notice out of its scene when the count reaches zero. Calling Show again
 * while a notice is up rebuilds the box for the new text and starts the full count again.
 */
#include "game/menus/SaveNotice.hpp"

#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "platform/GlowFilter.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int PaddingX = 18;    // pixels
constexpr int BoxHeight = 36;   // pixels
constexpr int BottomGap = 14;   // pixels between the box and the foot of the screen
constexpr std::uint32_t Slate = 0x2B3B4E;
constexpr std::uint32_t Rim = 0xA9BCD0;

} // namespace

SaveNotice::SaveNotice() {
    engine::graphics::TextOptions options;
    options.size = 17;
    options.font = "assets/Chunkfive.ttf";
    options.color = 0xFFFFFFu;
    options.filters = platform::FilterList{std::make_shared<platform::GlowFilter>(0, 1, 5, 5, 2, 2)};
    Line = std::make_shared<engine::graphics::Text>("", 0, 0, 0, 0, options);
    Line->scrollX = Line->scrollY = 0;
    set_layer(1);
}

void SaveNotice::Show(const std::string& message) {
    _message = message;
    _stepsLeft = ShowSteps + FadeSteps;
    // Box is null before the first Show. Both graphics come off first so that a repeated Show does
    // not stack a second box and line.
    if (Box) removeGraphic(Box);
    removeGraphic(Line);
    Line->set_text(message);
    const int width = static_cast<int>(std::ceil(Line->get_width())) + 2 * PaddingX;
    Box = HelperMethods::createBoxGraphic(width, BoxHeight, Slate, 0.92, 2, Rim);
    Box->scrollX = Box->scrollY = 0;
    // The box is centred across the stage, rounded to whole pixels, and set BottomGap pixels above
    // the foot of the screen.
    set_x(std::round((Constants::stageWidth - width) / 2.0));
    set_y(Constants::stageHeight - BottomGap - BoxHeight);
    Line->x = PaddingX;
    Line->y = std::round((BoxHeight - Line->get_height()) / 2.0);
    Box->set_alpha(0.92);
    Line->set_alpha(1);
    addGraphic(Box);
    addGraphic(Line);
}

void SaveNotice::update() {
    CustomEntity::update();
    // A notice that is not showing, or has finished, does nothing more.
    if (_stepsLeft <= 0) return;
    --_stepsLeft;
    // The count starts at 135. After 120 steps it is 15, which is still fully shown. On the next
    // step it is 14, so the alpha factor is 14/15, and it falls to 0 on the last step.
    if (_stepsLeft < FadeSteps) {
        const double shown = static_cast<double>(_stepsLeft) / FadeSteps;
        Box->set_alpha(0.92 * shown);
        Line->set_alpha(shown);
    }
    // A notice that is not in any scene just finishes its count.
    if (_stepsLeft == 0 && get_scene()) get_scene()->remove(this);
}

} // namespace game
