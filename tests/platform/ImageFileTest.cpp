#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// After <cstdio>, which it needs.
#include <jpeglib.h>

#include "platform/ImageFile.hpp"
#include "platform/PngDecoder.hpp"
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

// A grey or colour (YCbCr) progressive JPEG of 16 x 16, all blocks flat: one DC scan of
// every component, then `acScans` scans of each component's AC band, each one end-of-band
// run over the component's four blocks. `afterFrame` goes right after the frame header.
std::string progressiveJpeg(int components, int acScans, const std::string& afterFrame = "") {
    std::string frame = "\x08" + bigEndian16(16) + bigEndian16(16) + static_cast<char>(components);
    std::string dcScan(1, static_cast<char>(components));
    for (int c = 1; c <= components; ++c) {
        frame += static_cast<char>(c) + std::string("\x11\x00", 2);
        dcScan += static_cast<char>(c) + std::string(1, '\0');
    }
    dcScan += std::string(3, '\0'); // the DC band, first pass
    const std::string oneCode("\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16); // one code of one bit
    std::string out = "\xFF\xD8" + jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
                      jpegSegment(0xC2, frame) + afterFrame + jpegSegment(0xC4, std::string(1, '\x00') + oneCode + '\x00') +
                      jpegSegment(0xC4, "\x10" + oneCode + "\x20"); // AC: an end-of-band run of 4 and 2 more bits
    const std::size_t bits = 4 * static_cast<std::size_t>(components);
    out += jpegSegment(0xDA, dcScan) + std::string(bits / 8, '\0');
    if (bits % 8) out += static_cast<char>(0xFF >> (bits % 8));
    for (int c = 1; c <= components; ++c)
        for (int k = 0; k < acScans; ++k)
            out += jpegSegment(0xDA, "\x01" + std::string(1, static_cast<char>(c)) + std::string("\x00\x01\x3F\x00", 4)) + "\x1F";
    return out + "\xFF\xD9";
}

// A colour gradient of w x h as the JPEG library writes it progressive, with its usual
// script of scans.
std::string encodedProgressiveJpeg(int w, int h) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < w; ++x) {
            row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>(x * 255 / w);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(c.next_scanline * 255 / c.image_height);
            row[static_cast<std::size_t>(x) * 3 + 2] = 0x80;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

// A picture as the PNG library writes it: w x h of the colour type and bit depth, every
// sample different, with `more` called before the header is written (to add chunks).
std::string encodedPng(int w, int h, int colour, int depth, bool interlaced,
                       const std::function<void(png_structp, png_infop)>& more = {}) {
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr,
        [](png_structp, png_const_charp message) {
            std::fprintf(stderr, "libpng: %s\n", message);
            std::abort();
        },
        nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(std::size_t{1} << std::min(depth, 8));
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 7)};
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (more) more(png, info);
    png_write_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h), std::vector<png_byte>(rowBytes));
    std::vector<png_bytep> pointers;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rowBytes; ++x) rows[y][x] = static_cast<png_byte>(y * 31 + x * 7);
        pointers.push_back(rows[y].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string bigEndian32(std::size_t v) { return bigEndian16(v >> 16) + bigEndian16(v & 0xFFFF); }

std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian32(data.size()) + body + bigEndian32(crc);
}

std::string zlibOf(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), 9);
    deflated.resize(size);
    return deflated;
}

// A grey 1 x 1 PNG (its one row is two bytes: a filter byte and the pixel) with these
// chunks between its header and its end.
std::string greyPixelPng(const std::vector<std::string>& chunks) {
    std::string out = std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", bigEndian32(1) + bigEndian32(1) + std::string("\x08\0\0\0\0", 5));
    for (const std::string& chunk : chunks) out += chunk;
    return out + pngChunk("IEND", "");
}

// The grey 1 x 1 PNG whose image data inflates to `inflated`, in IDAT chunks of at most
// `piece` bytes.
std::string handMadePng(const std::string& inflated, std::size_t piece = 1 << 20) {
    const std::string deflated = zlibOf(inflated);
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < deflated.size(); at += piece) chunks.push_back(pngChunk("IDAT", deflated.substr(at, piece)));
    return greyPixelPng(chunks);
}

std::string littleEndian(std::uint32_t v, int bytes) {
    std::string out;
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
}

