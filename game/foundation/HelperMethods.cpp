/*
 * Provides the game's helpers for angles and number text, the builders that draw shapes into fresh
 * bitmaps and wrap them as engine images, stamps or entities, and the glyph makers for controller
 * bindings. The shape builders share one pattern: fill a bitmap or record drawing in a
 * platform::Graphics, size a bitmap to the drawn bounds, then offset the stamp so the shape lands
 * where the caller's coordinates put it. Glyphs flow from ConvertToImageButton to a per-layout
 * converter to glyph, which tries that layout's picture table and falls back to a text glyph.
 * createLines and createLinesCut edit the caller's point lists, so calling either twice on the
 * same lists removes and shifts points again.
 */
#include "game/foundation/HelperMethods.hpp"

#include "engine/Core.hpp"
#include "engine/graphics/Canvas.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "platform/GlowFilter.hpp"
#include "platform/Graphics.hpp"
#include "platform/Sprite.hpp"
#include "platform/TextField.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace game {

int HelperMethods::Sign(double x) { return x < 0 ? -1 : 1; }

// fmod keeps the sign of angle, so r lies in (-360, 360) and one correction brings it into range:
// 190 gives -170, 540 gives 180, and -540 gives -180, which becomes 180.
double HelperMethods::Normalize(double angle) {
    double r = std::fmod(angle, 360.0);
    if (r > 180) r -= 360;
    else if (r <= -180) r += 360;
    return r;
}

// d1 and d2 are the offsets of b and c seen from a; a is inside the arc when they fall on opposite
// sides and span at most 180 together. For a=10, b=0, c=30: d1=-10 and d2=20, so the result is
// true; for b=20, c=30 both are positive, so it is false.
bool HelperMethods::BetweenAngle(double a, double b, double c) {
    double d1 = Normalize(b - a);
    double d2 = Normalize(c - a);
    // Handled apart because Sign(0) is 1, which would misjudge a point lying exactly on an end.
    if (d1 == 0 || d2 == 0) return true;
    return Sign(d1) != Sign(d2) && std::abs(d1) + std::abs(d2) <= 180;
}

