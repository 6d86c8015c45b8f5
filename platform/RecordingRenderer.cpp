/*
 * record resets tileDraws and the counters, then renderList walks the stage. The draw overrides
 * are what fill them in: drawTiles copies each call into tileDraws.
 */
#include "platform/RecordingRenderer.hpp"

namespace platform {

void RecordingRenderer::record(const Stage& stage) {
    tileDraws.clear();
    vectorRuns = bitmaps = texts = 0;
    renderList(stage);
}

void RecordingRenderer::drawTiles(const Graphics::DrawTiles& tiles, const Style& style) {
    tileDraws.push_back(TileDraw{tiles.sheet, tiles.data, tiles.count, tiles.flags, tiles.smooth, style.matrix,
                                 style.alpha});
}

} // namespace platform
