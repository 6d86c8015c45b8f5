/*
 * Draws a Stage each frame through an SDL renderer, batching textured quads and caching what it
 * uploads or rasterises. draw() resets the per-frame state, hands the stage to renderList, and
 * ends with a clear that was held back until something needed it. Textures, rasterised vector runs
 * and text, and coverage sorts are cached by the address of their source, checked against its
 * owner and version, and swept by age every 60 frames. Blend modes SDL cannot express are done by
 * reading the frame back, blending into a BitmapData and writing it back. On the software
 * renderer, large unscaled pictures are blitted into the window surface, and the pictures that
 * open a frame are gathered as a backdrop; when two frames in a row open with the same ones, the
 * result is kept and copied back whole on later frames.
 */
#include "platform/SdlPresenter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Application.hpp"
#include "platform/ColorTransform.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "platform/Tilesheet.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {

// SDL's equivalent of a blend mode over straight-alpha textures, or nothing
// where SDL's factors cannot express the mode's formula with the texture's
// own alpha (the multiplying, comparing and contrast modes).
std::optional<SDL_BlendMode> sdlBlend(BlendMode mode) {
    // Factors follow SDL's rule result = src·srcFactor op dst·dstFactor, first for colour, then
    // for alpha. For SUBTRACT, REV_SUBTRACT gives colour dst − src·srcAlpha and alpha dst·1, so
    // the frame's alpha stays. ALPHA keeps colour and scales the frame's alpha by the source
    // alpha. ERASE keeps colour and scales the frame's alpha by 1 − source alpha, so a source
    // pixel of alpha 255 leaves alpha 0.
    switch (mode) {
    case BlendMode::NORMAL:
    case BlendMode::LAYER: return SDL_BLENDMODE_BLEND;
    case BlendMode::ADD: return SDL_BLENDMODE_ADD;
    case BlendMode::SUBTRACT:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::ALPHA:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    case BlendMode::ERASE:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD);
    // Every other mode gives nullopt. drawQuad and drawTiles then blend in software, and submit
    // falls back to plain blending.
    default: return std::nullopt;
    }
}

// The smallest whole-pixel rectangle holding the rectangle (x, y, w, h) drawn through m.
Rectangle boundsThrough(const Matrix& m, double x, double y, double w, double h) {
    // All four corners are transformed, since under rotation or skew any corner can be the extreme
    // one. Example: the identity moved by 0.5 maps x to the range 0.5 to 10.5 for w = 10, which
    // gives left 0 and width 11.
    const double xs[4] = {m.transformX(x, y), m.transformX(x + w, y), m.transformX(x, y + h),
                          m.transformX(x + w, y + h)};
    const double ys[4] = {m.transformY(x, y), m.transformY(x + w, y), m.transformY(x, y + h),
                          m.transformY(x + w, y + h)};
    const double left = std::floor(*std::min_element(xs, xs + 4)), top = std::floor(*std::min_element(ys, ys + 4));
    return {left, top, std::ceil(*std::max_element(xs, xs + 4)) - left,
            std::ceil(*std::max_element(ys, ys + 4)) - top};
}

