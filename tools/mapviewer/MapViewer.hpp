#pragma once
// The map viewer: loads any TMX level map and shows it as the level would,
// with its pre-rendered start, present and past pictures, doors, cameras with
// their view cones, and moving platforms shuttling along paths given on the
// command line. Z swaps the era; the first swap leaves the start picture.

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Text.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/BaseTile.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/MovingPlatform.hpp"

namespace mapviewer {

// A moving platform's path: the map cell it starts on, its axis ('x' or
// 'y'), its speed in pixels per step and its two turning points in pixels.
struct MovingPath {
    int column = 0;
    int row = 0;
    char axis = 'x';
    double speed = 1;
    double end = 0;   // the lower turning point (left or top)
    double start = 0; // the higher turning point (right or bottom)
};

class MapViewer : public engine::Engine {
public:
    MapViewer(std::string mapPath, std::vector<MovingPath> paths);
    ~MapViewer() override;

    void init() override;
    void preRender() override;
    // Shows the other era on every object.
    void swapEra();

    bool present() const { return _present; }
    std::size_t doorCount() const { return _doors.size(); }
    std::size_t cameraCount() const { return _cameras.size(); }
    std::size_t movingCount() const { return _moving.size(); }

private:
    void build();
    void buildCell(std::int32_t gid, bool present, bool past, int column, int row);
    game::TileInfo lookup(std::int32_t gid, bool& startPresent) const;
    void showStatus();

    std::string _mapPath;
    std::vector<MovingPath> _paths;
    std::shared_ptr<engine::Scene> _scene;
    std::unique_ptr<game::DataLoadedFromTiles> _level;
    const game::CustomLevelTiles* _presentSheet = nullptr;
    const game::CustomLevelTiles* _pastSheet = nullptr;
    bool _present = true;
    std::shared_ptr<game::BackgroundCollab> _background1;
    std::shared_ptr<game::BackgroundCollab> _background2;
    std::shared_ptr<game::BackgroundCollab> _static;
    std::vector<std::shared_ptr<game::BaseTile>> _doors;
    std::vector<std::shared_ptr<game::CameraTile>> _cameras;
    // Keys, locks, era switches, terminals and decorations: drawn among the doors
    // in the order they are built, as in the level.
    std::vector<std::shared_ptr<game::BaseTile>> _pieces;
    std::vector<std::shared_ptr<game::MovingPlatform>> _moving;
    std::shared_ptr<engine::graphics::Text> _status;
    platform::ListenerId _keys = 0;
};

} // namespace mapviewer
