#pragma once
// One button of the pause menu's level grid: 20 by 20 on layer 2, "assets/UI/buttons3.png"
// ("Locked" 0, "Normal" 1, "Down" 2, "Over" 3) with its number over it while open.
// An open button sends a LevelSelectButtonEvent ("Level") on a release after a press on
// it, or on OnEnterPressed; a locked one shows a padlock without a number and sends
// nothing, though it keeps tracking Down and Hover.

#include "engine/graphics/Text.hpp"
#include "game/menus/GenericButton.hpp"

#include <memory>

namespace game {

class LevelSelectButton : public GenericButton {
    EF_CLASS(LevelSelectButton, "game.menus.LevelSelectButton")
public:
    static constexpr const char* Sheet = "assets/UI/buttons3.png";

    explicit LevelSelectButton(int level);

    // 1 to 40.
    int Level;
    bool Locked = true;
    // The number label; one of the button's graphics exactly while it is open.
    std::shared_ptr<engine::graphics::Text> NumberText;

    void updateState() override;
    void onUp(platform::Event& event) override;
    void OnEnterPressed() override;
    virtual void Lock();
    virtual void UnLock();

    const engine::PropertyTable& propertyTable() const override;

private:
    void sendLevel();
};

} // namespace game
