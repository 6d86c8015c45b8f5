// The drawing functions by name.

#include "engine/utils/Draw.hpp"

#include <map>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/Entity.hpp"
#include "engine/FieldArguments.hpp"
#include "engine/Graphic.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/BlendByName.hpp"
#include "engine/graphics/TextByName.hpp"

namespace engine::utils {

namespace {

using std::uint32_t;

// Text options by name: a record of the options (TextByName.hpp), or null for none.
graphics::TextOptions textOptions(const FieldArguments& a, std::size_t i) {
    // An absent argument gives the default options; a record that textOptionsFromValue rejects
    // with std::invalid_argument is turned into an invalid call through a.invalid().
    if (!a.has(i)) return {};
    try {
        return graphics::textOptionsFromValue(a.at(i), "options");
    } catch (const std::invalid_argument&) {
        a.invalid();
    }
}

} // namespace

// The table is built once, on the first call, by the immediately invoked lambda; later calls only
// look the name up in it.
std::optional<FieldFunction> Draw::byName(std::string_view name) {
    static const std::map<std::string_view, FieldFunction> table = [] {
        std::map<std::string_view, FieldFunction> t;
        // Each entry gives namedFunction the operation's name and its parameter count as most, so
        // a count must follow the signature in Draw.hpp when that changes; the fallback values
        // below repeat the header's defaults.
        auto add = [&t](const char* fn, std::size_t most, auto body) {
            // The keys are views of the string literals passed as fn, which live for the whole
            // program, so no key outlives its text.
            t.emplace(fn, namedFunction(fn, most, body));
        };
        add("init", 0, [](const FieldArguments&) { init(); });
        add("resetTarget", 0, [](const FieldArguments&) { resetTarget(); });
        add("drawToScreen", 0, [](const FieldArguments&) { drawToScreen(); });
        // A null first argument leaves target empty and a null or absent camera leaves camera
        // null; any other kind of value in either place is an invalid call.
        add("setTarget", 3, [](const FieldArguments& a) {
            std::shared_ptr<platform::BitmapData> target;
            if (!std::holds_alternative<std::monostate>(a.at(0))) {
                const auto* bitmap = std::get_if<std::shared_ptr<platform::BitmapData>>(&a.at(0));
                if (!bitmap) a.invalid();
                target = *bitmap;
            }
            const platform::Point* camera = nullptr;
            if (a.has(1) && !std::holds_alternative<std::monostate>(a.at(1))) {
                const auto* point = std::get_if<platform::Point>(&a.at(1));
                if (!point) a.invalid();
                // setTarget keeps a pointer: the camera given by name is held here.
                _cameraByName = *point;
                camera = &_cameraByName;
            }
            std::optional<platform::BlendMode> mode;
            // An absent blend argument leaves mode empty; blendFromValue fills it from a name such
            // as "add", and a false return makes the call invalid.
            if (a.has(2) && !graphics::blendFromValue(a.at(2), mode)) a.invalid();
            setTarget(std::move(target), camera, mode);
        });
        add("line", 5, [](const FieldArguments& a) {
            // Coordinates truncate to int and the colour converts to uint32_t; a call with only
            // four arguments draws with 0xFFFFFF, as line's own default does.
            line(a.number<int>(0), a.number<int>(1), a.number<int>(2), a.number<int>(3),
                 a.number<uint32_t>(4, 0xFFFFFF));
        });
        add("linePlus", 7, [](const FieldArguments& a) {
            linePlus(a.number<int>(0), a.number<int>(1), a.number<int>(2), a.number<int>(3),
                     a.number<uint32_t>(4, 0xFF000000), a.number(5, 1.0), a.number(6, 1.0));
        });
        add("rect", 6, [](const FieldArguments& a) {
            rect(a.number<int>(0), a.number<int>(1), a.number<int>(2), a.number<int>(3),
                 a.number<uint32_t>(4, 0xFFFFFF), a.number(5, 1.0));
        });
        add("rectPlus", 8, [](const FieldArguments& a) {
            // Unlike rect, rectPlus reads position and size as doubles, so fractional values are
            // passed on untruncated; argument 6 is read as the bool fill flag.
            rectPlus(a.number(0), a.number(1), a.number(2), a.number(3), a.number<uint32_t>(4, 0xFFFFFF),
                     a.number(5, 1.0), a.number<bool>(6, true), a.number(7, 1.0));
        });
        add("circle", 4, [](const FieldArguments& a) {
            circle(a.number<int>(0), a.number<int>(1), a.number<int>(2), a.number<uint32_t>(3, 0xFFFFFF));
        });
        add("circlePlus", 7, [](const FieldArguments& a) {
            circlePlus(a.number<int>(0), a.number<int>(1), a.number(2), a.number<uint32_t>(3, 0xFFFFFF),
                       a.number(4, 1.0), a.number<bool>(5, true), a.number<int>(6, 1));
        });
        add("hitbox", 4, [](const FieldArguments& a) {
            hitbox(*a.object<Entity>(0), a.number<bool>(1, true), a.number<uint32_t>(2, 0xFFFFFF), a.number(3, 1.0));
        });
        add("curve", 9, [](const FieldArguments& a) {
            curve(a.number<int>(0), a.number<int>(1), a.number<int>(2), a.number<int>(3), a.number<int>(4),
                  a.number<int>(5), a.number(6, 1.0), a.number<uint32_t>(7, 0), a.number(8, 1.0));
        });
        add("graphic", 3, [](const FieldArguments& a) {
            graphic(*a.object<Graphic>(0), a.number<int>(1, 0), a.number<int>(2, 0));
        });
        add("entity", 4, [](const FieldArguments& a) {
            entity(*a.object<Entity>(0), a.number<int>(1, 0), a.number<int>(2, 0), a.number<bool>(3, false));
        });
        add("text", 4, [](const FieldArguments& a) {
            // x and y stay doubles, as in text's signature; the options come from the record in
            // argument 3, or the defaults when it is absent.
            text(a.string(0), a.number(1, 0.0), a.number(2, 0.0), textOptions(a, 3));
        });
        return t;
    }();
    auto it = table.find(name);
    // An unknown name gives an empty optional rather than an error; a found entry is returned as a
    // copy of the stored FieldFunction.
    if (it == table.end()) return std::nullopt;
    return it->second;
}


// The blend mode (by name, as a graphic's) and the scratch rectangle (the engine's)
// and matrix (which no drawing reads) are plain stores. The target, the camera (a
// copy of the point drawing subtracts; null before the first target) and the drawing
// surface (read as the sprite it belongs to; null before init) are read only:
// setTarget, resetTarget and init set them.
Object& Draw::statics() {
    // A local class has the access of the member function it sits in, so its property table can
    // read Draw's private fields and call camera() and buffer().
    class DrawStatics : public Object {
    public:
        std::string_view className() const override { return "engine.utils.Draw"; }
        const PropertyTable& propertyTable() const override {
            using S = DrawStatics;
            static platform::Matrix scratchMatrix;
            static const PropertyTable table(Object::propertyTable(), {
                [] {
                    // The blend property is written out by hand because its value is converted
                    // both ways by name; a value blendFromValue cannot read raises invalidValue
                    // for "blend".
                    PropertyTable::Property p{"blend", {}, {}, {}, {}};
                    p.getValue = [](const Object&) { return graphics::blendToValue(blend); };
                    p.setValue = [](Object&, const FieldValue& v) {
                        if (!graphics::blendFromValue(v, blend)) property_detail::invalidValue("blend");
                    };
                    return p;
                }(),
                sharedReadOnly("_target", &_target),
                computed<S>("_camera", [](const S&) -> FieldValue { return camera(); }),
                computed<S>("_graphics", [](const S&) -> FieldValue {
                    if (!_graphics) return {};
                    return property_detail::toValue(buffer() ? Core::sprite : _overlay);
                }),
                sharedValue("_rect", &Core::rect),
                sharedValue("_matrix", &scratchMatrix),
            });
            return table;
        }
    };
    // One instance, built on the first call and shared by every caller for the rest of the
    // program.
    static DrawStatics statics;
    return statics;
}

} // namespace engine::utils