Rectangle unite(const Rectangle& a, const Rectangle& b) {
    // An empty a means nothing has been gathered yet, so b is taken as it is rather than stretched
    // to reach a's position.
    if (a.isEmpty()) return b;
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// Maps a 0–1 factor to a byte, clamping values outside the range and rounding: 0.5 gives 127.5,
// which rounds to 128, and 1.2 gives 255.
Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

bool sameMatrix(const Matrix& a, const Matrix& b) { return a == b; }

constexpr Uint32 Argb = SDL_PIXELFORMAT_ARGB8888;

// Side of the square blocks a large picture is sorted into (pixels), and the least
// area (pixels) worth sorting: smaller pictures are drawn as one quad.
constexpr int CoverageBlock = 8;
// Compared with a tile's width times height in drawTiles. A 100 by 200 picture (20000) falls below
// it and is drawn as a quad.
constexpr double CoverageMinArea = 128 * 128;

// The kind of one block: Empty when every pixel's alpha is 0, Opaque when every pixel's alpha is
// 255, Mixed otherwise.
enum class Cover : std::uint8_t { Empty, Opaque, Mixed };

// Sorts the bitmap into CoverageBlock-square blocks by alpha and merges neighbouring
// blocks of one kind into rectangles: runs along each row of blocks, and runs of the
// same columns in consecutive rows. Fully transparent blocks are left out.
void sortByCoverage(const BitmapData& bitmap, std::vector<SDL_Rect>& opaque, std::vector<SDL_Rect>& translucent) {
    opaque.clear();
    translucent.clear();
    const int w = bitmap.width(), h = bitmap.height();
    // Rounded up so a partial block at the right edge counts: w = 20 gives 3 columns, the last one
    // 4 pixels wide.
    const int columns = (w + CoverageBlock - 1) / CoverageBlock;
    const std::uint32_t* pixels = bitmap.data();
    std::vector<Cover> covers(static_cast<std::size_t>(columns));
    // Runs of the previous row of blocks, still growing downwards: first and last
    // block column, kind and the rectangle they make.
    struct Run {
        int first, last;
        Cover cover;
        std::size_t rect;
    };
    std::vector<Run> open, next;
    for (int y0 = 0; y0 < h; y0 += CoverageBlock) {
        const int y1 = std::min(h, y0 + CoverageBlock);
        for (int column = 0; column < columns; ++column) {
            const int x0 = column * CoverageBlock, x1 = std::min(w, x0 + CoverageBlock);
            // OR and AND over the block's pixels. The top byte (alpha in ARGB) of any is 0 only if
            // every alpha is 0, and the top byte of all is 0xFF only if every alpha is 255.
            std::uint32_t any = 0, all = 0xFFFFFFFFu;
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * w;
                for (int x = x0; x < x1; ++x) {
                    any |= row[x];
                    all &= row[x];
                }
            }
            covers[static_cast<std::size_t>(column)] =
                (any >> 24) == 0 ? Cover::Empty : (all >> 24) == 0xFF ? Cover::Opaque : Cover::Mixed;
        }
        next.clear();
        for (int first = 0; first < columns;) {
            const Cover cover = covers[static_cast<std::size_t>(first)];
            int last = first;
            while (last + 1 < columns && covers[static_cast<std::size_t>(last + 1)] == cover) ++last;
            if (cover != Cover::Empty) {
                auto& rects = cover == Cover::Opaque ? opaque : translucent;
                // A run joins the rectangle above only when it spans exactly the same columns and
                // has the same kind. A run that only partly overlaps starts a new rectangle, so
                // rectangles never overlap.
                const auto above = std::find_if(open.begin(), open.end(), [&](const Run& r) {
                    return r.first == first && r.last == last && r.cover == cover;
                });
                if (above != open.end()) {
                    // Grows the rectangle the run above made, and carries the run into the next
                    // row so it can keep growing.
                    rects[above->rect].h += y1 - y0;
                    next.push_back(*above);
                } else {
                    const int x = first * CoverageBlock;
                    // The width is clipped to the bitmap, as y1 is, so an edge rectangle holds no
                    // pixels outside it. Run.rect indexes the vector of its own kind.
                    rects.push_back(SDL_Rect{x, y0, std::min(w, (last + 1) * CoverageBlock) - x, y1 - y0});
                    next.push_back(Run{first, last, cover, rects.size() - 1});
                }
            }
            first = last + 1;
        }
        // Runs not carried into next end here, and their rectangles keep their last height.
        open.swap(next);
    }
}

} // namespace

SdlPresenter::SdlPresenter(SDL_Renderer& renderer) : _renderer(renderer) {}

SdlPresenter::~SdlPresenter() = default;

void SdlPresenter::install() {
    // One presenter per renderer address, made at its first present and kept alive by the hook's
    // copy of this map. Entries are only ever added.
    auto presenters = std::make_shared<std::map<SDL_Renderer*, std::unique_ptr<SdlPresenter>>>();
    Application::setPresentHook([presenters](SDL_Renderer& renderer, Stage& stage) {
        auto& p = (*presenters)[&renderer];
        if (!p) p = std::make_unique<SdlPresenter>(renderer);
        p->present(stage);
    });
}

