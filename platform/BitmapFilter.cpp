#include "platform/BitmapFilter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Two planes the fast blur passes between, and the running sums of a column pass;
// they grow to the largest layer filtered and are kept for the thread.
struct BlurPlanes {
    std::vector<float> a, b, sums;
};

// The reference's row pass, from `src` into `dst`: the same sums in the same order.
// A row's leading zeros are skipped: up to the window's first non-zero input the sum
// is exactly 0.
void rowPass(const float* src, float* dst, int w, int h, int radius) {
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        const float* in = src + static_cast<std::size_t>(y) * w;
        float* out = dst + static_cast<std::size_t>(y) * w;
        int first = 0;
        while (first < w && in[first] == 0.0f) ++first;
        int start = 0;
        float sum = 0;
        if (first > radius + 1) {
            start = first - radius - 1;
            std::fill(out, out + start, 0.0f);
        } else {
            for (int i = 0; i <= radius && i < w; ++i) sum += in[i];
        }
        for (int i = start; i < w; ++i) {
            out[i] = sum * norm;
            const int add = i + radius + 1, drop = i - radius;
            if (add < w) sum += in[add];
            if (drop >= 0) sum -= in[drop];
        }
    }
}

// Steps of the column pass over a whole row of columns at once, four columns to a
// vector: each lane does the scalar operation, rounded alike, so the sums are the
// reference's. The planes never overlap the sums.
using Floats4 = float __attribute__((vector_size(16)));

Floats4 load4(const float* p) {
    Floats4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void store4(float* p, Floats4 v) { std::memcpy(p, &v, sizeof v); }

void scaleRow(float* __restrict out, const float* __restrict sum, float norm, int w) {
    int x = 0;
    for (; x + 4 <= w; x += 4) store4(out + x, load4(sum + x) * norm);
    for (; x < w; ++x) out[x] = sum[x] * norm;
}
void addRow(float* __restrict sum, const float* __restrict row, int w) {
    int x = 0;
    for (; x + 4 <= w; x += 4) store4(sum + x, load4(sum + x) + load4(row + x));
    for (; x < w; ++x) sum[x] += row[x];
}
void dropRow(float* __restrict sum, const float* __restrict row, int w) {
    int x = 0;
    for (; x + 4 <= w; x += 4) store4(sum + x, load4(sum + x) - load4(row + x));
    for (; x < w; ++x) sum[x] -= row[x];
}
// Adds one row and then takes another off, each rounded as the two steps apart.
void slideRow(float* __restrict sum, const float* __restrict in, const float* __restrict out, int w) {
    int x = 0;
    for (; x + 4 <= w; x += 4) store4(sum + x, (load4(sum + x) + load4(in + x)) - load4(out + x));
    for (; x < w; ++x) sum[x] = (sum[x] + in[x]) - out[x];
}

// The reference's column pass, every column at once row by row (each column's sums
// in the reference's order).
void columnPass(const float* src, float* dst, int w, int h, int radius, std::vector<float>& sums) {
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    sums.assign(static_cast<std::size_t>(w), 0.0f);
    float* sum = sums.data();
    const auto row = [&](int i) { return src + static_cast<std::size_t>(i) * w; };
    for (int i = 0; i <= radius && i < h; ++i) addRow(sum, row(i), w);
    for (int i = 0; i < h; ++i) {
        scaleRow(dst + static_cast<std::size_t>(i) * w, sum, norm, w);
        const int add = i + radius + 1, drop = i - radius;
        if (add < h && drop >= 0) slideRow(sum, row(add), row(drop), w);
        else if (add < h) addRow(sum, row(add), w);
        else if (drop >= 0) dropRow(sum, row(drop), w);
    }
}

} // namespace

void BitmapFilter::blurredAlphaReference(std::vector<float>& a, const BitmapData& layer, double blurX, double blurY,
                                         int quality, double strength, int dx, int dy) {
    const int w = layer.width(), h = layer.height();
    a.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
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
}

const std::vector<float>& BitmapFilter::blurredAlpha(const BitmapData& layer, double blurX, double blurY, int quality,
                                                     double strength, int dx, int dy) {
    thread_local BlurPlanes planes;
    if (BitmapData::referenceCode) {
        blurredAlphaReference(planes.a, layer, blurX, blurY, quality, strength, dx, dy);
        return planes.a;
    }
    const int w = layer.width(), h = layer.height();
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    planes.a.resize(n);
    planes.b.resize(n);
    float* a = planes.a.data();
    float* b = planes.b.data();
    const std::uint32_t* pixels = layer.data();
    for (int y = 0; y < h; ++y) {
        float* row = a + static_cast<std::size_t>(y) * w;
        const int sy = y - dy;
        if (sy < 0 || sy >= h) {
            std::fill(row, row + w, 0.0f);
            continue;
        }
        const std::uint32_t* from = pixels + static_cast<std::size_t>(sy) * w;
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx;
            row[x] = sx < 0 || sx >= w ? 0.0f : static_cast<float>(from[sx] >> 24);
        }
    }
    const int rx = static_cast<int>(std::lround(std::max(0.0, blurX) / 2));
    const int ry = static_cast<int>(std::lround(std::max(0.0, blurY) / 2));
    for (int q = 0; q < std::clamp(quality, 1, 15); ++q) {
        if (rx > 0) {
            rowPass(a, b, w, h, rx);
            std::swap(a, b);
        }
        if (ry > 0) {
            columnPass(a, b, w, h, ry, planes.sums);
            std::swap(a, b);
        }
    }
    // The result is in `a`, one of the two planes: hand that one out.
    std::vector<float>& result = a == planes.a.data() ? planes.a : planes.b;
    const float scale = static_cast<float>(strength);
    float* v = result.data();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // std::min(255, v * scale) lane by lane.
        const Floats4 scaled = load4(v + i) * scale;
        store4(v + i, scaled < 255.0f ? scaled : Floats4{255.0f, 255.0f, 255.0f, 255.0f});
    }
    for (; i < n; ++i) v[i] = std::min(255.0f, v[i] * scale);
    return result;
}

void BitmapFilter::compositeReference(BitmapData& layer, const std::vector<float>& shade, std::uint32_t rgb,
                                      double alpha, bool inner, bool knockout, bool hideObject) {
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

void BitmapFilter::composite(BitmapData& layer, const std::vector<float>& shade, std::uint32_t rgb, double alpha,
                             bool inner, bool knockout, bool hideObject) {
    if (BitmapData::referenceCode || inner || knockout || hideObject || !(alpha >= 0)) {
        compositeReference(layer, shade, rgb, alpha, inner, knockout, hideObject);
        return;
    }
    // A glow or shadow behind the layer, pixel for pixel as the reference computes it.
    const std::size_t n = static_cast<std::size_t>(layer.width()) * static_cast<std::size_t>(layer.height());
    std::uint32_t* px = layer.mutableData();
    rgb &= 0xFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t own = px[i];
        const std::uint32_t ownA = own >> 24;
        if (ownA == 255) continue;  // the layer's own opaque pixel covers the effect
        std::uint32_t ea = 0;
        if (shade[i] > 0) {
            const double effect = std::clamp(shade[i] / 255.0 * alpha, 0.0, 1.0) * 255;
            // std::lround for a value in 0..255: the whole part, up when the rest is a half or more.
            ea = static_cast<std::uint32_t>(effect);
            if (effect - ea >= 0.5) ++ea;
        }
        const std::uint32_t fx = ea << 24 | rgb;
        px[i] = ownA == 0 ? fx : BitmapData::blend(fx, own);
    }
}

} // namespace platform
