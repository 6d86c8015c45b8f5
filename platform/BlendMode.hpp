#pragma once
// Blend modes of bitmap draws and display objects. Per colour channel, with
// source s and destination d in 0..255 (BitmapData::blend applies the
// source's alpha and the destination's coverage around the mix):
//   NORMAL, LAYER  s                      ADD         min(255, s + d)
//   SUBTRACT       max(0, d - s)          MULTIPLY    s * d / 255
//   SCREEN         s + d - s * d / 255    LIGHTEN     max(s, d)
//   DARKEN         min(s, d)              DIFFERENCE  |s - d|
//   INVERT         255 - d (the source's alpha alone counts)
//   OVERLAY        HARDLIGHT with s and d exchanged
//   HARDLIGHT      s < 128: 2 * s * d / 255, else 255 - 2 * (255 - s) * (255 - d) / 255
//   ALPHA          keeps d's colour, d's alpha times s's alpha
//   ERASE          keeps d's colour, d's alpha times (1 - s's alpha)

namespace platform {

enum class BlendMode {
    NORMAL,
    LAYER,
    ADD,
    MULTIPLY,
    SCREEN,
    LIGHTEN,
    DARKEN,
    DIFFERENCE,
    SUBTRACT,
    INVERT,
    ALPHA,
    ERASE,
    OVERLAY,
    HARDLIGHT,
};

} // namespace platform
