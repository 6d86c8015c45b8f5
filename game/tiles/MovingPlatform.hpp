#pragma once
// A platform that shuttles between two turning points at a fixed speed per
// step, along x, y or both, while the level is in an era in which it may
// move (by default only the present). Forward it moves by (+SpeedVX,
// +SpeedVY) until it passes MoveStart, then back until it passes MoveEnd; the
// tests are strict and made after the step's move, so it overshoots each
// turning point by up to one step. In an era in which it may not move it
// stands still and keeps its phase.

#include <optional>

#include "game/tiles/PlatformTile.hpp"
#include "platform/Point.hpp"

namespace game {

class MovingPlatform : public PlatformTile {
    EF_CLASS(MovingPlatform, "game.tiles.MovingPlatform")
    explicit MovingPlatform(std::string PlatformType = PlatformTile::NORMAL, int maxTileSize = 25, int tileSheetColumn = 0,
                            int tileSheetRow = 0, int mapRow = 0, int mapColumn = 0, int width = 25, int height = 25);

    // Set by the level when the player lands on it; the level carries him along.
    bool Attached = false;
    bool MoveEnabledPresent = true;
    bool MoveEnabledPast = false;
    bool GoesOffY = false; // the vertical end test is active
    bool GoesOffX = false; // the horizontal end test is active
    double SpeedVY = 0;    // pixels per step in the forward phase
    double SpeedVX = 0;
    bool Forward = true;
    // Turning points (pixels, against the top-left corner): forward ends past
    // MoveStart, backward past MoveEnd.
    std::optional<platform::Point> MoveStart;
    std::optional<platform::Point> MoveEnd;
    std::optional<platform::Point> StartPoint;

    void update() override;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
