#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ImageFile.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/Trace.hpp"
#include "tests/common/ScratchFolder.hpp"

using namespace platform;

namespace {

// A file in this run's own folder, removed when the run ends.
std::string tempFile(const std::string& name) {
    static const testrig::ScratchFolder folder;
    return folder / name;
}

// A 2x1 surface: a half-transparent red pixel and an opaque blue one.
SdlSurfacePtr twoPixels(Uint32 format) {
    SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, format));
    auto* px = static_cast<Uint32*>(s->pixels);
    px[0] = SDL_MapRGBA(s->format, 0xFF, 0x00, 0x00, 0x80);
    px[1] = SDL_MapRGBA(s->format, 0x00, 0x00, 0xFF, 0xFF);
    return s;
}

// Saves the surface as a PNG (a BMP when the name ends so) and loads it back.
std::shared_ptr<BitmapData> saveAndLoad(SDL_Surface& surface, const std::string& name) {
    const std::string path = tempFile(name);
    const bool bmp = name.ends_with(".bmp");
    const int saved = bmp ? SDL_SaveBMP(&surface, path.c_str()) : IMG_SavePNG(&surface, path.c_str());
    EXPECT_EQ(saved, 0) << SDL_GetError();
    auto bitmap = ImageFile::load(path);
    std::filesystem::remove(path);
    return bitmap;
}

TEST(ImageFile, PngKeepsStraightAlpha) {
    auto bitmap = saveAndLoad(*twoPixels(SDL_PIXELFORMAT_RGBA32), "alpha.png");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 2);
    EXPECT_EQ(bitmap->height(), 1);
    EXPECT_TRUE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0x80FF0000u); // not premultiplied
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF0000FFu);
}

TEST(ImageFile, ImageWithoutAlphaIsOpaque) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    auto bitmap = saveAndLoad(*surface, "opaque.bmp");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF123456u);
}

TEST(ImageFile, PaletteImageKeepsItsColoursAndIsOpaque) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8));
    const SDL_Color colours[2] = {{0xFF, 0x00, 0x00, 0xFF}, {0x00, 0x00, 0xFF, 0xFF}};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    static_cast<Uint8*>(surface->pixels)[0] = 0;
    static_cast<Uint8*>(surface->pixels)[1] = 1;
    auto bitmap = saveAndLoad(*surface, "palette.png");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF0000FFu);
}

TEST(ImageFile, MissingOrDamagedFileIsReportedNotLoaded) {
    std::vector<std::string> traces;
    auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
    const std::string damaged = tempFile("damaged.png");
    std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    EXPECT_EQ(ImageFile::load(damaged), nullptr);
    EXPECT_EQ(ImageFile::load(tempFile("missing.png")), nullptr);
    std::filesystem::remove(damaged);
    setTraceSink(previous);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("damaged.png"), std::string::npos);
    EXPECT_NE(traces[1].find("missing.png"), std::string::npos);
}

// Headers that declare a size, for pictures that are nothing but their header.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    return b + std::string("\x08\x06\0\0\0", 5);
}

std::string jpegHeader(std::uint16_t w, std::uint16_t h) {
    // Start of image, an application segment to skip, then a baseline frame.
    std::string b("\xFF\xD8\xFF\xE0\0\x06JFIF\xFF\xC0\0\x11\x08", 15);
    for (std::uint16_t v : {h, w}) {
        b += static_cast<char>(v >> 8);
        b += static_cast<char>(v & 0xFF);
    }
    return b + std::string("\x03", 1);
}

