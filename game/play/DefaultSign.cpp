/*
 * Switches a sign between two looks by taking graphics off and adding them back. When Button is
 * set, Draw shows EmptyIcon with the glyph centred on Center; otherwise it shows Icon.
 * updateButton swaps the glyph, and Clear takes everything off.
 */
#include "game/play/DefaultSign.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

namespace game {

DefaultSign::DefaultSign(const std::string& iconPath, const std::string& emptyIconPath, platform::Point center)
    : Icon(std::make_shared<engine::graphics::Image>(iconPath)),
      EmptyIcon(std::make_shared<engine::graphics::Image>(emptyIconPath)), Center(center) {
    set_layer(4);
}

void DefaultSign::Clear() {
    if (Button) removeGraphic(Button);
    removeGraphic(EmptyIcon);
    removeGraphic(Icon);
}

void DefaultSign::drawIcon(const platform::Point& center) {
    // Both pictures come off first, so whichever branch runs adds exactly one of them, whatever
    // the last look was.
    removeGraphic(Icon);
    removeGraphic(EmptyIcon);
    if (Button) {
        addGraphic(EmptyIcon);
        // Re-adding the glyph after EmptyIcon puts it on top in draw order.
        removeGraphic(Button);
        addGraphic(Button);
        // A glyph that is not an Image counts as 0 by 0, so its corner lands on center; an Image
        // 20 by 10 at (50, 30) goes to (40, 25).
        double w = 0, h = 0;
        if (auto* image = dynamic_cast<engine::graphics::Image*>(Button.get())) {
            w = image->get_width();
            h = image->get_height();
        }
        Button->x = center.x - w / 2;
        Button->y = center.y - h / 2;
    } else {
        addGraphic(Icon);
    }
}

void DefaultSign::Draw() { drawIcon(Center); }

void DefaultSign::updateButton(std::shared_ptr<engine::Graphic> glyph) {
    // The old glyph leaves now; the new one shows only at the next Draw.
    if (Button) removeGraphic(Button);
    Button = std::move(glyph);
}

const engine::PropertyTable& DefaultSign::propertyTable() const {
    using T = DefaultSign;
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueReadOnlyField("Icon", &T::Icon),
        engine::valueReadOnlyField("EmptyIcon", &T::EmptyIcon),
        computedMember<T, std::shared_ptr<engine::Graphic>>(
            "Button", [](const T& s) { return s.Button; },
            [](T& s, std::shared_ptr<engine::Graphic> glyph) { s.updateButton(std::move(glyph)); }),
        engine::valueField("Center", &T::Center),
    });
    return table;
}

} // namespace game
