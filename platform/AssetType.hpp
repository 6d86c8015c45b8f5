#pragma once
// Kinds of assets, in the platform's order (the index is written in manifests).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AssetType { BINARY = 0, FONT = 1, IMAGE = 2, MOVIE_CLIP = 3, MUSIC = 4, SOUND = 5, TEMPLATE = 6, TEXT = 7 };

inline constexpr std::array<std::string_view, 8> ASSET_TYPE_NAMES = {
    "BINARY", "FONT", "IMAGE", "MOVIE_CLIP", "MUSIC", "SOUND", "TEMPLATE", "TEXT"};

// The name of an enumeration written into manifests.
inline constexpr std::string_view ASSET_TYPE_ENUM = "AssetType";

inline std::string assetTypeName(AssetType type) {
    return std::string(ASSET_TYPE_NAMES[static_cast<std::size_t>(type)]);
}

inline std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < ASSET_TYPE_NAMES.size(); ++i)
        if (ASSET_TYPE_NAMES[i] == name) return static_cast<AssetType>(i);
    return std::nullopt;
}

inline std::optional<AssetType> assetTypeFromIndex(int index) {
    if (index < 0 || index >= static_cast<int>(ASSET_TYPE_NAMES.size())) return std::nullopt;
    return static_cast<AssetType>(index);
}

// A font asset: the name text formats use, and its file.
struct FontAsset {
    std::string fontName;
    std::string path;
};

} // namespace platform