// JPEG streams built byte by byte: a grey baseline picture of w x h whose blocks are
// all flat (two bits each), with `beforeFrame` between SOI and the frame header and
// `afterFrame` right after it.
std::string bigEndian16(std::size_t v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

std::string jpegSegment(unsigned char marker, const std::string& body) {
    return std::string("\xFF") + static_cast<char>(marker) + bigEndian16(body.size() + 2) + body;
}

std::string jpegFrame(int w, int h) {
    return jpegSegment(0xC0, "\x08" + bigEndian16(static_cast<std::size_t>(h)) + bigEndian16(static_cast<std::size_t>(w)) +
                                 std::string("\x01\x01\x11\x00", 4));
}

std::string greyJpeg(int w, int h, const std::string& beforeFrame = "", const std::string& afterFrame = "") {
    const std::string oneCode("\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17); // one code of one bit, symbol 0
    const std::string tables = jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
                               jpegSegment(0xC4, std::string(1, '\x00') + oneCode) +
                               jpegSegment(0xC4, std::string(1, '\x10') + oneCode);
    const std::string scan = jpegSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
    const std::size_t bits = static_cast<std::size_t>((w + 7) / 8) * static_cast<std::size_t>((h + 7) / 8) * 2;
    std::string data(bits / 8, '\0');
    if (bits % 8) data += static_cast<char>(0xFF >> (bits % 8)); // padded with one bits
    return "\xFF\xD8" + beforeFrame + jpegFrame(w, h) + afterFrame + tables + scan + data + "\xFF\xD9";
}

// RST0 right after SOI: a header walk that reads a length after it takes the frame
// marker for one (0xFFC0) and lands on a 16 x 16 frame planted in a comment.
std::string jpegWithDecoy(int w, int h) {
    const std::size_t landing = 4 + 0xFFC0, commentText = 2 + 2 + jpegFrame(w, h).size() + 4;
    return greyJpeg(w, h, "\xFF\xD0",
                    jpegSegment(0xFE, std::string(landing - commentText, '\0') + jpegFrame(16, 16) + std::string(16, '\0')));
}

SdlSurfacePtr decodeJpeg(const std::string& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr surface(IMG_LoadJPG_RW(source));
    SDL_RWclose(source);
    return surface;
}

// Whatever the JPEG library reads or passes over before the frame, the size is the one
// it decodes; what it gives up on is refused here too.
TEST(ImageFile, JpegSizeIsReadAsTheDecoderReadsIt) {
    struct Case {
        const char* what;
        std::string bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"plain", greyJpeg(40, 24), true},
        {"RST0 after SOI, a decoy frame where its length would lead", jpegWithDecoy(40, 24), true},
        {"TEM after SOI", greyJpeg(40, 24, "\xFF\x01"), true},
        {"fill bytes", greyJpeg(40, 24, "\xFF\xFF\xFF"), true},
        {"stray bytes", greyJpeg(40, 24, "\x12\x34\xC0"), true},
        {"a stuffed zero", greyJpeg(40, 24, std::string("\xFF\x00", 2)), true},
        {"APP0, an empty comment, a restart interval",
         greyJpeg(40, 24, jpegSegment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) + jpegSegment(0xFE, "") +
                              jpegSegment(0xDD, std::string("\0\0", 2))),
         true},
        {"a second SOI", greyJpeg(40, 24, "\xFF\xD8"), false},
        {"a scan before the frame", greyJpeg(40, 24, jpegSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6))), false},
        {"a reserved marker", greyJpeg(40, 24, jpegSegment(0xF0, "x")), false},
        {"cut short before the frame", std::string("\xFF\xD8\xFF\xD0\xFF\xE0\x00\x10JF", 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = ImageFile::declaredSize(c.bytes);
        const SdlSurfacePtr decoded = decodeJpeg(c.bytes);
        ASSERT_EQ(decoded != nullptr, c.decodes) << IMG_GetError();
        ASSERT_EQ(size.has_value(), c.decodes);
        if (!c.decodes) continue;
        EXPECT_EQ(size->format, ImageFile::Format::JPEG);
        EXPECT_EQ(size->width, 40u);
        EXPECT_EQ(size->height, 24u);
        EXPECT_EQ(decoded->w, 40);
        EXPECT_EQ(decoded->h, 24);
    }
}

// A file whose header says JPEG goes to the JPEG decoder, whatever else it could be
// taken for: this one, a JPEG with TEM after SOI and a drawing in a comment, is a
// 300 x 200 drawing to SDL_image's guess of the format.
TEST(ImageFile, FilesAreDecodedAsTheFormatTheirHeaderSays) {
    const std::string drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"></svg>";
    const std::string bytes = greyJpeg(16, 16, "\xFF\x01" + jpegSegment(0xFE, drawing + std::string(300 - drawing.size(), ' ')));
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr guessed(IMG_Load_RW(source, 1));
    ASSERT_NE(guessed, nullptr);
    ASSERT_EQ(guessed->w, 300) << "the fixture is no longer taken for a drawing";
    const std::string path = tempFile("drawing.jpg");
    std::ofstream(path, std::ios::binary) << bytes;
    auto bitmap = ImageFile::load(path);
    std::filesystem::remove(path);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 16);
    EXPECT_EQ(bitmap->height(), 16);
}