// A BMP of w x h coded in run lengths (RLE8, or RLE4 when `rle4`), whose palette holds
// red at 1, green at 2 and blue at 3.
std::string runLengthBmp(int w, int h, bool rle4, const std::string& codes) {
    std::string palette(rle4 ? 16 * 4 : 256 * 4, '\0');
    palette.replace(4, 12, std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12));
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    return "BM" + littleEndian(offset + static_cast<std::uint32_t>(codes.size()), 4) + littleEndian(0, 4) +
           littleEndian(offset, 4) + littleEndian(40, 4) + littleEndian(static_cast<std::uint32_t>(w), 4) +
           littleEndian(static_cast<std::uint32_t>(h), 4) + littleEndian(1, 2) + littleEndian(rle4 ? 4 : 8, 2) +
           littleEndian(rle4 ? 2 : 1, 4) + littleEndian(static_cast<std::uint32_t>(codes.size()), 4) +
           littleEndian(2835, 4) + littleEndian(2835, 4) + littleEndian(rle4 ? 16 : 256, 4) + littleEndian(0, 4) +
           palette + codes;
}

// The types of a PNG's chunks, in order.
std::vector<std::string> pngChunkTypes(const std::string& png) {
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = (std::size_t{static_cast<unsigned char>(png[at])} << 24) |
                                   (std::size_t{static_cast<unsigned char>(png[at + 1])} << 16) |
                                   (std::size_t{static_cast<unsigned char>(png[at + 2])} << 8) |
                                   static_cast<unsigned char>(png[at + 3]);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

std::shared_ptr<BitmapData> writeAndLoad(const std::string& bytes, const std::string& name) {
    const std::string path = tempFile(name);
    std::ofstream(path, std::ios::binary) << bytes;
    auto bitmap = ImageFile::load(path);
    std::filesystem::remove(path);
    return bitmap;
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
        // Small files that would cost their decoder work out of all proportion to their size.
        {"scans.jpg", [](auto& p) { std::ofstream(p, std::ios::binary) << progressiveJpeg(1, 32); },
         "it is coded in 33 scans of one colour component (at most 32)"},
        {"inflating.png", [](auto& p) { std::ofstream(p, std::ios::binary) << handMadePng(std::string(1 << 20, '\0')); },
         "its image data inflates to more than its 1 x 1 pixels need (2 bytes)"},
        {"inflating-in-pieces.png",
         [](auto& p) { std::ofstream(p, std::ios::binary) << handMadePng(std::string(1 << 20, '\0'), 16); },
         "its image data inflates to more than its 1 x 1 pixels need (2 bytes)"},
        {"runs.bmp",
         [](auto& p) {
             std::string runs;
             for (int k = 0; k < 300; ++k) runs += "\xFF\x01"; // 76,500 pixels painted into one
             std::ofstream(p, std::ios::binary) << runLengthBmp(1, 1, false, runs + std::string("\x00\x01", 2));
         },
         "its run-length codes paint more than twice its 1 x 1 pixels"},
        {"runs4.bmp",
         [](auto& p) {
             std::string runs;
             for (int k = 0; k < 300; ++k) runs += "\xFF\x12"; // the same in 4 bits a pixel
             std::ofstream(p, std::ios::binary) << runLengthBmp(1, 1, true, runs + std::string("\x00\x01", 2));
         },
         "its run-length codes paint more than twice its 1 x 1 pixels"},
        {"literals4.bmp",
         [](auto& p) {
             // 255 pixels as they stand take 128 bytes in 4 bits a pixel; read as bytes
             // a pixel, their end-of-bitmap codes would end the walk early.
             std::string literals;
             for (int k = 0; k < 300; ++k) {
                 literals += std::string("\x00\xFF", 2);
                 for (int b = 0; b < 64; ++b) literals += std::string("\x00\x01", 2);
             }
             std::ofstream(p, std::ios::binary) << runLengthBmp(1, 1, true, literals + std::string("\x00\x01", 2));
         },
         "its run-length codes paint more than twice its 1 x 1 pixels"},
        {"endless.png", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a device"},
        {"folder.png", [](auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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

// Scans are counted per colour component, from the frame to the end, as the decoder
// meets them: a real encoder's progressive picture, and as many as are let through for
// each of three components, still load.
TEST(ImageFile, ProgressiveJpegsWithinTheScanBoundLoad) {
    const std::string fakeScan = jpegSegment(0xDA, std::string("\x01\x01\x00\x01\x3F\x00", 6));
    std::string fakeScans;
    for (int k = 0; k < 40; ++k) fakeScans += fakeScan;
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t scans;
        int side;
    };
    const Case cases[] = {
        {"the JPEG library's own progression", encodedProgressiveJpeg(40, 24), 6, 40},
        {"32 scans of a grey picture", progressiveJpeg(1, 31), 32, 16},
        {"32 scans of each of three components", progressiveJpeg(3, 31), 32, 16},
        {"scan headers inside a comment are no scans", progressiveJpeg(1, 1, jpegSegment(0xFE, fakeScans)), 2, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ImageFile::declaredSize(c.bytes));
        EXPECT_EQ(ImageFile::declaredSize(c.bytes)->scans, c.scans);
        const auto bitmap = writeAndLoad(c.bytes, "progressive.jpg");
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width(), c.side);
    }
}

// A PNG as SDL_image decodes it, converted to ARGB: its pixels (full alpha where it is
// opaque) and whether it is transparent (an alpha channel or a colour key).
std::pair<std::vector<std::uint32_t>, bool> sdlImagePixels(const std::string& png) {
    SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SdlSurfacePtr surface(IMG_LoadPNG_RW(source));
    SDL_RWclose(source);
    if (!surface) return {};
    const bool transparent = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_HasColorKey(surface.get());
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
            pixels.push_back(transparent ? p : p | 0xFF000000u);
        }
    return {pixels, transparent};
}

std::vector<std::uint32_t> pixelsOf(const BitmapData& bitmap) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) pixels.push_back(bitmap.getPixel32(x, y));
    return pixels;
}

