/*
 * Implements Core's out-of-line members. A scene change is two steps: set_scene only records a
 * pending scene, and swapScene makes it current and moves the camera pointer with it. Resizing
 * turns a stage size into the logical size through the screen's scale. One Park-Miller state,
 * _seed, feeds random and rand, and through them the header's choose and shuffle, so one seed
 * fixes one whole sequence. The rest are pure number, angle, distance and colour helpers, a bitmap
 * cache keyed by source, and shortcuts that put tweens and alarms on a tweener.
 */
#include "engine/Core.hpp"

#include <algorithm>
#include <random>

#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/Tweener.hpp"
#include "engine/tweens/misc/Alarm.hpp"
#include "engine/tweens/misc/MultiVarTween.hpp"
#include "platform/Assets.hpp"
#include "platform/Clock.hpp"
#include "platform/Sprite.hpp"
#include "platform/Stage.hpp"

namespace engine {

// 179 x 10^306 is 1.79e308, just below the largest finite double.
const double Core::NUMBER_MAX_VALUE = std::pow(10.0, 306) * 179;

// Made at program start. They are never destroyed: at exit the scene, its
// entities and the tweens may still refer to statics of other files, whose
// order of destruction is unknown.
std::shared_ptr<Tweener>& Core::tweener = *new std::shared_ptr<Tweener>(std::make_shared<Tweener>());
std::shared_ptr<Scene>& Core::_scene = *new std::shared_ptr<Scene>(std::make_shared<Scene>());
std::shared_ptr<platform::Sprite>& Core::sprite = *new std::shared_ptr<platform::Sprite>(std::make_shared<platform::Sprite>());

namespace {
// With a seed below the modulus, seed x 16807 stays under about 3.7e13. That fits easily in 64
// bits, which is why random multiplies in std::int64_t.
constexpr std::int64_t kModulus = 2147483647;
constexpr std::int64_t kMultiplier = 16807;
} // namespace

// ---- Scenes ------------------------------------------------------------------

const std::shared_ptr<Scene>& Core::get_scene() { return _scene; }

// Traced with A current: set_scene(B) stores B as pending and returns A. Calling set_scene(B)
// again returns B unchanged. With nothing pending, set_scene(A) returns A and records nothing. A
// null value clears _goto and returns the current scene.
std::shared_ptr<Scene> Core::set_scene(const std::shared_ptr<Scene>& value) {
    if (_goto && _goto == value) return value;
    if (!_goto && _scene == value) return value;
    _goto = value;
    return _scene;
}

// The camera is rebound after the move, so it points into the scene now held. When that scene is
// null, it points at _startCamera.
void Core::swapScene() {
    _scene = std::move(_goto);
    _goto.reset();
    camera = _scene ? &_scene->camera : &_startCamera;
}

// Example: a 1600 x 1200 stage with a full scale of 2 gives width 800, height 600 and halves 400
// and 300. The casts truncate fractions. screen->resize runs last, after the new sizes are in
// place.
void Core::resize(int stageWidth, int stageHeight) {
    // A zero scale would divide by zero: such a screen shows the stage size unscaled.
    const double sx = screen->fullScaleX != 0 ? screen->fullScaleX : 1;
    const double sy = screen->fullScaleY != 0 ? screen->fullScaleY : 1;
    width = static_cast<int>(stageWidth / sx);
    height = static_cast<int>(stageHeight / sy);
    halfWidth = width * 0.5;
    halfHeight = height * 0.5;
    bounds.width = width;
    bounds.height = height;
    screen->resize();
}

// The mode is stored before the screen is touched. The first call creates the Screen, and later
// calls re-initialise the existing one.
RenderMode Core::set_renderMode(RenderMode value) {
    renderMode = value;
    if (!screen) screen = std::make_shared<Screen>();
    else screen->init();
    return value;
}

// The window is resized through the stage first, then the logical sizes are recomputed from the
// same numbers. Both stage and screen must exist.
void Core::resizeStage(int stageWidth, int stageHeight) {
    stage->resizeWindow(stageWidth, stageHeight);
    resize(stageWidth, stageHeight);
}

bool Core::get_fullscreen() { return stage->displayState() == platform::StageDisplayState::FULL_SCREEN; }

bool Core::set_fullscreen(bool value) {
    stage->setDisplayState(value ? platform::StageDisplayState::FULL_SCREEN : platform::StageDisplayState::NORMAL);
    return value;
}

void Core::setCamera(double x, double y) { camera->setTo(x, y); }

void Core::resetCamera() { camera->setTo(0, 0); }

// Negative volumes become 0, and there is no upper limit. An unchanged value returns early without
// touching _soundTransform.
double Core::set_volume(double value) {
    if (value < 0) value = 0;
    if (value == _volume) return value;
    _volume = _soundTransform.volume = value;
    return _volume;
}

double Core::set_pan(double value) {
    // Out-of-range pans are pinned, not rejected: 3 becomes 1 and -2 becomes -1.
    value = std::clamp(value, -1.0, 1.0);
    if (value == _pan) return value;
    _pan = _soundTransform.pan = value;
    return _pan;
}

// Reading the console creates it, and from then on consoleEnabled is true and log and watch start
// passing text.
Console& Core::get_console() {
    if (!_console) _console = std::make_unique<Console>();
    return *_console;
}

// ---- Numbers -----------------------------------------------------------------

double Core::approach(double value, double target, double amount) {
    // Moves by amount and snaps once within amount of the target. With target 10 and amount 2: 5
    // gives 7, and 9 gives 10.
    if (value < target - amount) return value + amount;
    if (value > target + amount) return value - amount;
    return target;
}

// When max <= min the bounds swap roles. With min 10 and max 0: 15 gives 10, -3 gives 0, and 5
// stays 5.
double Core::clamp(double value, double min, double max) {
    if (max > min) return value < min ? min : (value > max ? max : value);
    return value < max ? max : (value > min ? min : value);
}

double Core::scale(double value, double min, double max, double min2, double max2) {
    // The empty range is rejected before the division by max - min.
    if (max == min) throw std::invalid_argument("Core.scale: the range " + std::to_string(min) + " to " + std::to_string(max) + " is empty");
    // Example: 5 in 0..10 onto 100..200 gives 100 + 0.5 x 100 = 150. Values outside the source
    // range map beyond the target range.
    return min2 + (value - min) / (max - min) * (max2 - min2);
}

double Core::scaleClamp(double value, double min, double max, double min2, double max2) {
    // Because clamp accepts swapped bounds, a reversed target range such as 200..100 still limits
    // the result.
    return clamp(scale(value, min, max, min2, max2), min2, max2);
}

double Core::round(double num, int precision) {
    const double f = std::pow(10.0, precision);
    // Half rounds towards positive infinity: round(1.25, 1) is floor(13) / 10 = 1.3, and
    // round(-1.25, 1) is floor(-12) / 10 = -1.2. A negative precision rounds to tens, hundreds and
    // so on: round(1234, -2) gives 1200.
    return std::floor(num * f + 0.5) / f;
}

// ---- Angles --------------------------------------------------------------------

double Core::angle(double x1, double y1, double x2, double y2) {
    // DEG is negative, which flips the y-down screen axis so that 90 is up. (0, 0) to (0, -1)
    // gives atan2 = -pi/2, times DEG = 90. (0, 0) to (0, 1) gives -90, returned as 270.
    const double a = std::atan2(y2 - y1, x2 - x1) * DEG;
    return a < 0 ? a + 360 : a;
}

double Core::angleDifference(double angle1, double angle2) {
    double diff = angle2 - angle1;
    // NaN and infinite differences are returned as they are, before fmod and the loops.
    if (!std::isfinite(diff)) return diff;
    // Same result as adding or subtracting 360 one turn at a time, without
    // looping over huge angles.
    if (diff < -180 || diff > 180) {
        // fmod keeps the sign of diff and leaves it within (-360, 360), so each loop then runs at
        // most once. 370 becomes 10, -190 becomes 170, and exactly 180 or -180 stays.
        diff = std::fmod(diff, 360.0);
        while (diff < -180) diff += 360;
        while (diff > 180) diff -= 360;
    }
    return diff;
}

// The length is read once before either coordinate changes, so x and y are scaled by the same
// factor. anchorTo and stepTowards rely on this to keep the direction.
void Core::normalizeScratch(double length) {
    const double current = point.length();
    if (current == 0) return;
    point.x *= length / current;
    point.y *= length / current;
}

// ---- Distances ---------------------------------------------------------------------

double Core::distance(double x1, double y1, double x2, double y2) {
    return std::sqrt(distanceSquared(x1, y1, x2, y2));
}

double Core::distanceSquared(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

double Core::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
    const bool overlapX = x1 < x2 + w2 && x2 < x1 + w1;
    const bool overlapY = y1 < y2 + h2 && y2 < y1 + h1;
    // Each gap is measured from the near edge of the rectangle that lies further along. (0, 0, 10,
    // 10) and (15, 0, 10, 10) overlap in y, and dx = 15 - 10 = 5 is returned. Offset by 3 in x and
    // 4 in y, they give 5 diagonally.
    const double dx = x1 > x2 ? x1 - (x2 + w2) : x2 - (x1 + w1);
    const double dy = y1 > y2 ? y1 - (y2 + h2) : y2 - (y1 + h1);
    if (overlapX && overlapY) return 0;
    if (overlapX) return dy;
    if (overlapY) return dx;
    return std::sqrt(dx * dx + dy * dy);
}

double Core::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh) {
    // Edges count as inside here, unlike the strict comparisons of distanceRects. The point (13,
    // 5) against (0, 0, 10, 10) is inside in y, and dx = 13 - 10 = 3 is returned.
    const bool inX = px >= rx && px <= rx + rw;
    const bool inY = py >= ry && py <= ry + rh;
    const double dx = px > rx ? px - (rx + rw) : rx - px;
    const double dy = py > ry ? py - (ry + rh) : ry - py;
    if (inX && inY) return 0;
    if (inX) return dy;
    if (inY) return dx;
    return std::sqrt(dx * dx + dy * dy);
}

