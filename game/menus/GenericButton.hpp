#pragma once
// A push button of three pictures ("Normal", "Down", "Over") that sends "Click" on a
// release after a press on it, or at once on OnEnterPressed. It listens on itself for
// the forwarded mouse events "rollOver", "rollOut", "mouseDown" and "mouseUp" (see
// MouseForwarding); the owner sets position and layer and listens for "Click".
//
// Picture: "Down" while Down, else "Over" while Hover, else "Normal". Leaving the
// button clears Down, so a press, a leave and a release over it again send nothing.
// "Click" is dispatched before Down is cleared: a listener that calls Clear leaves
// both flags false.

#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/menus/ButtonLook.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GenericButton : public CustomEntity {
    EF_CLASS(GenericButton, "game.menus.GenericButton")
public:
    static constexpr const char* CLICK = "Click";

    // frames: the frame numbers of the normal, pressed and hover pictures (a missing
    // entry is frame 0); width and height: the hit box in pixels.
    GenericButton(std::shared_ptr<engine::graphics::Spritemap> map, const std::vector<int>& frames, int width,
                  int height);

    // The picture sheet; also the entity's graphic.
    std::shared_ptr<engine::graphics::Spritemap> ButtonMap;
    // "Normal"; kept for the owner, not read here.
    std::string State = ButtonLook::Normal;
    bool Hover = false;
    bool Down = false;

    void OnEnterPressed() override;
    virtual void updateState();
    // Both flags false; owners call it when they take the button off the screen.
    virtual void Clear();
    virtual void onUp(platform::Event& event);
    virtual void onDown(platform::Event& event);
    virtual void onOut(platform::Event& event);
    virtual void onOver(platform::Event& event);

    const engine::PropertyTable& propertyTable() const override;

protected:
    // Sends "Click" on the button's dispatcher.
    void sendClick();
};

} // namespace game