std::string HelperMethods::numberText(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    // Whole values below 1e15 go through long long, which avoids a trailing ".0" and keeps the
    // cast in range: 3.0 gives "3". Other values use to_chars' shortest round-trip form, so 2.5
    // gives "2.5".
    if (x == std::trunc(x) && std::abs(x) < 1e15) {
        long long whole = static_cast<long long>(x);
        return std::to_string(whole);
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    // std::to_string is used only when to_chars reports an error.
    return error == std::errc() ? std::string(buffer, end) : std::to_string(x);
}

std::string HelperMethods::formatInt(double x, int width) {
    std::string text = numberText(x);
    // The size is cast so that a zero or negative width simply skips padding: formatInt(42, 5)
    // gives "00042", and formatScore(1234) gives "0000001234".
    if (width > static_cast<int>(text.size())) text.insert(0, width - text.size(), '0');
    return text;
}

namespace {

// Alpha is clamped, scaled to 0..255, rounded and put in the top byte, and any top byte already in
// rgb is dropped. For example, 0.5 gives lround(127.5) = 128.
std::uint32_t withAlpha(std::uint32_t rgb, double alpha) {
    auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (a << 24) | (rgb & 0xFFFFFF);
}

} // namespace

std::shared_ptr<engine::graphics::Image> HelperMethods::createBoxGraphic(int width, int height, std::uint32_t colour,
                                                                         double alpha, double thickness,
                                                                         std::uint32_t outlineColour) {
    // Returns null for a zero or negative side, so no bitmap is created.
    if (width <= 0 || height <= 0) return nullptr;
    auto bitmap = engine::Core::createBitmap(width, height, true, 0);
    bitmap->fillRect(bitmap->rect(), withAlpha(colour, alpha));
    if (thickness > 0) {
        // Only the inner half of a line centred on the edge falls inside the box.
        int band = static_cast<int>(std::lround(thickness / 2));
        // The outline is always opaque, whatever alpha the fill uses.
        std::uint32_t line = withAlpha(outlineColour, 1);
        bitmap->fillRect(platform::Rectangle(0, 0, width, band), line);
        bitmap->fillRect(platform::Rectangle(0, height - band, width, band), line);
        bitmap->fillRect(platform::Rectangle(0, 0, band, height), line);
        bitmap->fillRect(platform::Rectangle(width - band, 0, band, height), line);
    }
    return std::make_shared<engine::graphics::Image>(bitmap);
}

std::shared_ptr<engine::graphics::Stamp> HelperMethods::createCircle(double radius, std::uint32_t colour, double alpha,
                                                                     int thickness, std::uint32_t outlineColour) {
    platform::Graphics g;
    g.lineStyle(thickness, outlineColour);
    g.beginFill(colour, alpha);
    // The centre moves in by half the stroke so the stroke's left and top edges stay inside the
    // bitmap.
    const double centre = radius + thickness / 2.0;
    g.drawCircle(centre, centre, radius);
    g.endFill();
    // Radius 10 with thickness 2 gives centre 11 and side 20 + 4 = 24. Side is at least 1, so
    // radius 0 still gets a bitmap.
    const int side = std::max(1, static_cast<int>(std::ceil(2 * radius)) + 2 * thickness);
    auto bitmap = engine::Core::createBitmap(side, side, true, 0);
    g.drawInto(*bitmap);
    auto stamp = std::make_shared<engine::graphics::Stamp>(bitmap);
    // Shifting the stamp back by the centre puts the circle's centre on the owner's origin; in the
    // example, x and y are -11.
    stamp->x = -radius - thickness / 2.0;
    stamp->y = -radius - thickness / 2.0;
    return stamp;
}

std::shared_ptr<CustomEntity> HelperMethods::createBox(int width, int height, std::uint32_t colour, double alpha,
                                                       double thickness) {
    auto entity = std::make_shared<CustomEntity>();
    // The canvas is at least 1 by 1, even when a side is zero or negative.
    auto canvas = std::make_shared<engine::graphics::Canvas>(std::max(1, width), std::max(1, height));
    canvas->fill(platform::Rectangle(0, 0, width, height), 0, 1);
    // The inner rectangle overwrites the black fill, so only a thickness-wide frame stays black.
    // With width 20 and thickness 2, the inside runs from 2 for 16 pixels.
    canvas->fill(platform::Rectangle(thickness, thickness, width - 2 * thickness, height - 2 * thickness), colour,
                 alpha);
    entity->set_graphic(canvas);
    entity->width = width;
    entity->height = height;
    entity->set_type("solid");
    return entity;
}

std::shared_ptr<platform::Sprite> HelperMethods::whiteBox(double width, double height, const std::string& text) {
    auto sprite = std::make_shared<platform::Sprite>();
    auto& g = sprite->graphics();
    // The fill has alpha 0, so the inside is transparent and only the black frame and the text
    // show.
    g.beginFill(0xFFFFFF, 0);
    g.lineStyle(1, 0);
    g.drawRect(0, 0, width, height);
    g.endFill();
    auto field = std::make_shared<platform::TextField>();
    field->setText(text);
    field->setWidth(width);
    field->setHeight(height);
    field->selectable = false;
    field->setWordWrap(true);
    sprite->addChild(field);
    return sprite;
}

namespace {

// The polygon of createLines and createLinesCut: takes the first point out of the
// caller's list, shifts the points in place, draws the outline and returns the bitmap
// size bounds (the minima before the shift, the maxima after it) and the offset.
struct Outline {
    // The bounds are the minima from the raw points and the maxima from the shifted ones. The
    // offsets are 0 or the negative minimum.
    double minX, maxX, minY, maxY, offX, offY;
    platform::Point first;
};

// Two passes are needed because the offset is known only once every raw minimum has been seen. For
// the points (-10,0), (20,0), (0,30), minX is -10, so offX is -10 and the shifted x values are 0,
// 30 and 10. maxX becomes 30 while minX stays -10. The front() call needs a non-empty list, which
// both callers check.
Outline drawOutline(platform::Graphics& g, std::vector<platform::Point>& points) {
    Outline o{};
    o.first = points.front();
    points.erase(points.begin());
    o.minX = o.maxX = o.first.x;
    o.minY = o.maxY = o.first.y;
    for (const auto& p : points) {
        o.minX = std::min(o.minX, p.x);
        o.maxX = std::max(o.maxX, p.x);
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    // Only negative minima shift the polygon; shapes already at non-negative coordinates keep
    // offset 0 and are not moved.
    o.offX = o.minX < 0 ? o.minX : 0;
    o.offY = o.minY < 0 ? o.minY : 0;
    o.first.setTo(o.first.x - o.offX, o.first.y - o.offY);
    g.moveTo(o.first.x, o.first.y);
    for (auto& p : points) {
        p.setTo(p.x - o.offX, p.y - o.offY);
        g.lineTo(p.x, p.y);
        o.minX = std::min(o.minX, p.x);
        o.maxX = std::max(o.maxX, p.x);
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    // Closes the outline back to the first point.
    g.lineTo(o.first.x, o.first.y);
    return o;
}

std::shared_ptr<engine::graphics::Stamp> stampOf(const platform::Graphics& g, const Outline& o) {
    // The width is the larger of the span and the shifted maximum, at least 1. In the drawOutline
    // example, max(30 - (-10), 30) gives 40; for points from 10 to 50 it gives 50, so the bitmap
    // always reaches from the origin to the far edge.
    int w = std::max(1, static_cast<int>(std::ceil(std::max(o.maxX - o.minX, o.maxX))));
    int h = std::max(1, static_cast<int>(std::ceil(std::max(o.maxY - o.minY, o.maxY))));
    auto bitmap = engine::Core::createBitmap(w, h, true, 0);
    g.drawInto(*bitmap);
    auto stamp = std::make_shared<engine::graphics::Stamp>(bitmap);
    // The negative offset moves the drawing back, so a point given at x = -10 shows at -10
    // relative to the owner.
    stamp->x = o.offX;
    stamp->y = o.offY;
    return stamp;
}

} // namespace

std::shared_ptr<engine::graphics::Stamp> HelperMethods::createLines(std::vector<platform::Point>& points,
                                                                    std::uint32_t colour, double alpha) {
    // Returns null for an empty list, because drawOutline reads the list's front.
    if (points.empty()) return nullptr;
    platform::Graphics g;
    // The fill starts before the outline is drawn, so the path between beginFill and endFill is
    // filled.
    g.beginFill(colour, alpha);
    Outline o = drawOutline(g, points);
    g.endFill();
    return stampOf(g, o);
}

std::shared_ptr<engine::graphics::Stamp> HelperMethods::createLinesCut(std::vector<platform::Point>& points,
                                                                       std::vector<std::vector<platform::Point>>& holes,
                                                                       std::uint32_t colour, double alpha) {
    if (points.empty()) return nullptr;
    platform::Graphics g;
    g.beginFill(colour, alpha);
    Outline o = drawOutline(g, points);
    // Each hole is shifted by the outline's offset so it stays aligned with the outline. A hole's
    // points never widen the bitmap, since the bounds come from the outline alone.
    for (auto& hole : holes) {
        if (hole.empty()) continue;
        platform::Point start = hole.front();
        // As with the outline, the hole list loses its first point and the rest are shifted in
        // place.
        hole.erase(hole.begin());
        start.setTo(start.x - o.offX, start.y - o.offY);
        g.moveTo(start.x, start.y);
        for (auto& p : hole) {
            p.setTo(p.x - o.offX, p.y - o.offY);
            g.lineTo(p.x, p.y);
        }
        g.lineTo(start.x, start.y);
    }
    // The outline and every hole are closed under one fill, so the holes cut into it.
    g.endFill();
    return stampOf(g, o);
}

// ---- Controller button glyphs: picture tables per pad layout ----------------------

namespace {

// Which side of the picture is scaled to the requested size.
enum class Fit { Width, Height };

// A picture: a file, or a cell of a sheet when the cell has a size.
struct Picture {
    const char* path;
    Fit fit;
    platform::Rectangle cell{};
};

constexpr const char* kXbox = "assets/XboxButtons/";
constexpr const char* kPS3 = "assets/PS3_Button/";
constexpr const char* kOuyaSheet = "assets/OUYA_BUTTONS.png";
constexpr const char* kGlyphFont = "assets/Chunkfive.ttf";

// Draws the text in a size by size box. Callers pass size - 2 as the font size for single labels
// and size - 5 for the longer two-axis labels.
std::shared_ptr<engine::graphics::Image> textGlyph(const std::string& text, int size, int fontSize) {
    engine::graphics::TextOptions options;
    options.size = fontSize;
    options.font = kGlyphFont;
    options.filters = platform::FilterList{std::make_shared<platform::GlowFilter>(0, 1, 5, 5, 2, 2)};
    return std::make_shared<engine::graphics::Text>(text, 0, 0, size, size, options);
}

// A cell ignores folder and path and cuts from the sheet. Scale is size divided by the chosen
// side, so a picture 90 wide fitted by width at size 45 gets scale 0.5. A side of 0 leaves the
// scale untouched.
std::shared_ptr<engine::graphics::Image> pictureGlyph(const std::string& folder, const Picture& p, int size) {
    std::shared_ptr<engine::graphics::Image> image;
    if (p.cell.width > 0) {
        image = std::make_shared<engine::graphics::Image>(std::string(kOuyaSheet),
                                                          std::make_shared<platform::Rectangle>(p.cell));
    } else {
        image = std::make_shared<engine::graphics::Image>(folder + p.path);
    }
    double side = p.fit == Fit::Width ? image->get_width() : image->get_height();
    if (side > 0) image->set_scale(size / side);
    return image;
}

// The picture, or the text glyph when there is none (or it cannot be loaded).
std::shared_ptr<engine::graphics::Image> glyph(const std::string& folder, const std::optional<Picture>& picture,
                                               const std::string& text, int size, int fontSize) {
    if (picture) {
        try {
            return pictureGlyph(folder, *picture, size);
        } catch (const std::exception&) {
            // The asset front has reported the missing picture; the text stands in.
        }
    }
    return textGlyph(text, size, fontSize);
}

// Fallback labels: button 3 gives "3", axis 2 gives "A:2", and axes 0 and 1 give "Axis: 0 and 1".
std::string buttonText(int button) { return std::to_string(button); }
std::string axisText(int axis) { return "A:" + std::to_string(axis); }
std::string dualAxisText(int x, int y) { return "Axis: " + std::to_string(x) + " and " + std::to_string(y); }

// True when each of x and y is a or b, in any order and even when x equals y: (1,0) and (0,0)
// match 0 and 1, but (0,2) does not.
bool bothIn(int x, int y, int a, int b) { return (x == a || x == b) && (y == a || y == b); }

// The empty path never reaches a file lookup, because a cell width above 0 makes pictureGlyph read
// the sheet.
Picture ouyaCell(double x, double y, double w, double h, Fit fit) { return Picture{"", fit, {x, y, w, h}}; }

} // namespace

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToXboxButton(int button, int size) {
    static const char* files[] = {"xboxControllerButtonA.png",      "xboxControllerButtonB.png",
                                  "xboxControllerButtonX.png",      "xboxControllerButtonY.png",
                                  "xboxControllerLeftShoulder.png", "xboxControllerRightShoulder.png",
                                  "xboxControllerBack.png",         "xboxControllerStart.png"};
    std::optional<Picture> p;
    // The range check keeps the index inside the eight-entry table. Entries 0 to 3 fit by width
    // and the rest by height; other buttons get the text glyph.
    if (button >= 0 && button < 8) p = Picture{files[button], button < 4 ? Fit::Width : Fit::Height};
    return glyph(kXbox, p, buttonText(button), size, size - 2);
}

// Axes as the pad reports them: 0 and 1 the left stick, 2 the left trigger, 3 and 4
// the right stick, 5 the right trigger.
std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToXboxAxis(int axis, int size) {
    // Axes without an entry leave p empty, so glyph uses the "A:n" text.
    std::optional<Picture> p;
    if (axis == 0 || axis == 1) p = Picture{"xboxControllerLeftThumbstick.png", Fit::Width};
    else if (axis == 2) p = Picture{"xboxControllerLeftTrigger.png", Fit::Height};
    else if (axis == 3 || axis == 4) p = Picture{"xboxControllerRightThumbstick.png", Fit::Width};
    else if (axis == 5) p = Picture{"xboxControllerRightTrigger.png", Fit::Height};
    return glyph(kXbox, p, axisText(axis), size, size - 2);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToXboxDualAxis(int axisX, int axisY, int size) {
    std::optional<Picture> p;
    // A pair mixing the two sticks, such as 0 and 3, has no picture and gets the two-axis text.
    if (bothIn(axisX, axisY, 0, 1)) p = Picture{"xboxControllerLeftThumbstick.png", Fit::Width};
    else if (bothIn(axisX, axisY, 3, 4)) p = Picture{"xboxControllerRightThumbstick.png", Fit::Width};
    return glyph(kXbox, p, dualAxisText(axisX, axisY), size, size - 5);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToPS3Button(int button, int size) {
    std::optional<Picture> p;
    // Codes not listed fall to the default and get the text glyph.
    switch (button) {
    case 14: p = Picture{"cross.png", Fit::Width}; break;
    case 13: p = Picture{"circle.png", Fit::Width}; break;
    case 15: p = Picture{"square.png", Fit::Width}; break;
    case 12: p = Picture{"triangle.png", Fit::Width}; break;
    case 10: p = Picture{"L1_Borderless.png", Fit::Height}; break;
    case 11: p = Picture{"R1_Borderless.png", Fit::Height}; break;
    case 8: p = Picture{"L2_Borderless.png", Fit::Height}; break;
    case 9: p = Picture{"R2_Borderless.png", Fit::Height}; break;
    case 0: p = Picture{"Select.png", Fit::Height}; break;
    case 3: p = Picture{"start.png", Fit::Height}; break;
    default: break;
    }
    return glyph(kPS3, p, buttonText(button), size, size - 2);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToPS3Axis(int axis, int size) {
    std::optional<Picture> p;
    if (axis == 0 || axis == 1) p = Picture{"L3_Borderless.png", Fit::Width};
    else if (axis == 2 || axis == 3) p = Picture{"R3_Borderless.png", Fit::Width};
    return glyph(kPS3, p, axisText(axis), size, size - 2);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToPS3DualAxis(int axisX, int axisY, int size) {
    std::optional<Picture> p;
    if (bothIn(axisX, axisY, 0, 1)) p = Picture{"L3_Borderless.png", Fit::Width};
    else if (bothIn(axisX, axisY, 2, 3)) p = Picture{"R3_Borderless.png", Fit::Width};
    return glyph(kPS3, p, dualAxisText(axisX, axisY), size, size - 5);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToOuyaButton(int button, int size) {
    std::optional<Picture> p;
    switch (button) {
    case 0: p = ouyaCell(11, 11, 60, 60, Fit::Width); break;
    case 1: p = ouyaCell(158, 11, 60, 60, Fit::Width); break;
    case 2: p = ouyaCell(305, 11, 60, 60, Fit::Width); break;
    case 3: p = ouyaCell(452, 11, 60, 60, Fit::Width); break;
    case 14: p = ouyaCell(599, 11, 60, 60, Fit::Width); break;
    case 5: p = ouyaCell(15, 307, 97, 58, Fit::Height); break;
    case 4: p = ouyaCell(125, 307, 97, 58, Fit::Height); break;
    case 13: p = ouyaCell(232, 307, 97, 58, Fit::Height); break;
    case 12: p = ouyaCell(343, 307, 97, 58, Fit::Height); break;
    default: break;
    }
    // The folder is empty because every entry here is a sheet cell, which never uses it.
    return glyph("", p, buttonText(button), size, size - 2);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToOuyaAxis(int axis, int size) {
    std::optional<Picture> p;
    if (axis == 0 || axis == 1) p = ouyaCell(11, 113, 60, 60, Fit::Width);
    else if (axis == 3 || axis == 4) p = ouyaCell(11, 213, 60, 60, Fit::Width);
    return glyph("", p, axisText(axis), size, size - 2);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToOuyaDualAxis(int axisX, int axisY, int size) {
    std::optional<Picture> p;
    if (bothIn(axisX, axisY, 0, 1)) p = ouyaCell(11, 113, 60, 60, Fit::Width);
    else if (bothIn(axisX, axisY, 3, 4)) p = ouyaCell(11, 213, 60, 60, Fit::Width);
    return glyph("", p, dualAxisText(axisX, axisY), size, size - 5);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToLogitechButton(int button, int size) {
    // Button 0 is labelled "1".
    return textGlyph(buttonText(button + 1), size, size - 2);
}

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToLogitechAxis(int, int) { return nullptr; }

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToLogitechDualAxis(int, int, int) { return nullptr; }

std::shared_ptr<engine::graphics::Image> HelperMethods::ConvertToImageButton(const JoyStickButtonInfo& binding,
                                                                            int size) {
    // Returns null before any drawing when no stick configuration is loaded.
    if (!Constants::StickConfig) return nullptr;
    const std::string& layout = Constants::StickConfig->ControllerType;
    using Button = std::shared_ptr<engine::graphics::Image> (*)(int, int);
    using Axis = std::shared_ptr<engine::graphics::Image> (*)(int, int);
    using Dual = std::shared_ptr<engine::graphics::Image> (*)(int, int, int);
    Button button = nullptr;
    Axis axis = nullptr;
    Dual dual = nullptr;
    // The layout name is matched exactly. Each branch picks the trio of converters for one layout,
    // and any other name returns null.
    if (layout == "Xbox") {
        button = ConvertToXboxButton, axis = ConvertToXboxAxis, dual = ConvertToXboxDualAxis;
    } else if (layout == "PS3") {
        button = ConvertToPS3Button, axis = ConvertToPS3Axis, dual = ConvertToPS3DualAxis;
    } else if (layout == "Ouya") {
        button = ConvertToOuyaButton, axis = ConvertToOuyaAxis, dual = ConvertToOuyaDualAxis;
    } else if (layout == "Logitech") {
        button = ConvertToLogitechButton, axis = ConvertToLogitechAxis, dual = ConvertToLogitechDualAxis;
    } else {
        return nullptr;
    }
    // A non-axis binding goes to the button converter by its number. An axis binding needs
    // AxisInfo, then uses its type to choose the single or the two-axis converter.
    if (!binding.isAxis) return button(binding.ButtonNum, size);
    if (!binding.AxisInfo) return nullptr;
    if (binding.AxisInfo->AxisType == "Single") return axis(binding.AxisInfo->AxisX, size);
    if (binding.AxisInfo->AxisType == "Double") return dual(binding.AxisInfo->AxisX, binding.AxisInfo->AxisY, size);
    return nullptr;
}

} // namespace game