// Every colour type and bit depth, plain and interlaced, with and without transparency
// (tRNS), as the PNG library writes them: each decodes to the pixels SDL_image gives
// and is as transparent, in sizes whose image data takes one stored chunk or several.
TEST(ImageFile, PngOfEveryLayoutDecodesAsSdlImageDecodesIt) {
    using More = std::function<void(png_structp, png_infop)>;
    const auto paletteAlphas = [](std::vector<png_byte> alphas) -> More {
        return [alphas](png_structp p, png_infop info) mutable {
            png_set_tRNS(p, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        };
    };
    const More firstColour = [](png_structp p, png_infop info) {
        png_color_16 key{};
        key.red = 0, key.green = 7, key.blue = 14; // the first pixel's (see encodedPng)
        png_set_tRNS(p, info, nullptr, 0, &key);
    };
    struct Layout {
        int colour;
        std::vector<int> depths;
        More more;
        const char* what;
    };
    const Layout layouts[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, {}, ""},
        {PNG_COLOR_TYPE_RGB, {8, 16}, {}, ""},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, {}, ""},
        {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, {}, ""},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, {}, ""},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, paletteAlphas({255, 0}), ", one transparent colour"},
        {PNG_COLOR_TYPE_PALETTE, {2, 8}, paletteAlphas({0, 128, 255}), ", palette alpha"},
        {PNG_COLOR_TYPE_PALETTE, {8}, paletteAlphas({255, 255}), ", tRNS all opaque"},
        {PNG_COLOR_TYPE_RGB, {8}, firstColour, ", a transparent colour"},
    };
    for (const Layout& layout : layouts)
        for (int depth : layout.depths)
            for (bool interlaced : {false, true})
                for (const auto& [w, h] : {std::pair{1, 1}, std::pair{13, 7}, std::pair{3, 10}, std::pair{150, 120}}) {
                    SCOPED_TRACE("colour type " + std::to_string(layout.colour) + ", " + std::to_string(depth) + " bits" +
                                 layout.what + (interlaced ? ", interlaced, " : ", ") + std::to_string(w) + " x " + std::to_string(h));
                    const std::string png = encodedPng(w, h, layout.colour, depth, interlaced, layout.more);
                    const auto [expected, transparent] = sdlImagePixels(png);
                    ASSERT_EQ(expected.size(), static_cast<std::size_t>(w * h)) << IMG_GetError();
                    const auto bitmap = writeAndLoad(png, "layout.png");
                    ASSERT_NE(bitmap, nullptr);
                    EXPECT_EQ(bitmap->transparent(), transparent);
                    EXPECT_EQ(pixelsOf(*bitmap), expected);
                }
}

