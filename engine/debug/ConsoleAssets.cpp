/*
 * Finds the console's images and font name, trying the asset library first and falling back to a
 * file load for images or to the bare font path.
 */
#include "engine/debug/ConsoleAssets.hpp"

#include "engine/Core.hpp"
#include "platform/Assets.hpp"
#include "platform/ImageFile.hpp"
#include "platform/Trace.hpp"

namespace engine::debug {

namespace {
constexpr const char* kFont = "font/04B_03__.ttf";
}

std::shared_ptr<platform::BitmapData> ConsoleAssets::image(const std::string& path) {
    std::shared_ptr<platform::BitmapData> data;
    // A path the asset library does not list as an image is loaded from the file tree; a null
    // result from either source is traced.
    if (platform::Assets::exists(path, platform::AssetType::IMAGE)) data = platform::Assets::getBitmapData(path);
    else data = platform::ImageFile::load(path);
    if (!data) EF_TRACE("Missing console image \"" + path + "\"");
    return data;
}

std::string ConsoleAssets::fontName() {
    // The first of the two ids that is listed as a font and loads gives the name; a listed id
    // whose font loads as null is skipped.
    for (const std::string& id : {std::string(kFont), Core::defaultFont}) {
        if (!platform::Assets::exists(id, platform::AssetType::FONT)) continue;
        if (auto font = platform::Assets::getFont(id)) return font->fontName;
    }
    return kFont;
}

} // namespace engine::debug
