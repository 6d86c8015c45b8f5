/*
 * Cuts the icon sheet into 25 by 25 frames and adds two one-frame animations, "Normal" and
 * "Normal" followed by MuteSuffix. updateMode writes State and updateVolume writes Mute; both then
 * call updateState, which plays the animation those two values name. The property table routes
 * writes through the same setters, so the icon changes as soon as a value is written.
 */
#include "game/menus/SwitchIcon.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/menus/ButtonLook.hpp"

namespace game {

SwitchIcon::SwitchIcon(int normalFrame, int muteFrame)
    : VolumeMap(std::make_shared<engine::graphics::Spritemap>(std::string(Sheet), 25, 25)) {
    VolumeMap->add(ButtonLook::Normal, {normalFrame}, 10);
    VolumeMap->add(std::string(ButtonLook::Normal) + ButtonLook::MuteSuffix, {muteFrame}, 10);
    // The animation is chosen before the spritemap becomes the graphic, so the icon first appears
    // as "Normal" and unmuted.
    updateState();
    set_graphic(VolumeMap);
    width = 25;
    height = 25;
    set_layer(2);
}

void SwitchIcon::updateMode(const std::string& mode) {
    State = mode;
    updateState();
}

void SwitchIcon::updateVolume(bool on) {
    Mute = !on;
    updateState();
}

// For example, State "Normal" with Mute true plays "Normal" + MuteSuffix.
void SwitchIcon::updateState() { VolumeMap->play(Mute ? State + ButtonLook::MuteSuffix : State); }

// Writing State or Mute shows the picture they choose; the sheet is read only (the
// entity's graphic, with its animations).
const engine::PropertyTable& SwitchIcon::propertyTable() const {
    using T = SwitchIcon;
    // The table is built once, on the first call, and then reused. The Mute setter inverts its
    // value twice: writing true calls updateVolume(false), which sets Mute to true.
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueReadOnlyField("VolumeMap", &T::VolumeMap),
        computedMember<T, std::string>(
            "State", [](const T& i) { return i.State; }, [](T& i, std::string mode) { i.updateMode(mode); }),
        computedMember<T, bool>(
            "Mute", [](const T& i) { return i.Mute; }, [](T& i, bool mute) { i.updateVolume(!mute); }),
    });
    return table;
}

} // namespace game
