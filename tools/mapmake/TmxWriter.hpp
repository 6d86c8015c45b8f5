#pragma once
// Writes a map as a TMX document the Tiled editor opens: orthogonal, 32 by 24
// cells of 25 pixels, the three embedded tile sets and the five tile layers,
// each base64-encoded zlib data.

#include <string>

#include "tools/mapmake/MapText.hpp"

namespace mapmake {

std::string writeTmx(const MapGrid& grid);

} // namespace mapmake
