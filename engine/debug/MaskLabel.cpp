/*
 * The "Masks" row: after the base flip, it passes the new state to the console's mask drawing and
 * refreshes the console.
 */
#include "engine/debug/MaskLabel.hpp"

#include "engine/Core.hpp"

namespace engine::debug {

MaskLabel::MaskLabel(const platform::TextFormat& textFormat) : VisibleLabel(textFormat) {
    label->setText("Masks");
}

void MaskLabel::onClick(platform::Event& event) {
    VisibleLabel::onClick(event);
    Console& console = Core::get_console();
    console.set_debugDraw(display);
    console.update();
}

} // namespace engine::debug
