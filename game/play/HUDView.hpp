#pragma once
// The in-level heads-up panel: a 187 by 71 pixel transparent bitmap at the
// top-left corner with an empty text field inside, redrawn (cleared) on every
// step of the player model. It shows nothing visible.
//
// Ownership: the level holds it and adds it as a display child of its sprite;
// it shares the player model. Its "update" subscription on the model is
// removed when the HUD is destroyed.

#include <memory>

#include "engine/Object.hpp"
#include "platform/Bitmap.hpp"
#include "platform/BitmapData.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Sprite.hpp"
#include "platform/TextField.hpp"

namespace game {

class MainCharacterModel;

class HUDView : public platform::Sprite, public engine::Object {
    EF_CLASS(HUDView, "game.play.HUDView")
    static constexpr int PanelWidth = 187;
    static constexpr int PanelHeight = 71;

    explicit HUDView(std::shared_ptr<MainCharacterModel> model);
    ~HUDView() override;
    // A HUD made and drawn once (draw is overridable, so it runs after construction).
    static std::shared_ptr<HUDView> create(std::shared_ptr<MainCharacterModel> model);

    std::shared_ptr<MainCharacterModel> model;
    std::shared_ptr<platform::BitmapData> _foregroundBitmapData;
    std::shared_ptr<platform::Bitmap> _foregroundBitmap;
    std::shared_ptr<platform::TextField> Text;

    // Clears the panel to transparent.
    virtual void draw();
    virtual void changeHandler(platform::Event& event);
    // Drops both stage subscriptions (so adding the HUD again subscribes nothing).
    virtual void removedFromStageHandler(platform::Event& event);
    virtual void addedToStagHandler(platform::Event& event);

    const engine::PropertyTable& propertyTable() const override;

private:
    platform::ListenerId _changeId = 0;
    platform::ListenerId _addedId = 0;
    platform::ListenerId _removedId = 0;
};

} // namespace game
