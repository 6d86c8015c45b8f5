/*
 * Builds the console's layer panel: a hidden black clip and a faint backing of the panel size.
 * set() then rebuilds one row per layer with a positive count and moves the single "Masks" row
 * below them.
 */
#include "engine/debug/LayerList.hpp"

#include <algorithm>
#include <vector>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/TextByName.hpp"
#include "engine/Scene.hpp"
#include "engine/debug/ConsoleAssets.hpp"

namespace engine::debug {

LayerList::LayerList(int width, int height)
    : _clip(std::make_shared<platform::Sprite>()), _width(width), _height(height) {
    // The clip is filled black but kept hidden, so it only records the panel's area.
    _clip->graphics().beginFill(0);
    _clip->graphics().drawRect(0, 0, width, height);
    _clip->graphics().endFill();
    _clip->visible = false;
    addChild(_clip.get());
    // The visible backing is black at 0.15 alpha.
    graphics().beginFill(0, 0.15);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    _textFormat = platform::TextFormat(ConsoleAssets::fontName(), 16, 0xFFFFFF);
}

void LayerList::set(const std::map<int, int>& layerCounts) {
    // Old rows leave the display list before the map drops them; otherwise they would stay on
    // screen.
    for (auto& [layer, row] : _labels) removeChild(row.get());
    _labels.clear();

    std::vector<int> layers;
    for (const auto& [layer, count] : layerCounts)
        if (count > 0) layers.push_back(layer);
    // The order comes from the virtual layerSort, so a subclass can reorder the rows; a negative
    // result means a comes first.
    std::sort(layers.begin(), layers.end(), [this](int a, int b) { return layerSort(a, b) < 0; });

    const std::shared_ptr<Scene>& scene = Core::get_scene();
    int k = 0;
    for (int layer : layers) {
        auto row = std::make_shared<LayerLabel>(layer, _textFormat);
        _labels[layer] = row;
        row->set_count(layerCounts.at(layer));
        // Without a scene, every row starts on.
        row->set_display(!scene || scene->layerVisible(layer));
        // Rows are 20 pixels apart, so the third row (k = 2) sits at y 45.
        row->y = 5 + 20 * k++;
        addChild(row.get());
    }
    // The mask row is made once and reused; with three rows it moves to y 65.
    if (!_maskLabel) {
        _maskLabel = std::make_shared<MaskLabel>(_textFormat);
        addChild(_maskLabel.get());
    }
    _maskLabel->y = 5 + 20 * k;
}


// The rows, the "Masks" row and the text format are read only: set() rebuilds the
// rows in that format.
const PropertyTable& LayerList::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        valueReadOnlyField("_labels", &LayerList::_labels),
        valueReadOnlyField("_maskLabel", &LayerList::_maskLabel),
        computed<LayerList>("_textFormat", [](const LayerList& l) { return graphics::formatToValue(l._textFormat); }),
    });
    return table;
}
} // namespace engine::debug
