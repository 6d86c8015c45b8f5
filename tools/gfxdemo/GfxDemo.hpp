#pragma once
// The graphics demo: an engine over one scene showing images, animated
// sprite maps, stamps, a graphic list, rotated, flipped, scaled and tinted
// pictures, additive tiles and glowing text, all drawn as batched tiles.
// The view stretches with the window.

#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Spritemap.hpp"

namespace gfxdemo {

class GfxDemo : public engine::Engine {
public:
    GfxDemo();
    void init() override;
    void preRender() override;

private:
    std::vector<std::shared_ptr<engine::graphics::Image>> _spinning;
    std::shared_ptr<engine::graphics::Image> _pulse;
    int _steps = 0;
};

} // namespace gfxdemo
