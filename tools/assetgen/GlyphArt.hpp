#pragma once
// Controller button glyphs: "assets/XboxButtons/" and "assets/PS3_Button/"
// (twelve pictures each) and the sheet "assets/OUYA_BUTTONS.png" (670 by 376,
// cells at the rectangles the glyph helpers cut out). Generic symbols only:
// lettered discs, shapes, shoulder and trigger outlines, stick tops.

#include "tools/assetgen/AssetSink.hpp"
#include "tools/assetgen/Fonts.hpp"

namespace assetgen {

class GlyphArt {
public:
    static void write(AssetSink& sink, Fonts& fonts);
};

} // namespace assetgen
