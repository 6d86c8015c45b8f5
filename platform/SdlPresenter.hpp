#pragma once
// Presents the display list through an SDL_Renderer, once per frame.
//
// Bitmaps become textures, uploaded again only when their version changed;
// tile batches become SDL_RenderGeometry calls (two triangles per tile,
// per-vertex colour and alpha, nearest sampling unless smoothing is asked);
// vector drawing and text fields are rasterised in software into cached
// bitmaps, redrawn only when they change. A large picture drawn whole, unscaled,
// untinted and opaque at a whole-pixel position (a pre-rendered level layer) is
// copied block by block instead: its fully transparent blocks are skipped, its
// opaque ones copied without blending, only the rest blended; the frame is the
// same pixel for pixel. The blocks are sorted once per version of the bitmap; a
// wholly opaque one is kept in the frame's format, so it is copied unconverted.
// On the software renderer the pictures copied so that open a frame (a level's
// backgrounds and fixed platforms, before anything else is drawn) are its backdrop:
// while the same pictures, unchanged, open frame after frame at the same places, the
// frame as it stood after them is kept and copied back whole instead of drawing them
// again, which leaves the same bytes, since they are drawn onto a cleared frame (or
// over all of it) with nothing between.
// Blend modes go through SDL's own or composed blend modes where SDL (and the
// renderer) can express them; the others are composited in software over the
// frame read back under the drawing, as bitmap draws do (slow: one read-back per
// drawing and frame). Textures
// belong to the renderer they were made on: use one presenter per renderer.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/DisplayListRenderer.hpp"
#include "platform/SdlHandles.hpp"

namespace platform {

class Stage;

class SdlPresenter : public DisplayListRenderer {
public:
    explicit SdlPresenter(SDL_Renderer& renderer);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Clears to the stage colour and draws the display list, without
    // presenting (the frame can be read back now).
    void draw(Stage& stage);
    // draw(), then SDL_RenderPresent.
    void present(Stage& stage);
    // The frame drawn so far as a bitmap (call between draw and present).
    std::shared_ptr<BitmapData> readPixels() const;

    // Makes the application present through a presenter of its renderer.
    static void install();

    // Texture uploads since construction (for tests and benchmarks).
    std::uint64_t uploads() const { return _uploads; }
    // Frames whose backdrop was copied back as kept, since construction (for tests).
    std::uint64_t backdropsReused() const { return _backdropsReused; }

protected:
    void drawVector(const Graphics& graphics, std::size_t begin, std::size_t end, const Style& style) override;
    void drawTiles(const Graphics::DrawTiles& tiles, const Style& style) override;
    void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const Style& style) override;
    void drawText(const TextField& field, const Style& style) override;

private:
    struct Texture {
        std::weak_ptr<BitmapData> owner;
        // ARGB8888, or the frame's format for a wholly opaque picture copied by blocks.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        std::uint64_t version = 0;
        SdlTexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    // A large picture sorted into rectangles (its pixels) of wholly opaque and of
    // partly transparent blocks, for `version`; the rest is transparent.
    struct Coverage {
        std::weak_ptr<BitmapData> owner;
        std::uint64_t version = 0;
        std::vector<SDL_Rect> opaque, translucent;
        std::uint64_t lastFrame = 0;
    };
    // A picture of a frame's backdrop: its pixels as of `version`, copied to (x, y).
    struct BackdropPart {
        std::shared_ptr<BitmapData> pixels;
        std::uint64_t version = 0;
        int x = 0, y = 0;
    };
    // A picture of a kept backdrop (kept, it holds nothing alive).
    struct KeptPart {
        std::weak_ptr<BitmapData> pixels;
        std::uint64_t version = 0;
        int x = 0, y = 0;
        bool is(const BackdropPart& part) const {
            return pixels.lock() == part.pixels && version == part.version && x == part.x && y == part.y;
        }
    };
    struct Cached {
        std::uint64_t version = 0;
        Matrix matrix;
        std::shared_ptr<BitmapData> bitmap;
        double x = 0, y = 0;  // where the bitmap's top-left lands, stage pixels
        std::uint64_t lastFrame = 0;
    };

    // The bitmap's texture, up to date, in `format` (made again if it had another),
    // or in the format it has when none is asked.
    Texture* textureFor(const std::shared_ptr<BitmapData>& bitmap,
                        std::optional<Uint32> format = SDL_PIXELFORMAT_ARGB8888);
    // Draws the texture through the matrix (texture pixels to stage pixels).
    void drawQuad(Texture& texture, const Matrix& m, double alpha, BlendMode blend, bool smoothing);
    void submit(Texture& texture, BlendMode blend, bool smoothing);
    // Copies the whole bitmap, unscaled and untinted, to (x, y) on the frame with
    // normal blending, by its coverage blocks: on the software renderer straight from
    // the bitmap's pixels into the window's surface, elsewhere through a texture.
    void copyByCoverage(const std::shared_ptr<BitmapData>& pixels, int x, int y);
    Coverage& coverageFor(const std::shared_ptr<BitmapData>& pixels);
    // The window surface the software renderer draws into, when drawing there
    // directly lands where the renderer would (no target, viewport, scale or clip).
    SDL_Surface* directFrame() const;
    // Sets SDL's form of the blend mode; false when SDL or the renderer has none.
    bool setBlend(SDL_Texture* texture, BlendMode blend);
    // Reads back the frame under the bounds (stage pixels), lets `paint` draw
    // into it through the given shift (stage to read-back pixels), and puts it back.
    void blendInSoftware(const Rectangle& stageBounds, const std::function<void(BitmapData&, const Matrix&)>& paint);
    void drawTilesInSoftware(const Graphics::DrawTiles& tiles, const Style& style, BlendMode blend);
    // The frame is cleared to the stage colour before the first drawing that needs
    // it, or not at all when the first drawing is an opaque picture over all of it.
    // The backdrop held back so far is drawn first.
    void clearIfPending();
    // Draws the pictures held back as the frame's backdrop: copies the kept frame when
    // it was made by the same ones, else draws them and keeps the frame after them
    // once two frames in a row opened with them.
    void drawBackdrop();
    // Whether a rectangle (frame pixels) drawn now covers the whole frame.
    bool coversFrame(int x, int y, int width, int height) const;
    void sweep();

    SDL_Renderer& _renderer;
    std::unordered_map<const BitmapData*, Texture> _textures;
    std::unordered_map<const BitmapData*, Coverage> _coverage;
    std::map<std::pair<const void*, std::size_t>, Cached> _cache;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::uint64_t _frame = 0;
    std::uint64_t _uploads = 0;
    std::uint64_t _backdropsReused = 0;
    int _viewWidth = 0, _viewHeight = 0;
    std::uint32_t _clearColor = 0;
    // The format wholly opaque pictures are kept in: the frame's, when it is RGB888.
    Uint32 _opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    bool _clearPending = false;
    // Whether nothing but backdrop pictures was drawn in this frame yet, and those
    // pictures, held back until the first other drawing (or the frame's end).
    bool _opening = false;
    std::vector<BackdropPart> _backdropParts;
    // The last frame's backdrop, with its stage colour, and the frame as it stood after
    // it once two frames in a row opened with it (in the frame's format).
    std::vector<KeptPart> _lastBackdrop;
    std::uint32_t _lastBackdropClear = 0;
    SdlSurfacePtr _backdrop;
    bool _backdropKept = false;
    std::uint64_t _backdropFrame = 0;
    // The renderer is SDL's software renderer (checked each frame).
    bool _software = false;
};

} // namespace platform