void SdlPresenter::draw(Stage& stage) {
    // The frame counter sets the ages that sweep uses for caches, textures and the kept backdrop.
    ++_frame;
    SDL_GetRendererOutputSize(&_renderer, &_viewWidth, &_viewHeight);
    SDL_Window* window = SDL_RenderGetWindow(&_renderer);
    // The window's pixel format is asked only when drawing goes straight to the window. With a
    // render target set, frameFormat stays 0.
    const Uint32 frameFormat = window && !SDL_GetRenderTarget(&_renderer) ? SDL_GetWindowPixelFormat(window) : 0;
    // Opaque pictures take RGB888 when the window uses it, so they match the frame. Any other
    // window format falls back to ARGB8888.
    _opaqueFormat = frameFormat == SDL_PIXELFORMAT_RGB888 ? frameFormat : Argb;
    _clearColor = stage.color;
    // The clear waits until something is drawn, so an opaque picture that covers the whole frame
    // and comes first can stand in for it.
    _clearPending = true;
    // While _opening holds, pictures bound for the window surface are gathered as backdrop parts
    // instead of being drawn. The first clearIfPending ends this.
    _opening = true;
    _backdropParts.clear();
    SDL_RendererInfo info;
    // Only the renderer named "software" lets directFrame return the window surface.
    _software = SDL_GetRendererInfo(&_renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
    renderList(stage);
    // Draws a gathered backdrop and clears the frame if nothing drawn so far has done it.
    clearIfPending();
    // Caches are aged every 60 frames, not every frame.
    if (_frame % 60 == 0) sweep();
}

void SdlPresenter::clearIfPending() {
    // The backdrop comes first. It either replaces the clear, or its first part triggers the clear
    // (through copyByCoverage) before being drawn.
    drawBackdrop();
    if (!_clearPending) return;
    _clearPending = false;
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
    // The colour is read as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99, drawn
    // fully opaque.
    SDL_SetRenderDrawColor(&_renderer, static_cast<Uint8>(_clearColor >> 16), static_cast<Uint8>(_clearColor >> 8),
                           static_cast<Uint8>(_clearColor), 255);
    SDL_RenderClear(&_renderer);
}

namespace {
bool sameShape(const SDL_Surface& a, const SDL_Surface& b) {
    // Equal size and pixel format mean copyFrame's row length fits both surfaces.
    return a.w == b.w && a.h == b.h && a.format->format == b.format->format;
}

// Copies every byte of the pixels of one surface to another of the same shape.
void copyFrame(SDL_Surface& from, SDL_Surface& to) {
    // Nothing is copied when either lock fails, and the source is unlocked in both cases.
    if (SDL_LockSurface(&from) != 0) return;
    if (SDL_LockSurface(&to) == 0) {
        // Rows are copied one at a time because a surface's pitch may be wider than its width
        // times bytes per pixel.
        const std::size_t row = static_cast<std::size_t>(from.w) * from.format->BytesPerPixel;
        for (int y = 0; y < from.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(to.pixels) + static_cast<std::ptrdiff_t>(y) * to.pitch,
                        static_cast<const std::uint8_t*>(from.pixels) + static_cast<std::ptrdiff_t>(y) * from.pitch,
                        row);
        SDL_UnlockSurface(&to);
    }
    SDL_UnlockSurface(&from);
}
} // namespace

void SdlPresenter::drawBackdrop() {
    // Runs once per frame, at the first clearIfPending.
    if (!_opening) return;
    _opening = false;
    if (_backdropParts.empty()) return;
    // Moved out so the copyByCoverage calls below, made with _opening now false, draw the parts
    // instead of gathering them again.
    const std::vector<BackdropPart> parts = std::move(_backdropParts);
    _backdropParts.clear();
    SDL_Surface* frame = directFrame();
    // again holds when this frame opens with the same parts, in the same order and as KeptPart::is
    // judges each, over the same clear colour as the frame that last recorded them.
    const bool again = frame && _lastBackdropClear == _clearColor && parts.size() == _lastBackdrop.size() &&
                       std::equal(_lastBackdrop.begin(), _lastBackdrop.end(), parts.begin(),
                                  [](const KeptPart& kept, const BackdropPart& part) { return kept.is(part); });
    // From the third such frame on, the kept frame stands for the clear and every part, so nothing
    // else is drawn for them.
    if (again && _backdropKept && _backdrop && sameShape(*_backdrop, *frame)) {
        // The frame after these pictures, as kept: it covers the whole frame.
        SDL_RenderFlush(&_renderer);
        // Overwrites the whole window surface with the kept frame, after the flush has pushed
        // earlier commands out.
        copyFrame(*_backdrop, *frame);
        _clearPending = false;
        // Marks the kept frame as used, so sweep keeps it.
        _backdropFrame = _frame;
        ++_backdropsReused;
        return;
    }
    // Drawn directly now. The first part also makes the held-back clear, unless it is opaque and
    // covers the frame.
    for (const BackdropPart& part : parts) copyByCoverage(part.pixels, part.x, part.y);
    // The first frame with these parts only records them, so an opening that happens once costs no
    // extra copy.
    if (!again) {
        _lastBackdrop.clear();
        for (const BackdropPart& part : parts) _lastBackdrop.push_back({part.pixels, part.version, part.x, part.y});
        _lastBackdropClear = _clearColor;
        _backdropKept = false;
        return;
    }
    // The second frame in a row that opens with these pictures: the frame is kept as it
    // stands after them.
    if (!_backdrop || !sameShape(*_backdrop, *frame))
        _backdrop.reset(SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, frame->format->BitsPerPixel,
                                                       frame->format->format));
    if (!_backdrop) {
        EF_TRACE(std::string("Could not keep a frame's backdrop: ") + SDL_GetError());
        return;
    }
    // Flushed so every part has reached the window surface before it is copied.
    SDL_RenderFlush(&_renderer);
    // From now on, a frame opening with the same parts copies this back instead of drawing them.
    copyFrame(*frame, *_backdrop);
    _backdropKept = true;
    _backdropFrame = _frame;
}

