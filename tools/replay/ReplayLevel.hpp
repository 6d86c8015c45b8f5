#pragma once
// A level class for replays of a map file: the map, the start cell, the era it
// starts in and the moving platforms come from the replay script; every other
// hook keeps the base level's defaults (a key at cell (10, 10) opens the door
// at (27, 15), teleports at (6, 8) and (27, 10), a lock at (6, 19)). It wins at
// an open exit door in the present, as every door level does.

#include <memory>
#include <string>
#include <vector>

#include "game/play/BaseLevel.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace replay {

class ReplayLevel : public game::BaseLevel {
public:
    // Plain defaults; use make().
    ReplayLevel();

    // Largest map file read, as for the game's own assets.
    static constexpr std::size_t MaxMapBytes = std::size_t{64} << 20;

    // Reads the script's map (a file of the caller's, at most MaxMapBytes) and checks
    // that it makes a level and that the start cell lies on it. Throws ReplayError
    // naming the script's "map" or "start" line and the reason.
    static std::shared_ptr<const std::string> readMap(const ReplayScript& script);
    // Makes and constructs a level of the script's map, from the text readMap gave.
    static std::shared_ptr<ReplayLevel> make(const ReplayScript& script, std::shared_ptr<const std::string> map);

    void LevelData() override;
    void InitMovingPlat() override;
    void SetMovPath(const std::shared_ptr<game::MovingPlatform>& platform, int column, int row) override;

private:
    std::shared_ptr<const std::string> _map;
    std::optional<std::pair<int, int>> _start;
    bool _past = false;
    std::vector<MovingPath> _moving;
};

} // namespace replay
