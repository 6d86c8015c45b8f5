#include "platform/ImageFile.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/BoundedFile.hpp"
#include "platform/PngDecoder.hpp"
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

std::optional<ImageFile::Format> formatOf(std::string_view b) {
    if (b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ImageFile::Format::PNG;
    if (b.substr(0, 2) == "\xFF\xD8") return ImageFile::Format::JPEG;
    if (b.substr(0, 2) == "BM") return ImageFile::Format::BMP;
    return std::nullopt;
}

const char* formatName(ImageFile::Format format) {
    switch (format) {
    case ImageFile::Format::PNG: return "PNG";
    case ImageFile::Format::JPEG: return "JPEG";
    case ImageFile::Format::BMP: return "BMP";
    }
    return "";
}

struct JpegFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t scans = 0; // the most scans naming any one component
};

// Width and height of a JPEG stream's first frame header, found the way the JPEG
// library's marker reader finds it (the decoder SDL_image uses), from the byte after
// SOI: any bytes up to the next 0xFF are passed over, then any run of 0xFF (fill
// bytes); a 0x00 after it is a stuffed data byte, not a marker. RST0-RST7 and TEM
// stand alone; the tables, restart interval, DNL, APPn and COM segments carry a
// length that counts itself. Anything else before the frame (a second SOI, SOS, EOI,
// a marker of no known kind) makes the decoder give up, and so nullopt here.
//
// After the frame the walk goes on to EOI or the end of the bytes, counting the scans
// (SOS) that name each component. Entropy-coded data after a scan header is passed
// over like stray bytes, up to the next marker, as the decoder finds it. What the
// decoder would stop at with an error there is passed over too (a marker of no known
// kind carries no length), so that no scan the decoder could reach is left uncounted.
std::optional<JpegFrame> jpegWalk(std::string_view b) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(b[at]); };
    std::optional<JpegFrame> frame;
    std::array<std::uint32_t, 256> scansOf{}; // by component identifier
    std::size_t at = 2;
    for (;;) {
        at = std::min(b.find('\xFF', at), b.size());
        while (at < b.size() && byte(at) == 0xFF) ++at;
        if (at >= b.size()) break;
        const unsigned marker = byte(at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        const bool segment = marker == 0xC4 || marker == 0xCC || (marker >= 0xDB && marker <= 0xDD) ||
                             (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (!frame) {
            if (!frameHeader && !segment) return std::nullopt;
            // The frame header: length (2 bytes), sample precision (1), height (2), width (2).
            if (at + (frameHeader ? 7 : 2) > b.size()) return std::nullopt;
            if (frameHeader) frame = JpegFrame{bigEndian(b, at + 5, 2), bigEndian(b, at + 3, 2), 0};
            const std::uint32_t length = bigEndian(b, at, 2);
            if (length < 2) {
                if (frame) break;
                return std::nullopt;
            }
            at += length;
            continue;
        }
        if (marker == 0xD9) break; // EOI
        if (marker == 0xDA && at + 3 <= b.size()) {
            // Scan header: length (2 bytes), component count (1), then per component its
            // identifier (1) and table numbers (1).
            const std::size_t count = byte(at + 2);
            for (std::size_t k = 0; k < count && at + 3 + 2 * k < b.size(); ++k) ++scansOf[byte(at + 3 + 2 * k)];
        }
        if (!(frameHeader || segment || marker == 0xDA) || at + 2 > b.size()) continue;
        const std::uint32_t length = bigEndian(b, at, 2);
        if (length >= 2) at += length;
    }
    if (frame) frame->scans = *std::max_element(scansOf.begin(), scansOf.end());
    return frame;
}

// SDL's BMP reader: a 12-byte core header holds 16-bit sizes, a header of 40 bytes
// or more 32-bit ones (a negative height: rows top-down); other headers it refuses.
std::optional<std::pair<std::uint32_t, std::uint32_t>> bmpSize(std::string_view b) {
    if (b.size() < 26) return std::nullopt;
    const std::uint32_t header = littleEndian(b, 14, 4);
    if (header == 12) return std::pair{littleEndian(b, 18, 2), littleEndian(b, 20, 2)};
    if (header < 40) return std::nullopt;
    const std::uint32_t height = littleEndian(b, 22, 4);
    return std::pair{littleEndian(b, 18, 4), height > 0x7FFFFFFFu ? 0u - height : height};
}

// Pixels the run-length codes of an RLE8 or RLE4 BMP paint, as SDL's reader walks them
// from the pixel data's offset: it paints each run pixel by pixel, also where the run
// falls outside the picture, so a file of a few megabytes could ask for billions.
// Counted up to the end-of-bitmap code, the end of the bytes, or just past `limit`.
std::uint64_t bmpPaintedPixels(std::string_view b, std::uint64_t limit) {
    if (b.size() < 34 || littleEndian(b, 14, 4) < 40) return 0; // the 12-byte header has no compression
    const std::uint32_t compression = littleEndian(b, 30, 4);
    if (compression != 1 && compression != 2) return 0;
    const bool rle8 = compression == 1;
    std::uint64_t painted = 0;
    for (std::size_t at = littleEndian(b, 10, 4); at + 2 <= b.size() && painted <= limit;) {
        const unsigned count = static_cast<unsigned char>(b[at]), code = static_cast<unsigned char>(b[at + 1]);
        at += 2;
        if (count > 0) painted += count; // a run of one value
        else if (code == 1) break;      // end of bitmap
        else if (code == 2) at += 2;    // a move right and up
        else if (code > 2) {            // that many pixels as they stand, padded to 2 bytes
            const std::size_t bytes = rle8 ? code : (code + 1) / 2;
            painted += code;
            at += bytes + (bytes & 1);
        }
    }
    return painted;
}

// A PNG's pixels, decoded here rather than by SDL_image, so that its image data is
// inflated once and no further than its pixels need (see PngDecoder).
std::shared_ptr<BitmapData> loadPng(const std::string& path, std::string_view bytes) {
    PngDecoder png(bytes, ImageFile::MaxExtraImageBytes);
    if (png.readHeader()) {
        auto bitmap = BitmapData::create(static_cast<int>(png.width()), static_cast<int>(png.height()), png.transparent(), 0);
        if (png.readPixels(bitmap->mutableData())) return bitmap;
    }
    const std::string refused = "Could not load image \"" + path + "\": ";
    if (png.inflatesBeyond())
        EF_TRACE(refused + "its image data inflates to more than its " + std::to_string(png.width()) + " x " +
                 std::to_string(png.height()) + " pixels need (" + std::to_string(png.imageDataBytes()) + " bytes)");
    else
        EF_TRACE(refused + png.error());
    return nullptr;
}

} // namespace

