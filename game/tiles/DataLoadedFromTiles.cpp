/*
 * Reads a Tiled map for a level and checks it before the level builder uses it. Loading parses
 * with the MaxSide limit, builds one CustomLevelTiles per tile set in map order and checks
 * whichever of the five level layers are present. RequireLevelMap, called separately, demands all
 * five layers and that every nonzero cell belongs to some tile set. Layers are found by name or by
 * their Id property, and tile sets by sheet name.
 */
#include "game/tiles/DataLoadedFromTiles.hpp"

#include <algorithm>

#include "platform/Assets.hpp"
#include "tmx/TiledError.hpp"

namespace game {

namespace {

const char* const LevelLayers[] = {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"};

bool isPlatformLayer(const std::string& name) {
    return name == "Platforms" || name == "PlatformsPresent" || name == "PlatformsPast";
}

std::string size(const tmx::TiledLayer& layer) {
    return std::to_string(layer.width) + " x " + std::to_string(layer.height);
}

} // namespace

DataLoadedFromTiles::DataLoadedFromTiles(const std::string& path) {
    std::optional<std::string> text = platform::Assets::getText(path);
    if (!text) throw tmx::TiledError("Missing map asset '" + path + "'.");
    try {
        // Any std::exception from parsing or from _load is rethrown below as a TiledError that
        // starts with the path.
        Data = tmx::TiledMap::fromText(*text, MaxSide);
        _load();
    } catch (const std::exception& e) {
        throw tmx::TiledError(path + ": " + e.what());
    }
    Path = path; // set last: the errors above are named once
}

// Path stays empty here, so errors built by error() carry no path prefix.
DataLoadedFromTiles::DataLoadedFromTiles(std::unique_ptr<tmx::TiledMap> map) : Data(std::move(map)) { _load(); }

std::unique_ptr<DataLoadedFromTiles> DataLoadedFromTiles::fromText(std::string_view text) {
    return std::make_unique<DataLoadedFromTiles>(tmx::TiledMap::fromText(text, MaxSide));
}

void DataLoadedFromTiles::_load() {
    if (!Data) throw tmx::TiledError("Missing element <map>.");
    // A map read elsewhere may have been decoded with a larger limit; still no level is built from it.
    Data->checkSize(MaxSide);
    TileSetData.reserve(Data->tilesets.size());
    // A tile set that cannot be measured throws from its CustomLevelTiles constructor and stops
    // the load.
    for (const tmx::TiledTileSet& tileset : Data->tilesets) TileSetData.emplace_back(tileset);
    _checkLevelLayers();
}

// The level builder indexes its grids, sized by "Background", with the cells
// of the platform layers, and walks the cells of all five layers (the
// backgrounds are drawn clipped, so only the platform layers must fit).
void DataLoadedFromTiles::_checkLevelLayers() const {
    const tmx::TiledLayer* background = GetLayerByName("Background");
    for (const char* name : LevelLayers) {
        const tmx::TiledLayer* layer = GetLayerByName(name);
        // Absent layers pass here; RequireLevelMap is what demands them.
        if (!layer) continue;
        if (!layer->tiles) throw tmx::TiledError("Layer '" + layer->name + "' has no <data>.");
        // Only platform layers must match: a 40 x 30 'Platforms' over a 40 x 25 'Background' is
        // refused, and with no 'Background' no size is checked.
        if (background && isPlatformLayer(layer->name) && (layer->width != background->width || layer->height != background->height))
            throw tmx::TiledError("Layer '" + layer->name + "' is " + size(*layer) + " cells, but 'Background' is " +
                                  size(*background) + ".");
    }
}

const tmx::TiledLayer* DataLoadedFromTiles::GetLayer(const std::string& id) const {
    for (const tmx::TiledLayer& layer : Data->layers)
        if (layer.properties && layer.properties->get("Id") == id) return &layer;
    return nullptr;
}

const tmx::TiledLayer* DataLoadedFromTiles::GetLayerByName(const std::string& name) const {
    // The first layer with the name wins, unlike GetTileSet, where the last match wins.
    for (const tmx::TiledLayer& layer : Data->layers)
        if (layer.name == name) return &layer;
    return nullptr;
}

const tmx::TiledLayer& DataLoadedFromTiles::RequireLayer(const std::string& name) const {
    const tmx::TiledLayer* layer = GetLayerByName(name);
    if (!layer) throw error("Missing layer '" + name + "'.");
    return *layer;
}

void DataLoadedFromTiles::RequireLevelMap() const {
    for (const char* name : LevelLayers) {
        const tmx::TiledLayer& layer = RequireLayer(name);
        if (!layer.tiles) continue; // refused at load
        for (std::size_t row = 0; row < layer.tiles->size(); ++row) {
            const auto& cells = (*layer.tiles)[row];
            for (std::size_t column = 0; column < cells.size(); ++column) {
                if (cells[column] == 0) continue;
                // A cell is known when any set maps it to a column; GetColumnRow strips the flip
                // bits first, so a flipped tile counts by its id.
                const bool known = std::any_of(TileSetData.begin(), TileSetData.end(), [&](const CustomLevelTiles& tiles) {
                    return tiles.GetColumnRow(cells[column]).Col >= 0;
                });
                if (!known)
                    throw error("Layer '" + layer.name + "' has tile id " +
                                std::to_string(static_cast<std::uint32_t>(cells[column])) + " at column " +
                                std::to_string(column) + ", row " + std::to_string(row) +
                                ", which is in none of the map's tile sets.");
            }
        }
    }
}

tmx::TiledError DataLoadedFromTiles::error(const std::string& message) const {
    return tmx::TiledError(Path.empty() ? message : Path + ": " + message);
}

const CustomLevelTiles* DataLoadedFromTiles::GetTileSet(const std::string& sheetName) const {
    // Returns a pointer into TileSetData, or null when no set has the name; when two sets share a
    // name the later one is returned.
    const CustomLevelTiles* found = nullptr;
    for (const CustomLevelTiles& tiles : TileSetData)
        if (tiles.TilesheetName == sheetName) found = &tiles;
    return found;
}

} // namespace game
