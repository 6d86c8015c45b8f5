#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ImageFile.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/Trace.hpp"

using namespace platform;

namespace {

std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("ef_image_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name))
        .string();
}

// A 2x1 surface: a half-transparent red pixel and an opaque blue one.
SdlSurfacePtr twoPixels(Uint32 format) {
    SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, format));
    auto* px = static_cast<Uint32*>(s->pixels);
    px[0] = SDL_MapRGBA(s->format, 0xFF, 0x00, 0x00, 0x80);
    px[1] = SDL_MapRGBA(s->format, 0x00, 0x00, 0xFF, 0xFF);
    return s;
}

TEST(ImageFile, PngKeepsStraightAlpha) {
    const std::string path = tempFile("alpha.png");
    auto surface = twoPixels(SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
    auto bitmap = ImageFile::load(path);
    std::filesystem::remove(path);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 2);
    EXPECT_EQ(bitmap->height(), 1);
    EXPECT_TRUE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0x80FF0000u); // not premultiplied
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF0000FFu);
}

TEST(ImageFile, ImageWithoutAlphaIsOpaque) {
    const std::string path = tempFile("opaque.bmp");
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    ASSERT_EQ(SDL_SaveBMP(surface.get(), path.c_str()), 0) << SDL_GetError();
    auto bitmap = ImageFile::load(path);
    std::filesystem::remove(path);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF123456u);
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

} // namespace
