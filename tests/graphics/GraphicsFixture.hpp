#pragma once
// Shared set-up of the graphics tests: a render mode, a screen at full
// scale 1, clean atlas statics, and a scene sprite on a stage whose tile
// draws a recording back end captures.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Screen.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"
#include "platform/RecordingRenderer.hpp"
#include "platform/Sprite.hpp"
#include "platform/Stage.hpp"

namespace gfxtest {

using engine::Core;
using engine::RenderMode;
using engine::graphics::atlas::AtlasData;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { setMode(RenderMode::HARDWARE); }
    void TearDown() override {
        AtlasData::endScene();
        AtlasData::_dataPool.clear();
        AtlasData::_atlases.clear();
        AtlasData::_target.reset();
        Core::_bitmap.clear();
        Core::buffer.reset();
        Core::setCamera(0, 0);
    }

    void setMode(RenderMode mode) {
        Core::set_renderMode(mode);
        Core::screen->set_scale(1);
        Core::screen->set_scaleX(1);
        Core::screen->set_scaleY(1);
        AtlasData::endScene();
        AtlasData::startTarget(sprite);
    }

    // Ends the frame and returns the tile draws that reached the sprite.
    const std::vector<platform::RecordingRenderer::TileDraw>& draws() {
        AtlasData::endScene();
        recorder.record(stage);
        return recorder.tileDraws;
    }

    platform::Stage stage;
    std::shared_ptr<platform::Sprite> sprite = [this] {
        auto s = std::make_shared<platform::Sprite>();
        stage.addChild(s);
        return s;
    }();
    platform::RecordingRenderer recorder;
};

// A w by h bitmap whose pixels all differ.
inline std::shared_ptr<platform::BitmapData> sheet(int w, int h) {
    auto b = platform::BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * w + x));
    return b;
}

} // namespace gfxtest
