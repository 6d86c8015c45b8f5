#pragma once
// Turns keyboard keys and the polled state of the current game controller into
// the player model's horizontal acceleration and facing, jumps, drops through
// one-way platforms, and the interact and era-swap requests.
//
// Input reaches it two ways: a key press at once (processKeyDown, from the
// view's stage listener, between steps) and one poll per step (processUpdate,
// from the model's "update" event, inside the model's update). Both may poll
// the pad; each poll ends the pad's step (UpdateButtons), so a new pad press
// counts once. Units: pixels and steps.
//
// Ownership: the level holds the controller; it shares the model until Delete.

#include <memory>
#include <vector>

#include "engine/Object.hpp"
#include "engine/utils/Key.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HeldKeys.hpp"

namespace platform {
class KeyboardEvent;
}

namespace game {

class MainCharacterModel;

class MainCharacterController : public engine::Object {
    EF_CLASS(MainCharacterController, "game.play.MainCharacterController")
    explicit MainCharacterController(std::shared_ptr<MainCharacterModel> model);
    virtual ~MainCharacterController() = default;
    MainCharacterController(const MainCharacterController&) = delete;
    MainCharacterController& operator=(const MainCharacterController&) = delete;

    // Key codes the controller compares with (the platform's codes); -1 is the
    // per-step poll (no key).
    static constexpr int KeyNone = -1;
    static constexpr int KeyLeft = engine::Key::LEFT;
    static constexpr int KeyUp = engine::Key::UP;
    static constexpr int KeyRight = engine::Key::RIGHT;
    static constexpr int KeyDown = engine::Key::DOWN;
    static constexpr int KeyA = engine::Key::A;
    static constexpr int KeyD = engine::Key::A + ('D' - 'A');
    static constexpr int KeyS = engine::Key::A + ('S' - 'A');
    static constexpr int KeyW = engine::Key::A + ('W' - 'A');
    static constexpr int KeyX = engine::Key::A + ('X' - 'A');
    static constexpr int KeyZ = engine::Key::Z;

    // Carried horizontal speed limit (10/3 pixels per step).
    static constexpr double SPEED_LIMIT = 5 * Constants::SpeedAdj;
    // Vertical velocity a jump starts with (-14/3 pixels per step).
    static constexpr double JUMP_FORCE = -7 * Constants::SpeedAdj;
    // Key acceleration (pixels per step per step) and the stick's factor.
    static constexpr double KeyAcceleration = 1.1 * Constants::SpeedAdj;
    static constexpr double StickAcceleration = 1.1;
    // Carried horizontal speed kept per step without horizontal input.
    static constexpr double RunOut = 0.702;

    // The model driven; null after Delete.
    std::shared_ptr<MainCharacterModel> _model;
    // Held keys (from key-down to key-up); none while suspended.
    HeldKeys mKeyDown;
    // Whether the era-swap control works (the level copies EnableEpochflip).
    bool ActionEnabled = true;
    // Whether the controls move, jump and drop the player.
    bool MovementEnabled = true;
    // The stick's vertical value at the previous poll (after the dead zone).
    double StickDownPrev = 0;

    // The per-step poll: input pass (or no acceleration while dying), run-out
    // without horizontal input, speed clamp.
    virtual void processUpdate();
    // Releases the key (a negative code is ignored); the next poll sees it.
    virtual void processKeyUp(const platform::KeyboardEvent& event);
    // A newly pressed key runs an input pass at once; repeats of a held key are ignored.
    virtual void processKeyDown(const platform::KeyboardEvent& event);
    // Drop through a one-way platform: only while standing.
    virtual void jumpdown();
    // Jump: only while standing; plays "Jump".
    virtual void jump();
    // The input pass; key is the code of a key just pressed, or KeyNone.
    virtual void processKeyChange(int key);
    virtual void Delete();

    // Whether the key's entry is set.
    bool isHeld(int key) const;

    // While play is paused (the pause menu or the controller screen is open) the
    // controller takes no action and queues none. Every key held when the pause
    // begins or pressed during it is swallowed until it is released: its key-downs,
    // the platform's repeats of a held key included, never reach the player, and
    // it does not count as held. resume() takes effect at the next per-step poll,
    // so the key that closed the menu (arriving before or after the level's own
    // handler) is swallowed too. Pad controls held over the pause are ignored until
    // the pad is let go. Everything acts again from its next press.
    void suspend();
    void resume();
    bool suspended() const { return _suspended; }
    // The keys already held when the controller starts (a level just loaded): they
    // act from the first step, as if pressed then.
    void holdKeys(const HeldKeys& held);

    const engine::PropertyTable& propertyTable() const override;

private:
    bool _suspended = false;
    bool _resumePending = false;
    // Keys held over a pause or pressed during it, until each is released.
    HeldKeys _swallowed;
    // The pad's controls held over a pause are ignored until the pad is let go.
    bool _padHeldOver = false;
};

} // namespace game
