/*
 * The constructor hands GenericButton a spritemap cut from the sheet, together with its frames and
 * hit box. onDown keeps the base hover and press tracking and then opens Target. onUp does not
 * call the base version: it only clears Down and refreshes the picture, so a release sends
 * nothing.
 */
#include "game/menus/WebLinkButton.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

WebLinkButton::WebLinkButton(const std::string& sheet, int width, int height, const std::vector<int>& frames,
                             WebLink::Page page)
    : GenericButton(std::make_shared<engine::graphics::Spritemap>(sheet, width, height), frames, width, height),
      Target(page) {
    set_layer(2);
    set_x(5);
    set_y(12);
}

void WebLinkButton::onDown(platform::Event& event) {
    GenericButton::onDown(event);
    // The page opens on the press. The result is ignored, so a failed open leaves the button
    // looking as it would after a successful one.
    WebLink::open(Target);
}

void WebLinkButton::onUp(platform::Event&) {
    // updateState redraws the button for the cleared Down.
    Down = false;
    updateState();
}

// The picture sheet is named MoreGameMap here too (read only, as ButtonMap).
const engine::PropertyTable& WebLinkButton::propertyTable() const {
    static const engine::PropertyTable table(GenericButton::propertyTable(), {
        engine::valueReadOnlyField("MoreGameMap", &WebLinkButton::ButtonMap),
    });
    return table;
}

} // namespace game
