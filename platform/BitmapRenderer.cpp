/*
 * Software back end for the display-list walk. draw() builds a renderer over a target bitmap,
 * cancels the object's own placement and alpha, and walks the object and its children. Each draw
 * callback folds the caller's colour transform with the accumulated alpha. It then hands the item
 * to the graphics, bitmap or text field drawing routine, with the shared clip and smoothing. The
 * target is locked before the walk and unlocked after it.
 */
#include "platform/BitmapRenderer.hpp"

#include "platform/DisplayObjectContainer.hpp"
#include "platform/Graphics.hpp"
#include "platform/TextField.hpp"

namespace platform {

void BitmapRenderer::draw(BitmapData& target, const DisplayObject& object, const Matrix* matrix,
                          const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clip,
                          bool smoothing) {
    BitmapRenderer renderer(target, colorTransform, blend, clip, smoothing);
    // The object's own placement is left out: undo it under the matrix.
    Matrix parent = object.localMatrix();
    // A placement that cannot be inverted, such as a scaleX of 0, draws nothing at all.
    if (!parent.invert()) return;
    parent.concat(matrix ? *matrix : Matrix());
    target.lock();
    // Passing 1 / alpha as the parent alpha cancels the object's own alpha inside renderObject:
    // alpha 0.5 gives a parent alpha of 2, and the product is 1. An alpha of 0 or below uses 1, so
    // the product stays at or below 0 and renderObject skips the object.
    renderer.renderObject(object, parent, 1.0 / (object.alpha > 0 ? object.alpha : 1.0));
    target.unlock();
}

ColorTransform BitmapRenderer::combined(double alpha) const {
    ColorTransform ct = _colorTransform ? *_colorTransform : ColorTransform();
    // Only the alpha multiplier takes the accumulated alpha. A caller multiplier of 0.8 with a
    // style alpha of 0.5 gives 0.4; offsets and colour multipliers are left as given.
    ct.alphaMultiplier *= alpha;
    return ct;
}

void BitmapRenderer::drawVector(const Graphics& graphics, std::size_t begin, std::size_t end, const Style& style) {
    const ColorTransform ct = combined(style.alpha);
    graphics.drawRangeInto(begin, end, _target, style.matrix, &ct, blendOf(style), _clip, _smoothing);
}

void BitmapRenderer::drawTiles(const Graphics::DrawTiles& tiles, const Style& style) {
    // A one-command Graphics holding just this batch lets tile batches reuse the vector path,
    // where the range [0, 1) is that single command.
    Graphics one;
    one.drawTiles(tiles.sheet, tiles.data.data(), tiles.count, tiles.smooth, tiles.flags);
    drawVector(one, 0, 1, style);
}

void BitmapRenderer::drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const Style& style) {
    const ColorTransform ct = combined(style.alpha);
    // Smoothing is on when either the displayed Bitmap or the draw call asks for it.
    _target.draw(*bitmap, &style.matrix, &ct, blendOf(style), _clip, smoothing || _smoothing);
}

void BitmapRenderer::drawText(const TextField& field, const Style& style) {
    const ColorTransform ct = combined(style.alpha);
    field.drawInto(_target, style.matrix, &ct, blendOf(style), _clip, _smoothing);
}

} // namespace platform
