#pragma once
// A loaded level map: the TMX record and one lookup per tile set, in map
// order. Loading refuses maps the level could not be built from safely: tile
// sets that cannot be measured, platform layers ("Platforms",
// "PlatformsPresent", "PlatformsPast") of another size than "Background", and
// level layers (those and "Background", "Background2") without cells, and
// maps or layers larger than MaxSide cells a side (a level shows 32 x 24):
// a map read here is refused for that before any layer is decoded.
// Every refusal is a tmx::TiledError; for a map loaded from an asset its message
// starts with the asset's path ("assets/Level3.tmx: Missing layer 'Background2'.").
//
// Members by name: Data reads as a record of the map as read (maps of its elements'
// attributes, lists of their children; absent parts left out) and TileSetData as the
// lookups themselves, both read only: the lookups and the levels built follow the
// map. The lookups' own members are written on them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tiles/CustomLevelTiles.hpp"
#include "tmx/TiledError.hpp"
#include "tmx/TiledLayer.hpp"
#include "tmx/TiledMap.hpp"

namespace game {

class DataLoadedFromTiles : public engine::Object {
    EF_CLASS(DataLoadedFromTiles, "game.tiles.DataLoadedFromTiles")
    // Largest map side (cells) a level is built from.
    static constexpr std::int32_t MaxSide = 256;

    // Loads the asset `path` (for example "assets/Level7.tmx") through the
    // platform's asset registry; a missing asset is a tmx::TiledError too.
    explicit DataLoadedFromTiles(const std::string& path);
    // Takes a map already read (tests, tools).
    explicit DataLoadedFromTiles(std::unique_ptr<tmx::TiledMap> map);
    virtual ~DataLoadedFromTiles() = default;

    static std::unique_ptr<DataLoadedFromTiles> fromText(std::string_view text);

    // The first layer whose property "Id" is `id`; nullptr when none.
    virtual const tmx::TiledLayer* GetLayer(const std::string& id) const;
    // The first layer named `name` (case-sensitive); nullptr when none.
    virtual const tmx::TiledLayer* GetLayerByName(const std::string& name) const;

    // The layer named `name`; "Missing layer 'name'." when the map has none.
    const tmx::TiledLayer& RequireLayer(const std::string& name) const;
    // Checks what a level is built from, before anything is built: the five level
    // layers are there, and every cell of theirs is empty or a tile of one of the
    // map's tile sets (a cell of no tile set would be skipped: a level with holes,
    // or empty).
    void RequireLevelMap() const;
    // The last tile set whose sheet is `sheetName` ("Sheet.png"); nullptr when none.
    const CustomLevelTiles* GetTileSet(const std::string& sheetName) const;

    std::unique_ptr<tmx::TiledMap> Data;
    std::int32_t StartTileNum = 0;
    std::int32_t EndTileNum = 0;
    std::vector<CustomLevelTiles> TileSetData;
    // The asset the map was loaded from; empty for a map given as text or a record.
    std::string Path;

    const engine::PropertyTable& propertyTable() const override;

private:
    // The error `message`, after "Path: " when the map came from an asset.
    tmx::TiledError error(const std::string& message) const;
    void _load();
    void _checkLevelLayers() const;
};

} // namespace game