// ---- Random numbers --------------------------------------------------------------

int Core::set_randomSeed(int value) {
    // 0 is a fixed point of the multiplication, so 0 and negatives become 1. randomSeed keeps the
    // seed as given, while _seed is the running state that random advances.
    value = std::clamp(value, 1, static_cast<int>(kModulus - 1));
    randomSeed = _seed = value;
    return value;
}

void Core::randomizeSeed() {
    static std::random_device source;
    // r is in [0, 1), so the product can truncate to 0, which set_randomSeed then raises to 1.
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(source);
    set_randomSeed(static_cast<int>(r * static_cast<double>(kModulus)));
}

double Core::random() {
    // A seed outside [1, 2147483646] (never seeded) would stick at 0: start it at 1.
    if (_seed <= 0 || _seed >= kModulus) _seed = 1;
    // Example: seed 1 becomes 16807, and the result is 16807 / 2147483647, about 7.8e-6. The state
    // stays in [1, 2147483646], so the result is never 0 or 1.
    _seed = static_cast<int>(static_cast<std::int64_t>(_seed) * kMultiplier % kModulus);
    return static_cast<double>(_seed) / static_cast<double>(kModulus);
}

int Core::rand(int amount) {
    // Truncates towards zero: amount 10 yields 0 to 9, and each call advances the shared sequence
    // once.
    return static_cast<int>(random() * amount);
}

