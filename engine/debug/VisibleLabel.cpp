/*
 * Builds a toggle row from two icon bitmaps, made up front with only one a child at a time, and a
 * fixed-size text field. A capture-phase click listener calls the virtual onClick, so subclasses
 * extend the toggle.
 */
#include "engine/debug/VisibleLabel.hpp"

#include "engine/debug/ConsoleAssets.hpp"
#include "engine/PropertyTable.hpp"
#include "platform/MouseEvent.hpp"

namespace engine::debug {

VisibleLabel::VisibleLabel(const platform::TextFormat& textFormat)
    : active(std::make_shared<platform::Bitmap>(ConsoleAssets::image("gfx/debug/console_visible.png"))),
      inactive(std::make_shared<platform::Bitmap>(ConsoleAssets::image("gfx/debug/console_hidden.png"))),
      label(std::make_shared<platform::TextField>()) {
    // The text is 150 by 14 at (24, 2), to the right of the icon. It is not selectable, so a click
    // only toggles.
    label->setDefaultTextFormat(textFormat);
    label->selectable = false;
    label->setWidth(150);
    label->setHeight(14);
    label->x = 24;
    label->y = 2;
    x = 6;
    // The "on" icon starts as the child, since display starts true.
    addChild(active.get());
    addChild(label.get());
    // The capture flag makes the listener fire for clicks on the icon or the text as well.
    addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& event) { onClick(event); }, true);
}

void VisibleLabel::onClick(platform::Event&) { set_display(!display); }

bool VisibleLabel::set_display(bool value) {
    // Without this return, repeating the value would remove the icon that is not a child and add
    // the current one again.
    if (value == display) return value;
    display = value;
    removeChild(value ? inactive.get() : active.get());
    addChild(value ? active.get() : inactive.get());
    return value;
}


// The state writes through set_display, which swaps the icon; the icons and the text
// are the row's own display objects.
const PropertyTable& VisibleLabel::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        computed<VisibleLabel>("display", [](const VisibleLabel& l) { return l.display; },
                               [](VisibleLabel& l, bool v) { l.set_display(v); }),
        valueReadOnlyField("active", &VisibleLabel::active),
        valueReadOnlyField("inactive", &VisibleLabel::inactive),
        valueReadOnlyField("label", &VisibleLabel::label),
    });
    return table;
}
} // namespace engine::debug