// True only when drawing maps one to one onto the whole output (viewport at the origin and full
// size, scale 1, no clip) and the rectangle reaches every edge. A picture drawn there hides
// everything under it.
bool SdlPresenter::coversFrame(int x, int y, int width, int height) const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(&_renderer, &viewport);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(&_renderer, &scaleX, &scaleY);
    return viewport.x == 0 && viewport.y == 0 && viewport.w == _viewWidth && viewport.h == _viewHeight &&
           scaleX == 1 && scaleY == 1 && !SDL_RenderIsClipEnabled(&_renderer) && x <= 0 && y <= 0 &&
           x + width >= _viewWidth && y + height >= _viewHeight;
}

void SdlPresenter::present(Stage& stage) {
    draw(stage);
    SDL_RenderPresent(&_renderer);
}

// Reads the whole output as ARGB8888 into a new BitmapData. Returns null when the output has no
// area or the read fails.
std::shared_ptr<BitmapData> SdlPresenter::readPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&_renderer, &w, &h);
    if (w <= 0 || h <= 0) return nullptr;
    auto out = std::make_shared<BitmapData>(w, h, false, 0);
    if (SDL_RenderReadPixels(&_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->mutableData(), w * 4) != 0) {
        EF_TRACE(std::string("Could not read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    return out;
}

SdlPresenter::Texture* SdlPresenter::textureFor(const std::shared_ptr<BitmapData>& bitmap,
                                                 std::optional<Uint32> format) {
    // A disposed bitmap, or one with no width, gets no texture.
    if (!bitmap || bitmap->disposed() || bitmap->width() <= 0) return nullptr;
    Texture& t = _textures[bitmap.get()];
    // The cache is keyed by raw address. Comparing the weak owner with this bitmap keeps a new
    // bitmap, placed at a freed one's address, from taking its texture.
    const bool sameOwner = !t.owner.expired() && t.owner.lock() == bitmap;
    // With no format asked, a texture already made for this bitmap keeps its format, and a new
    // texture is ARGB8888.
    const Uint32 wanted = format.value_or(sameOwner && t.texture ? t.format : Argb);
    // The texture is remade when the owner changes, the size changes or the format changes.
    if (!sameOwner || !t.texture || t.width != bitmap->width() || t.height != bitmap->height() || t.format != wanted) {
        t.format = wanted;
        t.texture.reset(SDL_CreateTexture(&_renderer, wanted, SDL_TEXTUREACCESS_STATIC, bitmap->width(),
                                          bitmap->height()));
        if (!t.texture) {
            EF_TRACE(std::string("Could not make a texture: ") + SDL_GetError());
            // Erased so a later call tries again instead of finding an entry with no texture.
            _textures.erase(bitmap.get());
            return nullptr;
        }
        t.owner = bitmap;
        t.width = bitmap->width();
        t.height = bitmap->height();
        t.version = 0;
    }
    // Pixels are uploaded only when the bitmap's version differs from the one last uploaded.
    // _uploads counts the uploads.
    if (t.version != bitmap->version()) {
        SDL_UpdateTexture(t.texture.get(), nullptr, bitmap->data(), bitmap->width() * 4);
        t.version = bitmap->version();
        ++_uploads;
    }
    // Recorded for sweep, which drops textures unused for more than 120 frames.
    t.lastFrame = _frame;
    return &t;
}

// False for modes sdlBlend cannot express, and when SDL refuses the mode for this texture.
bool SdlPresenter::setBlend(SDL_Texture* texture, BlendMode blend) {
    const auto mode = sdlBlend(blend);
    return mode && SDL_SetTextureBlendMode(texture, *mode) == 0;
}

void SdlPresenter::blendInSoftware(const Rectangle& stageBounds,
                                   const std::function<void(BitmapData&, const Matrix&)>& paint) {
    // Stage bounds are truncated to ints and clipped to the view: x = -5.5 with width 20 gives x0
    // = 0 and x1 = 14.
    const int x0 = std::max(0, static_cast<int>(stageBounds.x));
    const int y0 = std::max(0, static_cast<int>(stageBounds.y));
    const int x1 = std::min(_viewWidth, static_cast<int>(stageBounds.right()));
    const int y1 = std::min(_viewHeight, static_cast<int>(stageBounds.bottom()));
    if (x1 <= x0 || y1 <= y0) return;
    // The frame must hold its clear before it is read back.
    clearIfPending();
    const int w = x1 - x0, h = y1 - y0;
    BitmapData under(w, h, true, 0);
    const SDL_Rect area{x0, y0, w, h};
    // Reads what already lies under the area, so paint blends onto the frame's real content.
    if (SDL_RenderReadPixels(&_renderer, &area, SDL_PIXELFORMAT_ARGB8888, under.mutableData(), w * 4) != 0) {
        EF_TRACE(std::string("Could not read the frame back for a blend mode: ") + SDL_GetError());
        return;
    }
    // The shift moves stage pixels to the area's origin, so stage point (x0, y0) lands at (0, 0)
    // in under.
    paint(under, Matrix(1, 0, 0, 1, -x0, -y0));
    SdlTexturePtr texture(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!texture) {
        EF_TRACE(std::string("Could not make a texture: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(texture.get(), nullptr, under.data(), w * 4);
    // NONE so the blended result replaces the area as it is, instead of being blended over it a
    // second time.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(&_renderer, texture.get(), nullptr, &area);
    ++_uploads;
}

void SdlPresenter::submit(Texture& texture, BlendMode blend, bool smoothing) {
    // With nothing batched there is nothing to draw, and the clear stays held back.
    if (_indices.empty()) return;
    // Batched quads may be the first drawing of the frame, so the held-back clear goes first.
    clearIfPending();
    // A mode SDL cannot express falls back to plain alpha blending here.
    if (!setBlend(texture.texture.get(), blend)) SDL_SetTextureBlendMode(texture.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.texture.get(), smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // One draw call covers every quad batched since the last submit, all from this one texture.
    SDL_RenderGeometry(&_renderer, texture.texture.get(), _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

namespace {
// Appends one textured quad: the rectangle (sx, sy, sw, sh) of a w by h
// texture, drawn through m (texture pixels to stage pixels).
// Unrotated quads have their corners rounded to whole pixels, so tiles laid
// edge to edge under a fractional scale leave no seams between them.
void pushQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Matrix& m, double sx, double sy, double sw,
              double sh, int w, int h, SDL_Color color) {
    // Indices refer to this batch's vertices, so base is where this quad's four vertices start.
    const int base = static_cast<int>(v.size());
    const double xs[4] = {sx, sx + sw, sx + sw, sx};
    const double ys[4] = {sy, sy, sy + sh, sy + sh};
    // Corners are snapped only when the matrix has no rotation or skew, since rounding a rotated
    // quad's corners would bend its shape.
    const bool snap = m.b == 0 && m.c == 0;
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex vert;
        double px = m.transformX(xs[i], ys[i]), py = m.transformY(xs[i], ys[i]);
        if (snap) {
            px = std::round(px);
            py = std::round(py);
        }
        vert.position.x = static_cast<float>(px);
        vert.position.y = static_cast<float>(py);
        vert.color = color;
        // Texture coordinates are fractions of the texture's size: sx = 16 on a 64-wide texture
        // gives 0.25.
        vert.tex_coord.x = static_cast<float>(xs[i] / w);
        vert.tex_coord.y = static_cast<float>(ys[i] / h);
        v.push_back(vert);
    }
    // Two triangles, with corners 0-1-2 and 0-2-3, cover the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}
} // namespace

SdlPresenter::Coverage& SdlPresenter::coverageFor(const std::shared_ptr<BitmapData>& pixels) {
    Coverage& c = _coverage[pixels.get()];
    // Sorted again when the address now belongs to another bitmap or the pixels changed version.
    if (c.owner.expired() || c.owner.lock() != pixels || c.version != pixels->version()) {
        sortByCoverage(*pixels, c.opaque, c.translucent);
        c.owner = pixels;
        c.version = pixels->version();
    }
    c.lastFrame = _frame;
    return c;
}

SDL_Surface* SdlPresenter::directFrame() const {
    // Only the software renderer draws into the window surface.
    if (!_software) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(&_renderer);
    // A render target, a clip, an offset viewport or a scale would make renderer coordinates
    // differ from the surface's pixels.
    if (!window || SDL_GetRenderTarget(&_renderer) || SDL_RenderIsClipEnabled(&_renderer)) return nullptr;
    SDL_Rect viewport;
    SDL_RenderGetViewport(&_renderer, &viewport);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(&_renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) return nullptr;
    SDL_Surface* frame = SDL_GetWindowSurface(window);
    // The surface's size must match the output size read at the start of the frame.
    return frame && frame->w == _viewWidth && frame->h == _viewHeight ? frame : nullptr;
}

void SdlPresenter::copyByCoverage(const std::shared_ptr<BitmapData>& pixels, int x, int y) {
    if (!pixels || pixels->disposed() || pixels->width() <= 0) return;
    // While the frame opens on the software renderer, the picture is only recorded. drawBackdrop
    // later draws it or restores it.
    if (_opening && directFrame()) {
        _backdropParts.push_back({pixels, pixels->version(), x, y});
        return;
    }
    const Coverage& coverage = coverageFor(pixels);
    const int w = pixels->width(), h = pixels->height();
    // A wholly opaque picture is kept in the frame's own format, so that it is copied
    // as it is, with no conversion; only opaque pictures may drop the alpha channel.
    const bool opaque = coverage.translucent.empty() && coverage.opaque.size() == 1 && coverage.opaque[0].w == w &&
                        coverage.opaque[0].h == h;
    // A wholly opaque picture over the whole frame, drawn first, replaces the clear.
    if (_clearPending && opaque && coversFrame(x, y, w, h)) _clearPending = false;
    // Clears now, unless an opaque picture covering the frame has just stood in for the clear.
    clearIfPending();
    // The rectangles do not overlap: all of one kind first, then the other, so the
    // blend mode changes twice per picture, not per rectangle.
    if (SDL_Surface* frame = directFrame()) {
        // The software renderer draws into the window's surface: the picture's own
        // pixels are blitted there as its texture's would be (the same bytes in the
        // same format), and no texture holds a second copy of them.
        SDL_RenderFlush(&_renderer);  // what was drawn before it lands first
        // The bitmap's pixels are wrapped, not copied, and the wrapper is freed once both kinds
        // are blitted. Opaque pictures are read in the frame's format, the others in ARGB.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels->data()), w, h,
                                                                 32, w * 4, opaque ? _opaqueFormat : Argb);
        if (!source) {
            EF_TRACE(std::string("Could not wrap a picture: ") + SDL_GetError());
            return;
        }
        const auto blit = [&](const std::vector<SDL_Rect>& rects, SDL_BlendMode mode) {
            if (rects.empty()) return;
            SDL_SetSurfaceBlendMode(source, mode);
            for (const SDL_Rect& from : rects) {
                SDL_Rect part = from;
                // SDL_BlitSurface writes the clipped rectangle back into its destination argument,
                // so each blit gets its own copies.
                SDL_Rect to{from.x + x, from.y + y, from.w, from.h};
                SDL_BlitSurface(source, &part, frame, &to);
            }
        };
        // Opaque blocks are copied without blending, since their alpha is 255 anyway.
        blit(coverage.opaque, SDL_BLENDMODE_NONE);
        blit(coverage.translucent, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(source);
        return;
    }
    // Texture path for other renderers. Opaque pictures ask for _opaqueFormat, so a texture made
    // earlier in ARGB is remade in that format.
    Texture* chosen = textureFor(pixels, opaque ? _opaqueFormat : Argb);
    if (!chosen) return;
    SDL_Texture* t = chosen->texture.get();
    // Full colour and alpha, so the copies show the pixels unchanged.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const auto copy = [&](const std::vector<SDL_Rect>& rects, SDL_BlendMode mode) {
        if (rects.empty()) return;
        SDL_SetTextureBlendMode(t, mode);
        for (const SDL_Rect& from : rects) {
            const SDL_Rect to{from.x + x, from.y + y, from.w, from.h};
            SDL_RenderCopy(&_renderer, t, &from, &to);
        }
    };
    copy(coverage.opaque, SDL_BLENDMODE_NONE);
    copy(coverage.translucent, SDL_BLENDMODE_BLEND);
}

void SdlPresenter::drawQuad(Texture& texture, const Matrix& m, double alpha, BlendMode blend, bool smoothing) {
    // Modes SDL cannot express are painted in software over the quad's stage bounds.
    if (!setBlend(texture.texture.get(), blend)) {
        const auto bitmap = texture.owner.lock();
        // Painting needs the bitmap itself, so nothing is drawn if it is gone.
        if (!bitmap) return;
        const ColorTransform fade(1, 1, 1, alpha);
        blendInSoftware(boundsThrough(m, 0, 0, texture.width, texture.height), [&](BitmapData& under, const Matrix& shift) {
            Matrix placed = m;
            placed.concat(shift);
            // The fade is applied only when alpha is below 1.
            under.draw(*bitmap, &placed, alpha < 1 ? &fade : nullptr, blend, nullptr, smoothing);
        });
        return;
    }
    // Alpha is carried by the vertex colour: 0.5 gives 128.
    pushQuad(_vertices, _indices, m, 0, 0, texture.width, texture.height, texture.width, texture.height,
             SDL_Color{255, 255, 255, channel(alpha)});
    // Submitted straight away, so each bitmap drawn this way is its own draw call.
    submit(texture, blend, smoothing);
}

void SdlPresenter::drawTiles(const Graphics::DrawTiles& tiles, const Style& style) {
    const std::shared_ptr<BitmapData>& bitmap = tiles.sheet->bitmap();
    if (!bitmap || bitmap->disposed() || bitmap->width() <= 0) return;
    // Each tile record takes stride numbers from tiles.data, as the flags decide.
    const int stride = Tilesheet::stride(tiles.flags);
    // The additive flag overrides the style's blend.
    const BlendMode blend = (tiles.flags & Tilesheet::TILE_BLEND_ADD) ? BlendMode::ADD : style.blend;
    const bool normal = blend == BlendMode::NORMAL || blend == BlendMode::LAYER;
    // The sheet's texture, made when a tile first needs one (a picture copied whole
    // by blocks may need none).
    Texture* texture = nullptr;
    // Other modes need the texture before the loop, to test whether SDL can blend them. If it
    // cannot, the whole call is drawn in software.
    if (!normal) {
        if (!(texture = textureFor(bitmap, std::nullopt))) return;
        if (!setBlend(texture->texture.get(), blend)) {
            drawTilesInSoftware(tiles, style, blend);
            return;
        }
    }
    Tilesheet::Placed placed{};
    // Only whole records are read, so a trailing partial record is ignored.
    for (int i = 0; i + stride <= tiles.count; i += stride) {
        // Records that place refuses are skipped.
        if (!tiles.sheet->place(tiles.data.data() + i, tiles.flags, placed)) continue;
        Matrix m = placed.matrix;
        m.concat(style.matrix);
        const Rectangle& r = tiles.sheet->tileRect(placed.tile);
        // The whole picture, large, drawn as it is at a whole-pixel position: by blocks.
        const bool whole = r.x == 0 && r.y == 0 && r.width == bitmap->width() && r.height == bitmap->height();
        // Block copying is used only when nothing would change the pixels: normal blend, the whole
        // sheet, at least 128×128 pixels, a pure whole-pixel shift small enough for an int, and
        // every colour and alpha factor rounding to 255.
        if (normal && whole && r.width * r.height >= CoverageMinArea && m.a == 1 && m.b == 0 && m.c == 0 &&
            m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty) && std::abs(m.tx) < 1e6 &&
            std::abs(m.ty) < 1e6 && channel(placed.red) == 255 && channel(placed.green) == 255 &&
            channel(placed.blue) == 255 && channel(placed.alpha * style.alpha) == 255) {
            if (texture) submit(*texture, blend, tiles.smooth); // the tiles before it come first
            copyByCoverage(bitmap, static_cast<int>(m.tx), static_cast<int>(m.ty));
            // The next tile fetches the texture again, since copyByCoverage may have remade it in
            // the opaque format.
            texture = nullptr;
            continue;
        }
        // Drawn through SDL's blending: in the bitmap's own format, with its alpha.
        if (!texture || texture->format != Argb) {
            // An ARGB8888 texture is fetched when none is held yet or the one held is in another
            // format.
            if (!(texture = textureFor(bitmap))) return;
        }
        // Tint and alpha are carried by the vertex colours. The quads stay batched until the next
        // submit.
        pushQuad(_vertices, _indices, m, r.x, r.y, r.width, r.height, texture->width, texture->height,
                 SDL_Color{channel(placed.red), channel(placed.green), channel(placed.blue),
                           channel(placed.alpha * style.alpha)});
    }
    // Draws the tiles batched since the last whole-picture copy.
    if (texture) submit(*texture, blend, tiles.smooth);
}

void SdlPresenter::drawTilesInSoftware(const Graphics::DrawTiles& tiles, const Style& style, BlendMode blend) {
    const int stride = Tilesheet::stride(tiles.flags);
    // All tiles are placed first, so their united bounds can be read back in one piece.
    std::vector<Tilesheet::Placed> all;
    Rectangle bounds;
    Tilesheet::Placed placed{};
    for (int i = 0; i + stride <= tiles.count; i += stride) {
        if (!tiles.sheet->place(tiles.data.data() + i, tiles.flags, placed)) continue;
        // The style's matrix is folded into each tile's matrix once, here.
        placed.matrix.concat(style.matrix);
        const Rectangle& r = tiles.sheet->tileRect(placed.tile);
        bounds = unite(bounds, boundsThrough(placed.matrix, r.x, r.y, r.width, r.height));
        all.push_back(placed);
    }
    const BitmapData& sheet = *tiles.sheet->bitmap();
    // One read-back covers every tile. Tiles are painted in order, each over the ones before it.
    blendInSoftware(bounds, [&](BitmapData& under, const Matrix& shift) {
        for (Tilesheet::Placed& p : all) {
            // Each tile's matrix gets the shift into the read-back area. The lambda runs once, so
            // the shift is added only once.
            p.matrix.concat(shift);
            // The tile's own tint, with the style's alpha multiplied in.
            const ColorTransform tint(p.red, p.green, p.blue, p.alpha * style.alpha);
            under.drawArea(sheet, tiles.sheet->tileRect(p.tile), p.matrix, &tint, blend, nullptr, tiles.smooth);
        }
    });
}

void SdlPresenter::drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const Style& style) {
    // Nothing is drawn when no texture can be had: a null, disposed or empty bitmap, or a texture
    // SDL failed to make.
    if (Texture* texture = textureFor(bitmap)) drawQuad(*texture, style.matrix, style.alpha, style.blend, smoothing);
}

void SdlPresenter::drawVector(const Graphics& graphics, std::size_t begin, std::size_t end, const Style& style) {
    // One cache entry for each Graphics and run start.
    Cached& c = _cache[{&graphics, begin}];
    c.lastFrame = _frame;
    // Rasterised again when the drawing or the matrix changed, since the bitmap is drawn in stage
    // pixels.
    if (!c.bitmap || c.version != graphics.version() || !sameMatrix(c.matrix, style.matrix)) {
        c.version = graphics.version();
        c.matrix = style.matrix;
        // Dropped first, so a run that is now empty or off view draws nothing.
        c.bitmap.reset();
        // Rasterise the run's bounds (in stage pixels, limited to the view).
        const Rectangle b = graphics.vectorBounds(begin, end);
        if (b.isEmpty()) return;
        const Matrix& m = style.matrix;
        const Rectangle onStage = boundsThrough(m, b.x, b.y, b.width, b.height);
        // Clipped to the view: onStage x = -10 with width 50 gives x0 = 0 and x1 = 40, a bitmap 40
        // pixels wide.
        const double x0 = std::max(0.0, onStage.x), y0 = std::max(0.0, onStage.y);
        const double x1 = std::min<double>(_viewWidth, onStage.right());
        const double y1 = std::min<double>(_viewHeight, onStage.bottom());
        if (x1 <= x0 || y1 <= y0) return;
        c.bitmap = std::make_shared<BitmapData>(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), true, 0);
        Matrix shifted = m;
        // Shifted so the clipped corner lands at the bitmap's origin.
        shifted.translate(-x0, -y0);
        graphics.drawRangeInto(begin, end, *c.bitmap, shifted, nullptr, BlendMode::NORMAL, nullptr, false);
        c.x = x0;
        c.y = y0;
    }
    if (!c.bitmap) return;
    // Drawn unscaled at the place it was cut from, since the matrix is already applied to its
    // pixels.
    if (Texture* texture = textureFor(c.bitmap))
        drawQuad(*texture, Matrix(1, 0, 0, 1, c.x, c.y), style.alpha, style.blend, false);
}

void SdlPresenter::drawText(const TextField& field, const Style& style) {
    // Text has one entry per field, under key 0.
    Cached& c = _cache[{&field, 0}];
    c.lastFrame = _frame;
    // Rendered again only when the field's version changes. A change of matrix reuses the same
    // bitmap.
    if (!c.bitmap || c.version != field.version()) {
        int padding = 0;
        c.bitmap = field.renderToBitmap(padding);
        c.version = field.version();
        // renderToBitmap reports the padding around the text, so the bitmap sits that far up and
        // left: padding 2 puts it at (-2, -2).
        c.x = c.y = -padding;
    }
    Matrix m(1, 0, 0, 1, c.x, c.y);
    // The cached bitmap is then drawn through the style's matrix, scaled or rotated as the field
    // is.
    m.concat(style.matrix);
    if (Texture* texture = textureFor(c.bitmap)) drawQuad(*texture, m, style.alpha, style.blend, false);
}

void SdlPresenter::sweep() {
    for (auto it = _cache.begin(); it != _cache.end();) {
        // Vector and text bitmaps are dropped once unused for more than 2 frames: one last drawn
        // at frame 100 is kept through frame 102.
        if (it->second.lastFrame + 2 < _frame) it = _cache.erase(it);
        else ++it;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A texture is dropped when its bitmap is gone or it has been unused for more than 120
        // frames.
        if (it->second.owner.expired() || it->second.lastFrame + 120 < _frame) it = _textures.erase(it);
        else ++it;
    }
    // The kept backdrop is dropped after 120 frames unused, and must be kept afresh before it can
    // be reused.
    if (_backdrop && _backdropFrame + 120 < _frame) {
        _backdrop.reset();
        _backdropKept = false;
    }
    for (auto it = _coverage.begin(); it != _coverage.end();) {
        // Coverage sorts age out the same way as textures.
        if (it->second.owner.expired() || it->second.lastFrame + 120 < _frame) it = _coverage.erase(it);
        else ++it;
    }
}

} // namespace platform
