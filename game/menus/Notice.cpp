#include "game/menus/Notice.hpp"

#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "platform/GlowFilter.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int PaddingX = 18;    // pixels between the box's side and the text
constexpr int PaddingY = 6;     // pixels above and below wrapped text
constexpr int LineBox = 36;     // pixels: the box's height for one line
constexpr int SideGap = 20;     // pixels kept free at each side of the screen
constexpr double BoxAlpha = 0.92;
constexpr std::uint32_t Slate = 0x2B3B4E;
constexpr std::uint32_t Rim = 0xA9BCD0;

std::shared_ptr<engine::graphics::Text> makeLine(const std::string& message, int wrapWidth) {
    engine::graphics::TextOptions options;
    options.size = 17;
    options.font = "assets/Chunkfive.ttf";
    options.color = 0xFFFFFFu;
    options.filters = platform::FilterList{std::make_shared<platform::GlowFilter>(0, 1, 5, 5, 2, 2)};
    if (wrapWidth > 0) {
        options.wordWrap = true;
        options.align = "center";
    }
    auto line = std::make_shared<engine::graphics::Text>(message, 0, 0, wrapWidth, 0, options);
    line->scrollX = line->scrollY = 0;
    return line;
}

} // namespace

Notice::Notice() { set_layer(1); }

void Notice::Show(const std::string& message, int showSteps) {
    _message = message;
    _stepsLeft = std::max(0, showSteps) + FadeSteps;
    if (Box) removeGraphic(Box);
    if (Line) removeGraphic(Line);
    // A fresh text each time: a text's bitmap never shrinks, so a shorter message
    // would keep the width of a longer one shown before.
    const int widest = Constants::stageWidth - 2 * SideGap - 2 * PaddingX;
    Line = makeLine(message, 0);
    const bool wraps = Line->textWidth > widest;
    if (wraps) Line = makeLine(message, widest);
    const int width = (wraps ? widest : Line->textWidth) + 2 * PaddingX;
    _boxHeight = std::max(LineBox, Line->textHeight + 2 * PaddingY);
    Box = HelperMethods::createBoxGraphic(width, _boxHeight, Slate, BoxAlpha, 2, Rim);
    Box->scrollX = Box->scrollY = 0;
    set_x(std::round((Constants::stageWidth - width) / 2.0));
    PlaceBottomAt(Constants::stageHeight - BottomGap);
    Line->x = PaddingX;
    Line->y = std::round((_boxHeight - Line->textHeight) / 2.0);
    Box->set_alpha(BoxAlpha);
    Line->set_alpha(1);
    addGraphic(Box);
    addGraphic(Line);
}

void Notice::PlaceBottomAt(double bottom) { set_y(bottom - _boxHeight); }

void Notice::update() {
    CustomEntity::update();
    if (_stepsLeft <= 0) return;
    --_stepsLeft;
    if (_stepsLeft < FadeSteps) {
        const double shown = static_cast<double>(_stepsLeft) / FadeSteps;
        Box->set_alpha(BoxAlpha * shown);
        Line->set_alpha(shown);
    }
    if (_stepsLeft == 0 && get_scene()) get_scene()->remove(this);
}

} // namespace game
