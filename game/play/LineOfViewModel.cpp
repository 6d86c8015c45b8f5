/*
 * Keeps a view cone's working triangle, its on/off count and a cached picture. UpdateLine turns
 * the construction points by the entity's angle into the working points, which every query reads
 * in cone-relative pixels and shifts by the position when world pixels are needed. Setters and
 * update raise Recalc on a change of shape or place; UpdateGraphic draws through createRay and
 * remembers what it drew from, so it and render redraw only when that snapshot no longer matches.
 */
#include "game/play/LineOfViewModel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/play/ConeRay.hpp"

namespace game {

namespace {

// Smallest and largest, with a NaN taking over the comparison.
double lowest(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::numeric_limits<double>::quiet_NaN() : std::min(a, b); }
// NaN-propagating min and max, so a NaN coordinate makes a NaN box whichever argument it arrives
// in, where std::min and std::max alone would depend on argument order.
double highest(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::numeric_limits<double>::quiet_NaN() : std::max(a, b); }

// The end keeps its distance from the origin and gains angle degrees: an end 10 pixels away at
// angle 0, turned by 90 about (0, 0), lands at (10·cos 90°, 10·sin 90°) = (0, 10).
platform::Point turned(const platform::Point& origin, const platform::Point& end, double angle) {
    const VectorModel edge(origin.x, origin.y, end.x, end.y);
    const double turn = (edge.get_angle() + angle) * Constants::ToRadian;
    return platform::Point(edge.get_m() * std::cos(turn) + origin.x, edge.get_m() * std::sin(turn) + origin.y);
}

} // namespace

LineOfViewModel::LineOfViewModel(const platform::Point& origin, const platform::Point& left, const platform::Point& right)
    : TileModel() {
    PointOrigin = origin;
    PointLeft = left;
    PointRight = right;
    Recalc = true;
    set_layer(5);
    // -1 is the on state; set_LOVDisabled raises Recalc only for positive counts, so this call
    // leaves Recalc as set above.
    set_LOVDisabled(-1);
    UpdateLine();
    // No picture yet: the owner draws it at its next redraw (Recalc is set), once
    // the cone has been turned and placed.
}

void LineOfViewModel::UpdateLine() {
    // Every re-turn empties NotCollided, including one caused by writing a construction point by
    // name.
    NotCollided.clear();
    TransformPointOrigin = *PointOrigin;
    // The working ends are rebuilt from the construction points, not from the previous working
    // ends, so ends moved by UpdateCollisions are replaced here.
    TransformPointLeft = turned(*PointOrigin, *PointLeft, get_angle());
    TransformPointRight = turned(*PointOrigin, *PointRight, get_angle());
}

LineOfViewModel::~LineOfViewModel() { _dropPicture(); }

void LineOfViewModel::_dropPicture() {
    // The atlas region is destroyed before the pointers go, and the snapshot is forgotten so the
    // next UpdateGraphic draws regardless of what changed.
    if (_pictureRegion) _pictureRegion->destroy();
    _pictureRegion = nullptr;
    _picture = nullptr;
    _pictureSource.reset();
}

LineOfViewModel::PictureSource LineOfViewModel::_sourceNow(std::uint32_t colour) const {
    // The snapshot records the render mode too, so a change of draw path alone makes it unequal
    // and forces a redraw.
    PictureSource source{workingShape(*this), {}, get_xPos(), get_yPos(), colour, engine::Core::get_renderMode()};
    for (const auto& sub : NotCollided) source.subCones.push_back(workingShape(*sub));
    return source;
}

void LineOfViewModel::_draw(PictureSource source) {
    std::shared_ptr<engine::graphics::atlas::AtlasRegion> region;
    // createRay hands back the new picture's atlas region through region; _dropPicture runs only
    // after the new picture is the graphic, and the new members are stored after it because it
    // clears those same members.
    auto picture = createRay(*this, source.colour, region);
    set_graphic(picture);
    _dropPicture();
    _pictureRegion = std::move(region);
    _picture = std::move(picture);
    _pictureSource = std::move(source);
}

void LineOfViewModel::UpdateGraphic(std::uint32_t colour) {
    // A count of 0 or more, or the permanent switch, hides the cone and frees its picture, so
    // switching back on always draws from nothing.
    if (_LOVDisabled >= 0 || _LOVPermDisable) {
        set_graphic(nullptr);
        _dropPicture();
        return;
    }
    PictureSource source = _sourceNow(colour);
    // The draw is skipped only when the snapshot matches and the graphic is still this cone's
    // picture; any other set_graphic in between forces a new one.
    if (_pictureSource && *_pictureSource == source && get_graphic() == _picture) return;
    _draw(std::move(source));
}

void LineOfViewModel::render() {
    // The picture shows the cone as it is when drawn: a move or a change of shape that
    // no redraw followed (x, y or a point written by name, a setter between steps)
    // draws it again, in the colour it had. A deleted cone (no points) is drawn as it is.
    const bool shaped = TransformPointOrigin && TransformPointLeft && TransformPointRight;
    // Only a picture still showing is refreshed, in its own colour; a cone that is off, deleted,
    // or showing another graphic is left alone.
    if (shaped && _pictureSource && get_graphic() == _picture) {
        PictureSource now = _sourceNow(_pictureSource->colour);
        if (!(now == *_pictureSource)) _draw(std::move(now));
    }
    TileModel::render();
}

int LineOfViewModel::set_LOVDisabled(int n) {
    _LOVDisabled = n;
    // A count of 3 goes 2, 1, 0, then -1 over the next updates; Recalc is raised for 3, 2 and 1
    // only, and the cone stays off until -1.
    if (n > 0) Recalc = true;
    return _LOVDisabled;
}

bool LineOfViewModel::set_LOVPermDisable(bool flag) {
    if (flag != _LOVPermDisable) Recalc = true;
    return _LOVPermDisable = flag;
}

double LineOfViewModel::set_setX(double v) {
    const double before = get_xPos();
    const double result = TileModel::set_setX(v);
    // Recalc follows the position the base setter actually produced, so writing the current x is
    // not a change.
    if (result != before) Recalc = true;
    return result;
}

double LineOfViewModel::set_setY(double v) {
    const double before = get_yPos();
    const double result = TileModel::set_setY(v);
    if (result != before) Recalc = true;
    return result;
}

double LineOfViewModel::set_angle(double v) {
    TileModel::set_angle(v);
    // Recalc is raised even for an unchanged angle, and v is returned as given rather than
    // whatever the base kept.
    Recalc = true;
    return v;
}

void LineOfViewModel::update() {
    const double x = get_xPos(), y = get_yPos();
    // The base update may move the entity, so the position is compared around it; the count-down
    // runs after.
    TileModel::update();
    if (get_xPos() != x || get_yPos() != y) Recalc = true;
    if (_LOVDisabled >= 0) set_LOVDisabled(_LOVDisabled - 1);
}

SquareModel LineOfViewModel::GetHitBox() const {
    const platform::Point* points[] = {&*TransformPointOrigin, &*TransformPointLeft, &*TransformPointRight};
    double minX = points[0]->x, maxX = points[0]->x, minY = points[0]->y, maxY = points[0]->y;
    for (const platform::Point* p : points) {
        minX = lowest(minX, p->x);
        maxX = highest(maxX, p->x);
        minY = lowest(minY, p->y);
        maxY = highest(maxY, p->y);
    }
    // Apex (0, 0) and ends (-20, 50), (30, 40) at position (100, 200) give width 50, height 50 and
    // corner (80, 200); seeding with the apex keeps it inside the box.
    return SquareModel{maxX - minX, maxY - minY, get_xPos() + minX, get_yPos() + minY};
}

bool LineOfViewModel::ContainsAngle(double a) const {
    const double left = GetLeftAngle(), right = GetRightAngle();
    // Opposite edges: the half plane clockwise of the left edge, as the picture shows.
    if (edgesOpposite(left, right)) return HelperMethods::Normalize(a - left) >= 0;
    return HelperMethods::BetweenAngle(a, left, right);
}

double LineOfViewModel::GetM() const {
    // Only the right edge counts, so a longer or shorter left edge does not change the reach.
    return VectorModel(TransformPointOrigin->x, TransformPointOrigin->y, TransformPointRight->x, TransformPointRight->y).get_m();
}

double LineOfViewModel::GetRightAngle() const {
    return VectorModel(TransformPointOrigin->x, TransformPointOrigin->y, TransformPointRight->x, TransformPointRight->y).get_angle();
}

double LineOfViewModel::GetLeftAngle() const {
    return VectorModel(TransformPointOrigin->x, TransformPointOrigin->y, TransformPointLeft->x, TransformPointLeft->y).get_angle();
}

std::unique_ptr<LineSideModel> LineOfViewModel::_side(const char* label, const platform::Point& from,
                                                      const platform::Point& to) const {
    const double x = get_xPos(), y = get_yPos();
    return std::make_unique<LineSideModel>(label, from.x + x, from.y + y, to.x + x, to.y + y);
}

std::unique_ptr<LineSideModel> LineOfViewModel::GetRightSide() const {
    return _side("left", *TransformPointOrigin, *TransformPointRight);
}

std::unique_ptr<LineSideModel> LineOfViewModel::GetLeftSide() const {
    return _side("right", *TransformPointOrigin, *TransformPointLeft);
}

std::unique_ptr<LineSideModel> LineOfViewModel::GetConnectingSide() const {
    return _side("left", *TransformPointLeft, *TransformPointRight);
}

std::vector<std::unique_ptr<LineSideModel>> LineOfViewModel::GetLines() const {
    std::vector<std::unique_ptr<LineSideModel>> lines;
    lines.push_back(_side("left", *TransformPointOrigin, *TransformPointRight));
    lines.push_back(_side("right", *TransformPointOrigin, *TransformPointLeft));
    lines.push_back(_side("right", *TransformPointLeft, *TransformPointRight));
    return lines;
}

void LineOfViewModel::UpdateCollisions(const std::optional<platform::Point>& left,
                                       const std::optional<platform::Point>& right) {
    // Both collision records are replaced, an empty argument clearing the old one; the working
    // ends move only for a given point, and the redraw uses DefaultColour.
    CollidedLeft = left;
    CollidedRight = right;
    if (left) TransformPointLeft = *left;
    if (right) TransformPointRight = *right;
    UpdateGraphic();
}

void LineOfViewModel::OrderNotCollided() {
    std::vector<std::shared_ptr<LineOfViewModel>> pending;
    // Swapping leaves NotCollided empty while distances are computed; the sorted list is put back
    // whole.
    pending.swap(NotCollided);
    const auto end = GetLeftSide()->get_b();
    // The left edge's end comes back in world pixels and is shifted back to cone-relative so it
    // compares with LowerCut.
    const platform::Point p(end.x - get_xPos(), end.y - get_yPos());
    for (auto& sub : pending) {
        // A sub-cone without a lower cut sorts last.
        sub->tempDistance = sub->LowerCut ? VectorModel(sub->LowerCut->x, sub->LowerCut->y, p.x, p.y).get_m()
                                          : std::numeric_limits<double>::infinity();
    }
    // A stable sort keeps list order among equal distances, including all sub-cones with no lower
    // cut.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a->tempDistance < b->tempDistance; });
    NotCollided = std::move(pending);
}

// Sub-cones are never made in play, so there are no sub-cone outlines to add.
void LineOfViewModel::UpdateNonGraphic() {}

void LineOfViewModel::Delete() {
    // Sub-cones are deleted and emptied first; the picture and its atlas region are not touched
    // here, only by the destructor or _dropPicture.
    for (auto& sub : NotCollided) sub->Delete();
    NotCollided.clear();
    PointOrigin.reset();
    PointLeft.reset();
    PointRight.reset();
    TransformPointOrigin.reset();
    TransformPointLeft.reset();
    TransformPointRight.reset();
    UpperCut.reset();
    LowerCut.reset();
    CollidedLeft.reset();
    CollidedRight.reset();
}

// The construction points, written, are turned again into the working shape
// (UpdateLine); the working ends, written, stand until then. Every change of shape
// marks the picture out of date (Recalc). The working apex is UpdateLine's copy of
// PointOrigin, read only. A point of the shape is never null, nor a sub-cone; a
// point is refused unless the shape it makes has a picture at every turn (finite,
// within the largest bitmap: coneFitsPicture), and so is any point of a deleted cone.
const engine::PropertyTable& LineOfViewModel::propertyTable() const {
    using T = LineOfViewModel;
    using Point = std::optional<platform::Point>;
    auto shape = [](const char* name, Point T::*member, bool turn) {
        return computedMember<T, Point>(
            name, [member](const T& c) { return c.*member; },
            [member, name, turn](T& c, Point p) {
                // turn picks the construction triple or the working triple, so a written
                // construction point is checked against the other construction points, and a
                // written end against the working apex and other end.
                Point T::*const points[3] = {turn ? &T::PointOrigin : &T::TransformPointOrigin,
                                             turn ? &T::PointLeft : &T::TransformPointLeft,
                                             turn ? &T::PointRight : &T::TransformPointRight};
                platform::Point written[3];
                for (int i = 0; i < 3; ++i) {
                    // The new value stands in for the member being written, so the check sees the
                    // triangle as it would be after the write.
                    const Point& point = points[i] == member ? p : c.*points[i];
                    if (!point) engine::property_detail::invalidValue(name);
                    written[i] = *point;
                }
                if (!coneFitsPicture({written[0], written[1], written[2]})) engine::property_detail::invalidValue(name);
                c.*member = p;
                // A construction point re-turns the shape (emptying NotCollided); a working end
                // stands until the next UpdateLine.
                if (turn) c.UpdateLine();
                c.Recalc = true;
            });
    };
    static const engine::PropertyTable table(TileModel::propertyTable(), {
        shape("PointOrigin", &T::PointOrigin, true),
        shape("PointLeft", &T::PointLeft, true),
        shape("PointRight", &T::PointRight, true),
        engine::field("tempDistance", &T::tempDistance),
        engine::valueField("UpperCut", &T::UpperCut),
        engine::valueField("LowerCut", &T::LowerCut),
        engine::valueReadOnlyField("TransformPointOrigin", &T::TransformPointOrigin),
        shape("TransformPointLeft", &T::TransformPointLeft, false),
        shape("TransformPointRight", &T::TransformPointRight, false),
        engine::valueField("CollidedLeft", &T::CollidedLeft),
        engine::valueField("CollidedRight", &T::CollidedRight),
        computedMember<T, std::vector<std::shared_ptr<LineOfViewModel>>>(
            "NotCollided", [](const T& c) { return c.NotCollided; },
            [](T& c, std::vector<std::shared_ptr<LineOfViewModel>> cones) {
                // A list holding any null cone is refused whole; an accepted list is taken as is
                // and marks the picture out of date.
                for (const auto& cone : cones)
                    if (!cone) engine::property_detail::invalidValue("NotCollided");
                c.NotCollided = std::move(cones);
                c.Recalc = true;
            }),
        engine::field("Recalc", &T::Recalc),
        engine::property("LOVDisabled", &T::get_LOVDisabled, &T::set_LOVDisabled),
        engine::property("LOVPermDisable", &T::get_LOVPermDisable, &T::set_LOVPermDisable),
    });
    return table;
}

} // namespace game
