#pragma once
// "Level": a chosen level number (1 to 40) on its way from a level button through the
// pause menu and the level to the main game class. Neither bubbles nor cancelable.

#include "engine/Object.hpp"
#include "platform/Event.hpp"

namespace game {

class LevelSelectButtonEvent : public platform::Event, public engine::Object {
    EF_CLASS(LevelSelectButtonEvent, "game.menus.LevelSelectButtonEvent")
    static constexpr const char* LEVEL = "Level";

    explicit LevelSelectButtonEvent(int levelNum, bool bubbles = false, bool cancelable = false)
        : platform::Event(LEVEL, bubbles, cancelable), LevelNum(levelNum) {}

    int LevelNum;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
