#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Bitmap.hpp"
#include "platform/RecordingRenderer.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Sprite.hpp"
#include "platform/Stage.hpp"
#include "platform/Tilesheet.hpp"

using namespace platform;

namespace {

// A hidden window with the software renderer, as the tests pin it.
struct Window {
    SdlSubsystems video{SDL_INIT_VIDEO};
    SdlWindowPtr window;
    SdlRendererPtr renderer;
    Window(int w, int h) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window.reset(SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN));
        if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
};

// A 4x4 sheet of distinct opaque texels.
std::shared_ptr<BitmapData> texels() {
    auto bmp = BitmapData::create(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bmp->setPixel32(x, y, 0xFF000000u | (x * 60 + 10) << 16 | (y * 60 + 10) << 8 | 0x33);
    return bmp;
}

} // namespace

TEST(SdlPresenter, UnscaledTileAtIntegerPositionLandsTexelForTexel) {
    Window w(16, 12);
    ASSERT_TRUE(w.renderer) << SDL_GetError();
    Stage stage;
    stage.color = 0x000000;
    auto sprite = std::make_shared<Sprite>();
    stage.addChild(sprite);
    auto sheet = Tilesheet::create(texels());
    sheet->addTileRect({0, 0, 4, 4});
    sheet->drawTiles(sprite->graphics(), {5, 3, 0, 1, 0, 0, 1, 1, 1, 1, 1}, false, 28);
    SdlPresenter presenter(*w.renderer);
    presenter.draw(stage);
    auto frame = presenter.readPixels();
    ASSERT_TRUE(frame);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 5 && x < 9 && y >= 3 && y < 7;
            const std::uint32_t want = inside ? sheet->bitmap()->getPixel32(x - 5, y - 3) : 0xFF000000u;
            ASSERT_EQ(frame->getPixel32(x, y), want) << x << "," << y;
        }
}

TEST(SdlPresenter, BitmapsUploadOnlyWhenChangedAndTilesBlendAndTint) {
    Window w(8, 4);
    ASSERT_TRUE(w.renderer);
    Stage stage;
    stage.color = 0x202020;
    auto pixels = BitmapData::create(2, 2, true, 0xFF808080);
    auto bitmap = std::make_shared<Bitmap>(pixels);
    stage.addChild(bitmap);
    auto sprite = std::make_shared<Sprite>();
    sprite->x = 4;
    stage.addChild(sprite);
    auto white = Tilesheet::create(BitmapData::create(1, 1, true, 0xFFFFFFFF));
    white->addTileRect({0, 0, 1, 1});
    // Red at half alpha over the background, then an additive green tile.
    white->drawTiles(sprite->graphics(), {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0.5}, false, 28);
    white->drawTiles(sprite->graphics(), {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1}, false, 28 | Tilesheet::TILE_BLEND_ADD);
    SdlPresenter presenter(*w.renderer);
    presenter.draw(stage);
    const auto afterFirst = presenter.uploads();
    presenter.draw(stage);
    EXPECT_EQ(presenter.uploads(), afterFirst);
    pixels->setPixel32(0, 0, 0xFFFF0000);
    presenter.draw(stage);
    EXPECT_EQ(presenter.uploads(), afterFirst + 1);
    auto frame = presenter.readPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(1, 1), 0xFF808080u);
    const auto half = frame->getPixel32(4, 0);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 0x8F, 2);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 0x10, 2);
    EXPECT_EQ(frame->getPixel32(5, 0), 0xFF20FF20u);

    RecordingRenderer rec;
    rec.record(stage);
    ASSERT_EQ(rec.tileDraws.size(), 2u);
    EXPECT_EQ(rec.tileDraws[1].flags, 28 | Tilesheet::TILE_BLEND_ADD);
    EXPECT_EQ(rec.tileDraws[0].data[10], 0.5);
    EXPECT_EQ(rec.tileDraws[0].matrix.tx, 4);
    EXPECT_EQ(rec.bitmaps, 1);
}

