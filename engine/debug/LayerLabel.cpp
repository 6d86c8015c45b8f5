#include "engine/debug/LayerLabel.hpp"

#include "engine/Engine.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"

namespace engine::debug {

LayerLabel::LayerLabel(int layerNumber, const platform::TextFormat& textFormat)
    : VisibleLabel(textFormat), layer(layerNumber) {
    set_count(0);
}

int LayerLabel::set_count(int value) {
    label->setText("Layer " + std::to_string(layer) + " [" + std::to_string(value) + "]");
    return value;
}

void LayerLabel::onClick(platform::Event& event) {
    VisibleLabel::onClick(event);
    Core::get_scene()->showLayer(layer, display);
    if (Core::engine) Core::engine->render();
    Console& console = Core::get_console();
    console.set_debugDraw(console.debugDraw);
}

} // namespace engine::debug