// ---- Lists --------------------------------------------------------------------------

int Core::nonEmpty(std::size_t size, const char* who) {
    // Returns the size as an int, so next and prev can take it modulo the list length.
    if (size == 0) throw std::invalid_argument(std::string(who) + ": the list of options is empty");
    return static_cast<int>(size);
}

std::vector<int> Core::frames(int from, int to, int skip) {
    if (skip < 0) throw std::invalid_argument("Core.frames: skip must not be negative (got " + std::to_string(skip) + ")");
    // The step and the loop counter are 64-bit, so a huge skip, or i stepping past INT_MAX or
    // INT_MIN, cannot overflow.
    const std::int64_t step = static_cast<std::int64_t>(skip) + 1;
    std::vector<int> result;
    // Examples: frames(0, 6, 1) gives 0, 2, 4, 6, and frames(0, 5, 1) stops at 4. frames(5, 2)
    // gives 5, 4, 3, 2, and frames(3, 3) goes through the else branch and gives just 3.
    if (from < to) {
        for (std::int64_t i = from; i <= to; i += step) result.push_back(static_cast<int>(i));
    } else {
        for (std::int64_t i = from; i >= to; i -= step) result.push_back(static_cast<int>(i));
    }
    return result;
}

// ---- Colours -----------------------------------------------------------------------------

double Core::getColorHue(std::uint32_t color) {
    const int r = getRed(color), g = getGreen(color), b = getBlue(color);
    const int M = std::max({r, g, b}), m = std::min({r, g, b});
    // Grey, white and black have no hue and return 0, which also avoids dividing by a zero range.
    if (M == m) return 0;
    const double range = M - m;
    // The red branch can go negative, for example magenta: -255 x 60 / 255 = -60. Adding 360 and
    // taking fmod gives 300, so 0.833. Pure blue takes the last branch: 240 / 360 = 0.667.
    if (r == M) return std::fmod((g - b) * 60 / range + 360, 360.0) / 360;
    if (g == M) return ((b - r) * 60 / range + 120) / 360;
    return ((r - g) * 60 / range + 240) / 360;
}

double Core::getColorSaturation(std::uint32_t color) {
    const int r = getRed(color), g = getGreen(color), b = getBlue(color);
    const int M = std::max({r, g, b}), m = std::min({r, g, b});
    // Black returns 0 instead of dividing by a zero maximum.
    return M == 0 ? 0 : static_cast<double>(M - m) / M;
}

double Core::getColorValue(std::uint32_t color) {
    return std::max({getRed(color), getGreen(color), getBlue(color)}) / 255.0;
}

