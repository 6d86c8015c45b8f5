#pragma once
// A 25 by 25 icon of "assets/UI/buttonsUI.png" that shows a switch as on or muted.
// It registers no listener: its owner listens for "mouseDown" on it, does the
// switching and reports the new state back through updateVolume. Layer 2.

#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/menus/ButtonLook.hpp"

#include <memory>
#include <string>

namespace game {

class SwitchIcon : public CustomEntity {
    EF_CLASS(SwitchIcon, "game.menus.SwitchIcon")
public:
    static constexpr const char* Sheet = "assets/UI/buttonsUI.png";

    // The frames of the "Normal" (switch on) and "NormalMute" pictures.
    SwitchIcon(int normalFrame, int muteFrame);

    // The icon sheet; also the entity's graphic.
    std::shared_ptr<engine::graphics::Spritemap> VolumeMap;
    // The base animation name.
    std::string State = ButtonLook::Normal;
    bool Mute = false;

    // State = mode, then updateState.
    virtual void updateMode(const std::string& mode);
    // Mute = !on, then updateState.
    virtual void updateVolume(bool on);
    // Plays State, followed by "Mute" while muted.
    virtual void updateState();

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
