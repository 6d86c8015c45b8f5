#pragma once
// Engine-wide state and small helpers: a class of statics only, never
// instantiated. Engine classes and game code read the members directly; the
// operations are the controlled ways to change those that need more than an
// assignment. Main thread only; nothing here locks.
//
// Ownership: Core shares the current and pending scenes, the screen, the global
// tweener, the scratch sprite and entity and the cached bitmaps (shared_ptr);
// it owns the debug console; `engine` and `stage` are borrowed (the engine is
// owned by whoever made it, the stage by the platform).
//
// Scratch objects (`point`, `point2`, `rect`, `matrix`, `sprite`, `entity`):
// fill one, use it within your own operation, never rely on its contents after
// calling other engine code. `zero` is (0, 0) and is never changed.
//
// Errors: helpers given arguments they cannot work with (an empty list to
// choose from or step through, an empty range to scale over, a step of 0)
// throw std::invalid_argument with a message.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/RenderMode.hpp"
#include "engine/Tween.hpp"
#include "engine/debug/Console.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Matrix.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"
#include "platform/SoundTransform.hpp"

namespace platform {
class Sprite;
class Stage;
} // namespace platform

namespace engine {

class Engine;
class Entity;
class Scene;
class Screen;
class Tweener;
namespace tweens::misc {
class Alarm;
class MultiVarTween;
} // namespace tweens::misc

// Options of Core::tween; a field left empty keeps its default.
struct TweenOptions {
    // Steps (fixed mode) or seconds to wait before the tween starts.
    std::optional<double> delay;
    std::optional<TweenType> type;      // OneShot by default
    Tween::Callback complete;
    EaseFunction ease;
    Tweener* tweener = nullptr;         // the object itself when it is a Tweener, else Core::tweener
};

namespace core_detail {
// Positioned objects: anything with x and y, read through get_x()/get_y() and
// written through set_x()/set_y() where the class has them (so an entity's
// own setters run), else as plain fields.
template <class T> double getX(const T& o) {
    if constexpr (requires { o.get_x(); }) return static_cast<double>(o.get_x());
    else return static_cast<double>(o.x);
}
template <class T> double getY(const T& o) {
    if constexpr (requires { o.get_y(); }) return static_cast<double>(o.get_y());
    else return static_cast<double>(o.y);
}
template <class T> void setX(T& o, double v) {
    if constexpr (requires { o.set_x(v); }) o.set_x(v);
    else o.x = v;
}
template <class T> void setY(T& o, double v) {
    if constexpr (requires { o.set_y(v); }) o.set_y(v);
    else o.y = v;
}
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> std::string text(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(v);
    } else {
        std::ostringstream out;
        out << v;
        return out.str();
    }
}
} // namespace core_detail

class Core {
public:
    Core() = delete;

    // ---- Sizes (pixels) -------------------------------------------------
    static inline int width = 0;          // logical game width (800 in the game)
    static inline int height = 0;         // logical game height (600)
    static inline int windowWidth = 0;    // stage width
    static inline int windowHeight = 0;   // stage height
    static inline double halfWidth = 0;
    static inline double halfHeight = 0;
    // The game area (0, 0, width, height); set up by the engine's constructor.
    static inline platform::Rectangle bounds;

    // ---- Step timing ------------------------------------------------------
    // Fixed-step mode: tweens and sprite animations count steps.
    static inline bool fixed = false;
    // Measured frames per second: mean over the last (up to 10) drawn frames.
    static inline double frameRate = 0;
    // Requested steps per second (30 in the game).
    static inline double assignedFrameRate = 0;
    // Seconds covered by the current step.
    static inline double elapsed = 0;
    // Time-rate multiplier folded into `elapsed`.
    static inline double rate = 1;

    // ---- Drawing ------------------------------------------------------------
    static inline std::shared_ptr<Screen> screen;
    // The bitmap that blitting graphics draw into; exists only in BUFFER mode.
    static inline std::shared_ptr<platform::BitmapData> buffer;
    // None until the engine is made; then BUFFER or HARDWARE.
    static inline std::optional<RenderMode> renderMode;
    static inline std::string defaultFont = "font/04B_03__.ttf";