// Where SDL_image goes wrong, transparent values as the format defines them: a grey
// picture's (SDL_image reads its grey and alpha as 16-bit colour) and a 16-bit
// picture's, matched on whole samples (SDL_image keys on the key's low bytes).
TEST(ImageFile, PngTransparentValuesAreMatchedOnWholeSamples) {
    const auto keyed = [](png_uint_16 red, png_uint_16 green, png_uint_16 blue, png_uint_16 grey) {
        return [=](png_structp p, png_infop info) {
            png_color_16 key{};
            key.red = red, key.green = green, key.blue = blue, key.gray = grey;
            png_set_tRNS(p, info, nullptr, 0, &key);
        };
    };
    struct Case {
        const char* what;
        std::string png;
        std::vector<std::uint32_t> pixels;
    };
    // encodedPng's first row holds the bytes 0, 7, 14, 21, ...
    const Case cases[] = {
        {"8-bit grey", encodedPng(3, 1, PNG_COLOR_TYPE_GRAY, 8, false, keyed(0, 0, 0, 7)), {0xFF000000, 0x00070707, 0xFF0E0E0E}},
        {"16-bit grey", encodedPng(2, 1, PNG_COLOR_TYPE_GRAY, 16, false, keyed(0, 0, 0, 0x0E15)), {0xFF000000, 0x000E0E0E}},
        {"16-bit colour", encodedPng(2, 1, PNG_COLOR_TYPE_RGB, 16, false, keyed(0x0007, 0x0E15, 0x1C23, 0)),
         {0x00000E1C, 0xFF2A3846}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bitmap = writeAndLoad(c.png, "keyed.png");
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(bitmap->transparent());
        EXPECT_EQ(pixelsOf(*bitmap), c.pixels);
    }
}

// A zlib stream of `bytes` that does not end: flushed, so that what follows starts a block.
std::string unfinishedZlibOf(const std::string& bytes) {
    z_stream z{};
    deflateInit(&z, 9);
    std::string out(64 + bytes.size() * 2, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_SYNC_FLUSH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A chunk with its checksum's last byte changed.
std::string withBadChecksum(std::string chunk) {
    chunk.back() = static_cast<char>(chunk.back() ^ 1);
    return chunk;
}

// The image data is inflated as far as the pixels need and at most 64 KB more: a stream
// that goes on further is refused, stray bytes and damage past the pixels are passed
// over. Image data that does not reach the end of the pixels is refused, saying why.
TEST(ImageFile, PngImageDataIsInflatedAsFarAsItsPixelsNeed) {
    const std::string row("\0\x42", 2); // the grey 1 x 1 picture's filter byte and pixel
    const std::string stream = zlibOf(row), unfinished = unfinishedZlibOf(row);
    const auto idat = [](const std::string& data) { return pngChunk("IDAT", data); };
    std::vector<std::string> bytewise;
    for (char b : stream) bytewise.insert(bytewise.end(), {idat(std::string(1, b)), idat("")});
    const std::string beyond = "its image data inflates to more than its 1 x 1 pixels need (2 bytes)";
    const std::string wholeFile = greyPixelPng({idat(stream)});
    struct Case {
        const char* what;
        std::string png;
        std::string refusal; // empty: it loads
    };
    const Case cases[] = {
        {"a few stray bytes past the pixels", handMadePng(row + std::string(100, '\0')), ""},
        {"64 KB past the pixels", handMadePng(row + std::string(ImageFile::MaxExtraImageBytes, '\0')), ""},
        {"a byte more", handMadePng(row + std::string(ImageFile::MaxExtraImageBytes + 1, '\0')), beyond},
        {"a byte more, in IDAT chunks of 7 bytes", handMadePng(row + std::string(ImageFile::MaxExtraImageBytes + 1, '\0'), 7), beyond},
        {"an IDAT chunk for each byte, and empty ones between", greyPixelPng(bytewise), ""},
        {"bytes past the stream's end", greyPixelPng({idat(stream + "junk")}), ""},
        {"damage past the pixels", greyPixelPng({idat(unfinished + "\xFF\xFF")}), ""},
        {"a stream that never ends", greyPixelPng({idat(unfinished)}), ""},
        {"a wrong stream checksum", greyPixelPng({idat(stream.substr(0, stream.size() - 1) + "!")}), ""},
        {"an ancillary chunk failing its checksum", greyPixelPng({withBadChecksum(pngChunk("tEXt", std::string("a\0b", 3))), idat(stream)}), ""},
        {"a stream that ends before the pixels", handMadePng(std::string(1, '\0')), "its image data ends before its pixels do"},
        {"a run of IDAT chunks broken by another chunk",
         greyPixelPng({idat(stream.substr(0, 3)), pngChunk("tEXt", std::string("a\0b", 3)), idat(stream.substr(3))}),
         "its image data ends before its pixels do"},
        {"a damaged stream", greyPixelPng({idat(std::string("\x78\x01\xFF\xFF", 4))}), "its image data is damaged (invalid block type)"},
        {"an IDAT chunk failing its checksum", greyPixelPng({withBadChecksum(idat(stream))}), "its IDAT chunk fails its checksum"},
        {"an IHDR chunk failing its checksum", wholeFile.substr(0, 32) + "!" + wholeFile.substr(33), "its IHDR chunk fails its checksum"},
        {"cut short in its image data", wholeFile.substr(0, 33 + 8 + 3), "its image data is cut short"},
        {"a chunk before the image data declaring 2 GB", greyPixelPng({bigEndian32(0x7FFFFFF0) + "tEXt" + "a"}),
         "its tEXt chunk is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> traces;
        auto previous = setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
        const auto bitmap = writeAndLoad(c.png, "data.png");
        setTraceSink(previous);
        if (c.refusal.empty()) {
            ASSERT_NE(bitmap, nullptr) << (traces.empty() ? "" : traces[0]);
            EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF424242u);
            continue;
        }
        EXPECT_EQ(bitmap, nullptr);
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find("data.png\": " + c.refusal), std::string::npos) << traces[0];
    }
    // Refused as soon as the bound is passed, not once the stream ends: a megabyte of zeros
    // past the pixel, held to a kilobyte, is inflated no further than the bound and a piece.
    const std::string zeros = handMadePng(row + std::string(std::size_t{1} << 20, '\0'));
    platform::PngDecoder png(zeros, 1024);
    std::uint32_t pixel = 0;
    EXPECT_FALSE(png.readHeader() && png.readPixels(&pixel));
    EXPECT_TRUE(png.inflatesBeyond());
    EXPECT_LE(png.inflatedBytes(), png.imageDataBytes() + 1024 + platform::PngDecoder::ExtraPiece);
}

// Compressed text and colour profiles are inflated by the decoder, up to 8 MB each and a
// thousand of them, and read by nothing here: they are left out of what it decodes,
// every other chunk kept as it was.
TEST(ImageFile, PngMetadataTheDecoderWouldInflateIsLeftOut) {
    const std::string written = encodedPng(5, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, [&](png_structp p, png_infop info) {
        static char key[] = "Comment", zkey[] = "Squeezed", ikey[] = "International", text[] = "words";
        png_text texts[3] = {};
        texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
        texts[2].compression = PNG_ITXT_COMPRESSION_zTXt;
        texts[0].key = key, texts[1].key = zkey, texts[2].key = ikey;
        for (png_text& t : texts) t.text = text, t.text_length = sizeof text - 1;
        png_set_text(p, info, texts, 3);
    });
    // A colour profile right after the header, where its place is.
    const std::string png = written.substr(0, 33) + pngChunk("iCCP", std::string("profile\0\0", 9) + zlibOf(std::string(600, '\x01'))) +
                            written.substr(33);
    const std::vector<std::string> before = pngChunkTypes(png);
    for (const char* type : {"iCCP", "tEXt", "zTXt", "iTXt"})
        ASSERT_NE(std::find(before.begin(), before.end(), type), before.end()) << type;
    const std::vector<std::string> after = pngChunkTypes(ImageFile::withoutInflatedMetadata(png));
    std::vector<std::string> kept;
    std::copy_if(before.begin(), before.end(), std::back_inserter(kept),
                 [](const std::string& t) { return t != "iCCP" && t != "zTXt" && t != "iTXt"; });
    EXPECT_EQ(after, kept);
    EXPECT_TRUE(ImageFile::withoutInflatedMetadata(encodedPng(5, 3, PNG_COLOR_TYPE_RGB, 8, false)).empty());
    const auto bitmap = writeAndLoad(png, "metadata.png");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 5);
}

// Run-length pictures of both kinds, each with a run, an end of line and literal pixels,
// still load with their colours (BMP rows go from the bottom up).
TEST(ImageFile, RunLengthBmpsLoad) {
    const std::string rle8 = std::string("\x04\x01\x00\x00\x00\x04\x02\x03\x02\x03\x00\x01", 12);
    const std::string rle4 = std::string("\x04\x11\x00\x00\x00\x04\x23\x23\x00\x01", 10);
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "RLE4" : "RLE8");
        const auto bitmap = writeAndLoad(runLengthBmp(4, 2, four, four ? rle4 : rle8), "runs.bmp");
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->getPixel32(0, 1), 0xFFFF0000u);
        EXPECT_EQ(bitmap->getPixel32(3, 1), 0xFFFF0000u);
        EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF00FF00u);
        EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF0000FFu);
    }
}

} // namespace
