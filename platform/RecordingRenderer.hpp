#pragma once
// A back end for tests: walks the display list like the presenter and
// records every tile-sheet draw (its values, count, flag word, smoothing and
// transform) and counts the other parts, drawing nothing.

#include <memory>
#include <vector>

#include "platform/DisplayListRenderer.hpp"

namespace platform {

class Tilesheet;

class RecordingRenderer : public DisplayListRenderer {
public:
    struct TileDraw {
        std::shared_ptr<Tilesheet> sheet;
        std::vector<double> data;  // exactly `count` values
        int count;
        int flags;
        bool smooth;
        Matrix matrix;
        double alpha;
    };

    // Forgets what was recorded, then walks the stage.
    void record(const Stage& stage);

    std::vector<TileDraw> tileDraws;
    int vectorRuns = 0;
    int bitmaps = 0;
    int texts = 0;

protected:
    void drawVector(const Graphics&, std::size_t, std::size_t, const Style&) override { ++vectorRuns; }
    void drawTiles(const Graphics::DrawTiles& tiles, const Style& style) override;
    void drawBitmap(const std::shared_ptr<BitmapData>&, bool, const Style&) override { ++bitmaps; }
    void drawText(const TextField&, const Style&) override { ++texts; }
};

} // namespace platform