std::optional<ImageFile::Size> ImageFile::declaredSize(std::string_view b) {
    const std::optional<Format> format = formatOf(b);
    if (!format) return std::nullopt;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    switch (*format) {
    case Format::PNG:
        // The image header is the first chunk.
        if (b.size() >= 24 && b.substr(12, 4) == "IHDR") size = std::pair{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
        break;
    case Format::JPEG:
        if (const std::optional<JpegFrame> frame = jpegWalk(b)) return Size{*format, frame->width, frame->height, frame->scans};
        break;
    case Format::BMP: size = bmpSize(b); break;
    }
    if (!size) return std::nullopt;
    return Size{*format, size->first, size->second, 0};
}

std::string ImageFile::withoutInflatedMetadata(std::string_view png) {
    std::string kept;
    std::size_t copied = 0;
    PngDecoder::forEachChunk(png, [&](std::string_view type, std::size_t begin, std::size_t end, std::string_view data) {
        if ((type != "zTXt" && type != "iTXt" && type != "iCCP") || begin + 12 + data.size() != end) return;
        kept.append(png.substr(copied, begin - copied));
        copied = end;
    });
    if (copied == 0) return {};
    kept.append(png.substr(copied));
    return kept;
}

std::shared_ptr<BitmapData> ImageFile::load(const std::string& path) {
    BoundedFile::Result file = BoundedFile::read(path, MaxFileBytes);
    if (file.status != BoundedFile::Status::Read) {
        EF_TRACE("Could not load image \"" + path + "\": it " + file.reason);
        return nullptr;
    }
    const std::optional<Size> size = declaredSize(file.bytes);
    if (!size) {
        const std::optional<Format> format = formatOf(file.bytes);
        EF_TRACE("Could not load image \"" + path + "\": " +
                 (format ? std::string("its ") + formatName(*format) + " header is damaged or cut short"
                         : std::string("it is not a PNG, JPEG or BMP picture")));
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
    const std::string refused = "Could not load image \"" + path + "\": ";
    switch (size->format) {
    case Format::JPEG:
        if (size->scans > MaxScansPerComponent) {
            EF_TRACE(refused + "it is coded in " + std::to_string(size->scans) + " scans of one colour component (at most " +
                     std::to_string(MaxScansPerComponent) + ")");
            return nullptr;
        }
        break;
    case Format::PNG: {
        const std::string stripped = withoutInflatedMetadata(file.bytes);
        return loadPng(path, stripped.empty() ? file.bytes : stripped);
    }
    case Format::BMP: {
        // A picture's codes paint each pixel once; twice over, and a little, is let through.
        const std::uint64_t limit = 2 * std::uint64_t{size->width} * size->height + 65536;
        if (bmpPaintedPixels(file.bytes, limit) > limit) {
            EF_TRACE(refused + "its run-length codes paint more than twice its " + std::to_string(size->width) + " x " +
                     std::to_string(size->height) + " pixels");
            return nullptr;
        }
        break;
    }
    }
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    SdlSurfacePtr loaded(!source ? nullptr : size->format == Format::JPEG ? IMG_LoadJPG_RW(source) : IMG_LoadBMP_RW(source));
    if (source) SDL_RWclose(source);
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
