#pragma once
// The console's layer panel: one row per scene layer that holds entities
// (ascending layer numbers, 20 pixels apart from y 5), then the "Masks" row.
// Rows are rebuilt by every set(); their state is read from the scene.

#include <map>
#include <memory>

#include "engine/debug/LayerLabel.hpp"
#include "engine/debug/MaskLabel.hpp"
#include "engine/Object.hpp"
#include "platform/Sprite.hpp"
#include "platform/TextFormat.hpp"

namespace engine::debug {

class LayerList : public platform::Sprite, public Object {
    EF_CLASS(LayerList, "engine.debug.LayerList")
public:
    // Panel size in pixels.
    explicit LayerList(int width = 250, int height = 400);

    // Rebuilds the rows from entity counts by layer; layers counting 0 or
    // less get no row.
    virtual void set(const std::map<int, int>& layerCounts);
    // Ascending layer numbers (the scene draws in the opposite order).
    virtual int layerSort(int a, int b) const { return a - b; }

    int get_width() const { return _width; }
    int get_height() const { return _height; }
    const std::map<int, std::shared_ptr<LayerLabel>>& labels() const { return _labels; }
    // Null until the first set().
    MaskLabel* maskLabel() const { return _maskLabel.get(); }

    const PropertyTable& propertyTable() const override;

private:
    std::map<int, std::shared_ptr<LayerLabel>> _labels;
    std::shared_ptr<MaskLabel> _maskLabel;
    platform::TextFormat _textFormat;
    // Marks the panel's area; the platform has no display masks, so it stays hidden.
    std::shared_ptr<platform::Sprite> _clip;
    int _width;
    int _height;
};

} // namespace engine::debug
