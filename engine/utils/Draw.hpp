#pragma once
// Immediate drawing for debugging and overlays: lines, rectangles, circles,
// curves, hit boxes, graphics, entities and texts drawn once, when called.
// BUFFER mode writes into a target bitmap (the screen buffer unless set),
// directly for single pixels and opaque rectangles, else by drawing shapes
// on the scratch sprite Core::sprite and drawing that into the target.
// HARDWARE mode draws vectors on an overlay sprite on the stage, wiped at
// the start of every frame's render; graphics and texts (bitmap drawing)
// draw nothing there. Positions are in scene coordinates, offset by the
// camera. Main thread only; init() must have run.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FieldValue.hpp"
#include "engine/graphics/Text.hpp"
#include "platform/BitmapData.hpp"
#include "platform/BlendMode.hpp"
#include "platform/Graphics.hpp"
#include "platform/Point.hpp"
#include "platform/Sprite.hpp"

namespace engine {
class Entity;
class Graphic;
}

namespace engine::utils {

class Draw {
public:
    Draw() = delete;

    static inline std::optional<platform::BlendMode> blend;

    static void init();
    static void resetTarget();
    static void setTarget(std::shared_ptr<platform::BitmapData> target, const platform::Point* camera = nullptr,
                          std::optional<platform::BlendMode> blendMode = std::nullopt);
    static void drawToScreen();

    static void line(int x1, int y1, int x2, int y2, std::uint32_t color = 0xFFFFFF);
    static void linePlus(int x1, int y1, int x2, int y2, std::uint32_t color = 0xFF000000, double alpha = 1,
                         double thick = 1);
    static void rect(int x, int y, int width, int height, std::uint32_t color = 0xFFFFFF, double alpha = 1);
    static void rectPlus(double x, double y, double width, double height, std::uint32_t color = 0xFFFFFF,
                         double alpha = 1, bool fill = true, double thick = 1);
    static void circle(int x, int y, int radius, std::uint32_t color = 0xFFFFFF);
    static void circlePlus(int x, int y, double radius, std::uint32_t color = 0xFFFFFF, double alpha = 1,
                           bool fill = true, int thick = 1);
    static void hitbox(const Entity& e, bool outline = true, std::uint32_t color = 0xFFFFFF, double alpha = 1);
    static void curve(int x1, int y1, int x2, int y2, int x3, int y3, double thick = 1, std::uint32_t color = 0,
                      double alpha = 1);
    static void graphic(Graphic& g, int x = 0, int y = 0);
    static void entity(const Entity& e, int x = 0, int y = 0, bool addEntityPosition = false);
    static void text(const std::string& text, double x = 0, double y = 0,
                     const graphics::TextOptions& options = {});

    // Each operation above as a value, by its name ("line", "rectPlus", ...); none for
    // an unknown name. Arguments are numbers (Int parameters truncate, colours are
    // numbers too), an Entity or Graphic as an engine object, the target as a bitmap,
    // the camera as a point (copied: it holds until the next setTarget or
    // resetTarget), the blend mode by name ("add", ...) and the text options as a
    // record of the options by name, filters included (graphics/TextByName.hpp).
    static std::optional<FieldFunction> byName(std::string_view name);
    // The statics by name, as the members of one object (its class name is Draw's).
    static Object& statics();

    static const std::shared_ptr<platform::BitmapData>& target() { return _target; }
    static const std::shared_ptr<platform::Sprite>& overlay() { return _overlay; }

private:
    static bool buffer();
    static platform::Graphics& surface();
    static void drawSprite();
    static void pixel(int x, int y, std::uint32_t argb);
    static void resetLineStyle();
    static const platform::Point& camera();

    static inline std::shared_ptr<platform::BitmapData> _target;
    // What drawing positions are shifted by: null follows Core::camera, the
    // current scene's camera, whichever scene that is when drawing happens;
    // else the point setTarget was given, which its caller keeps alive until
    // the next setTarget or resetTarget (the engine's render calls that every
    // frame).
    static inline const platform::Point* _camera = nullptr;
    static inline platform::Point _cameraByName;
    static inline std::shared_ptr<platform::Sprite> _overlay;
    static inline platform::Graphics* _graphics = nullptr;
};

} // namespace engine::utils

namespace engine {
using utils::Draw;
}