// Every blend mode on the renderer path matches the bitmap path's mix (within
// rounding), whether SDL composes it or it is mixed in software: an opaque and
// a half-transparent pixel, drawn as a bitmap (x 0..1) and as tiles (x 2..3).
TEST(SdlPresenter, BlendModesMatchTheBitmapPath) {
    Window w(4, 1);
    ASSERT_TRUE(w.renderer);
    const std::uint32_t background = 0x60A080;
    auto pixels = BitmapData::create(2, 1, true, 0);
    pixels->setPixel32(0, 0, 0xFF402010);
    pixels->setPixel32(1, 0, 0x80402010);
    for (BlendMode mode : {BlendMode::NORMAL, BlendMode::LAYER, BlendMode::ADD, BlendMode::SUBTRACT,
                           BlendMode::MULTIPLY, BlendMode::SCREEN, BlendMode::LIGHTEN, BlendMode::DARKEN,
                           BlendMode::DIFFERENCE, BlendMode::INVERT, BlendMode::OVERLAY, BlendMode::HARDLIGHT,
                           BlendMode::ALPHA, BlendMode::ERASE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Stage stage;
        stage.color = background;
        auto bitmap = std::make_shared<Bitmap>(pixels);
        bitmap->blendMode = mode;
        stage.addChild(bitmap);
        auto sprite = std::make_shared<Sprite>();
        sprite->blendMode = mode;
        stage.addChild(sprite);
        auto sheet = Tilesheet::create(pixels);
        sheet->addTileRect({0, 0, 2, 1});
        sheet->drawTiles(sprite->graphics(), {2, 0, 0}, false, 0);
        SdlPresenter presenter(*w.renderer);
        presenter.draw(stage);
        auto frame = presenter.readPixels();
        ASSERT_TRUE(frame);
        for (int x = 0; x < 4; ++x) {
            // The window keeps no alpha: only the colour shows.
            const std::uint32_t want = BitmapData::blend(0xFF000000 | background, pixels->getPixel32(x % 2, 0), mode);
            const std::uint32_t got = frame->getPixel32(x, 0);
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR((got >> shift) & 0xFF, (want >> shift) & 0xFF, 2) << std::hex << "x " << x << ": 0x" << got
                                                                             << " against 0x" << want;
        }
    }
}

namespace {

// Reports the first few pixels where two frames of one size differ, and how many do.
void expectSamePixels(const BitmapData& frame, const BitmapData& want) {
    int wrong = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (frame.getPixel32(x, y) != want.getPixel32(x, y) && ++wrong <= 5)
                ADD_FAILURE() << std::hex << x << "," << y << ": 0x" << frame.getPixel32(x, y) << " against 0x"
                              << want.getPixel32(x, y);
    EXPECT_EQ(wrong, 0);
}

// A picture with every kind of block: opaque, fully transparent, half transparent,
// opaque with single clear or translucent pixels, and a size that is no multiple of
// the block side.
std::shared_ptr<BitmapData> patchwork(int w, int h) {
    auto bmp = BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t rgb = static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                                      static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | ((x + y) & 0xFF);
            std::uint32_t alpha = 0;
            if (x < w / 3) alpha = 0xFF;                                    // opaque
            else if (y < h / 2 && x < 2 * w / 3) alpha = (x * 3 + y) & 0xFF; // every alpha
            else if (y >= h / 2 && x >= 2 * w / 3) alpha = (x % 13 == 0 || y % 11 == 0) ? 0 : 0xFF; // speckled
            else if (x >= 2 * w / 3) alpha = ((x / 9 + y / 9) % 2) * 0xFF; // checks of clear and opaque
            bmp->setPixel32(x, y, alpha << 24 | rgb);
        }
    return bmp;
}

// What the presenter drew before large pictures were copied by blocks: the whole
// texture as one quad of two triangles through SDL_RenderGeometry.
void drawAsOneQuad(SDL_Renderer& renderer, const BitmapData& bmp, float x, float y) {
    SdlTexturePtr texture(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            bmp.width(), bmp.height()));
    SDL_UpdateTexture(texture.get(), nullptr, bmp.data(), bmp.width() * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const float w = static_cast<float>(bmp.width()), h = static_cast<float>(bmp.height());
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x, y}, white, {0, 0}},
                             {{x + w, y}, white, {1, 0}},
                             {{x + w, y + h}, white, {1, 1}},
                             {{x, y + h}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer, texture.get(), v, 4, indices, 6);
}

} // namespace

