#pragma once
// Compares a frame read back from the renderer with a stored picture, within a
// tolerance: a pixel differs when one of its colour channels (red, green, blue; alpha
// is ignored, frames are opaque) is further than `channel` from the stored one, and a
// frame passes while at most `fraction` of its pixels differ. Also draws a picture of
// where two frames differ, for a failing test to leave beside the build.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/BitmapData.hpp"

namespace testrig {

struct FrameTolerance {
    int channel = 0;      // 0..255
    double fraction = 0;  // of all pixels, 0..1
};

struct FrameComparison {
    bool sameSize = false;
    long pixels = 0;     // in the frame
    long differing = 0;  // beyond the channel tolerance
    int largest = 0;     // largest channel difference over the frame
    // The box around the differing pixels (inclusive, frame pixels), when there are any.
    int left = 0, top = 0, right = -1, bottom = -1;

    bool within(const FrameTolerance& tolerance) const {
        return sameSize && static_cast<double>(differing) <= tolerance.fraction * static_cast<double>(pixels);
    }
    // "312 of 480000 pixels differ by more than 24, within (700, 0)-(724, 24); largest difference 255".
    std::string describe(int channel) const {
        if (!sameSize) return "the frames differ in size";
        std::string text = std::to_string(differing) + " of " + std::to_string(pixels) + " pixels differ by more than " +
                           std::to_string(channel);
        if (differing > 0)
            text += ", within (" + std::to_string(left) + ", " + std::to_string(top) + ")-(" + std::to_string(right) +
                    ", " + std::to_string(bottom) + ")";
        return text + "; largest difference " + std::to_string(largest);
    }
};

inline int channelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

inline FrameComparison compareFrames(const platform::BitmapData& expected, const platform::BitmapData& actual,
                                     int channel) {
    FrameComparison c;
    c.sameSize = expected.width() == actual.width() && expected.height() == actual.height();
    if (!c.sameSize) return c;
    c.pixels = static_cast<long>(expected.width()) * expected.height();
    c.left = expected.width();
    c.top = expected.height();
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const int d = channelDifference(expected.getPixel32(x, y), actual.getPixel32(x, y));
            c.largest = std::max(c.largest, d);
            if (d <= channel) continue;
            ++c.differing;
            c.left = std::min(c.left, x);
            c.top = std::min(c.top, y);
            c.right = std::max(c.right, x);
            c.bottom = std::max(c.bottom, y);
        }
    if (c.differing == 0) c.left = c.top = 0;
    return c;
}

// The stored frame dimmed to a quarter of its brightness in grey, with every pixel that
// differs beyond the channel tolerance in magenta and every smaller difference in dark
// blue. Frames of different sizes give the actual frame's size, all magenta where either
// lacks pixels.
inline std::shared_ptr<platform::BitmapData> differencePicture(const platform::BitmapData& expected,
                                                              const platform::BitmapData& actual, int channel) {
    const int width = std::max(expected.width(), actual.width());
    const int height = std::max(expected.height(), actual.height());
    auto picture = platform::BitmapData::create(width, height, false, 0xFF000000);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool both = x < expected.width() && y < expected.height() && x < actual.width() && y < actual.height();
            if (!both) {
                picture->setPixel32(x, y, 0xFFFF00FF);
                continue;
            }
            const std::uint32_t e = expected.getPixel32(x, y);
            const int d = channelDifference(e, actual.getPixel32(x, y));
            if (d > channel) {
                picture->setPixel32(x, y, 0xFFFF00FF);
            } else if (d > 0) {
                picture->setPixel32(x, y, 0xFF0000A0);
            } else {
                const std::uint32_t grey = (((e >> 16) & 0xFF) + ((e >> 8) & 0xFF) + (e & 0xFF)) / 12;
                picture->setPixel32(x, y, 0xFF000000 | grey << 16 | grey << 8 | grey);
            }
        }
    return picture;
}

} // namespace testrig
