#pragma once
// An era tile with nothing of its own.

#include "game/tiles/BaseTile.hpp"

namespace game {

class BackgroundTile : public BaseTile {
    EF_CLASS(BackgroundTile, "game.tiles.BackgroundTile")
    explicit BackgroundTile(int maxTileSize = 25, int tileSheetColumn = 0, int tileSheetRow = 0, int mapRow = 0,
                            int mapColumn = 0, int width = 25, int height = 25)
        : BaseTile(true, maxTileSize, tileSheetColumn, tileSheetRow, mapRow, mapColumn, width, height) {}
};

} // namespace game
