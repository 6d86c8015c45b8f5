#pragma once
// Pictures the game loads but never shows: the sponsor link buttons, the
// debug console's icons and "assets/tilesheet.png" (loaded at start-up).

#include "tools/assetgen/AssetSink.hpp"
#include "tools/assetgen/Fonts.hpp"

namespace assetgen {

class ExtrasArt {
public:
    static void write(AssetSink& sink, Fonts& fonts);
};

} // namespace assetgen
