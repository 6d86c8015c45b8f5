#include "game/play/ConeRay.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Core.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/play/LOVInfo.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Sprite.hpp"

namespace game {

namespace {

platform::Point along(const platform::Point& from, double radius, double angle) {
    const double a = angle * Constants::ToRadian;
    return platform::Point(from.x + radius * std::cos(a), from.y + radius * std::sin(a));
}

platform::Point shifted(const platform::Point& p, double offX, double offY) { return platform::Point(p.x - offX, p.y - offY); }

bool finite(const platform::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The picture's margins: it reaches 50 pixels left of and above its box, 40 right of
// and below it.
constexpr double kPictureMargins = 90;

// The fan: wedges of 3 degrees, the first starting 0.01 degrees past the left edge,
// never more than a half plane's worth.
constexpr double kWedge = 3;
constexpr double kFirstWedge = 0.01;
constexpr int kMostWedges = 60;

// Edges whose directions differ from opposite by no more than this (degrees) lie
// opposite: rounding alone cannot tell such a cone from a half plane.
constexpr double kOppositeWithin = 1e-9;

} // namespace

ConeShape workingShape(const LineOfViewModel& cone) {
    return {*cone.TransformPointOrigin, *cone.TransformPointLeft, *cone.TransformPointRight};
}

bool edgesOpposite(double left, double right) {
    return std::fabs(HelperMethods::Normalize(right - left)) >= 180 - kOppositeWithin;
}

bool coneFitsPicture(const ConeShape& cone) {
    if (!finite(cone.origin) || !finite(cone.left) || !finite(cone.right)) return false;
    // Turned about the apex, each end stays at its distance from it: the box of the
    // cone's position, apex and ends (which the picture grows from) spans at most the
    // two edges end to end, or the apex's offset and the longer edge.
    const double left = std::hypot(cone.left.x - cone.origin.x, cone.left.y - cone.origin.y);
    const double right = std::hypot(cone.right.x - cone.origin.x, cone.right.y - cone.origin.y);
    const double reach = std::max(left, right);
    const double side = std::max({left + right, std::fabs(cone.origin.x) + reach, std::fabs(cone.origin.y) + reach});
    return side + kPictureMargins <= platform::BitmapData::MAX_SIDE;
}

namespace {

// The fan's wedges from the left edge's direction `A` to the right edge's `B`
// (degrees): the first starts 0.01 degrees clockwise of A, each turns 3 degrees further
// clockwise, and the last is the first that reaches B. None when B lies more than 180
// degrees clockwise of A; a half plane's 60 when the edges lie opposite.
int wedgeCount(double A, double B) {
    if (edgesOpposite(A, B)) return kMostWedges;
    double a = A + kFirstWedge;
    if (!HelperMethods::BetweenAngle(a, A, B)) return 0;
    int count = 0;
    do {
        ++count;
        a += kWedge;
    } while (count < kMostWedges && HelperMethods::BetweenAngle(a, A, B));
    return count;
}

ConeRay planUncut(const ConeShape& cone, const std::vector<ConeShape>& subCones) {
    ConeRay ray;
    if (!finite(cone.origin) || !finite(cone.left) || !finite(cone.right)) return ray;
    const platform::Point* points[] = {&cone.origin, &cone.left, &cone.right};
    double minX = cone.origin.x, maxX = cone.origin.x, minY = cone.origin.y, maxY = cone.origin.y;
    for (const platform::Point* p : points) {
        minX = std::min(minX, p->x);
        maxX = std::max(maxX, p->x);
        minY = std::min(minY, p->y);
        maxY = std::max(maxY, p->y);
    }
    // The box of the cone's position, apex and ends, with the margins.
    double width = std::ceil(std::max(maxX - minX, maxX) + kPictureMargins);
    double height = std::ceil(std::max(maxY - minY, maxY) + kPictureMargins);
    if (width > platform::BitmapData::MAX_SIDE || height > platform::BitmapData::MAX_SIDE) return ray;
    double offX = std::min(minX, 0.0) - 50;
    double offY = std::min(minY, 0.0) - 50;
    platform::Point o = shifted(cone.origin, offX, offY);
    const platform::Point lp = shifted(cone.left, offX, offY);
    const platform::Point rp = shifted(cone.right, offX, offY);

    const VectorModel leftEdge(o.x, o.y, lp.x, lp.y);
    const VectorModel rightEdge(o.x, o.y, rp.x, rp.y);
    const double A = leftEdge.get_angle();
    const double B = rightEdge.get_angle();
    const double R = leftEdge.get_m();
    const int wedges = wedgeCount(A, B);


    // Grown, by whole pixels, to hold the fan with a pixel to spare where it reaches
    // past the box (a wide cone's arc, a half plane): a pixel inside the box is drawn
    // as it would be without the growth. The growth stops at the largest bitmap's side,
    // so a fan longer than that is cut there, thousands of pixels from its apex.
    double fanLeft = 0, fanTop = 0, fanRight = width, fanBottom = height;
    double a = A + kFirstWedge;
    for (int i = 0; wedges > 0 && i <= wedges; ++i, a += kWedge) {
        const platform::Point rim = along(o, R, a);
        fanLeft = std::min(fanLeft, rim.x - 1);
        fanTop = std::min(fanTop, rim.y - 1);
        fanRight = std::max(fanRight, rim.x + 1);
        fanBottom = std::max(fanBottom, rim.y + 1);
    }
    // Whole pixels added before a side of the box (the fan reaching `past` it there)
    // and after it (the fan reaching to `to`), within the room the largest bitmap leaves.
    const auto grow = [](double& side, double past, double to) {
        const double room = platform::BitmapData::MAX_SIDE - side;
        const double before = std::min(std::ceil(past), room);
        const double after = std::min(std::ceil(to) - side, room - before);
        side += before + after;
        return before;
    };
    const double growX = grow(width, -fanLeft, fanRight);
    const double growY = grow(height, -fanTop, fanBottom);
    offX -= growX;
    offY -= growY;
    o = platform::Point(o.x + growX, o.y + growY);
    ray.offX = offX;
    ray.offY = offY;
    ray.width = static_cast<int>(width);
    ray.height = static_cast<int>(height);

    std::vector<LOVInfo> infos;
    for (const ConeShape& sub : subCones) {
        const platform::Point so = shifted(sub.origin, ray.offX, ray.offY);
        const platform::Point sl = shifted(sub.left, ray.offX, ray.offY);
        const platform::Point sr = shifted(sub.right, ray.offX, ray.offY);
        infos.emplace_back(std::make_unique<VectorModel>(so.x, so.y, sl.x, sl.y),
                           std::make_unique<VectorModel>(so.x, so.y, sr.x, sr.y),
                           std::make_unique<VectorModel>(sl.x, sl.y, sr.x, sr.y));
    }

    double d = std::fabs(B - A);
    if (d > 180) d = std::fabs(d - 360);
    const double n = d / 3;
    const double mid = A + d / 2;
    const platform::Point p10 = along(o, 10, mid);
    const platform::Point p20 = along(o, 20, mid);

    a = A + kFirstWedge;
    for (int i = 0; i < wedges; ++i) {
        double r0 = R, r1 = R - 10, r2 = R - 20;
        for (const LOVInfo& info : infos)
            if (HelperMethods::BetweenAngle(a, info.LeftAngle, info.RightAngle)) r0 = std::min(r0, info.LeftM);
        r1 = std::min(r1, r0);
        r2 = std::min(r2, r0);
        ray.fills.push_back({o, along(o, r0, a), along(o, r0, a + kWedge)});
        ++ray.wedges;
        a += kWedge;
        if (n / 8 <= i && n / 8 <= n - i) {
            ray.fills.push_back({p10, along(o, r1, a - kWedge), along(o, r1, a)});
            ++ray.inner10;
        }
        if (n / 4 <= i && n / 4 <= n - i) {
            ray.fills.push_back({p20, along(o, r2, a - kWedge), along(o, r2, a)});
            ++ray.inner20;
        }
    }
    return ray;
}

// Cuts the picture to the whole pixels that meet `shown` (pixels relative to the cone's
// position), with one pixel to spare on each side for where the picture's placement
// rounds. The offset moves by whole pixels and the fills move back by as much, so each
// pixel kept is drawn as the uncut picture draws it; none kept: a picture of no size.
void cutToShown(ConeRay& ray, const platform::Rectangle& shown) {
    // The first pixel kept and the count along one axis; none for an area that is not
    // a number.
    const auto span = [](double from, double to, double pictureStart, int size) {
        const double first = std::floor(from - pictureStart) - 1;
        const double last = std::ceil(to - pictureStart) + 1;
        if (!(first < size && last > 0 && first < last)) return std::pair<int, int>(0, 0);
        const int a = first > 0 ? static_cast<int>(first) : 0;
        const int b = last < size ? static_cast<int>(last) : size;
        return std::pair<int, int>(a, b - a);
    };
    const auto [left, width] = span(shown.x, shown.right(), ray.offX, ray.width);
    const auto [top, height] = span(shown.y, shown.bottom(), ray.offY, ray.height);
    if (width == 0 || height == 0) {
        ray = ConeRay();
        return;
    }
    ray.offX += left;
    ray.offY += top;
    ray.width = width;
    ray.height = height;
    for (auto& fill : ray.fills)
        for (platform::Point& p : fill) p = shifted(p, left, top);
}

} // namespace

ConeRay planConeRay(const ConeShape& cone, const std::vector<ConeShape>& subCones, const platform::Rectangle* shown) {
    ConeRay ray = planUncut(cone, subCones);
    if (shown) cutToShown(ray, *shown);
    return ray;
}

std::shared_ptr<platform::BitmapData> drawRay(const ConeRay& ray, std::uint32_t colour) {
    if (ray.width <= 0 || ray.height <= 0) return nullptr;
    platform::Sprite sprite;
    platform::Graphics& g = sprite.graphics();
    for (const auto& fill : ray.fills) {
        g.beginFill(colour, 0.25);
        g.moveTo(fill[0].x, fill[0].y);
        for (std::size_t k = 1; k < fill.size(); ++k) g.lineTo(fill[k].x, fill[k].y);
        g.lineTo(fill[0].x, fill[0].y);
        g.endFill();
    }
    auto bitmap = platform::BitmapData::create(ray.width, ray.height, true, 0);
    g.drawInto(*bitmap);
    return bitmap;
}

std::shared_ptr<engine::graphics::Stamp> createRay(const LineOfViewModel& cone, std::uint32_t colour) {
    std::shared_ptr<engine::graphics::atlas::AtlasRegion> region;
    return createRay(cone, colour, region);
}

std::shared_ptr<engine::graphics::Stamp> createRay(const LineOfViewModel& cone, std::uint32_t colour,
                                                   std::shared_ptr<engine::graphics::atlas::AtlasRegion>& region) {
    std::vector<ConeShape> subCones;
    for (const auto& sub : cone.NotCollided) subCones.push_back(workingShape(*sub));
    // The level is the stage, and the stage is all the view shows.
    const platform::Rectangle stage(-cone.get_xPos(), -cone.get_yPos(), Constants::stageWidth, Constants::stageHeight);
    const ConeRay ray = planConeRay(workingShape(cone), subCones, &stage);
    region = nullptr;
    auto bitmap = drawRay(ray, colour);
    if (!bitmap) return nullptr;
    std::shared_ptr<engine::graphics::Stamp> stamp;
    if (engine::Core::get_renderMode() == engine::RenderMode::HARDWARE) {
        region = engine::graphics::atlas::Atlas::loadImageAsRegion(bitmap);
        stamp = std::make_shared<engine::graphics::Stamp>(region);
    } else {
        stamp = std::make_shared<engine::graphics::Stamp>(bitmap);
    }
    stamp->x = ray.offX;
    stamp->y = ray.offY;
    return stamp;
}

} // namespace game
