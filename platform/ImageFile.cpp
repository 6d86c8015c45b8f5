#include "platform/ImageFile.hpp"

#include <SDL_image.h>

#include <cstring>

#include "platform/BoundedFile.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

// The frame size of the first start-of-frame segment of a JPEG stream.
std::optional<ImageFile::Size> jpegSize(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(b, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return ImageFile::Size{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageFile::Size> ImageFile::declaredSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR")
        return Size{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8)
        return jpegSize(b);
    if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        if (littleEndian(b, 14, 4) == 12) return Size{littleEndian(b, 18, 2), littleEndian(b, 20, 2)};
        const std::uint32_t height = littleEndian(b, 22, 4); // negative (two's complement): rows top-down
        return Size{littleEndian(b, 18, 4), height > 0x7FFFFFFFu ? 0u - height : height};
    }
    return std::nullopt;
}

std::shared_ptr<BitmapData> ImageFile::load(const std::string& path) {
    BoundedFile::Result file = BoundedFile::read(path, MaxFileBytes);
    if (file.status != BoundedFile::Status::Read) {
        EF_TRACE("Could not load image \"" + path + "\": it " + file.reason);
        return nullptr;
    }
    const std::optional<Size> size = declaredSize(file.bytes);
    if (!size) {
        EF_TRACE("Could not load image \"" + path + "\": it is not a PNG, JPEG or BMP picture");
        return nullptr;
    }
    const std::string declared = "it declares " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
    if (size->width > static_cast<std::uint32_t>(MaxSide) || size->height > static_cast<std::uint32_t>(MaxSide)) {
        EF_TRACE("Could not load image \"" + path + "\": " + declared + " (at most " + std::to_string(MaxSide) + " a side)");
        return nullptr;
    }
    if (std::uint64_t{size->width} * size->height > MaxPixels) {
        EF_TRACE("Could not load image \"" + path + "\": " + declared + " (at most " + std::to_string(MaxPixels) +
                 " pixels, " + BoundedFile::describeSize(MaxPixels * 4) + " decoded)");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    SdlSurfacePtr loaded(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!loaded) {
        EF_TRACE("Could not load image \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(loaded.get(), &key) == 0;
    const bool transparent = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || keyed;
    auto bitmap = BitmapData::create(loaded->w, loaded->h, transparent, 0);
    std::uint32_t* out = bitmap->mutableData();
    const int outPitch = loaded->w * 4;
    // Straight into the bitmap where SDL can convert the pixels alone (no palette, no
    // colour key to turn into alpha); otherwise through a converted copy.
    bool converted = false;
    if (!keyed && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && SDL_LockSurface(loaded.get()) == 0) {
        converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, out, outPitch) == 0;
        SDL_UnlockSurface(loaded.get());
    }
    if (!converted) {
        SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb || SDL_LockSurface(argb.get()) != 0) {
            EF_TRACE("Could not convert image \"" + path + "\": " + SDL_GetError());
            return nullptr;
        }
        const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(out + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                        rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                        static_cast<std::size_t>(outPitch));
        SDL_UnlockSurface(argb.get());
    }
    if (!transparent) {
        const std::size_t count = static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h);
        for (std::size_t i = 0; i < count; ++i) out[i] |= 0xFF000000u;
    }
    return bitmap;
}

} // namespace platform
