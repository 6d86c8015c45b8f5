#include "platform/ImageFile.hpp"

#include <SDL_image.h>

#include <cstring>

#include "platform/SdlHandles.hpp"
#include "platform/Trace.hpp"

namespace platform {

std::shared_ptr<BitmapData> ImageFile::load(const std::string& path) {
    SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        EF_TRACE("Could not load image \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    Uint32 key = 0;
    const bool transparent = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) ||
                             SDL_GetColorKey(loaded.get(), &key) == 0;
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        EF_TRACE("Could not convert image \"" + path + "\": " + SDL_GetError());
        return nullptr;
    }
    auto bitmap = BitmapData::create(argb->w, argb->h, transparent, 0);
    if (SDL_LockSurface(argb.get()) != 0) {
        EF_TRACE("Could not read image \"" + path + "\": " + SDL_GetError());
        return nullptr;
    }
    std::uint32_t* out = bitmap->mutableData();
    const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        std::uint32_t* dst = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w);
        std::memcpy(dst, rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                    static_cast<std::size_t>(argb->w) * 4);
        if (!transparent)
            for (int x = 0; x < argb->w; ++x) dst[x] |= 0xFF000000u;
    }
    SDL_UnlockSurface(argb.get());
    return bitmap;
}

} // namespace platform
