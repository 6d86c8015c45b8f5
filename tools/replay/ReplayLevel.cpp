#include "tools/replay/ReplayLevel.hpp"

#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/MovingPlatform.hpp"

namespace replay {

namespace {
// The script of the level being made: its constructor runs inside make(), and
// BaseLevel::create makes levels without arguments.
const ReplayScript* gMaking = nullptr;
} // namespace

ReplayLevel::ReplayLevel() {
    if (!gMaking) return;
    _map = gMaking->map;
    _start = gMaking->start;
    _past = gMaking->startInPast;
    _moving = gMaking->moving;
}

std::shared_ptr<ReplayLevel> ReplayLevel::make(const ReplayScript& script) {
    struct Making {
        explicit Making(const ReplayScript& s) { gMaking = &s; }
        ~Making() { gMaking = nullptr; }
    } making(script);
    return game::BaseLevel::create<ReplayLevel>();
}

void ReplayLevel::LevelData() {
    LevelTiles = std::make_shared<game::DataLoadedFromTiles>(_map);
    if (_start) StartPnt = platform::Point(_start->first, _start->second);
    StartInPresent = !_past;
}

void ReplayLevel::InitMovingPlat() {
    MovingPlatLoc.clear();
    for (const auto& m : _moving) MovingPlatLoc.emplace_back(m.column, m.row);
}

void ReplayLevel::SetMovPath(const std::shared_ptr<game::MovingPlatform>& platform, int column, int row) {
    for (const auto& m : _moving) {
        if (m.column != column || m.row != row) continue;
        if (m.axis == 'x') {
            platform->GoesOffX = true;
            platform->SpeedVX = 1;
            platform->set_vx(1);
            platform->GoesOffY = false;
            platform->SpeedVY = 0;
            platform->set_vy(0);
            platform->MoveStart = platform::Point(m.start, 0);
            platform->MoveEnd = platform::Point(m.end, 0);
        } else {
            platform->GoesOffY = true;
            platform->SpeedVY = 1;
            platform->set_vy(1);
            platform->MoveStart = platform::Point(0, m.start);
            platform->MoveEnd = platform::Point(0, m.end);
        }
        return;
    }
}

} // namespace replay
