#pragma once
// Decodes image files (PNG, JPEG...) through SDL_image into CPU bitmaps:
// straight 32-bit ARGB; transparent when the file has an alpha channel or a
// colour key, opaque otherwise.

#include <memory>
#include <string>

#include "platform/BitmapData.hpp"

namespace platform {

class ImageFile {
public:
    ImageFile() = delete;
    // Null, after a trace naming the file and the reason, when it cannot be read.
    static std::shared_ptr<BitmapData> load(const std::string& path);
};

} // namespace platform
