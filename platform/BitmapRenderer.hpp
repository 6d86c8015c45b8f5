#pragma once
// Draws a display object and its children into a bitmap in software, as
// the presenter would show them: vector drawing, tile batches, display
// bitmaps and text fields, each through its transform, alpha and blend mode.

#include "platform/BitmapData.hpp"
#include "platform/ColorTransform.hpp"
#include "platform/DisplayListRenderer.hpp"
#include "platform/Rectangle.hpp"

namespace platform {

class BitmapRenderer : public DisplayListRenderer {
public:
    BitmapRenderer(BitmapData& target, const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clip,
                   bool smoothing)
        : _target(target), _colorTransform(colorTransform), _blend(blend), _clip(clip), _smoothing(smoothing) {}

    // Draws `object` (its own transform left out, as for a bitmap's draw)
    // through the matrix into the target.
    static void draw(BitmapData& target, const DisplayObject& object, const Matrix* matrix = nullptr,
                     const ColorTransform* colorTransform = nullptr, BlendMode blend = BlendMode::NORMAL,
                     const Rectangle* clip = nullptr, bool smoothing = false);

protected:
    void drawVector(const Graphics& graphics, std::size_t begin, std::size_t end, const Style& style) override;
    void drawTiles(const Graphics::DrawTiles& tiles, const Style& style) override;
    void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const Style& style) override;
    void drawText(const TextField& field, const Style& style) override;

private:
    ColorTransform combined(double alpha) const;
    BlendMode blendOf(const Style& style) const { return style.blend == BlendMode::NORMAL ? _blend : style.blend; }

    BitmapData& _target;
    const ColorTransform* _colorTransform;
    BlendMode _blend;
    const Rectangle* _clip;
    bool _smoothing;
};

} // namespace platform