TEST(ImageFile, DeclaredSizeIsReadFromTheHeader) {
    EXPECT_EQ(ImageFile::declaredSize(pngHeader(12000, 7))->width, 12000u);
    EXPECT_EQ(ImageFile::declaredSize(pngHeader(12000, 7))->height, 7u);
    EXPECT_EQ(ImageFile::declaredSize(jpegHeader(9000, 30))->width, 9000u);
    EXPECT_EQ(ImageFile::declaredSize(jpegHeader(9000, 30))->height, 30u);
    EXPECT_FALSE(ImageFile::declaredSize(pngHeader(1, 1).substr(0, 20)));
    EXPECT_FALSE(ImageFile::declaredSize("GIF89a"));
    // A BMP header size SDL's reader refuses (it knows 12 bytes, and 40 or more).
    EXPECT_FALSE(ImageFile::declaredSize("BM" + std::string(12, '\0') + std::string("\x10\0\0\0", 4) + std::string(8, '\1')));
    // A real JPEG and a real BMP, as SDL writes them.
    const std::string jpeg = tempFile("real.jpg");
    const std::string bmp = tempFile("real.bmp");
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_EQ(IMG_SaveJPG(surface.get(), jpeg.c_str(), 90), 0) << IMG_GetError();
    ASSERT_EQ(SDL_SaveBMP(surface.get(), bmp.c_str()), 0) << SDL_GetError();
    for (const std::string& path : {jpeg, bmp}) {
        auto bitmap = ImageFile::load(path);
        std::filesystem::remove(path);
        ASSERT_NE(bitmap, nullptr) << path;
        EXPECT_EQ(bitmap->width(), 37);
        EXPECT_EQ(bitmap->height(), 21);
    }
}

TEST(ImageFile, PicturesAtTheLimitsStillLoad) {
    for (const auto& [w, h] : {std::pair{8192, 1}, std::pair{2048, 2048}}) {
        SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        auto bitmap = saveAndLoad(*surface, "limit.png");
        ASSERT_NE(bitmap, nullptr) << w << " x " << h;
        EXPECT_EQ(bitmap->width(), w);
        EXPECT_EQ(bitmap->height(), h);
    }
}

TEST(ImageFile, PicturesTooLargeOrNotFilesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"huge.png", [](auto& p) { std::ofstream(p, std::ios::binary) << pngHeader(12000, 12000); },
         "declares 12000 x 12000 pixels"},
        {"wide.jpg", [](auto& p) { std::ofstream(p, std::ios::binary) << jpegHeader(9000, 10); },
         "declares 9000 x 10 pixels"},
        // Within the side limit but over the pixel limit: 256 MB and 12 s to decode.
        {"square.png", [](auto& p) { std::ofstream(p, std::ios::binary) << pngHeader(8192, 8192); },
         "declares 8192 x 8192 pixels (at most 4194304 pixels, 16 MB decoded)"},
        {"tall.jpg", [](auto& p) { std::ofstream(p, std::ios::binary) << jpegHeader(2049, 2048); },
         "declares 2049 x 2048 pixels"},
        // 99 KB on disk, 3000 x 3000 behind a restart marker: 27 MB decoded at the least.
        {"hidden.jpg", [](auto& p) { std::ofstream(p, std::ios::binary) << jpegWithDecoy(3000, 3000); },
         "declares 3000 x 3000 pixels"},
        {"endless.png", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a device"},
        {"folder.png", [](auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
    };
    for (const Case& c : cases) {
        const std::string path = tempFile(c.name);
        c.make(path);
        std::vector<std::string> traces;
        auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
        EXPECT_EQ(ImageFile::load(path), nullptr) << c.name;
        setTraceSink(previous);
        std::filesystem::remove(path);
        ASSERT_EQ(traces.size(), 1u) << c.name;
        EXPECT_NE(traces[0].find(path), std::string::npos) << traces[0];
        EXPECT_NE(traces[0].find(c.reason), std::string::npos) << traces[0];
    }
}

} // namespace
