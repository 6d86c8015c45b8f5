#pragma once
// Where the console's images and font come from: the asset front when the
// manifest lists them, else the file at the same path in the run-time tree.

#include <memory>
#include <string>

#include "platform/BitmapData.hpp"

namespace engine::debug {

class ConsoleAssets {
public:
    ConsoleAssets() = delete;

    // The image at `path`; null, after a trace naming it, when there is none.
    static std::shared_ptr<platform::BitmapData> image(const std::string& path);
    // The font name for text formats: "font/04B_03__.ttf" through the asset
    // front, else Core::defaultFont's asset, else the file path itself (which
    // the font registry opens only while no asset library is installed).
    static std::string fontName();
};

} // namespace engine::debug
