#pragma once
// A picture button that opens a fixed web page when pressed (on the press, not the
// release). It tracks hover and press like GenericButton but sends no event.

#include "game/menus/GenericButton.hpp"
#include "game/menus/WebLink.hpp"

namespace game {

class WebLinkButton : public GenericButton {
    EF_CLASS(WebLinkButton, "game.menus.WebLinkButton")
public:
    // sheet: the picture path cut into frames of width by height (also the hit box);
    // frames: those of "Normal", "Down" and "Over". Layer 2, at (5, 12).
    WebLinkButton(const std::string& sheet, int width, int height, const std::vector<int>& frames, WebLink::Page page);

    WebLink::Page Target;

    // Down, then opens the page.
    void onDown(platform::Event& event) override;
    // Down cleared; no "Click".
    void onUp(platform::Event& event) override;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