    // ---- Scenes, camera, tweens -------------------------------------------
    // Scroll offset of the view into the current scene. Points at the current
    // scene's own camera point once a scene is current; before that at a point
    // of Core's own.
    static inline platform::Point _startCamera;
    static inline platform::Point* camera = &_startCamera;
    // Global tween owner, advanced by the engine every step before the scene.
    static std::shared_ptr<Tweener>& tweener;
    static inline bool focused = false;
    // Device orientations accepted on an orientation change.
    static inline std::vector<int> orientations;

    // Current scene; never null (an empty scene exists from the start).
    static std::shared_ptr<Scene>& _scene;
    // Pending scene; null when no switch is pending.
    static inline std::shared_ptr<Scene> _goto;

    // ---- Random generator (Park-Miller, 16807 mod 2147483647) ------------
    static inline int randomSeed = 0;
    static inline int _seed = 0;

    // ---- Timing statistics for the console (milliseconds) ----------------
    static inline double _time = 0;        // reference time of timeFlag (seconds)
    static inline double _updateTime = 0;  // the last update step
    static inline double _renderTime = 0;  // the last render
    static inline double _gameTime = 0;    // the last timer tick
    static inline double _systemTime = 0;  // from the end of the previous tick to the start of this one

    // Bitmap cache by source name; an entry leaves only through removeBitmap.
    static inline std::map<std::string, std::shared_ptr<platform::BitmapData>> _bitmap;

    // ---- Global volume and pan (kept; nothing plays through them) ---------
    static inline double _volume = 1;
    static inline double _pan = 0;
    static inline platform::SoundTransform _soundTransform;

    // ---- The running engine and its stage (borrowed) ----------------------
    static inline platform::Stage* stage = nullptr;
    static inline Engine* engine = nullptr;

    // ---- Scratch objects ------------------------------------------------------
    static inline platform::Point point;
    static inline platform::Point point2;
    static inline const platform::Point zero;
    static inline platform::Rectangle rect;
    static inline platform::Matrix matrix;
    static std::shared_ptr<platform::Sprite>& sprite;
    // Spare entity for collision tests; made by the engine's constructor.
    static inline std::shared_ptr<Entity> entity;

    // ---- Debug console ----------------------------------------------------------
    static inline std::unique_ptr<Console> _console;

    // ===========================================================================
    // Scenes
    // ===========================================================================

    static const std::shared_ptr<Scene>& get_scene();
    static const std::shared_ptr<Scene>& get_world() { return get_scene(); }
    // Requests a switch to `value`, done by the engine at the start of its next
    // update. Returns `value` when nothing changed, else the current scene.
    // Null cancels a pending switch.
    static std::shared_ptr<Scene> set_scene(const std::shared_ptr<Scene>& value);
    static std::shared_ptr<Scene> set_world(const std::shared_ptr<Scene>& value) { return set_scene(value); }
    // `_scene` := `_goto`, `_goto` := null, and `camera` points at the new
    // scene's camera, so that it never outlives the scene it points into.
    static void swapScene();
    static bool gotoIsNull() { return !_goto; }

    // Sets the logical size from a stage size in window pixels (divided by
    // the screen's full scale). Needs the screen.
    static void resize(int stageWidth, int stageHeight);
    // Asks the platform to resize the window, then resize(). Needs the stage.
    static void resizeStage(int stageWidth, int stageHeight);
    static void setCamera(double x = 0, double y = 0);
    static void resetCamera();

    static RenderMode get_renderMode() { return renderMode.value_or(RenderMode::HARDWARE); }
    // Sets the mode, then makes the screen or re-initialises it.
    static RenderMode set_renderMode(RenderMode value);

    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    static double get_volume() { return _volume; }
    static double set_volume(double value);
    static double get_pan() { return _pan; }
    static double set_pan(double value);

    // The debug console, made on first read.
    static Console& get_console();

    // The statics by name, as the members of one object (its class name is Core's):
    // each static and property of this class read and written by its name.
    static Object& statics();
    // True once a console exists.
    static bool consoleEnabled() { return _console != nullptr; }

    // Passes the arguments, each in its text form, to the console's log or
    // watch list; does nothing (and makes no console) when none exists.
    template <class... A> static void log(const A&... args) {
        if (_console) _console->log({core_detail::text(args)...});
    }
    template <class... A> static void watch(const A&... args) {
        if (_console) _console->watch({core_detail::text(args)...});
    }

    // ===========================================================================
    // Numbers
    // ===========================================================================

