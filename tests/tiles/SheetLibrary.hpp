#pragma once
// Two synthetic era sheets for the asset front, so tile pictures can be
// checked to the pixel: in "assets/Sheet.png" (present) every 25-pixel cell
// (c, r) is opaque 0xFF0C0R01 with its top-left pixel transparent; in
// "assets/Sheet2.png" (past) the same with blue 0x02. Sheets are 400 x 300.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/tiles/TileInfo.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/BitmapData.hpp"

namespace tiletest {

inline std::uint32_t cellColour(int column, int row, bool present) {
    return 0xFF000000u | (static_cast<std::uint32_t>(column) << 16) | (static_cast<std::uint32_t>(row) << 8) |
           (present ? 0x01u : 0x02u);
}

inline game::TileInfo cell(int column, int row) {
    game::TileInfo info;
    info.Col = column;
    info.Row = row;
    return info;
}

inline std::shared_ptr<platform::BitmapData> makeSheet(bool present) {
    auto sheet = platform::BitmapData::create(400, 300, true, 0);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            sheet->setPixel32(x, y, (x % 25 == 0 && y % 25 == 0) ? 0 : cellColour(x / 25, y / 25, present));
    return sheet;
}

class SheetLibrary : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
        return id == "assets/Sheet.png" || id == "assets/Sheet2.png";
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override {
        return makeSheet(id == "assets/Sheet.png");
    }
};

} // namespace tiletest