std::uint32_t Core::getColorHSV(double h, double s, double v) {
    // The hue is truncated to whole degrees before dividing into 60-degree sectors. h = 0.5 gives
    // 180 / 60 = 3, sector 3 with f = 0, so with s = v = 1 the result is 0x00FFFF.
    const double H = std::trunc(h * 360) / 60;
    if (!std::isfinite(H)) return 0;
    // i modulo 6 keeping the sign of i, computed in doubles so a huge hue cannot overflow.
    const int i = static_cast<int>(std::fmod(std::floor(H), 6.0));
    const double f = H - std::floor(H);
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    double r, g, b;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: return 0;
    }
    // Each channel is truncated, not rounded, to 0 to 255 when c lies in [0, 1].
    auto channel = [](double c) { return static_cast<std::uint32_t>(static_cast<int>(c * 255)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

std::uint32_t Core::colorLerp(std::uint32_t fromColor, std::uint32_t toColor, double t) {
    // t at or outside the ends returns the end colour itself, with no arithmetic.
    if (t <= 0) return fromColor;
    if (t >= 1) return toColor;
    std::uint32_t result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const int from = static_cast<int>((fromColor >> shift) & 0xFF);
        const int to = static_cast<int>((toColor >> shift) & 0xFF);
        // The step is truncated towards zero. Halfway from 0 to 255 gives 127, and from 255 to 0
        // gives 255 - 127 = 128. c stays between the two bytes, so it never spills into the next
        // channel.
        const int c = from + static_cast<int>(t * (to - from));
        result |= static_cast<std::uint32_t>(c) << shift;
    }
    return result;
}

// ---- Bitmaps and time ---------------------------------------------------------------------

std::shared_ptr<platform::BitmapData> Core::getBitmap(const std::string& source) {
    if (auto it = _bitmap.find(source); it != _bitmap.end()) return it->second;
    auto bitmap = platform::Assets::getBitmapData(source, false);
    // A failed load is not cached, so a later call tries the asset again.
    if (bitmap) _bitmap[source] = bitmap;
    return bitmap;
}

bool Core::removeBitmap(const std::string& source) {
    auto it = _bitmap.find(source);
    if (it == _bitmap.end()) return false;
    // A null entry is erased without a dispose call.
    if (it->second) it->second->dispose();
    _bitmap.erase(it);
    return true;
}

std::shared_ptr<platform::BitmapData> Core::createBitmap(int width, int height, bool transparent, std::uint32_t color) {
    return platform::BitmapData::create(width, height, transparent, color);
}

double Core::timeFlag() {
    const double t = platform::timeStamp();
    // The first call measures from _time's starting value, 0 or whatever set_time stored.
    const double e = t - _time;
    _time = t;
    return e;
}

// ---- Tween shortcuts ---------------------------------------------------------------------

std::shared_ptr<tweens::misc::MultiVarTween> Core::tween(Object* object,
                                                        const std::vector<std::pair<std::string, double>>& values,
                                                        double duration, TweenOptions* options) {
    if (options && options->delay) {
        const double delay = *options->delay;
        // The delay is cleared in the caller's options before the copy, so the alarm's later call
        // to tween starts the tween instead of scheduling another alarm.
        options->delay.reset();
        // The alarm keeps its own copy of the options (the caller's may be gone by then),
        // and starts nothing when the object is gone by then.
        TweenOptions later = *options;
        // A null object gets an empty weak pointer. The check in the lambda tests the object
        // first, so a tween with no object still starts when the alarm fires.
        std::weak_ptr<const void> alive = object ? object->lifetime() : std::weak_ptr<const void>();
        alarm(delay, [object, alive, values, duration, later](platform::Event&) mutable {
            if (object && alive.expired()) return;
            tween(object, values, duration, &later);
        });
        return nullptr;
    }
    TweenType type = TweenType::OneShot;
    Tween::Callback complete;
    EaseFunction ease;
    // The owner is chosen in this order: options->tweener when given, else the object itself if it
    // is a Tweener, else the global tweener.
    Tweener* owner = dynamic_cast<Tweener*>(object);
    if (!owner) owner = tweener.get();
    if (options) {
        if (options->type) type = *options->type;
        if (options->complete) complete = options->complete;
        if (options->ease) ease = options->ease;
        if (options->tweener) owner = options->tweener;
    }
    // The tween is given its targets before it is added to its owner.
    auto t = std::make_shared<tweens::misc::MultiVarTween>(complete, type);
    t->tween(object, values, duration, ease);
    owner->addTween(t);
    return t;
}

std::shared_ptr<tweens::misc::Alarm> Core::alarm(double delay, Tween::Callback complete, TweenType type,
                                                Tweener* owner) {
    auto a = std::make_shared<tweens::misc::Alarm>(delay, std::move(complete), type);
    (owner ? owner : tweener.get())->addTween(a, true);
    return a;
}

} // namespace engine
