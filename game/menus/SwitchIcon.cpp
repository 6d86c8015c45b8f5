#include "game/menus/SwitchIcon.hpp"
#include "game/menus/ButtonLook.hpp"

namespace game {

SwitchIcon::SwitchIcon(int normalFrame, int muteFrame)
    : VolumeMap(std::make_shared<engine::graphics::Spritemap>(std::string(Sheet), 25, 25)) {
    VolumeMap->add(ButtonLook::Normal, {normalFrame}, 10);
    VolumeMap->add(std::string(ButtonLook::Normal) + ButtonLook::MuteSuffix, {muteFrame}, 10);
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

void SwitchIcon::updateState() { VolumeMap->play(Mute ? State + ButtonLook::MuteSuffix : State); }

} // namespace game