    static constexpr double DEG = -180 / std::numbers::pi;  // radians to degrees (y down)
    static constexpr double RAD = std::numbers::pi / -180;  // degrees to radians (y down)
    static const double NUMBER_MAX_VALUE;
    static constexpr double get_DEG() { return DEG; }
    static constexpr double get_RAD() { return RAD; }
    static double get_NUMBER_MAX_VALUE() { return NUMBER_MAX_VALUE; }

    static int sign(double value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
    static double approach(double value, double target, double amount);
    static double lerp(double a, double b, double t = 1) { return a + t * (b - a); }
    // Limits value to [min, max], or to [max, min] when max <= min.
    static double clamp(double value, double min, double max);
    // Maps value from [min, max] onto [min2, max2], not limited. Throws on an empty range.
    static double scale(double value, double min, double max, double min2, double max2);
    static double scaleClamp(double value, double min, double max, double min2, double max2);
    // Rounds half up at `precision` decimal places.
    static double round(double num, int precision);

    // ===========================================================================
    // Angles (degrees, 0 right, 90 up) and movement of positioned objects
    // ===========================================================================

    // Direction from the first point to the second, in [0, 360).
    static double angle(double x1, double y1, double x2, double y2);
    // angle2 - angle1 brought into [-180, 180].
    static double angleDifference(double angle1, double angle2);

    template <class T> static void angleXY(T& object, double angle, double length = 1, double x = 0, double y = 0) {
        core_detail::setX(object, std::cos(angle * RAD) * length + x);
        core_detail::setY(object, std::sin(angle * RAD) * length + y);
    }
    template <class T, class A> static void rotateAround(T& object, const A& anchor, double angle = 0, bool relative = true) {
        using namespace core_detail;
        if (relative) angle += Core::angle(getX(anchor), getY(anchor), getX(object), getY(object));
        const double d = distance(getX(anchor), getY(anchor), getX(object), getY(object));
        setX(object, getX(anchor) + std::cos(angle * RAD) * d);
        setY(object, getY(anchor) + std::sin(angle * RAD) * d);
    }
    // Keeps object within `distance` pixels of anchor.
    template <class T, class A> static void anchorTo(T& object, const A& anchor, double distance = 0) {
        using namespace core_detail;
        point.setTo(getX(object) - getX(anchor), getY(object) - getY(anchor));
        if (point.length() > distance) normalizeScratch(distance);
        setX(object, getX(anchor) + point.x);
        setY(object, getY(anchor) + point.y);
    }
    // Moves object by at most `distance` pixels towards (x, y).
    template <class T> static void stepTowards(T& object, double x, double y, double distance = 1) {
        using namespace core_detail;
        point.setTo(x - getX(object), y - getY(object));
        if (point.length() <= distance) {
            setX(object, x);
            setY(object, y);
            return;
        }
        normalizeScratch(distance);
        setX(object, getX(object) + point.x);
        setY(object, getY(object) + point.y);
    }
    template <class T> static void clampInRect(T& object, double x, double y, double width, double height, double margin = 0) {
        using namespace core_detail;
        setX(object, clamp(getX(object), x + margin, x + width - margin));
        setY(object, clamp(getY(object), y + margin, y + height - margin));
    }

    // ===========================================================================
    // Distances (pixels)
    // ===========================================================================

    static double distance(double x1, double y1, double x2 = 0, double y2 = 0);
    static double distanceSquared(double x1, double y1, double x2 = 0, double y2 = 0);
    // Gap between two rectangles; 0 when they overlap (touching edges do not).
    static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
    // Gap between a point and a rectangle; 0 inside or on an edge.
    static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);

    // ===========================================================================
    // Random numbers: one seed gives one sequence across all of these
    // ===========================================================================

    // Limits value to [1, 2147483646] and stores it as `randomSeed` and `_seed`.
    static int set_randomSeed(int value);
    // Seeds from the platform's general random source.
    static void randomizeSeed();
    // Next number in (0, 1).
    static double random();
    static double get_random() { return random(); }
    // Next integer in [0, amount) for a positive amount.
    static int rand(int amount);

