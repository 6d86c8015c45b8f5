#pragma once
// A display filter applied to the pixels of a rendered object (a text field
// drawn into a bitmap, for instance). Filters are shared, immutable once
// attached.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BitmapData.hpp"

namespace platform {

class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    // Pixels the effect may reach beyond the object's own pixels.
    virtual int padding() const = 0;
    // Applies the effect in place; the layer already holds `padding()` spare
    // pixels on every side.
    virtual void apply(BitmapData& layer) const = 0;

protected:
    // The layer's alpha channel (0..255 per pixel, row-major) box-blurred
    // `quality` times with the given blur sizes, scaled by `strength` and
    // clamped, shifted by (dx, dy) pixels. The result lives in a scratch buffer
    // of the calling thread, valid until its next call.
    static const std::vector<float>& blurredAlpha(const BitmapData& layer, double blurX, double blurY, int quality,
                                                  double strength, int dx = 0, int dy = 0);
    // Lays the glow or shadow of colour rgb (alpha per pixel from `shade`,
    // times `alpha`) behind the layer, or inside it when inner; knockout
    // keeps only the effect.
    static void composite(BitmapData& layer, const std::vector<float>& shade, std::uint32_t rgb, double alpha,
                          bool inner, bool knockout, bool hideObject = false);

private:
    // The plain forms of the two, which the fast ones match byte for byte (used
    // under BitmapData::referenceCode).
    static void blurredAlphaReference(std::vector<float>& out, const BitmapData& layer, double blurX, double blurY,
                                      int quality, double strength, int dx, int dy);
    static void compositeReference(BitmapData& layer, const std::vector<float>& shade, std::uint32_t rgb,
                                   double alpha, bool inner, bool knockout, bool hideObject);
};

using FilterList = std::vector<std::shared_ptr<const BitmapFilter>>;

} // namespace platform
