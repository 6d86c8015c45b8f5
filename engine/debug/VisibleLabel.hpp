#pragma once
// One row of the console's layer panel: an on/off icon and a text. A "click"
// on the row or its children (capture phase) flips the state; subclasses add
// what the state switches.

#include <memory>

#include "engine/Object.hpp"
#include "platform/Bitmap.hpp"
#include "platform/Sprite.hpp"
#include "platform/TextField.hpp"
#include "platform/TextFormat.hpp"

namespace engine::debug {

class VisibleLabel : public platform::Sprite, public Object {
    EF_CLASS(VisibleLabel, "engine.debug.VisibleLabel")
public:
    explicit VisibleLabel(const platform::TextFormat& textFormat);

    // On/off state; write it through set_display. True after construction.
    bool display = true;
    // Icons shown while on ("gfx/debug/console_visible.png") and off
    // ("gfx/debug/console_hidden.png"); a missing image shows nothing.
    std::shared_ptr<platform::Bitmap> active;
    std::shared_ptr<platform::Bitmap> inactive;
    std::shared_ptr<platform::TextField> label;

    // The click handler: flips the state.
    virtual void onClick(platform::Event& event);
    // Swaps the icon when the state changes; the same value changes nothing.
    virtual bool set_display(bool value);

    const PropertyTable& propertyTable() const override;
};

} // namespace engine::debug
