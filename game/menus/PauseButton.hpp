#pragma once
// The level's pause icon (25 by 25, layer 2, placed at (767, 0) by the level): frame 4
// "Normal", 6 "Hover", 5 "Down" of "assets/UI/buttonsUI.png". Every forwarded
// "mouseUp" on it dispatches "Pause" (no press on it needed); the level answers by
// pausing or resuming. Mouse only: it takes no part in keyboard selection. While the
// controller configuration screen covers it, it sends nothing: the screen is left by
// its own Save or Cancel.

#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/menus/ButtonLook.hpp"

#include <memory>
#include <string>

namespace game {

class PauseButton : public CustomEntity {
    EF_CLASS(PauseButton, "game.menus.PauseButton")
public:
    static constexpr const char* PAUSE = "Pause";

    PauseButton();

    std::shared_ptr<engine::graphics::Spritemap> PauseButtonMap;
    // The animation shown: "Normal", "Hover" or "Down".
    std::string State = ButtonLook::Normal;

    virtual void onPauseOut(platform::Event& event);
    virtual void onPauseOver(platform::Event& event);
    virtual void onPauseDown(platform::Event& event);
    // "Hover", then "Pause".
    virtual void onPause(platform::Event& event);
    virtual void updateMode(const std::string& name);
    virtual void updateState();

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
