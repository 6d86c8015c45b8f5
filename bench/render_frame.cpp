// A full 800 by 600 frame: four layers of 25-pixel tiles (3,072 tiles) and
// 100 animated sprite maps, through the whole path (scene render, batching,
// presentation on the software renderer), beside a baseline that sends the
// same quads straight to SDL_RenderGeometry.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Stage.hpp"

namespace {

using engine::Core;
namespace gfx = engine::graphics;

// Sets up SDL for a headless run: the dummy video driver unless the environment already names one
// (the last argument 0 keeps an existing value), the software renderer, and a hidden window of the
// frame's 800 by 600.
struct Window {
    platform::SdlSubsystems video;
    platform::SdlWindowPtr window;
    platform::SdlRendererPtr renderer;
    Window() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        video = platform::SdlSubsystems(SDL_INIT_VIDEO);
        window.reset(SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN));
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
};

// Cut into 25-pixel tiles, this 200 by 100 sheet gives 8 by 4 = 32 tiles, the modulus used below;
// a tile whose column plus row is a multiple of 3 (column 1, row 2) is half transparent, the rest
// opaque.
std::shared_ptr<platform::BitmapData> tiles() {
    auto b = platform::BitmapData::create(200, 100, true, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            b->setPixel32(x, y, ((x / 25 + y / 25) % 3 == 0 ? 0x80000000u : 0xFF000000u) | (x * 1000 + y * 7));
    return b;
}

// Window is declared first, so SDL and the renderer exist before the stage and scene are built.
struct World {
    Window w;
    platform::Stage stage;
    std::shared_ptr<engine::Scene> scene = std::make_shared<engine::Scene>();
    std::vector<std::shared_ptr<gfx::Spritemap>> sprites;
    World() {
        Core::set_renderMode(engine::RenderMode::HARDWARE);
        Core::fixed = true;
        Core::assignedFrameRate = 30;
        stage.addChild(scene->sprite);
        auto atlas = std::make_shared<gfx::atlas::TileAtlas>(tiles(), 25, 25);
        // Each layer covers the stage with 32 columns by 24 rows = 768 tiles, 3,072 over four
        // layers, at depths 200, 190, 180 and 170.
        for (int layer = 0; layer < 4; ++layer) {
            for (int y = 0; y < 600; y += 25)
                for (int x = 0; x < 800; x += 25) {
                    // The region shifts along the diagonal and with the layer: x 50, y 75, layer 1
                    // gives (2 + 3 + 1) % 32 = 6.
                    auto image = std::make_shared<gfx::Image>(atlas->getRegion((x / 25 + y / 25 + layer) % 32));
                    scene->addGraphic(image, 200 - layer * 10, x, y);
                }
        }
        // One sheet of four 32-pixel frames, shared by every sprite, for frames 0 to 3 of "run".
        auto sheet = platform::BitmapData::create(128, 32, true, 0xFF336699);
        for (int i = 0; i < 100; ++i) {
            auto s = std::make_shared<gfx::Spritemap>(sheet, 32, 32);
            s->add("run", {0, 1, 2, 3}, 15);
            s->play("run");
            sprites.push_back(s);
            // 768 and 568 are the stage less a sprite's 32 pixels, so each sprite lies wholly on
            // stage: sprite 20 sits at (1460 % 768, 740 % 568) = (692, 172).
            scene->addGraphic(s, 100, (i * 73) % 768, (i * 37) % 568);
        }
        scene->updateLists();
    }
};

// Built once and shared, so the baseline reads the very scene the full path draws.
World& world() {
    static World w;
    return w;
}

void BM_SceneFrame(benchmark::State& state) {
    World& w = world();
    platform::SdlPresenter presenter(*w.w.renderer);
    for (auto _ : state) {
        for (auto& s : w.sprites) s->update();
        w.scene->render(0);
        presenter.draw(w.stage);
    }
    // Graphics per frame: 3,072 tiles and 100 sprites.
    state.counters["tiles"] = 3072 + 100;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// The same quads (as the first frame of our path laid them out) straight to
// the renderer: one geometry call per batch of the same size.
void BM_BaselineGeometry(benchmark::State& state) {
    World& w = world();
    // One render fills the command list; its quads are taken once and replayed.
    w.scene->render(0);
    const auto& list = w.scene->sprite->graphics().commands();
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<platform::SdlTexturePtr> textures;
    std::vector<Batch> batches;
    for (const auto& c : list) {
        const auto* t = std::get_if<platform::Graphics::DrawTiles>(&c);
        if (!t) continue;
        const auto& bmp = *t->sheet->bitmap();
        // Each command's sheet gets its own texture, uploaded outside the timed loop, with
        // blending so half-transparent pixels blend.
        textures.emplace_back(SDL_CreateTexture(w.w.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, bmp.width(), bmp.height()));
        SDL_UpdateTexture(textures.back().get(), nullptr, bmp.data(), bmp.width() * 4);
        SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
        Batch b{textures.back().get(), {}, {}};
        platform::Tilesheet::Placed p{};
        // Each placed tile takes 11 values; a trailing partial record is skipped, so 33 values
        // give three quads, 12 vertices and 18 indices.
        for (int i = 0; i + 11 <= t->count; i += 11) {
            t->sheet->place(t->data.data() + i, t->flags, p);
            const auto& r = t->sheet->tileRect(p.tile);
            const int base = static_cast<int>(b.vertices.size());
            // Corners run top-left, top-right, bottom-right, bottom-left of the tile's sheet
            // rectangle, mapped through the placement matrix for position and divided by the
            // sheet's size for texture coordinates.
            const double xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
            const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex v;
                v.position = {static_cast<float>(p.matrix.transformX(xs[k], ys[k])),
                              static_cast<float>(p.matrix.transformY(xs[k], ys[k]))};
                v.color = {255, 255, 255, 255};
                v.tex_coord = {static_cast<float>(xs[k] / bmp.width()), static_cast<float>(ys[k] / bmp.height())};
                b.vertices.push_back(v);
            }
            // Two triangles per quad, sharing the diagonal from corner 0 to corner 2.
            for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
        }
        batches.push_back(std::move(b));
    }
    // Only clearing and submission are timed; nothing is presented.
    for (auto _ : state) {
        SDL_SetRenderDrawColor(w.w.renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(w.w.renderer.get());
        for (const auto& b : batches)
            SDL_RenderGeometry(w.w.renderer.get(), b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
    }
}
BENCHMARK(BM_BaselineGeometry)->Unit(benchmark::kMillisecond);

} // namespace
