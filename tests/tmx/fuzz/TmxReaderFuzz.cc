// libFuzzer target for the TMX map reader: any text must either read as a
// map or be refused with a TiledError; nothing else may escape, crash, leak,
// read out of bounds or hang. (A .cc file so that the unit-test glob of this
// folder leaves it out.)

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tmx/TiledError.hpp"
#include "tmx/TiledMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto map = tmx::TiledMap::fromText(std::string_view(reinterpret_cast<const char*>(data), size));
        // Walk what was read so every stored cell is touched.
        std::int64_t sum = 0;
        for (const auto& layer : map->layers)
            if (layer.tiles)
                for (const auto& row : *layer.tiles)
                    for (std::int32_t gid : row) sum += gid;
        if (sum == 0x7FFFFFFFFFFFLL) return 1;
    } catch (const tmx::TiledError&) {
    }
    return 0;
}