// Large pictures are copied by blocks (transparent ones skipped, opaque ones copied
// unblended): the frame matches drawing each as one quad, pixel for pixel, wherever it
// lands (clipped at the frame's edges too) and after its pixels change.
TEST(SdlPresenter, LargePicturesCopiedByBlocksMatchOneQuad) {
    const int W = 240, H = 180;
    Window w(W, H), reference(W, H);
    ASSERT_TRUE(w.renderer && reference.renderer) << SDL_GetError();
    auto picture = patchwork(203, 157);
    SdlPresenter presenter(*w.renderer);
    const struct { double x, y; } places[] = {{0, 0}, {-13, 7}, {61, 45}, {40, -100}};
    // The software renderer copies the picture's own pixels into the window; drawing
    // into a target texture goes through a texture of the picture: the same frame.
    SdlTexturePtr target(SDL_CreateTexture(w.renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, W, H));
    ASSERT_TRUE(target) << SDL_GetError();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) SDL_SetRenderTarget(w.renderer.get(), target.get());
        if (round == 1) { // a clear block becomes opaque, an opaque one gets a hole
            picture->fillRect({150, 10, 30, 30}, 0xFF10E020);
            picture->setPixel32(20, 20, 0x00000000);
        }
        Stage stage;
        stage.color = 0x336699;
        auto sprite = std::make_shared<Sprite>();
        stage.addChild(sprite);
        auto sheet = Tilesheet::create(picture);
        sheet->addTileRect({0, 0, 203, 157});
        std::vector<double> tiles;
        for (const auto& p : places) tiles.insert(tiles.end(), {p.x, p.y, 0, 1, 0, 0, 1, 1, 1, 1, 1});
        sheet->drawTiles(sprite->graphics(), tiles, false, 28);
        presenter.draw(stage);
        auto frame = presenter.readPixels();

        SDL_SetRenderDrawColor(reference.renderer.get(), 0x33, 0x66, 0x99, 255);
        SDL_RenderClear(reference.renderer.get());
        for (const auto& p : places)
            drawAsOneQuad(*reference.renderer, *picture, static_cast<float>(p.x), static_cast<float>(p.y));
        auto want = BitmapData::create(W, H, false, 0);
        ASSERT_EQ(SDL_RenderReadPixels(reference.renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       want->mutableData(), W * 4), 0);
        ASSERT_TRUE(frame);
        expectSamePixels(*frame, *want);
        // No texture holds a second copy of the picture until a target asks for one.
        EXPECT_EQ(presenter.uploads() > 0, round == 2);
    }
    SDL_SetRenderTarget(w.renderer.get(), nullptr);
}

// An opaque picture over the whole frame stands in for the clear; once it no longer
// covers the frame, the frame is cleared to the stage colour again.
TEST(SdlPresenter, FrameClearedUnlessAnOpaquePictureCoversIt) {
    const int W = 160, H = 140;
    Window w(W, H);
    ASSERT_TRUE(w.renderer);
    auto picture = BitmapData::create(W, H, true, 0xFF2050A0);
    picture->fillRect({10, 10, 20, 20}, 0xFFE0C040);
    SdlPresenter presenter(*w.renderer);
    for (double shift : {0.0, 3.0}) {
        SCOPED_TRACE(shift);
        Stage stage;
        stage.color = 0x336699;
        auto sprite = std::make_shared<Sprite>();
        stage.addChild(sprite);
        auto sheet = Tilesheet::create(picture);
        sheet->addTileRect({0, 0, static_cast<double>(W), static_cast<double>(H)});
        sheet->drawTiles(sprite->graphics(), {shift, shift, 0, 1, 0, 0, 1, 1, 1, 1, 1}, false, 28);
        presenter.draw(stage);
        auto frame = presenter.readPixels();
        ASSERT_TRUE(frame);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool under = x >= shift && y >= shift;
                const std::uint32_t want =
                    under ? picture->getPixel32(x - static_cast<int>(shift), y - static_cast<int>(shift)) : 0xFF336699u;
                ASSERT_EQ(frame->getPixel32(x, y), want) << x << "," << y;
            }
    }
}

