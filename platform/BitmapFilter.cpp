#include "platform/BitmapFilter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One box blur pass of the given radius along rows (step 1) or columns.
void boxPass(std::vector<float>& v, int w, int h, int radius, bool rows) {
    if (radius <= 0) return;
    const int len = rows ? w : h, lines = rows ? h : w;
    std::vector<float> line(static_cast<std::size_t>(len)), out(static_cast<std::size_t>(len));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return rows ? v[static_cast<std::size_t>(l) * w + i] : v[static_cast<std::size_t>(i) * w + l];
        };
        for (int i = 0; i < len; ++i) line[static_cast<std::size_t>(i)] = at(i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < len) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < len; ++i) {
            out[static_cast<std::size_t>(i)] = sum * norm;
            const int add = i + radius + 1, drop = i - radius;
            if (add < len) sum += line[static_cast<std::size_t>(add)];
            if (drop >= 0) sum -= line[static_cast<std::size_t>(drop)];
        }
        for (int i = 0; i < len; ++i) at(i) = out[static_cast<std::size_t>(i)];
    }
}

} // namespace

std::vector<float> BitmapFilter::blurredAlpha(const BitmapData& layer, double blurX, double blurY, int quality,
                                              double strength, int dx, int dy) {
    const int w = layer.width(), h = layer.height();
    std::vector<float> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx, sy = y - dy;
            a[static_cast<std::size_t>(y) * w + x] = static_cast<float>(layer.getPixel32(sx, sy) >> 24);
        }
    }
    const int rx = static_cast<int>(std::lround(std::max(0.0, blurX) / 2));
    const int ry = static_cast<int>(std::lround(std::max(0.0, blurY) / 2));
    for (int q = 0; q < std::clamp(quality, 1, 15); ++q) {
        boxPass(a, w, h, rx, true);
        boxPass(a, w, h, ry, false);
    }
    for (float& v : a) v = std::min(255.0f, v * static_cast<float>(strength));
    return a;
}

void BitmapFilter::composite(BitmapData& layer, const std::vector<float>& shade, std::uint32_t rgb, double alpha,
                             bool inner, bool knockout, bool hideObject) {
    const int w = layer.width(), h = layer.height();
    std::uint32_t* px = layer.mutableData();
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t own = px[i];
        const double ownA = (own >> 24) / 255.0;
        double effect = shade[static_cast<std::size_t>(i)] / 255.0 * alpha;
        if (inner) effect = (1.0 - shade[static_cast<std::size_t>(i)] / 255.0) * alpha * ownA;
        const auto ea = static_cast<std::uint32_t>(std::lround(std::clamp(effect, 0.0, 1.0) * 255));
        const std::uint32_t fx = ea << 24 | (rgb & 0xFFFFFFu);
        std::uint32_t out;
        if (knockout) {
            const double keep = inner ? ownA : 1.0 - ownA;
            out = static_cast<std::uint32_t>(std::lround(ea * keep)) << 24 | (rgb & 0xFFFFFFu);
        } else if (hideObject) {
            out = fx;
        } else if (inner) {
            out = BitmapData::blend(own, fx);
        } else {
            out = BitmapData::blend(fx, own);
        }
        px[i] = out;
    }
}

} // namespace platform
