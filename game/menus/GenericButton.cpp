/*
 * Wires a three-picture push button. The constructor registers the pictures and the four
 * forwarded-mouse listeners. Each handler adjusts Hover and Down, and then updateState maps the
 * two flags to a picture. Clicks leave through sendClick, from onUp or OnEnterPressed.
 */
#include "game/menus/GenericButton.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/menus/ButtonLook.hpp"
#include "game/menus/EntityMouseEvent.hpp"
#include "platform/MouseEvent.hpp"

namespace game {

namespace {

// An index past the end gives frame 0: frames {4} yields Normal 4, Down 0, Over 0.
int frameAt(const std::vector<int>& frames, std::size_t i) { return i < frames.size() ? frames[i] : 0; }

} // namespace

GenericButton::GenericButton(std::shared_ptr<engine::graphics::Spritemap> map, const std::vector<int>& frames,
                             int width, int height)
    : ButtonMap(std::move(map)) {
    // A null sheet is accepted: no pictures are registered and updateState returns at once, but
    // the hit box and listeners are still set.
    if (ButtonMap) {
        // Each look is a one-frame animation at rate 10.
        ButtonMap->add(ButtonLook::Normal, {frameAt(frames, 0)}, 10);
        ButtonMap->add(ButtonLook::Down, {frameAt(frames, 1)}, 10);
        ButtonMap->add(ButtonLook::Over, {frameAt(frames, 2)}, 10);
    }
    // Runs before set_graphic, so the sheet is already playing a look when it becomes the graphic.
    updateState();
    set_graphic(ButtonMap);
    this->width = width;
    this->height = height;
    // The lambdas capture this and sit on the button's own dispatcher, which is where the
    // forwarding delivers.
    addEventListener(EntityMouseEvent::ROLL_OVER, [this](platform::Event& e) { onOver(e); });
    addEventListener(EntityMouseEvent::ROLL_OUT, [this](platform::Event& e) { onOut(e); });
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onDown(e); });
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onUp(e); });
}

void GenericButton::sendClick() {
    platform::Event click(CLICK);
    dispatchEvent(click);
}

void GenericButton::OnEnterPressed() {
    // Sends whatever Down and Hover are, so a keyboard press never needs a prior mouse press.
    sendClick();
    Down = false;
    updateState();
}

void GenericButton::updateState() {
    if (!ButtonMap) return;
    ButtonMap->play(Down ? ButtonLook::Down : Hover ? ButtonLook::Over : ButtonLook::Normal);
}

void GenericButton::Clear() {
    Down = false;
    Hover = false;
    updateState();
}

void GenericButton::onUp(platform::Event&) {
    // Only a press that began on this button and was not cancelled by onOut in between sends a
    // click.
    if (Down) sendClick();
    Down = false;
    updateState();
}

void GenericButton::onDown(platform::Event&) {
    Down = true;
    updateState();
}

void GenericButton::onOut(platform::Event&) {
    Down = false;
    Hover = false;
    updateState();
}

void GenericButton::onOver(platform::Event&) {
    Hover = true;
    updateState();
}

// Writing Hover or Down shows the picture they choose (updateState); the picture
// sheet is read only (the entity's graphic, with the three animations).
const engine::PropertyTable& GenericButton::propertyTable() const {
    using T = GenericButton;
    // Builds a named bool member whose setter repaints: writing Down true through the table shows
    // the "Down" picture at once.
    auto flag = [](const char* name, bool T::*member) {
        return computedMember<T, bool>(
            name, [member](const T& b) { return b.*member; },
            [member](T& b, bool on) {
                b.*member = on;
                b.updateState();
            });
    };
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueReadOnlyField("ButtonMap", &T::ButtonMap),
        engine::valueField("State", &T::State),
        flag("Hover", &T::Hover),
        flag("Down", &T::Down),
    });
    return table;
}

} // namespace game