    // A random one of the arguments. Throws on an empty list.
    template <class T, class... R>
        requires(!core_detail::IsVector<T>::value)
    static T choose(const T& first, const R&... rest) {
        return _choose(std::vector<T>{first, static_cast<T>(rest)...});
    }
    // A random element of the list given as the first argument.
    template <class T, class... R> static T choose(const std::vector<T>& list, const R&...) { return _choose(list); }
    template <class T> static T _choose(const std::vector<T>& objs) {
        if (objs.empty()) throw std::invalid_argument("Can't choose a random element on an empty array");
        return objs[static_cast<std::size_t>(rand(static_cast<int>(objs.size())))];
    }
    // Fisher-Yates shuffle in place.
    template <class T> static void shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            const int j = rand(i + 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // ===========================================================================
    // Lists
    // ===========================================================================

    template <class T, class V> static int indexOf(const std::vector<T>& list, const V& value) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == value) return static_cast<int>(i);
        return -1;
    }
    // The element after `current` (wrapping when `loop`, else stopping at the
    // last). A current value not in the list counts as index -1. Throws on an
    // empty list.
    template <class T, class V> static T next(const V& current, const std::vector<T>& options, bool loop = true) {
        const int n = nonEmpty(options.size(), "Core.next");
        const int i = indexOf(options, current) + 1;
        return options[static_cast<std::size_t>(loop ? i % n : std::min(i, n - 1))];
    }
    template <class T, class V> static T prev(const V& current, const std::vector<T>& options, bool loop = true) {
        const int n = nonEmpty(options.size(), "Core.prev");
        const int i = indexOf(options, current) - 1;
        return options[static_cast<std::size_t>(loop ? (i + n) % n : std::max(i, 0))];
    }
    template <class T> static T swap(const T& current, const T& a, const T& b) { return current == a ? b : a; }
    template <class T> static void clear(std::vector<T>& list) { list.clear(); }
    // from, from ± (skip + 1), ... up to and including `to` when reached. Throws when skip < 0.
    static std::vector<int> frames(int from, int to, int skip = 0);

    // ===========================================================================
    // Colours (0xAARRGGBB)
    // ===========================================================================

    static std::uint32_t getColorRGB(int R = 0, int G = 0, int B = 0) {
        return static_cast<std::uint32_t>(R) << 16 | static_cast<std::uint32_t>(G) << 8 | static_cast<std::uint32_t>(B);
    }
    static int getRed(std::uint32_t color) { return static_cast<int>((color >> 16) & 0xFF); }
    static int getGreen(std::uint32_t color) { return static_cast<int>((color >> 8) & 0xFF); }
    static int getBlue(std::uint32_t color) { return static_cast<int>(color & 0xFF); }
    // Hue as a fraction of a turn, in [0, 1).
    static double getColorHue(std::uint32_t color);
    static double getColorSaturation(std::uint32_t color);
    static double getColorValue(std::uint32_t color);
    // Colour from hue (fraction of a turn), saturation and value in [0, 1]; alpha 0.
    static std::uint32_t getColorHSV(double h, double s, double v);
    // Per-channel interpolation, alpha included.
    static std::uint32_t colorLerp(std::uint32_t fromColor, std::uint32_t toColor, double t = 1);

    // ===========================================================================
    // Bitmaps and time
    // ===========================================================================

    // The cached bitmap for an asset path, loaded on a miss; null when there
    // is no such asset (nothing cached then).
    static std::shared_ptr<platform::BitmapData> getBitmap(const std::string& source);
    // Disposes of the cached bitmap and forgets it; false when not cached.
    static bool removeBitmap(const std::string& source);
    static std::shared_ptr<platform::BitmapData> createBitmap(int width, int height, bool transparent = false,
                                                              std::uint32_t color = 0);
    // Seconds since the previous flag.
    static double timeFlag();
    static double set_time(double value) { return _time = value; }

    // ===========================================================================
    // Tween shortcuts
    // ===========================================================================

    // Starts a tween of the object's members (by name) towards `values` over
    // `duration`. With a delay in the options, an alarm on Core::tweener starts
    // the tween later (the options then lose their delay) and null is returned.
    // The object is borrowed: the tween, or the delayed start, ends with it (see
    // MultiVarTween).
    static std::shared_ptr<tweens::misc::MultiVarTween> tween(Object* object, const std::vector<std::pair<std::string, double>>& values,
                                                              double duration, TweenOptions* options = nullptr);
    // Makes an alarm, adds it to the tweener (Core::tweener when null) and starts it.
    static std::shared_ptr<tweens::misc::Alarm> alarm(double delay, Tween::Callback complete,
                                                       TweenType type = TweenType::OneShot, Tweener* tweener = nullptr);

private:
    // Rescales the scratch point to `length`; a zero vector has no direction and stays.
    static void normalizeScratch(double length);
    static int nonEmpty(std::size_t size, const char* who);
};

} // namespace engine
