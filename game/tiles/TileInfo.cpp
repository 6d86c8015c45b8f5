/*
 * Publishes TileInfo's sheet cell and flip flags to the engine by name, extending the base Object
 * table.
 */
#include "game/tiles/TileInfo.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& TileInfo::propertyTable() const {
    // Built once on first call; the keys are the exact member names, including the lowercase v in
    // Flipped_vertically.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("Row", &TileInfo::Row),
        engine::field("Col", &TileInfo::Col),
        engine::field("Flipped_Horizontally", &TileInfo::Flipped_Horizontally),
        engine::field("Flipped_vertically", &TileInfo::Flipped_vertically),
        engine::field("Flipped_diagonally", &TileInfo::Flipped_diagonally),
    });
    return table;
}

} // namespace game
