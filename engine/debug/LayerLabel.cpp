#include "engine/debug/LayerLabel.hpp"

#include "engine/Engine.hpp"
#include "engine/PropertyTable.hpp"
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


// The layer is read only: the row was made for it and names it. "count" is
// write-only: it shows the number in the row text and keeps nothing.
const PropertyTable& LayerLabel::propertyTable() const {
    static const PropertyTable table(VisibleLabel::propertyTable(), {
        readOnlyField("layer", &LayerLabel::layer),
        [] {
            PropertyTable::Property p{"count", {}, {}, {}, {}};
            p.set = [](Object& o, double v) { static_cast<LayerLabel&>(o).set_count(property_detail::fromNumber<int>(v)); };
            return p;
        }(),
    });
    return table;
}
} // namespace engine::debug
