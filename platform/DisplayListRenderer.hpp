#pragma once
// Walks a display list in drawing order and hands every visible part to a
// back end: a sprite's vector drawing (as runs of consecutive vector
// commands), its tile-sheet batches, display bitmaps and text fields, each
// with its concatenated transform, alpha and blend mode. Children are drawn
// after (over) their parent's drawing, index 0 first.

#include <cstddef>
#include <memory>

#include "platform/BitmapData.hpp"
#include "platform/BlendMode.hpp"
#include "platform/Graphics.hpp"
#include "platform/Matrix.hpp"

namespace platform {

class Bitmap;
class DisplayObject;
class Stage;
class TextField;

class DisplayListRenderer {
public:
    virtual ~DisplayListRenderer() = default;

    // Draws the stage's display list (the stage's own transform included).
    void renderList(const Stage& stage);
    // Draws one object and its children under the given parent transform.
    void renderObject(const DisplayObject& object, const Matrix& parent, double parentAlpha);

protected:
    struct Style {
        Matrix matrix;      // object space -> stage pixels
        double alpha;       // 0..1, parents included
        BlendMode blend;
    };
    // Commands [begin, end) of the graphics, none of them a tile batch.
    virtual void drawVector(const Graphics& graphics, std::size_t begin, std::size_t end, const Style& style) = 0;
    virtual void drawTiles(const Graphics::DrawTiles& tiles, const Style& style) = 0;
    virtual void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const Style& style) = 0;
    virtual void drawText(const TextField& field, const Style& style) = 0;
};

} // namespace platform
