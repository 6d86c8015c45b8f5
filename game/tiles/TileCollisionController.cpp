/*
 * Answers the geometry questions the level asks: which side two boxes meet on, whether a circle
 * touches a box or another circle, and whether points fall inside a view cone. It also builds the
 * motion and centre segments of a grid object and clamps a cell rectangle to the map.
 * Circle-versus-box first classifies the centre with DetermineSpot, then picks either the
 * expanded-box test or the corner-segment test. Nothing is stored between calls, so any order of
 * calls gives the same answers.
 */
#include "game/tiles/TileCollisionController.hpp"

#include <cmath>

#include "game/play/LineOfViewModel.hpp"
#include "game/tiles/TileModel.hpp"


namespace game {

std::string TileCollisionController::squareModelCollision(const SquareModel& a, const SquareModel& b) const {
    // Centre-to-centre offsets; the boxes overlap only when each offset is strictly below the sum
    // of the half sizes on its axis. Example: a = (0,0,10,10) and b = (5,8,10,10) give dx = 5 and
    // dy = 8, both below 10.
    const double dx = (b.xPos + b.width * 0.5) - (a.xPos + a.width * 0.5);
    const double dy = (b.yPos + b.height * 0.5) - (a.yPos + a.height * 0.5);
    if (!(a.width * 0.5 + b.width * 0.5 > std::fabs(dx))) return "";
    if (!(a.height * 0.5 + b.height * 0.5 > std::fabs(dy))) return "";
    // The half size of b is added, not subtracted: callers rely on the side
    // this picks for one-way strips below a box.
    const double m = std::fabs(dx) - a.width * 0.5 + b.width * 0.5;
    const double n = std::fabs(dy) - a.height * 0.5 + b.height * 0.5;
    // Continuing the example, m = 5 - 5 + 5 = 5 and n = 8 - 5 + 5 = 8, so m < n picks a vertical
    // side and dy > 0 gives "top". Equal m and n fall through to a horizontal side.
    if (m < n) return dy > 0 ? "top" : "bottom";
    return dx > 0 ? "left" : "right";
}

std::string TileCollisionController::DetermineSpot(const CircleModel& circle, const SquareModel& box) const {
    const double cx = circle.xPos, cy = circle.yPos;
    // Left or Right only when the centre is strictly outside the box's x range; a centre exactly
    // on an edge counts as Middle.
    const char* column = cx < box.xPos ? "Left" : (cx > box.xPos + box.width ? "Right" : "Middle");
    if (cy < box.yPos) return std::string("top") + column;
    if (cy > box.yPos + box.height) return std::string("bottom") + column;
    // Vertically within the box, only the x test decides, so a centre inside the box or to its
    // right gives "rightMiddle". Example: a circle at (5, 20) with box (0,0,10,10) has already
    // returned "bottomMiddle" above.
    return cx < box.xPos ? "leftMiddle" : "rightMiddle";
}

std::unique_ptr<VectorModel> TileCollisionController::GetCornerCollisionPart(const CircleModel& circle,
                                                                             const SquareModel& box,
                                                                             const std::string& spot) const {
    double x = box.xPos, y = box.yPos;
    if (spot == "topRight" || spot == "bottomRight") x += box.width;
    if (spot == "bottomLeft" || spot == "bottomRight") y += box.height;
    if (spot != "topLeft" && spot != "topRight" && spot != "bottomLeft" && spot != "bottomRight")
        return std::make_unique<VectorModel>();
    return std::make_unique<VectorModel>(circle.xPos, circle.yPos, x, y);
}

bool TileCollisionController::SquareCollisionPart(const CircleModel& circle, const SquareModel& box) const {
    const double dx = box.xPos + box.width * 0.5 - circle.xPos;
    const double dy = box.yPos + box.height * 0.5 - circle.yPos;
    return std::fabs(dx) < box.width * 0.5 + circle.radius && std::fabs(dy) < box.height * 0.5 + circle.radius;
}

bool TileCollisionController::checkCollisionCircleSquare(const CircleModel& circle, const SquareModel& box) const {
    const std::string spot = DetermineSpot(circle, box);
    // Beside an edge the expanded-box test suffices; beyond a corner the circle touches only if
    // the corner segment's get_m() is below the radius.
    if (spot.ends_with("Middle")) return SquareCollisionPart(circle, box);
    return GetCornerCollisionPart(circle, box, spot)->get_m() < circle.radius;
}

bool TileCollisionController::checkCollisionCircle(const CircleModel& a, const CircleModel& b) const {
    return std::hypot(b.xPos - a.xPos, b.yPos - a.yPos) < a.radius + b.radius;
}

bool TileCollisionController::CollisionCircleLineOfView(const CircleModel& circle, const LineOfViewModel& cone) const {
    const platform::Point& origin = *cone.PointOrigin;
    VectorModel v(cone.get_xPos() + origin.x, cone.get_yPos() + origin.y, circle.xPos, circle.yPos);
    if (v.get_m() > cone.GetM()) return false;
    return cone.ContainsAngle(v.get_angle());
}

bool TileCollisionController::CollisionSquarePointsLineOfView(const SquareModel& box, const LineOfViewModel& cone) const {
    const double xs[] = {box.xPos, box.xPos + box.width};
    const double ys[] = {box.yPos, box.yPos + box.height};
    for (double y : ys)
        for (double x : xs)
            if (CollisionCircleLineOfView(CircleModel{1, x, y}, cone)) return true;
    return false;
}

std::unique_ptr<VectorModel> TileCollisionController::getSpeedVector(const TileModel& model) const {
    const double x = model.get_xPos(), y = model.get_yPos();
    return std::make_unique<VectorModel>(x, y, x + model.get_vx(), y + model.get_vy());
}

std::unique_ptr<VectorModel> TileCollisionController::getCenterVector(const TileModel& model, const SquareModel& box) const {
    return std::make_unique<VectorModel>(model.get_xPos() + model.width / 2.0, model.get_yPos() + model.height / 2.0,
                                         box.xPos + box.width * 0.5, box.yPos + box.height * 0.5);
}

CustomLimits& TileCollisionController::setLimits(CustomLimits& limits, const PlatformMap& map) const {
    if (limits.Left < 0) limits.Left = 0;
    if (limits.Top < 0) limits.Top = 0;
    if (limits.Right < 0) limits.Right = 0;
    if (limits.Bottom < 0) limits.Bottom = 0;
    // Columns come from the first row only; an empty map gives 0 columns and 0 rows.
    const std::int32_t columns = map.empty() ? 0 : static_cast<std::int32_t>(map.front().size());
    const std::int32_t rows = static_cast<std::int32_t>(map.size());
    // Negatives were raised to 0 first, so each limit ends in 0..columns-1 or 0..rows-1; with an
    // empty map every limit becomes -1. Example: 3 rows of 5 with Left -2, Right 9, Bottom 7 gives
    // 0, 4 and 2.
    if (limits.Left >= columns) limits.Left = columns - 1;
    if (limits.Right >= columns) limits.Right = columns - 1;
    if (limits.Top >= rows) limits.Top = rows - 1;
    if (limits.Bottom >= rows) limits.Bottom = rows - 1;
    return limits;
}

} // namespace game
