/*
 * Moves a shuttling platform each update. In an era where it may not move, its velocity is zeroed.
 * Otherwise it gets the velocity of its current phase, and the phase flips once its position has
 * passed that phase's turning point.
 */
#include "game/tiles/MovingPlatform.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

MovingPlatform::MovingPlatform(std::string platformType, int maxTileSize, int tileSheetColumn_, int tileSheetRow_,
                               int mapRow, int mapColumn, int width_, int height_)
    : PlatformTile(std::move(platformType), true, maxTileSize, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn,
                   width_, height_) {
    friction = 1.0;
    SpeedVX = 0;
    Forward = true;
    Override = true;
    SpeedVY = 0;
    MoveEnabledPresent = true;
    MoveEnabledPast = false;
}

void MovingPlatform::update() {
    BaseTile::update();
    // Forward is left untouched, so the platform resumes in the same phase when its era allows
    // movement again.
    if (!((Present && MoveEnabledPresent) || (!Present && MoveEnabledPast))) {
        set_vx(0);
        set_vy(0);
        return;
    }
    // A turning point that was never given cannot be passed.
    const bool pastStart = (GoesOffX && MoveStart && get_xPos() > MoveStart->x) ||
                           (GoesOffY && MoveStart && get_yPos() > MoveStart->y);
    // Backward motion lowers the coordinates, hence the less-than test. When GoesOffX and GoesOffY
    // are both set, passing on either axis counts.
    const bool pastEnd = (GoesOffX && MoveEnd && get_xPos() < MoveEnd->x) ||
                         (GoesOffY && MoveEnd && get_yPos() < MoveEnd->y);
    if (Forward) {
        set_vx(SpeedVX);
        set_vy(SpeedVY);
        // Example: SpeedVX 2, MoveStart.x 300: at x 301 the phase turns backward and vx becomes -2
        // in the same step. A zero speed component is left at 0.
        if (pastStart) {
            Forward = false;
            if (SpeedVX != 0) set_vx(-SpeedVX);
            if (SpeedVY != 0) set_vy(-SpeedVY);
        }
    } else {
        // The negated speeds are set again on every backward step.
        if (SpeedVX != 0) set_vx(-SpeedVX);
        if (SpeedVY != 0) set_vy(-SpeedVY);
        // At the end point the forward speeds are restored at once, so no step is spent standing
        // still.
        if (pastEnd) {
            set_vx(SpeedVX);
            Forward = true;
            set_vy(SpeedVY);
        }
    }
}

const engine::PropertyTable& MovingPlatform::propertyTable() const {
    using T = MovingPlatform;
    using engine::field;
    using engine::valueField;
    static const engine::PropertyTable table(PlatformTile::propertyTable(), {
        field("Attached", &T::Attached),
        field("MoveEnabledPresent", &T::MoveEnabledPresent),
        field("MoveEnabledPast", &T::MoveEnabledPast),
        field("GoesOffY", &T::GoesOffY),
        field("GoesOffX", &T::GoesOffX),
        field("SpeedVY", &T::SpeedVY),
        field("SpeedVX", &T::SpeedVX),
        field("Forward", &T::Forward),
        valueField("MoveStart", &T::MoveStart),
        valueField("MoveEnd", &T::MoveEnd),
        valueField("StartPoint", &T::StartPoint),
    });
    return table;
}

} // namespace game
