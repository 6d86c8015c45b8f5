#pragma once
// A row of the layer panel for one scene layer: "Layer N [count]". A click
// hides or shows the layer in the current scene and redraws at once.

#include "engine/debug/VisibleLabel.hpp"

namespace engine::debug {

class LayerLabel : public VisibleLabel {
    EF_CLASS(LayerLabel, "engine.debug.LayerLabel")
public:
    LayerLabel(int layer, const platform::TextFormat& textFormat);

    int layer;

    void onClick(platform::Event& event) override;
    // Shows the count in the row text; the value is not kept.
    virtual int set_count(int value);

    const PropertyTable& propertyTable() const override;
};

} // namespace engine::debug