// The pictures that open a frame are its backdrop: once two frames in a row opened
// with them, the frame after them is kept and copied back. Every frame matches one
// drawn afresh by a new presenter, byte for byte, through changes of the pictures'
// pixels, places and the stage colour, and with a drawing between two of them.
TEST(SdlPresenter, KeptBackdropMatchesTheFrameDrawnAfresh) {
    const int W = 160, H = 120; // large enough to be copied by blocks
    Window w(W, H), fresh(W, H);
    ASSERT_TRUE(w.renderer && fresh.renderer) << SDL_GetError();
    auto back = patchwork(W, H);
    back->fillRect({0, 0, W, H / 3.0}, 0xFF406080);  // opaque, with a translucent part below
    auto front = patchwork(W, H);
    auto small = texels();
    struct Frame {
        double backX;        // 0 covers the frame
        std::uint32_t color; // the stage's
        bool between;        // a small tile drawn between the two pictures
        bool change;         // the front picture's pixels change first
        bool reused;         // the kept backdrop is copied back
    };
    const Frame frames[] = {
        {0, 0x336699, false, false, false}, {0, 0x336699, false, false, false}, {0, 0x336699, false, false, true},
        {0, 0x336699, false, true, false},  {0, 0x336699, false, false, false}, {0, 0x336699, false, false, true},
        {3, 0x336699, false, false, false}, {3, 0x336699, false, false, false}, {3, 0x336699, false, false, true},
        {3, 0x993366, false, false, false}, {3, 0x993366, false, false, false}, {3, 0x993366, false, false, true},
        {0, 0x336699, true, false, false},  {0, 0x336699, true, false, false},  {0, 0x336699, true, false, true},
    };
    SdlPresenter presenter(*w.renderer);
    for (std::size_t n = 0; n < std::size(frames); ++n) {
        SCOPED_TRACE(n);
        const Frame& f = frames[n];
        if (f.change) front->fillRect({20, 20, 9, 9}, 0x80FF0000);
        Stage stage;
        stage.color = f.color;
        auto sprite = std::make_shared<Sprite>();
        stage.addChild(sprite);
        for (const auto& [picture, x] : {std::pair{back, f.backX}, std::pair{front, 0.0}}) {
            auto sheet = Tilesheet::create(picture);
            sheet->addTileRect({0, 0, static_cast<double>(W), static_cast<double>(H)});
            sheet->drawTiles(sprite->graphics(), {x, x, 0, 1, 0, 0, 1, 1, 1, 1, 1}, false, 28);
            if (f.between && picture == back) {
                auto tile = Tilesheet::create(small);
                tile->addTileRect({0, 0, 4, 4});
                tile->drawTiles(sprite->graphics(), {10, 10, 0, 1, 0, 0, 1, 1, 1, 1, 1}, false, 28);
            }
        }
        const auto reusedBefore = presenter.backdropsReused();
        presenter.draw(stage);
        EXPECT_EQ(presenter.backdropsReused() - reusedBefore, f.reused ? 1u : 0u);
        auto frame = presenter.readPixels();
        SdlPresenter afresh(*fresh.renderer);
        afresh.draw(stage);
        auto want = afresh.readPixels();
        ASSERT_TRUE(frame && want);
        expectSamePixels(*frame, *want);
        SDL_RenderPresent(w.renderer.get());
    }
}
