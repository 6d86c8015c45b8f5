// The engine statics by name.

#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/Engine.hpp"
#include "engine/FieldArguments.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/Tweener.hpp"
#include "platform/Stage.hpp"

namespace engine {

namespace {

// The text form of a value handed to the console: a String as it is, a number in
// its shortest form, anything else by its kind.
std::string valueText(const FieldValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return core_detail::text(*d);
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (const auto* o = std::get_if<std::shared_ptr<Object>>(&v)) return *o ? std::string((*o)->className()) : "null";
    if (const auto* o = std::get_if<Object*>(&v)) return *o ? std::string((*o)->className()) : "null";
    return "[object]";
}

std::vector<std::string> texts(const FieldList& arguments) {
    std::vector<std::string> out;
    out.reserve(arguments.items.size());
    for (const auto& a : arguments.items) out.push_back(valueText(a));
    return out;
}

class CoreStatics : public Object {
    EF_CLASS(CoreStatics, "engine.Core")
public:
    const PropertyTable& propertyTable() const override;
};

using C = CoreStatics;

// A static read by name only, through a getter without arguments.
template <class G> PropertyTable::Property get(PropertyName name, G getter) {
    return computed<C>(name, [getter](const C&) { return getter(); });
}
// A static read and written through a getter and a setter taking the value.
template <class G, class S> PropertyTable::Property getSet(PropertyName name, G getter, S setter) {
    return computed<C>(name, [getter](const C&) { return getter(); },
                       [setter](C&, auto v) { setter(std::move(v)); });
}

// The sizes, the step timing the loop keeps, the screen, buffer and bounds, the
// focus, the tweener, the current and pending scene, the console, the timing
// statistics, the bitmap cache, the generator's state, the stage, the engine, the
// zero point, the scratch sprite and the spare entity are read only: the engine,
// resize, the scene switch, the loop and the generator keep them. The rate, the
// default font, the camera (the current scene's own point), the orientations, the
// reference time and the scratch point, rectangle and matrix are plain stores; the
// scene, render mode (0 BUFFER, 1 HARDWARE), seed, volume, pan and full-screen state
// write through their setters; "time" is write-only. "choose", "log" and "watch"
// are functions of any number of arguments.
const PropertyTable& CoreStatics::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        sharedReadOnly("width", &Core::width),
        sharedReadOnly("height", &Core::height),
        sharedReadOnly("windowWidth", &Core::windowWidth),
        sharedReadOnly("windowHeight", &Core::windowHeight),
        sharedReadOnly("fixed", &Core::fixed),
        sharedReadOnly("frameRate", &Core::frameRate),
        sharedReadOnly("assignedFrameRate", &Core::assignedFrameRate),
        sharedReadOnly("elapsed", &Core::elapsed),
        sharedValue("rate", &Core::rate),
        sharedReadOnly("screen", &Core::screen),
        sharedReadOnly("buffer", &Core::buffer),
        sharedReadOnly("bounds", &Core::bounds),
        sharedValue("defaultFont", &Core::defaultFont),
        getSet("camera", [] { return *Core::camera; }, [](const platform::Point& p) { *Core::camera = p; }),
        get("tweener", [] { return Core::tweener; }),
        sharedReadOnly("focused", &Core::focused),
        sharedReadOnly("halfWidth", &Core::halfWidth),
        sharedReadOnly("halfHeight", &Core::halfHeight),
        getSet("renderMode", [] { return static_cast<int>(Core::get_renderMode()); },
               [](int v) {
                   if (v != static_cast<int>(RenderMode::BUFFER) && v != static_cast<int>(RenderMode::HARDWARE))
                       property_detail::invalidValue("renderMode");
                   Core::set_renderMode(static_cast<RenderMode>(v));
               }),
        sharedValue("orientations", &Core::orientations),
        get("choose", [] {
            return FieldFunction("choose", [](const FieldList& arguments) -> FieldValue {
                if (arguments.items.empty()) return {};
                return arguments.items[static_cast<std::size_t>(Core::rand(static_cast<int>(arguments.items.size())))];
            });
        }),
        getSet("randomSeed", [] { return Core::randomSeed; }, [](int v) { Core::set_randomSeed(v); }),
        get("random", [] { return Core::random(); }),
        get("log", [] {
            return FieldFunction("log", [](const FieldList& arguments) -> FieldValue {
                if (Core::_console) Core::_console->log(texts(arguments));
                return {};
            });
        }),
        get("watch", [] {
            return FieldFunction("watch", [](const FieldList& arguments) -> FieldValue {
                if (Core::_console) Core::_console->watch(texts(arguments));
                return {};
            });
        }),
        [] {
            PropertyTable::Property p{"time", {}, {}, {}, {}};
            p.set = [](Object&, double v) { Core::set_time(v); };
            return p;
        }(),
        get("_scene", [] { return Core::_scene; }),
        sharedReadOnly("_goto", &Core::_goto),
        get("_console", [] { return Core::_console.get(); }),
        sharedValue("_time", &Core::_time),
        sharedReadOnly("_updateTime", &Core::_updateTime),
        sharedReadOnly("_renderTime", &Core::_renderTime),
        sharedReadOnly("_gameTime", &Core::_gameTime),
        sharedReadOnly("_systemTime", &Core::_systemTime),
        sharedReadOnly("_bitmap", &Core::_bitmap),
        sharedReadOnly("_seed", &Core::_seed),
        getSet("_volume", [] { return Core::_volume; }, [](double v) { Core::set_volume(v); }),
        getSet("_pan", [] { return Core::_pan; }, [](double v) { Core::set_pan(v); }),
        get("_soundTransform", [] {
            return FieldMap{{"volume", Core::_soundTransform.volume}, {"pan", Core::_soundTransform.pan}};
        }),
        get("stage", [] { return Core::stage; }),
        get("engine", [] { return Core::engine; }),
        sharedValue("point", &Core::point),
        sharedValue("point2", &Core::point2),
        sharedReadOnly("zero", &Core::zero),
        sharedValue("rect", &Core::rect),
        sharedValue("matrix", &Core::matrix),
        get("sprite", [] { return Core::sprite; }),
        sharedReadOnly("entity", &Core::entity),
        getSet("scene", [] { return Core::get_scene(); },
               [](const std::shared_ptr<Scene>& v) { Core::set_scene(v); }),
        getSet("world", [] { return Core::get_scene(); },
               [](const std::shared_ptr<Scene>& v) { Core::set_scene(v); }),
        getSet("fullscreen", [] { return Core::stage ? Core::get_fullscreen() : false; },
               [](bool v) {
                   if (!Core::stage) throw std::logic_error("fullscreen: there is no stage");
                   Core::set_fullscreen(v);
               }),
        getSet("volume", [] { return Core::get_volume(); }, [](double v) { Core::set_volume(v); }),
        getSet("pan", [] { return Core::get_pan(); }, [](double v) { Core::set_pan(v); }),
        get("console", []() -> Object* { return &Core::get_console(); }),
        get("DEG", [] { return Core::DEG; }),
        get("RAD", [] { return Core::RAD; }),
        get("NUMBER_MAX_VALUE", [] { return Core::NUMBER_MAX_VALUE; }),
    });
    return table;
}

} // namespace

Object& Core::statics() {
    static CoreStatics statics;
    return statics;
}

} // namespace engine
