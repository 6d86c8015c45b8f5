#pragma once
// The "Masks" row of the layer panel: a click switches the console's drawing
// of entity masks.

#include "engine/debug/VisibleLabel.hpp"

namespace engine::debug {

class MaskLabel : public VisibleLabel {
    EF_CLASS(MaskLabel, "engine.debug.MaskLabel")
public:
    explicit MaskLabel(const platform::TextFormat& textFormat);

    void onClick(platform::Event& event) override;
};

} // namespace engine::debug
