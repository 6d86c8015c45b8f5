/*
 * Builds a game level from a replay script's map file. readMap loads the map text and checks it
 * once. make then passes the script and that text to the level's no-argument constructor through
 * two file-level globals, which are set only while BaseLevel::create runs. The overridden hooks
 * feed the parsed tiles, start cell, era and moving-platform paths into the base level. Every
 * level made from one readMap result shares the same text and parses it again in LevelData.
 */
#include "tools/replay/ReplayLevel.hpp"

#include <stdexcept>

#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "platform/BoundedFile.hpp"

namespace replay {

namespace {
// The script and map of the level being made: its constructor runs inside make(),
// and BaseLevel::create makes levels without arguments.
const ReplayScript* gMaking = nullptr;
// Shared ownership lets each level keep the map text after make() has cleared this global.
std::shared_ptr<const std::string> gMakingMap;
} // namespace

ReplayLevel::ReplayLevel() {
    // Outside make() the level keeps the base defaults and _map stays null, so LevelData later
    // throws.
    if (!gMaking) return;
    _map = gMakingMap;
    _start = gMaking->start;
    _past = gMaking->startInPast;
    _moving = gMaking->moving;
}

std::shared_ptr<const std::string> ReplayLevel::readMap(const ReplayScript& script) {
    // The lambda always throws, so no code after a fail call runs on a bad map.
    const auto fail = [&script](int line, const std::string& reason) {
        throw ReplayError(line, reason, script.file);
    };
    // A file of the caller's, not an asset of the run-time tree.
    platform::BoundedFile::Result file = platform::BoundedFile::read(script.map, MaxMapBytes);
    if (file.status != platform::BoundedFile::Status::Read)
        fail(script.mapLine, "the map \"" + script.map + "\" " + file.reason);
    // Const and shared, so the level factory and every level it makes hold one copy of the text.
    auto text = std::make_shared<const std::string>(std::move(file.bytes));
    std::unique_ptr<game::DataLoadedFromTiles> tiles;
    try {
        // Parsed here only for the check and the map's size; LevelData parses the text again for
        // each level.
        tiles = game::DataLoadedFromTiles::fromText(*text);
    } catch (const std::exception& e) {
        fail(script.mapLine, "the map \"" + script.map + "\" makes no level: " + e.what());
    }
    if (script.start) {
        const auto [column, row] = *script.start;
        const int width = tiles->Data->width, height = tiles->Data->height;
        // Only the upper bounds are compared, and a column equal to the width is already off the
        // map: on a 40 by 30 map, (40, 5) fails.
        if (column >= width || row >= height)
            fail(script.startLine, "the start cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                       ") is off the map, which is " + std::to_string(width) + " by " +
                                       std::to_string(height) + " cells");
    }
    return text;
}

std::shared_ptr<ReplayLevel> ReplayLevel::make(const ReplayScript& script, std::shared_ptr<const std::string> map) {
    // The guard clears both globals in its destructor, even when create throws, so a ReplayLevel
    // made later outside make() sees no script.
    struct Making {
        Making(const ReplayScript& s, std::shared_ptr<const std::string> m) {
            gMaking = &s;
            gMakingMap = std::move(m);
        }
        ~Making() {
            gMaking = nullptr;
            gMakingMap.reset();
        }
    } making(script, std::move(map));
    return game::BaseLevel::create<ReplayLevel>();
}

void ReplayLevel::LevelData() {
    if (!_map) throw std::runtime_error("a replay level without a map");
    // A fresh parse on each call, so a restarted level gets its tiles as the map file gives them.
    LevelTiles = game::DataLoadedFromTiles::fromText(*_map);
    if (_start) StartPnt = platform::Point(_start->first, _start->second);
    // The script names the past; the base level keeps the opposite flag.
    StartInPresent = !_past;
}

void ReplayLevel::InitMovingPlat() {
    // Cleared first so a second call does not list the platforms twice.
    MovingPlatLoc.clear();
    for (const auto& m : _moving) MovingPlatLoc.emplace_back(m.column, m.row);
}

// Only the first path whose cell matches is applied. A platform whose cell has no path keeps
// whatever the base level gave it.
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
