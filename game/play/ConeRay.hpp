#pragma once
// The picture of a view cone: a translucent sector drawn as a fan of
// 3-degree wedges from the apex, with two inner layers (from 10 and 20
// pixels out along the middle direction) that make the middle denser than
// the rim. planConeRay computes the fills; drawRay and createRay draw them.
//
// The sector is swept clockwise on screen from the left edge to the right edge: a
// right edge more than 180 degrees clockwise of the left leaves no sector, and edges
// that lie opposite make the half plane clockwise of the left edge. The fan has at
// most 60 wedges, whatever the edges.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"

namespace platform {
class BitmapData;
}

namespace engine::graphics {
class Stamp;
namespace atlas {
class AtlasRegion;
}
} // namespace engine::graphics

namespace game {

class LineOfViewModel;

struct ConeRay {
    // Where the picture's top-left corner lies relative to the cone entity.
    double offX = 0;
    double offY = 0;
    // The picture's size in pixels.
    int width = 0;
    int height = 0;
    // Filled polygons in picture pixels, in drawing order; each at alpha 0.25.
    std::vector<std::vector<platform::Point>> fills;
    // How many fills of each kind: base wedges, 10-pixel and 20-pixel layers.
    int wedges = 0;
    int inner10 = 0;
    int inner20 = 0;
};

// A cone's shape: apex and the ends of its left and right edges, in pixels
// relative to the cone's position.
struct ConeShape {
    platform::Point origin;
    platform::Point left;
    platform::Point right;
    bool operator==(const ConeShape&) const = default;
};

// Whether edges pointing at `left` and `right` (degrees) lie opposite about the apex,
// to within 1e-9 degrees: the cone is then the half plane clockwise (on screen) of
// its left edge.
bool edgesOpposite(double left, double right);

// A cone's working points (the picture's shape).
ConeShape workingShape(const LineOfViewModel& cone);

// Whether the cone has a picture at every turn about its apex: its points are
// finite and its reach keeps the box the picture grows from within the largest
// bitmap.
bool coneFitsPicture(const ConeShape& cone);

// The fills of a cone; sub-cones cut the wedges they contain back to their
// shorter edge. The picture holds the box of the cone's position, apex and ends with
// margins (50 pixels left and above, 40 right and below), grown by whole pixels where
// the fan reaches past it, up to the largest bitmap's side. A cone whose points are
// not finite, or whose box would not fit the largest bitmap, has no fills and a size
// of 0.
// Given `shown`, the area that can be seen (pixels relative to the cone's position),
// the picture is cut to it, with a pixel to spare on each side: its offset moves by
// whole pixels and the fills move back by as much, so the pixels kept are the uncut
// picture's, and the picture is never more than three pixels wider or taller than the
// area. A picture that does not meet the area has no fills and a size of 0.
ConeRay planConeRay(const ConeShape& cone, const std::vector<ConeShape>& subCones = {},
                    const platform::Rectangle* shown = nullptr);

// The picture's pixels in `colour`; null for a picture of no size.
std::shared_ptr<platform::BitmapData> drawRay(const ConeRay& ray, std::uint32_t colour);

// The cone's picture as a stamp offset so that it lies over the cone, cut to the
// stage (the level and the view); null for a cone of no size (see planConeRay).
std::shared_ptr<engine::graphics::Stamp> createRay(const LineOfViewModel& cone, std::uint32_t colour = 0xFFFFFF);

// The same; in the batched render mode the picture's atlas registration is
// handed to `region`, whose owner destroys it when the picture is dropped
// (a registration lives, with its bitmap, until destroyed).
std::shared_ptr<engine::graphics::Stamp> createRay(const LineOfViewModel& cone, std::uint32_t colour,
                                                   std::shared_ptr<engine::graphics::atlas::AtlasRegion>& region);

} // namespace game
